/*
 * Turns encoded picture bytes into a QImage, choosing any reduced size from the dimensions the
 * reader reports before the pixels are read. decode() aims at a box and decodeWithin() at a pixel
 * count; both log a failure and return the null image.
 */
#include "shared_ui/image_decoder.h"
#include "base/log_categories.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>
#include <cmath>

namespace zevrin {

QImage ImageDecoder::decode(const QByteArray &bytes, QSize fitInto)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    if (fitInto.isValid() && !fitInto.isEmpty()) {
        QSize size = reader.size();
        // The stored size is before the EXIF turn; a quarter turn swaps the sides.
        if (reader.transformation() & QImageIOHandler::TransformationRotate90)
            size.transpose();
        if (size.isValid() && (size.width() > fitInto.width() || size.height() > fitInto.height())) {
            // Expanding covers the box instead of fitting inside it: 4000 × 3000 for a box of 200
            // × 200 gives 266 × 200. The reader wants the size in stored orientation, so a quarter
            // turn is swapped back.
            QSize scaled = size.scaled(fitInto, Qt::KeepAspectRatioByExpanding);
            if (reader.transformation() & QImageIOHandler::TransformationRotate90)
                scaled.transpose();
            reader.setScaledSize(scaled);
        }
    }
    QImage image = reader.read();
    if (image.isNull())
        qCInfo(lcImageDecoder) << "cannot decode a picture:" << reader.errorString();
    return image;
}

QImage ImageDecoder::decodeWithin(const QByteArray &bytes, qint64 maxPixels)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    // The scaled size is in the stored orientation; the turn comes after, so no swap is needed.
    const QSize size = reader.size();
    const qint64 pixels = qint64(size.width()) * size.height();
    if (size.isValid() && maxPixels > 0 && pixels > maxPixels) {
        // Scaling both sides by the square root scales the area by the ratio: 1080 × 20,000 with a
        // limit of 5,400,000 gives a factor of 0.5 and 540 × 10,000. The minimum of 1 keeps a very
        // thin side from becoming zero.
        const double factor = std::sqrt(double(maxPixels) / double(pixels));
        reader.setScaledSize(QSize(std::max(1, int(size.width() * factor)), std::max(1, int(size.height() * factor))));
    }
    QImage image = reader.read();
    if (image.isNull())
        qCInfo(lcImageDecoder) << "cannot decode a picture:" << reader.errorString();
    return image;
}

} // namespace zevrin
