#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace zevrin {

// Decodes attachment pictures the one safe way: within Qt's allocation limit (a small file that
// claims a huge picture is refused instead of exhausting memory), turned as its EXIF orientation
// says, and, when `fitInto` is given, scaled while decoding so a thumbnail never holds the
// whole picture. A null image when the bytes are not a picture Qt can read.
class ImageDecoder
{
public:
    ImageDecoder() = delete;
    [[nodiscard]] static QImage decode(const QByteArray &bytes, QSize fitInto = {});
    // For looking at the whole picture: at most `maxPixels` pixels, scaled while decoding with
    // its proportions kept, so memory stays bounded while a long, narrow screenshot keeps its
    // full width (a per-side limit would squeeze 1080 × 20,000 to a 442-pixel-wide strip).
    [[nodiscard]] static QImage decodeWithin(const QByteArray &bytes, qint64 maxPixels);
};

} // namespace zevrin
