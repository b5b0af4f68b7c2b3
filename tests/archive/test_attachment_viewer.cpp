/*
 * Runs the attachment viewer on pictures and PDFs made in memory. Recognition and the save dialog
 * are scripted, while PDF pages are drawn by the Qt renderer. Loading is asynchronous, so a test
 * that opens a viewer waits until it is resolved, which also happens when there is nothing to
 * show, and only then zooms, recognises or exports. The scripted services are shared by the class
 * and reset before each test. The helpers can hide a marker in a file and search folders for it,
 * which the last test uses to look for plaintext on disk.
 */
#include "../ui/ui_test_support.h"
#include "core/ocr/ocr_service.h"
#include "core/storage/file_error.h"
#include "core/storage/temp_files.h"
#include "l10n/localization_context.h"
#include "platform/qt/qt_pdf_renderer.h"
#include "ports/file_dialogs.h"
#include "shared_ui/attachment_viewer.h"
#include "shared_ui/busy_dialog.h"
#include "shared_ui/image_decoder.h"
#include "shared_ui/ocr_result_dialog.h"
#include "shared_ui/pdf_pages_view.h"
#include "shared_ui/scripted_prompts.h"
#include "shared_ui/snackbar.h"
#include "shared_ui/zoomable_image_view.h"

#include <QBuffer>
#include <QCoroSignal>
#include <QDirIterator>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>

using namespace zevrin;
using namespace Qt::StringLiterals;

namespace {

// Holds a recognition until the test lets it go on.
class Gate : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void opened();
};

class ScriptedOcr final : public OcrService
{
public:
    enum class Answer
    {
        text,
        fail,
        // Reports 40 %, then waits at the gate and stops as a cancelled recogniser does.
        waitAtGate
    };
    Answer answer = Answer::text;
    QString text;
    QList<QByteArray> images;
    RecognitionOptions options;
    // Held by pointer because a QObject cannot be copied, while init replaces the whole recogniser
    // by assignment; each reset also brings a new gate.
    std::shared_ptr<Gate> gate = std::make_shared<Gate>();
    QCoro::Task<QString> recognize(QByteArray imageBytes, RecognitionOptions given) override
    {
        // Recorded before the answer is chosen, so a test can see what was sent even when
        // recognition fails or is cancelled.
        images.append(imageBytes);
        options = given;
        if (answer == Answer::fail)
            throw std::runtime_error("host error");
        if (answer == Answer::waitAtGate) {
            // The coroutine keeps its own share of the gate, so the gate outlives the wait even if
            // the recogniser is replaced meanwhile.
            const std::shared_ptr<Gate> waitingAt = gate;
            given.monitor->report(40);
            co_await qCoro(waitingAt.get(), &Gate::opened);
            // Cancelling only sets a flag, which is looked at after the gate opens. If it is not
            // set, recognition goes on and returns the text.
            if (given.monitor->cancelled())
                throw RecognitionCancelled();
        }
        co_return text;
    }
};

class ScriptedSave final : public FileDialogs
{
public:
    bool fail = false;
    QCoro::Task<QList<PickedFile>> openFiles(OpenFilesRequest) override { co_return {}; }
    QCoro::Task<std::optional<QString>> chooseFolder(QString) override { co_return std::nullopt; }
    QCoro::Task<std::optional<QString>> saveFile(QString name, QString, QByteArray) override
    {
        // Thrown inside a coroutine, so the error reaches the viewer where it awaits the task and
        // not at the call.
        if (fail)
            throw FileError(u"Cannot write"_s, name, u"No space left on device"_s);
        co_return u"/saved/"_s + name;
    }
};

