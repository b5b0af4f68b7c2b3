#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace zevrin {

// Renders pages of a PDF document to pictures.
class PdfRenderer
{
public:
    virtual ~PdfRenderer() = default;
    // Number of pages, or 0 when the bytes are not a readable PDF.
    [[nodiscard]] virtual int pageCount(const QByteArray &pdf) = 0;
    // The page scaled to fit `size`; a null image when it cannot be drawn.
    [[nodiscard]] virtual QImage renderPage(const QByteArray &pdf, int page, QSize size) = 0;
};

} // namespace zevrin
