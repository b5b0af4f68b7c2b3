/*
 * Fills a vault with invented archive entries and saves pictures of the archive screens,
 * attachment viewer and two dialogs. The sample texts follow the interface language, while the
 * receipt photo, screenshots and PDF are painted in memory, so no input files are needed. The
 * render function empties the vault's archives first, takes the empty-list shot, stores the
 * samples, and only then builds the screens that show them. Screens that load content in the
 * background get time on the event loop before their shot. One flag gathers the result of every
 * save.
 */
#include "archive_shots.h"

#include "core/storage/attachment_store.h"
#include "features/archive/archive_edit_screen.h"
#include "features/archive/archive_list_screen.h"
#include "l10n/archive/archive_texts.h"
#include "l10n/localization_context.h"
#include "platform/qt/qt_pdf_renderer.h"
#include "shared_ui/attachment_viewer.h"
#include "shared_ui/busy_dialog.h"
#include "shared_ui/ocr_result_dialog.h"
#include "state/prefs_controller.h"
#include "state/vault_controller.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QPainter>
#include <QPdfWriter>

#include <QCoroTask>

using namespace Qt::StringLiterals;

namespace zevrin::shots {

namespace {

// Filled by position from brace lists in sampleFor, so the member order is part of the contract:
// swapping two QString members still compiles but puts texts in the wrong place. A new member
// needs a value at the same position in all four lists.
struct Sample
{
    QString receipt, receiptNote, lease, leaseNote, signup, signupNote, photos, taxes, taxesNote;
    QStringList receiptLines;
    QString recognized;
    QString finance, shopping; // category names
};

// Matches the language code exactly; any other code, "en" included, gets the English texts at the
// end.
Sample sampleFor(const QString &language)
{
    if (language == u"ko")
        return {u"카페 영수증"_s,
                u"회의 후 지출 #영수증 #경비"_s,
                u"전세 계약서 2025"_s,
                u"집주인 연락처는 계약서 2쪽 #계약 #집"_s,
                u"은행 앱 가입 완료 화면"_s,
                u"#가입 #은행"_s,
                u"여행 사진 모음"_s,
                u"연말정산 서류"_s,
                u"#세금 2024년 귀속"_s,
                {u"카페 모카"_s, u"아메리카노 2잔  9,000원"_s, u"합계  9,000원"_s},
                u"카페 모카\n아메리카노 2잔 9,000원\n합계 9,000원"_s,
                u"금융"_s,
                u"쇼핑"_s};
    if (language == u"ja")
        return {u"カフェのレシート"_s,
                u"打ち合わせ後の支出 #レシート #経費"_s,
                u"賃貸契約書 2025"_s,
                u"大家さんの連絡先は契約書2ページ #契約 #住まい"_s,
                u"銀行アプリ登録完了画面"_s,
                u"#登録 #銀行"_s,
                u"旅行の写真"_s,
                u"確定申告の書類"_s,
                u"#税金 2024年分"_s,
                {u"カフェ モカ"_s, u"アメリカーノ 2杯  900円"_s, u"合計  900円"_s},
                u"カフェ モカ\nアメリカーノ 2杯 900円\n合計 900円"_s,
                u"金融"_s,
                u"買い物"_s};
    if (language == u"vi")
        return {u"Hóa đơn quán cà phê"_s,
                u"Chi sau buổi họp #hoadon #chiphi"_s,
                u"Hợp đồng thuê nhà 2025"_s,
                u"Số chủ nhà ở trang 2 #hopdong #nha"_s,
                u"Màn hình đăng ký ngân hàng"_s,
                u"#dangky #nganhang"_s,
                u"Ảnh chuyến đi"_s,
                u"Hồ sơ quyết toán thuế"_s,
                u"#thue năm 2024"_s,
                {u"Cafe Mocha"_s, u"2 Americano  90.000đ"_s, u"Tổng  90.000đ"_s},
                u"Cafe Mocha\n2 Americano 90.000đ\nTổng 90.000đ"_s,
                u"Tài chính"_s,
                u"Mua sắm"_s};
    return {u"Coffee receipt"_s,
            u"After the client meeting #receipt #expenses"_s,
            u"Flat lease 2025"_s,
            u"Landlord's number is on page 2 #lease #home"_s,
            u"Bank app sign-up screen"_s,
            u"#signup #bank"_s,
            u"Holiday photos"_s,
            u"Tax return papers"_s,
            u"#tax year 2024"_s,
            {u"Cafe Mocha"_s, u"2 Americano  $9.00"_s, u"Total  $9.00"_s},
            u"Cafe Mocha\n2 Americano $9.00\nTotal $9.00"_s,
            u"Finance"_s,
            u"Shopping"_s};
}

// The format has to be named because a buffer, unlike a file, has no suffix from which Qt could
// choose one.
QByteArray encode(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A photographed receipt: paper on a dark table.
QByteArray receiptPhoto(const QStringList &lines)
{
    QImage image(900, 1200, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so the fill is needed for the background as well as
    // its colour.
    image.fill(QColor(0x3B, 0x33, 0x2E));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRect(180, 120, 540, 960), QColor(0xFA, 0xF8, 0xF2));
    QFont font(u"Noto Sans CJK KR"_s);
    font.setPixelSize(34);
    painter.setFont(font);
    painter.setPen(QColor(0x22, 0x22, 0x22));
    // Each line takes 90 pixels. Three lines land at 240, 330 and 420, which leaves y at 510 and
    // the closing rule at 530, well inside the paper that ends at 1080.
    int y = 240;
    for (const QString &line : lines) {
        painter.drawText(QRect(220, y, 460, 60), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += 90;
    }
    painter.drawLine(220, y + 20, 680, y + 20);
    return encode(image, "JPG");
}

QByteArray screenshot()
{
    QImage image(720, 1280, QImage::Format_RGB32);
    image.fill(QColor(0xF4, 0xF5, 0xF7));
    QPainter painter(&image);
    painter.fillRect(QRect(0, 0, 720, 160), QColor(0x1E, 0x88, 0xE5));
    painter.setBrush(QColor(0x43, 0xA0, 0x47));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPoint(360, 560), 110, 110);
    painter.setPen(QPen(Qt::white, 18));
    // The three points form a tick inside the circle, which has its centre at (360, 560) and a
    // radius of 110.
    painter.drawPolyline(QList<QPoint>{{305, 560}, {345, 600}, {420, 520}});
    return encode(image, "PNG");
}

// A phone's long scrolling screenshot, 1080 × 20,000: a header and a chat-like column of cards.
QByteArray tallScreenshot()
{
    QImage image(1080, 20000, QImage::Format_RGB32);
    image.fill(QColor(0xF4, 0xF5, 0xF7));
    QPainter painter(&image);
    painter.fillRect(QRect(0, 0, 1080, 220), QColor(0x1E, 0x88, 0xE5));
    painter.setPen(Qt::NoPen);
    // Cards are 200 high with a gap of 60. The last one starts at 280 + 75 × 260 = 19780 and ends
    // at 19980, just inside the image. Even cards are green and start at x 300, odd ones are white
    // and start at 60, so both sides keep a margin of 60.
    for (int y = 280, i = 0; y < 19800; y += 260, ++i) {
        painter.setBrush(i % 2 ? QColor(0xFF, 0xFF, 0xFF) : QColor(0xDC, 0xED, 0xC8));
        painter.drawRoundedRect(QRect(i % 2 ? 60 : 300, y, 720, 200), 36, 36);
        painter.setBrush(QColor(0x9E, 0xA3, 0xAE));
        painter.drawRoundedRect(QRect(i % 2 ? 110 : 350, y + 60, 520, 28), 14, 14);
        painter.drawRoundedRect(QRect(i % 2 ? 110 : 350, y + 112, 380, 28), 14, 14);
    }
    painter.end();
    return encode(image, "PNG");
}

QByteArray leasePdf(const QString &title)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // At 72 dots per inch one unit is one point, so the coordinates and pixel font sizes below are
    // in points.
    writer.setResolution(72);
    QPainter painter(&writer);
    QFont font(u"Noto Sans CJK KR"_s);
    // The writer opens with its first page ready, so newPage runs only before the second and
    // third; calling it every time would put a blank page in front.
    for (int page = 0; page < 3; ++page) {
        if (page > 0)
            writer.newPage();
        font.setPixelSize(22);
        font.setBold(true);
        // The painter keeps its own copy of the font, so every change of size or weight has to be
        // set again before drawing.
        painter.setFont(font);
        painter.drawText(QPoint(60, 90), title);
        font.setPixelSize(11);
        font.setBold(false);
        painter.setFont(font);
        // Grey bars stand in for text, and every sixth is short, like the end of a paragraph. The
        // last bar starts at 130 + 37 × 17 = 759, clear of the page number at 800.
        for (int line = 0; line < 38; ++line)
            painter.fillRect(QRect(60, 130 + line * 17, line % 6 == 5 ? 260 : 470, 7), QColor(0xC8, 0xCB, 0xD2));
        painter.drawText(QPoint(280, 800), u"%1 / 3"_s.arg(page + 1));
    }
    // Ending the painter makes the writer finish the document. The painter's destructor would do
    // this only after the return value has been formed.
    painter.end();
    return bytes;
}

// Puts the bytes in the vault and returns the record that refers to them by id. The record belongs
// to no entry until the caller passes it to one.
Attachment store(VaultController &vault, const QByteArray &bytes, const QString &name, const QString &ext,
                 AttachmentKind kind)
{
    Attachment attachment;
    attachment.id = vault.storeAttachment(bytes);
    attachment.fileName = name;
    attachment.ext = ext;
    attachment.sizeBytes = bytes.size();
    attachment.kind = kind;
    return attachment;
}

// Always takes at least 1.5 seconds, because nothing here signals that loading is done. A null
// widget is allowed and just runs the events.
void settle(QWidget *widget)
{
    // Thumbnails and pages arrive from worker threads; give them a moment.
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 1500) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        // update() only queues a repaint, which a later round of the loop carries out with
        // whatever has arrived by then.
        if (widget)
            widget->update();
    }
}

} // namespace

