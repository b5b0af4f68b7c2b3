#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QSizeF>

#include <cmath>

#include <memory>

namespace zevrin {

// One PDF document opened from bytes in memory. Rendering may run on a worker thread while the
// document is shared; the document keeps its own copy of the bytes.
class PdfDocument
{
public:
    virtual ~PdfDocument() = default;
    [[nodiscard]] virtual int pageCount() const = 0;
    // The size of a page (0-based) in points; empty for a page that does not exist.
    [[nodiscard]] virtual QSizeF pageSize(int page) const = 0;
    // The page drawn to fill `size`, white behind it; a null image when it cannot be drawn.
    // Callers keep `size` within maxRenderSize().
    [[nodiscard]] virtual QImage render(int page, QSize size) const = 0;
};

// Renders pages of a PDF document to pictures.
class PdfRenderer
{
public:
    // A rendered page never exceeds this on its longer side, nor kMaxRenderPixels in area, so a
    // page of a huge format cannot exhaust memory.
    static constexpr int kMaxRenderSide = 4096;
    static constexpr qint64 kMaxRenderPixels = 4096LL * 4096LL;

    virtual ~PdfRenderer() = default;
    // The document, or null when the bytes are not a PDF this renderer can open.
    [[nodiscard]] virtual std::shared_ptr<const PdfDocument> open(const QByteArray &pdf) = 0;

    // `wanted` reduced, keeping its proportions, to the limits above.
    [[nodiscard]] static QSize boundedSize(QSizeF wanted)
    {
        if (wanted.isEmpty())
            return {};
        qreal scale = 1.0;
        const qreal longer = qMax(wanted.width(), wanted.height());
        if (longer > kMaxRenderSide)
            scale = kMaxRenderSide / longer;
        const qreal area = wanted.width() * scale * wanted.height() * scale;
        if (area > qreal(kMaxRenderPixels))
            scale *= std::sqrt(qreal(kMaxRenderPixels) / area);
        return QSize(qMax(1, int(wanted.width() * scale)), qMax(1, int(wanted.height() * scale)));
    }
};

} // namespace zevrin
