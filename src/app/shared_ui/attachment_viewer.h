#pragma once

#include <QByteArray>
#include <QDialog>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QStackedWidget;
class QToolButton;

namespace zevrin {

class FileDialogs;
class LocalizationContext;
class OcrService;
class PdfDocument;
class PdfPagesView;
class PdfRenderer;
class ZoomableImageView;

// What the viewer needs from the program. Texts come from `l10n`; export goes through the save
// dialog of `fileDialogs`; recognition, when a request asks for it, through `ocr`.
struct ViewerServices
{
    LocalizationContext &l10n;
    PdfRenderer &pdfRenderer;
    FileDialogs *fileDialogs = nullptr;
    OcrService *ocr = nullptr;
};

// One attachment to look at: its name (the title, and the name an export proposes), and its
// plaintext, given as bytes (a file not stored yet) or as a load of the stored file.
struct ViewerRequest
{
    QString fileName;
    std::optional<QByteArray> bytes;
    std::function<QCoro::Task<std::optional<QByteArray>>()> load;
    bool enableOcr = false;
};

// The full-window page that shows a picture (zoom, pan) or the pages of a PDF document from the
// plaintext in memory: nothing of it is written to disk. Its title bar offers text recognition
// (when asked for) and export.
//
//     const std::optional<QString> text = co_await AttachmentViewer::open(this, services, request);
//
// completes when the viewer closes, with the recognised text the user accepted, or none.
class AttachmentViewer : public QDialog
{
    Q_OBJECT
public:
    enum class Kind
    {
        image,
        pdf
    };
    // A ".pdf" name (any case) shows pages; anything else is read as a picture.
    [[nodiscard]] static Kind kindFor(const QString &fileName);

    AttachmentViewer(ViewerServices services, ViewerRequest request, QWidget *parent = nullptr);
    ~AttachmentViewer() override;

    [[nodiscard]] static QCoro::Task<std::optional<QString>> open(QWidget *parent, ViewerServices services,
                                                                  ViewerRequest request);

    // Page `page` (0-based) of a PDF as a PNG of twice the page's size (bounded), for recognition.
    // Empty when the document or the page cannot be drawn. The page is drawn on a worker thread.
    [[nodiscard]] static QCoro::Task<QByteArray> renderPage(PdfRenderer &renderer, QByteArray pdf, int page);

    [[nodiscard]] Kind kind() const { return m_kind; }
    // True once the plaintext has been looked for (found or not) and shown.
    [[nodiscard]] bool isResolved() const { return m_resolved; }
    [[nodiscard]] bool canPreview() const { return m_bytes.has_value() && m_previewable; }
    [[nodiscard]] std::optional<QString> result() const { return m_result; }
    [[nodiscard]] PdfPagesView *pages() const { return m_pages; }
    [[nodiscard]] ZoomableImageView *imageView() const { return m_image; }

    // The actions of the title bar.
    [[nodiscard]] QCoro::Task<void> exportFile();
    [[nodiscard]] QCoro::Task<void> recognizeText();

private:
    [[nodiscard]] QCoro::Task<void> resolve();
    void showMessage(const QString &text);
    void updateActions();

    ViewerServices m_services;
    ViewerRequest m_request;
    Kind m_kind;
    std::optional<QByteArray> m_bytes;
    std::shared_ptr<const PdfDocument> m_document;
    bool m_resolved = false;
    bool m_previewable = false;
    bool m_busy = false;
    std::optional<QString> m_result;

    QStackedWidget *m_body;
    QLabel *m_message;
    ZoomableImageView *m_image = nullptr;
    PdfPagesView *m_pages = nullptr;
    QToolButton *m_ocrButton = nullptr;
    QToolButton *m_exportButton;
    QToolButton *m_zoomIn = nullptr;
    QToolButton *m_zoomOut = nullptr;
};

} // namespace zevrin