QByteArray png(QSize size, const QString &marker = {})
{
    QImage image(size, QImage::Format_RGB32);
    // A single colour compresses well, which keeps even the 1080 × 20000 picture small in bytes.
    image.fill(QColor(0x33, 0x66, 0x99));
    if (!marker.isEmpty())
        image.setText(u"Comment"_s, marker); // stored as plain text inside the file
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray pdf(int pages, const QByteArray &marker = {})
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // At 72 dots per inch a pixel is one PDF point, so an A4 page is about 595 × 842, the base for
    // the size expected in the recognition test.
    writer.setResolution(72);
    QPainter painter(&writer);
    for (int i = 0; i < pages; ++i) {
        // The writer starts with a page already open; a new page before the first would give one
        // too many.
        if (i > 0)
            writer.newPage();
        painter.drawText(QPoint(40, 80), u"Page %1"_s.arg(i + 1));
    }
    // Ending the painter completes the document, so it must happen before the buffer is closed and
    // the bytes are used.
    painter.end();
    buffer.close();
    // Added behind the finished document as a PDF comment, where it stays uncompressed and can be
    // found by a plain byte search.
    if (!marker.isEmpty())
        bytes += "\n%" + marker + "\n";
    return bytes;
}

// Every file in `folder` (and below it when `deep`) whose content holds `marker`.
QStringList filesHolding(const QString &folder, const QByteArray &marker, bool deep = true)
{
    QStringList found;
    // Hidden and system files have to be asked for, or a copy under a name starting with a dot
    // would be overlooked.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    deep ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        // The size is tested first, so large files are neither opened nor read into memory; a file
        // that cannot be opened is passed over.
        if (file.size() < 50'000'000 && file.open(QIODevice::ReadOnly) && file.readAll().contains(marker))
            found << path;
    }
    return found;
}

} // namespace

class TestAttachmentViewer : public QObject
{
    Q_OBJECT

    LocalizationContext l10n{u"en"_s};
    platform::QtPdfRenderer renderer;
    ScriptedOcr ocr;
    ScriptedSave saves;
    QWidget host;

    // The caller owns the viewer although host is its parent: deleting it at the end of the test
    // also takes it out of the parent. It works with the shared ocr and saves, so a test can
    // change their answers while it is open.
    std::unique_ptr<AttachmentViewer> viewer(ViewerRequest request)
    {
        auto v = std::make_unique<AttachmentViewer>(
            ViewerServices{.l10n = l10n, .pdfRenderer = renderer, .fileDialogs = &saves, .ocr = &ocr},
            std::move(request), &host);
        v->show();
        return v;
    }
    static QString snack(QWidget *w) { return Snackbar::of(w)->text(); }

private Q_SLOTS:
    void initTestCase()
    {
        prepareUiTest();
        host.resize(900, 700);
    }
    void init()
    {
        // QtTest calls this before each data row as well, so recorded images, the answer and the
        // gate never carry over and a test can expect exactly one image.
        ocr = ScriptedOcr();
        saves.fail = false;
    }

    void imageOpensZoomableFromLoad()
    {
        auto v = viewer({.fileName = u"receipt.png"_s,
                         .bytes = {},
                         .load = []() -> QCoro::Task<std::optional<QByteArray>> {
                             co_return png({1200, 800});
                         },
                         .enableOcr = true});
        QTRY_VERIFY_WITH_TIMEOUT(v->isResolved(), 20000);
        QVERIFY(v->canPreview());
        const qreal before = v->imageView()->zoom();
        v->findChild<QToolButton *>(u"viewerZoomIn"_s)->click();
        QVERIFY(v->imageView()->zoom() > before);
        QVERIFY(v->findChild<QToolButton *>(u"viewerOcr"_s)->isEnabled());
    }

