#include "shared_ui/image_decoder.h"

#include <QBuffer>
#include <QImageReader>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcImageDecoder, "zevrin.image")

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

} // namespace zevrin
