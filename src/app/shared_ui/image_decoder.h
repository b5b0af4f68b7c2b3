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
};

} // namespace zevrin
