/*
 * Opens a PDF held in memory and draws its pages as opaque images. The renderer hands out a
 * document only after its load has succeeded, so callers hold either a usable one or null. Page
 * numbers start at zero, and one outside the document gives an empty size or image.
 */
#include "platform/qt/qt_pdf_renderer.h"
#include "base/log_categories.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfDocument>

namespace zevrin::platform {

namespace {

class QtPdfDocument final : public PdfDocument
{
public:
    explicit QtPdfDocument(const QByteArray &bytes) : m_bytes(bytes), m_buffer(&m_bytes)
    {
        m_buffer.open(QIODevice::ReadOnly);
        m_document.load(&m_buffer);
    }

    [[nodiscard]] bool isReady() const
    {
        return m_document.status() == QPdfDocument::Status::Ready && m_document.pageCount() > 0;
    }
    [[nodiscard]] QPdfDocument::Error error() const { return m_document.error(); }

    int pageCount() const override { return m_document.pageCount(); }

    QSizeF pageSize(int page) const override
    {
        if (page < 0 || page >= m_document.pageCount())
            return {};
        return m_document.pagePointSize(page);
    }

    QImage render(int page, QSize size) const override
    {
        if (page < 0 || page >= m_document.pageCount() || size.isEmpty())
            return {};
        // The result can be smaller than `size`, since boundedSize() may reduce it; `paper`
        // therefore takes its dimensions from what was drawn.
        const QImage drawn = m_document.render(page, PdfRenderer::boundedSize(QSizeF(size)));
        if (drawn.isNull())
            return drawn;
        // PDFium leaves the paper transparent; pages are white.
        QImage paper(drawn.size(), QImage::Format_RGB32);
        paper.fill(Qt::white);
        QPainter painter(&paper);
        painter.drawImage(0, 0, drawn);
        painter.end();
        return paper;
    }

private:
    // The order of these members matters: the document reads from the buffer and the buffer from
    // the bytes, so they are built in this order and destroyed in reverse.
    QByteArray m_bytes;
    QBuffer m_buffer;
    // Rendering changes nothing a reader of the document sees; PDFium serialises its own calls.
    mutable QPdfDocument m_document;
};

} // namespace

std::shared_ptr<const PdfDocument> QtPdfRenderer::open(const QByteArray &pdf)
{
    if (pdf.isEmpty())
        return nullptr;
    auto document = std::make_shared<QtPdfDocument>(pdf);
    // A document that loads but has no pages is refused here too.
    if (!document->isReady()) {
        qCWarning(lcPdf) << "cannot open the PDF document, error" << int(document->error());
        return nullptr;
    }
    return document;
}

} // namespace zevrin::platform
