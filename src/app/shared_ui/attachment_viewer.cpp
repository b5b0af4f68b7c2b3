/*
 * A dialog that previews one picture or PDF document and lets the user zoom, export it or have its
 * text recognised. The constructor builds a stack of spinner, message and view, then launches
 * resolve, which obtains the bytes, opens or decodes them and switches the stack. exportFile and
 * recognizeText work on the m_bytes it leaves and exclude each other through m_busy. Text the user
 * accepts is kept in m_result for the caller waiting in the static open. The viewer can be
 * destroyed during a wait, so its coroutines test a QPointer before touching members again.
 */
#include "shared_ui/attachment_viewer.h"

#include "base/await_finished.h"
#include "base/log_categories.h"
#include "core/ocr/ocr_service.h"
#include "core/util/share_file.h"
#include "core/validation/file_rules.h"
#include "l10n/archive/archive_texts.h"
#include "l10n/localization_context.h"
#include "ports/pdf_renderer.h"
#include "shared_ui/busy_dialog.h"
#include "shared_ui/icons.h"
#include "shared_ui/image_decoder.h"
#include "shared_ui/launch.h"
#include "shared_ui/ocr_result_dialog.h"
#include "shared_ui/pdf_pages_view.h"
#include "shared_ui/snackbar.h"
#include "shared_ui/spinner.h"
#include "shared_ui/theme.h"
#include "shared_ui/zoomable_image_view.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrent>

#include <QCoroFuture>

namespace zevrin {

namespace {

constexpr auto kArrowBack = Icons::Glyph(0xe5c4);
constexpr auto kShare = Icons::Glyph(0xe80d);
constexpr auto kDocumentScanner = Icons::Glyph(0xe5fa);
constexpr auto kZoomIn = Icons::Glyph(0xe8ff);
constexpr auto kZoomOut = Icons::Glyph(0xe900);

// The most pixels the viewer decodes for the screen (128 MB at four bytes each); a larger
// picture is scaled while decoding, its proportions kept.
constexpr qint64 kMaxShownPixels = 32'000'000;

QToolButton *titleButton(Icons::Glyph glyph, const QString &tooltip, const QString &name, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(Icons::icon(glyph, Qt::white, 24));
    button->setIconSize(QSize(24, 24));
    button->setToolTip(tooltip);
    // The button shows just an icon, so a screen reader depends on this name.
    button->setAccessibleName(tooltip);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    // The radius is half the button's side, 24 + 2 * 8 = 40 pixels, which makes the hover
    // background a circle.
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 8px; border-radius: 20px; } "
                                         "QToolButton:hover { background: rgba(255,255,255,40); } "));
    return button;
}