// Deletes every archive the vault lists, so pass one whose archives may be lost. Returns false if
// the password does not open it, before anything is changed, or if any save failed. The file
// callback turns a bare shot name into the path handed to save.
bool renderArchiveShots(VaultController &vault, const QString &password, PrefsController &prefs,
                        LocalizationContext &l10n, const std::function<QString(const QString &)> &file, Save save)
{
    if (!QCoro::waitFor(vault.unlockWithPassword(password)).opened())
        return false;
    // Waiting for each deletion keeps the empty-list shot from being taken while entries are still
    // there.
    for (const ArchiveEntry &old : vault.archives())
        QCoro::waitFor(vault.deleteArchive(old.id));
    // Declared before the context and the screens, so it is destroyed after them.
    platform::QtPdfRenderer renderer;
    const ArchiveContext context{.l10n = l10n, .vault = vault, .prefs = prefs, .pdfRenderer = renderer};
    bool ok = true;
    {
        ArchiveListScreen empty(context);
        // save stands to the left of && so that it still runs after an earlier shot has failed;
        // the other way round, one failure would skip all the rest.
        ok = save(&empty, QSize(1280, 720), file(u"archive-empty"_s)) && ok;
    }
    const Sample sample = sampleFor(l10n.languageCode());
    const QByteArray receipt = receiptPhoto(sample.receiptLines);
    const QByteArray lease = leasePdf(sample.lease);
    // Two of the entries sit in the categories the notes use, so the list shows both kinds of line.
    const auto category = [&](const QString &name) -> std::optional<QString> {
        // Looks for the name before adding it. Categories are not cleared above, so a second run
        // on the same vault finds those of the first. If adding yields nothing, the entry simply
        // has no category.
        for (const MemoCategory &existing : vault.categories()) {
            if (existing.name == name)
                return existing.id;
        }
        const std::optional<MemoCategory> added = QCoro::waitFor(vault.addCategory(name));
        return added ? std::optional<QString>(added->id) : std::nullopt;
    };
    const auto add = [&](const QString &title, const QString &note, QList<Attachment> attachments,
                         std::optional<QString> categoryId = std::nullopt) {
        QCoro::waitFor(
            vault.upsertArchive(ArchiveEntry::create(title, note, categoryId, attachments, Timestamp::now())));
    };
    add(sample.taxes, sample.taxesNote, {store(vault, lease, u"tax-2024.pdf"_s, u"pdf"_s, AttachmentKind::file)},
        category(sample.finance));
    // The content is just two bytes, so this attachment is recorded with a size of 2.
    add(sample.photos, {}, {store(vault, "PK", u"photos.zip"_s, u"zip"_s, AttachmentKind::file)});
    add(sample.signup, sample.signupNote,
        {store(vault, screenshot(), u"signup.png"_s, u"png"_s, AttachmentKind::image)});
    add(sample.lease, sample.leaseNote,
        {store(vault, lease, u"lease-2025.pdf"_s, u"pdf"_s, AttachmentKind::file),
         store(vault, "PK", u"keys.rar"_s, u"rar"_s, AttachmentKind::file)});
    add(sample.receipt, sample.receiptNote,
        {store(vault, receipt, u"receipt.jpg"_s, u"jpg"_s, AttachmentKind::image),
         store(vault, screenshot(), u"card-slip.png"_s, u"png"_s, AttachmentKind::image),
         store(vault, lease, u"invoice.pdf"_s, u"pdf"_s, AttachmentKind::file)},
        category(sample.shopping));

    {
        // Set before the screen is built, switched off for the narrow list, and left on at the end
        // whatever it was before.
        prefs.setArchiveGrid(true);
        ArchiveListScreen list(context);
        list.resize(1280, 720);
        list.show();
        // last() needs a list that is not empty, so this block and the editor's must stay after
        // the entries are added.
        list.select(vault.archives().last().id);
        settle(&list);
        ok = save(&list, QSize(1280, 720), file(u"archive-grid"_s)) && ok;
        prefs.setArchiveGrid(false);
        ArchiveListScreen phone(context);
        ok = save(&phone, QSize(420, 820), file(u"archive-list"_s)) && ok;
        prefs.setArchiveGrid(true);
    }
    {
        ArchiveEditScreen editor(context, vault.archives().last(), {});
        editor.resize(480, 900);
        editor.show();
        settle(&editor);
        ok = save(&editor, QSize(480, 900), file(u"archive-editor"_s)) && ok;
    }
    {
        // The viewer gets the picture's bytes directly and an empty load, so this shot does not
        // depend on the stored attachment.
        AttachmentViewer image(context.viewer(),
                               {.fileName = u"receipt.jpg"_s, .bytes = receipt, .load = {}, .enableOcr = true});
        image.resize(900, 700);
        image.show();
        settle(&image);
        ok = save(&image, QSize(900, 700), file(u"viewer-image"_s)) && ok;
        AttachmentViewer pdf(context.viewer(),
                             {.fileName = u"lease-2025.pdf"_s, .bytes = lease, .load = {}, .enableOcr = true});
        pdf.resize(900, 700);
        pdf.show();
        settle(&pdf);
        ok = save(&pdf, QSize(900, 700), file(u"viewer-pdf"_s)) && ok;
        // A long scrolling screenshot, the archive's most common picture: shown at full width.
        AttachmentViewer tall(context.viewer(),
                              {.fileName = u"scroll.png"_s, .bytes = tallScreenshot(), .load = {}, .enableOcr = true});
        tall.resize(900, 700);
        tall.show();
        settle(&tall);
        ok = save(&tall, QSize(900, 700), file(u"viewer-tall"_s)) && ok;
    }
    {
        // The recognised text is prepared in the sample; no recognition runs, so the shot is the
        // same each time.
        OcrResultDialog result(l10n, sample.recognized);
        ok = save(&result, result.sizeHint(), file(u"ocr-result"_s)) && ok;
        // The 7 and 12 are fixed numbers for the progress text; no export is under way.
        BusyDialog progress(ArchiveTexts::of(l10n.tr()).exporting(7, 12));
        ok = save(&progress, progress.sizeHint(), file(u"export-progress"_s)) && ok;
    }
    // By now the blocks above have closed, so no screen is left that shows vault data when it
    // locks.
    vault.lock();
    return ok;
}

} // namespace zevrin::shots
