#pragma once

#include "ports/pdf_renderer.h"

namespace zevrin::platform {

// PDF pages through QtPdf (PDFium), from the bytes in memory: nothing is written to disk.
class QtPdfRenderer final : public PdfRenderer
{
public:
    [[nodiscard]] std::shared_ptr<const PdfDocument> open(const QByteArray &pdf) override;
};

} // namespace zevrin::platform