// Gives empty bytes for a null image, which recognizeText takes to mean that the page could not be
// drawn.
QByteArray encodePng(const QImage &image)
{
    QByteArray bytes;
    if (image.isNull())
        return bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// The name decides, not the content: whatever lacks the pdf extension is tried as a picture, and
// if it does not decode, resolve shows the message instead.
AttachmentViewer::Kind AttachmentViewer::kindFor(const QString &fileName)
{
    return FileRules::extOf(fileName) == u"pdf" ? Kind::pdf : Kind::image;
}

// m_kind is taken from m_request because the parameter has been moved from by then; m_request must
// therefore be initialised first.
AttachmentViewer::AttachmentViewer(ViewerServices services, ViewerRequest request, QWidget *parent)
    : QDialog(parent), m_services(services), m_request(std::move(request)), m_kind(kindFor(m_request.fileName)),
      m_body(new QStackedWidget(this)), m_message(new QLabel(this))
{
    const ArchiveTexts &texts = ArchiveTexts::of(m_services.l10n.tr());
    setObjectName(QStringLiteral("attachmentViewer"));
    setWindowTitle(m_request.fileName);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QDialog#attachmentViewer { background: black; }"));
    if (parent)
        resize(parent->window()->size());

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("viewerBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("QWidget#viewerBar { background: black; }"));
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 6, 8, 6);
    row->setSpacing(4);
    auto *back = titleButton(kArrowBack, m_services.l10n.tr().close(), QStringLiteral("viewerBack"), bar);
    connect(back, &QToolButton::clicked, this, &QDialog::reject);
    row->addWidget(back);
    auto *title = new QLabel(m_request.fileName, bar);
    title->setObjectName(QStringLiteral("viewerTitle"));
    title->setStyleSheet(QStringLiteral("color: white;"));
    title->setFont(theme::font(15, QFont::DemiBold));
    title->setTextInteractionFlags(Qt::NoTextInteraction);
    // Without a minimum of its own the label would ask for the width of the whole file name, and a
    // long name would force the dialog wider.
    title->setMinimumWidth(40);
    row->addWidget(title, 1);
    // Pictures and PDF pages both zoom.
    m_zoomOut = titleButton(kZoomOut, texts.zoomOut(), QStringLiteral("viewerZoomOut"), bar);
    m_zoomIn = titleButton(kZoomIn, texts.zoomIn(), QStringLiteral("viewerZoomIn"), bar);
    row->addWidget(m_zoomOut);
    row->addWidget(m_zoomIn);
    // Without the button m_ocrButton stays unset, which updateActions tests for.
    if (m_request.enableOcr && m_services.ocr) {
        m_ocrButton = titleButton(kDocumentScanner, texts.recognizeText(), QStringLiteral("viewerOcr"), bar);
        connect(m_ocrButton, &QToolButton::clicked, this, [this] { launch(this, recognizeText()); });
        row->addWidget(m_ocrButton);
    }
    m_exportButton = titleButton(kShare, texts.exportAction(), QStringLiteral("viewerExport"), bar);
    connect(m_exportButton, &QToolButton::clicked, this, [this] { launch(this, exportFile()); });
    row->addWidget(m_exportButton);
    column->addWidget(bar);

    auto *loading = new QWidget(m_body);
    auto *loadingLayout = new QVBoxLayout(loading);
    loadingLayout->addStretch();
    loadingLayout->addWidget(new Spinner(36, Qt::white, loading), 0, Qt::AlignCenter);
    loadingLayout->addStretch();
    // A QStackedWidget shows the first page added to it, so the spinner stands until resolve picks
    // another.
    m_body->addWidget(loading);
    m_message->setObjectName(QStringLiteral("viewerMessage"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_message->setStyleSheet(QStringLiteral("color: #C9CCD3;"));
    m_message->setFont(theme::font(15));
    m_body->addWidget(m_message);
    if (m_kind == Kind::image) {
        m_image = new ZoomableImageView(m_body);
        m_body->addWidget(m_image);
        // The steps are reciprocal: 1.25 in and 0.8 out multiply to 1, so one of each leads back
        // to the same scale.
        connect(m_zoomIn, &QToolButton::clicked, m_image, [this] { m_image->zoomBy(1.25); });
        connect(m_zoomOut, &QToolButton::clicked, m_image, [this] { m_image->zoomBy(1 / 1.25); });
    } else {
        m_pages = new PdfPagesView(m_body);
        m_body->addWidget(m_pages);
        connect(m_zoomIn, &QToolButton::clicked, m_pages, [this] { m_pages->zoomBy(1.25); });
        connect(m_zoomOut, &QToolButton::clicked, m_pages, [this] { m_pages->zoomBy(1 / 1.25); });
    }
    column->addWidget(m_body, 1);
    // These two calls stay last, in this order. A QCoro task runs at once up to its first wait, so
    // for a PDF given as bytes resolve finishes inside the constructor; it needs the views and
    // buttons to exist, and its own button states must not be overwritten afterwards.
    updateActions();
    launch(this, resolve());
}

AttachmentViewer::~AttachmentViewer() = default;

QCoro::Task<std::optional<QString>> AttachmentViewer::open(QWidget *parent, ViewerServices services,
                                                           ViewerRequest request)
{
    // The dialog is a child of `parent` and can be destroyed with it during the wait below.
    QPointer<AttachmentViewer> viewer = new AttachmentViewer(services, std::move(request), parent);
    viewer->setModal(true);
    // Qualified because the static open of this class hides the one of QDialog.
    viewer->QDialog::open();
    const std::optional<int> code = co_await awaitFinished<QDialog>(viewer.data(), &QDialog::finished);
    if (!viewer || !code)
        co_return std::nullopt;
    const std::optional<QString> result = viewer->result();
    viewer->deleteLater();
    co_return result;
}

// Takes the bytes from the request if it has them, else from its loader. It ends with either the
// view or the message on top. Bytes that cannot be previewed are kept, so such a file can still be
// exported while zooming stays disabled.
QCoro::Task<void> AttachmentViewer::resolve()
{
    QPointer<AttachmentViewer> self(this);
    if (m_request.bytes) {
        m_bytes = m_request.bytes;
    } else if (m_request.load) {
        try {
            QCoro::Task<std::optional<QByteArray>> loading = m_request.load();
            std::optional<QByteArray> loaded = co_await std::move(loading);
            if (!self)
                co_return;
            m_bytes = std::move(loaded);
        } catch (const std::exception &error) {
            qCWarning(lcViewer) << "cannot load the attachment:" << error.what();
            if (!self)
                co_return;
        }
    }
    // A failed load, a loader that gave nothing and a request with neither bytes nor loader all
    // end here.
    if (!m_bytes) {
        m_resolved = true;
        showMessage(ArchiveTexts::of(m_services.l10n.tr()).cantPreview());
        co_return;
    }

    if (m_kind == Kind::pdf) {
        m_document = m_services.pdfRenderer.open(*m_bytes);
        m_previewable = m_document != nullptr;
        if (m_document) {
            m_pages->setDocument(m_document);
            m_body->setCurrentWidget(m_pages);
        }
    } else {
        // Decoding runs on a pool thread to keep the window responsive. The job holds its own
        // QByteArray, so it stays valid when the viewer is closed meanwhile.
        QFuture<QImage> decoding = QtConcurrent::run(ImageDecoder::decodeWithin, *m_bytes, kMaxShownPixels);
        const QImage image = co_await decoding;
        if (!self)
            co_return;
        m_previewable = !image.isNull();
        if (m_previewable) {
            m_image->setImage(image);
            m_body->setCurrentWidget(m_image);
        }
    }
    m_resolved = true;
    if (!m_previewable)
        showMessage(ArchiveTexts::of(m_services.l10n.tr()).cantPreview());
    updateActions();
}

void AttachmentViewer::showMessage(const QString &text)
{
    m_message->setText(text);
    m_body->setCurrentWidget(m_message);
    updateActions();
}

// Derives the buttons' states from m_bytes, m_busy and m_previewable; call it after changing one
// of them, as nothing else keeps the buttons in step.
void AttachmentViewer::updateActions()
{
    // Export needs the bytes only; recognition and zoom need something that could be shown.
    m_exportButton->setEnabled(m_bytes.has_value() && !m_busy);
    if (m_ocrButton)
        m_ocrButton->setEnabled(m_bytes.has_value() && !m_busy);
    if (m_zoomIn) {
        m_zoomIn->setEnabled(m_previewable);
        m_zoomOut->setEnabled(m_previewable);
    }
}

QCoro::Task<void> AttachmentViewer::exportFile()
{
    if (!m_bytes || !m_services.fileDialogs || m_busy)
        co_return;
    QPointer<AttachmentViewer> self(this);
    const ArchiveTexts &texts = ArchiveTexts::of(m_services.l10n.tr());
    // Set before the first wait, so that a second export or a recognition started meanwhile
    // returns at its guard.
    m_busy = true;
    updateActions();
    QString message;
    try {
        QCoro::Task<ShareFileOutcome> saving = shareOrSaveFile(*m_services.fileDialogs, *m_bytes, m_request.fileName);
        const ShareFileOutcome outcome = co_await std::move(saving);
        // Another outcome leaves the message empty, and then no snackbar appears.
        if (outcome == ShareFileOutcome::saved)
            message = texts.fileSaved();
    } catch (const std::exception &error) {
        qCWarning(lcViewer) << "cannot export the attachment:" << error.what();
        message = texts.couldNotExport();
    }
    if (!self)
        co_return;
    m_busy = false;
    updateActions();
    if (!message.isEmpty())
        Snackbar::of(this)->showMessage(message);
}

// Draws one 0-based page as PNG bytes, empty when the document does not open, the page is out of
// range or the drawing fails. It uses no member of the viewer, and `renderer` is not used after
// the wait, so it needs no check that the viewer still exists.
QCoro::Task<QByteArray> AttachmentViewer::renderPage(PdfRenderer &renderer, QByteArray pdf, int page)
{
    // A document of its own, so recognition never disturbs the pages on screen.
    std::shared_ptr<const PdfDocument> document = renderer.open(pdf);
    if (!document || page < 0 || page >= document->pageCount())
        co_return QByteArray();
    // Two pixels per point, within the renderer's limits. A page of 595 x 842 points becomes 1190
    // x 1684. One of 3000 x 2000 would be 6000 x 4000, so it is scaled by 4096 / 6000 to about
    // 4096 x 2730.
    const QSize size = PdfRenderer::boundedSize(document->pageSize(page) * 2);
    QFuture<QByteArray> drawing =
        QtConcurrent::run([document, size, page] { return encodePng(document->render(page, size)); });
    co_return co_await drawing;
}

// Has up to three waits: drawing the PDF page, recognising, and asking the user about the text.
// The busy dialog and m_busy cover the first two, so each way out of that stretch calls endBusy,
// unless the viewer itself is gone.
QCoro::Task<void> AttachmentViewer::recognizeText()
{
    if (!m_bytes || !m_services.ocr || m_busy)
        co_return;
    QPointer<AttachmentViewer> self(this);
    const ArchiveTexts &texts = ArchiveTexts::of(m_services.l10n.tr());
    m_busy = true;
    updateActions();
    auto *busy = new BusyDialog(texts.recognizingText(), this);
    busy->allowCancel(m_services.l10n.tr().cancel());
    busy->open();
    QPointer<BusyDialog> indicator(busy);
    // The recogniser reports from its worker thread; the indicator is only touched on this one.
    auto monitor = std::make_shared<RecognitionMonitor>([indicator](int percent) {
        // Posted to the application object because the dialog may be deleted while the worker
        // reports. Whether it still exists is tested on the GUI thread, where it is also deleted,
        // so it cannot vanish between test and use.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [indicator, percent] {
                if (indicator)
                    indicator->setProgress(percent);
            },
            Qt::QueuedConnection);
    });
    // This only marks the monitor; the coroutine acts on the mark when the pending step returns.
    connect(busy, &BusyDialog::cancelRequested, this, [monitor] { monitor->cancel(); });
    // The captured locals live in the coroutine's frame and so survive the waits, but the lambda
    // also writes members: call it only after `self` has been tested.
    const auto endBusy = [&] {
        if (indicator) {
            indicator->finish();
            indicator->deleteLater();
        }
        m_busy = false;
        updateActions();
    };

    // A picture goes to the recogniser as its original file bytes, not as the possibly reduced
    // image on screen.
    QByteArray image = *m_bytes;
    if (m_kind == Kind::pdf) {
        // The page the user is looking at, not always the first.
        const int shown = m_pages ? std::max(0, m_pages->currentPage() - 1) : 0;
        // currentPage counts from 1 and renderPage from 0: the third page is passed as 2, and a
        // reported 0 still gives the first page.
        QCoro::Task<QByteArray> rendering = renderPage(m_services.pdfRenderer, *m_bytes, shown);
        image = co_await std::move(rendering);
        if (!self)
            co_return;
        // Tested before the empty image, so a user who cancelled is not told that recognition
        // failed.
        if (monitor->cancelled()) {
            endBusy();
            co_return;
        }
        if (image.isEmpty()) {
            // The page could not be drawn: say so rather than doing nothing.
            endBusy();
            Snackbar::of(this)->showMessage(texts.textRecognitionFailed());
            co_return;
        }
    }

    QString text;
    bool failed = false;
    try {
        QCoro::Task<QString> recognizing =
            m_services.ocr->recognize(image, {.language = m_services.l10n.languageCode(), .monitor = monitor});
        text = co_await std::move(recognizing);
    } catch (const std::exception &error) {
        if (!monitor->cancelled())
            qCWarning(lcViewer) << "text recognition failed:" << error.what();
        // Only noted here, because the busy dialog has to be closed before the message appears.
        failed = true;
    }
    if (!self)
        co_return;
    endBusy();
    // The user stopped it: nothing to tell them.
    if (monitor->cancelled())
        co_return;
    if (failed) {
        Snackbar::of(this)->showMessage(texts.textRecognitionFailed());
        co_return;
    }
    // Text of nothing but white space counts as no text.
    text = text.trimmed();
    if (text.isEmpty()) {
        Snackbar::of(this)->showMessage(texts.noTextRecognized());
        co_return;
    }
    QCoro::Task<std::optional<QString>> asking = showOcrResultDialog(this, m_services.l10n, text);
    const std::optional<QString> accepted = co_await std::move(asking);
    // When the user declines the text, the viewer stays open and recognition can be started again.
    if (!self || !accepted)
        co_return;
    // Stored before accept(), which emits finished and so wakes the caller waiting for the result.
    m_result = accepted;
    accept();
}

} // namespace zevrin