    void nothingToShow_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("loadsNothing");
        QTest::newRow("missing stored file") << u"scan.pdf"_s << QByteArray() << true;
        // These two rows have bytes that cannot be decoded. The broken PDF begins with a proper
        // header, so looking at the start of the file is not enough to call it showable.
        QTest::newRow("not a picture") << u"photo.jpg"_s << QByteArray("not a jpeg") << false;
        QTest::newRow("not a pdf") << u"contract.pdf"_s << QByteArray("%PDF-1.7 broken") << false;
    }
    void nothingToShow()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, loadsNothing);
        ViewerRequest request{.fileName = name, .bytes = {}, .load = {}, .enableOcr = true};
        if (loadsNothing)
            request.load = []() -> QCoro::Task<std::optional<QByteArray>> { co_return std::nullopt; };
        else
            request.bytes = bytes;
        auto v = viewer(std::move(request));
        QTRY_VERIFY_WITH_TIMEOUT(v->isResolved(), 20000);
        QVERIFY(!v->canPreview());
        QCOMPARE(v->findChild<QLabel *>(u"viewerMessage"_s)->text(), u"Can't preview this file."_s);
        // Without bytes nothing can be exported or read.
        QCOMPARE(v->findChild<QToolButton *>(u"viewerExport"_s)->isEnabled(), !loadsNothing);
    }

    void pdfPagesInAColumnWithCounter()
    {
        auto v = viewer({.fileName = u"lease.pdf"_s, .bytes = pdf(3), .load = {}, .enableOcr = false});
        QTRY_VERIFY_WITH_TIMEOUT(v->isResolved(), 20000);
        QVERIFY(v->canPreview());
        PdfPagesView *pages = v->pages();
        QCOMPARE(pages->pageCount(), 3);
        QCOMPARE(pages->counterText(), u"1 / 3"_s);
        // Pages are drawn as time goes by, so the test waits for the first and does not expect all
        // three.
        QTRY_VERIFY_WITH_TIMEOUT(pages->renderedPages() >= 1, 20000);
        pages->scrollToPage(3);
        QCOMPARE(pages->counterText(), u"3 / 3"_s);
        // Zoomed in as a picture is: wider pages, the same page in view, a sideways scroll.
        v->findChild<QToolButton *>(u"viewerZoomIn"_s)->click();
        v->findChild<QToolButton *>(u"viewerZoomIn"_s)->click();
        QVERIFY(pages->zoom() > 1.5);
        QCOMPARE(pages->counterText(), u"3 / 3"_s);
        QVERIFY(pages->horizontalScrollBar()->maximum() > 0);
        // The memo editor's viewer offers export only.
        QVERIFY(!v->findChild<QToolButton *>(u"viewerOcr"_s));
    }

    // The page on screen is read, at twice its size.
    void recognitionReadsTheShownPdfPageAtTwice()
    {
        ScriptedPrompts prompts(qApp);
        ocr.text = u"  Lease agreement\n"_s;
        // Queued before recognition starts, since the dialog has to be answered while the test is
        // waiting for it.
        prompts.answerNext<OcrResultDialog>(u"Lease agreement, edited"_s);
        const QByteArray bytes = pdf(2);
        auto v = viewer({.fileName = u"lease.pdf"_s, .bytes = bytes, .load = {}, .enableOcr = true});
        QTRY_VERIFY_WITH_TIMEOUT(v->isResolved(), 20000);
        v->pages()->scrollToPage(2);
        QCOMPARE(v->pages()->currentPage(), 2);
        QCoro::waitFor(v->recognizeText());
        QCOMPARE(ocr.images.size(), 1);
        const QImage sent = QImage::fromData(ocr.images.first(), "PNG");
        // Twice 595 × 842 is 1190 × 1684; two pixels either way allow for rounding.
        QVERIFY(qAbs(sent.width() - 1190) <= 2 && qAbs(sent.height() - 1684) <= 2);
        // renderPage counts from 0 while the view counts from 1, so index 1 is the page shown as
        // 2. The pages differ only in their printed number; matching one and not the other proves
        // which was sent.
        const QImage second = QImage::fromData(QCoro::waitFor(AttachmentViewer::renderPage(renderer, bytes, 1)), "PNG");
        const QImage first = QImage::fromData(QCoro::waitFor(AttachmentViewer::renderPage(renderer, bytes, 0)), "PNG");
        QCOMPARE(sent, second);
        QVERIFY(sent != first);
        QCOMPARE(v->result(), std::optional<QString>(u"Lease agreement, edited"_s));
        QCOMPARE(v->isVisible(), false); // closed with the text
    }

    // A long scrolling screenshot keeps its proportions and fills the viewer's width.
    void tallPictureKeepsItsWidth()
    {
        const QByteArray tall = png({1080, 20000});
        // 1080 × 20000 is 21.6 million pixels, under the limit of 32 million, so the picture keeps
        // its full size.
        QCOMPARE(ImageDecoder::decodeWithin(tall, 32'000'000).size(), QSize(1080, 20000));
        // The limit is a quarter of the pixels, so each side is halved: 540 × 10000. One pixel
        // either way allows for rounding.
        const QSize bounded = ImageDecoder::decodeWithin(tall, 5'400'000).size();
        QVERIFY2(qAbs(bounded.width() - 540) <= 1 && qAbs(bounded.height() - 10000) <= 1,
                 qPrintable(u"%1x%2"_s.arg(bounded.width()).arg(bounded.height())));
        auto v = viewer({.fileName = u"scroll.png"_s, .bytes = tall, .load = {}, .enableOcr = false});
        QTRY_VERIFY_WITH_TIMEOUT(v->isResolved(), 20000);
        QVERIFY(v->canPreview());
        ZoomableImageView *view = v->imageView();
        // The zoom is the width of the view over that of the picture, and at most 1. Fitting the
        // height as well would shrink a picture 20000 high to a thin strip.
        const qreal byWidth = view->viewport()->width() / 1080.0;
        QVERIFY2(qAbs(view->zoom() - qMin(1.0, byWidth)) < 0.01, qPrintable(QString::number(view->zoom())));
    }

    void recognitionOutcomes_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("host error") << true << QString() << u"Text recognition failed."_s;
        // White space is trimmed before the result is judged, so this counts as no text and no
        // result dialog opens.
        QTest::newRow("white space only") << false << u" \n "_s << u"No text was recognized."_s;
    }
    void recognitionOutcomes()
    {
        QFETCH(bool, fails);
        QFETCH(QString, text);
        QFETCH(QString, message);
        ocr.answer = fails ? ScriptedOcr::Answer::fail : ScriptedOcr::Answer::text;
        ocr.text = text;
        auto v = viewer({.fileName = u"receipt.png"_s, .bytes = png({200, 100}), .load = {}, .enableOcr = true});
        QTRY_VERIFY_WITH_TIMEOUT(v->isResolved(), 20000);
        QCoro::waitFor(v->recognizeText());
        QCOMPARE(snack(v.get()), message);
        QVERIFY(v->isVisible()); // the page stays open
        QVERIFY(!v->result());
        QVERIFY(v->findChild<QToolButton *>(u"viewerOcr"_s)->isEnabled());
    }

    void recognitionShowsProgressAndCanBeCancelled()
    {
        LocalizationContext korean(u"ko"_s);
        ocr.answer = ScriptedOcr::Answer::waitAtGate;
        ocr.text = u"never shown"_s;
        // Built by hand, because the viewer helper uses the English interface and this test needs
        // the Korean one.
        AttachmentViewer v(ViewerServices{.l10n = korean, .pdfRenderer = renderer, .fileDialogs = &saves, .ocr = &ocr},
                           {.fileName = u"receipt.png"_s, .bytes = png({200, 100}), .load = {}, .enableOcr = true},
                           &host);
        v.show();
        QTRY_VERIFY_WITH_TIMEOUT(v.isResolved(), 20000);
        // Runs at once as far as the gate, so the busy dialog already exists on the next line.
        QCoro::Task<void> recognizing = v.recognizeText();
        // The dialog may be deleted when recognition ends; the pointer then turns null, which the
        // check near the end accepts as closed.
        QPointer<BusyDialog> busy = v.findChild<BusyDialog *>();
        QVERIFY(busy && busy->isVisible());
        QCOMPARE(ocr.options.language, u"ko"_s); // the interface language's model is read too
        QTRY_COMPARE(busy->progress(), 40);
        auto *cancel = busy->findChild<QPushButton *>(u"busyCancel"_s);
        QVERIFY(cancel && cancel->isVisible());
        QCOMPARE(cancel->text(), korean.tr().cancel());
        QTest::mouseClick(cancel, Qt::LeftButton);
        QVERIFY(ocr.options.monitor->cancelled());
        // The order counts: the recogniser looks at the cancel flag only once the gate opens, and
        // waiting for the task before that would not end.
        Q_EMIT ocr.gate->opened();
        QCoro::waitFor(std::move(recognizing));
        // Stopped on request: no message, no result, the page stays and can recognise again.
        QCOMPARE(snack(&v), QString());
        QVERIFY(!v.result());
        QVERIFY(v.isVisible());
        QTRY_VERIFY(!busy || !busy->isVisible());
        QVERIFY(v.findChild<QToolButton *>(u"viewerOcr"_s)->isEnabled());
    }

    void resultDialogShowsTrimmedTextAndReturnsEdits()
    {
        OcrResultDialog dialog(l10n, u"첫 줄\nsecond line"_s);
        // Korean letters and the line break must come through the editor unchanged.
        QCOMPARE(dialog.editor()->toPlainText(), u"첫 줄\nsecond line"_s);
        QCOMPARE(dialog.editor()->width(), 420);
        dialog.editor()->setPlainText(u"edited"_s);
        QCOMPARE(dialog.text(), u"edited"_s);
    }

    void exportOutcomes()
    {
        auto v = viewer({.fileName = u"receipt.png"_s, .bytes = png({20, 20}), .load = {}, .enableOcr = false});
        QTRY_VERIFY_WITH_TIMEOUT(v->isResolved(), 20000);
        QCoro::waitFor(v->exportFile());
        QCOMPARE(snack(v.get()), u"File saved."_s);
        // The same viewer exports again, so the failure must also replace the message left by the
        // success.
        saves.fail = true;
        QCoro::waitFor(v->exportFile());
        QCOMPARE(snack(v.get()), u"Could not export the file."_s);
    }

    void noPlaintextReachesTheDisk()
    {
        ScriptedPrompts prompts(qApp);
        // The time in milliseconds makes the marker new for each run, so files left by an earlier
        // one cannot match.
        const QByteArray marker = "zevrin-plaintext-" + QByteArray::number(QDateTime::currentMSecsSinceEpoch());
        ocr.text = u"text"_s;
        prompts.answerNext<OcrResultDialog>(std::nullopt);
        auto image = viewer({.fileName = u"secret.png"_s,
                             .bytes = png({300, 200}, QString::fromLatin1(marker)),
                             .load = {},
                             .enableOcr = true});
        auto document = viewer({.fileName = u"secret.pdf"_s, .bytes = pdf(2, marker), .load = {}, .enableOcr = true});
        QTRY_VERIFY_WITH_TIMEOUT(image->isResolved() && document->isResolved(), 20000);
        QVERIFY(image->canPreview() && document->canPreview());
        // Both files have been decoded and a page drawn before recognition starts, so the search
        // covers all of these steps. Both viewers are still open when it runs, so a copy removed
        // only on closing would be found as well.
        QTRY_VERIFY_WITH_TIMEOUT(document->pages()->renderedPages() >= 1, 20000);
        QCoro::waitFor(image->recognizeText());
        QCoro::waitFor(document->recognizeText());
        // The private folder for opened copies, the home with the data folder, and the shared
        // temporary folder hold no trace of the plaintext.
        QCOMPARE(filesHolding(TempFiles::folder(), marker), QStringList());
        QCOMPARE(filesHolding(QDir::homePath(), marker), QStringList());
        // Other programs share this folder, so only its top level is searched; the two folders
        // above are searched all the way down.
        QCOMPARE(filesHolding(QDir::tempPath(), marker, false), QStringList());
    }
};

QTEST_MAIN(TestAttachmentViewer)
#include "test_attachment_viewer.moc"
