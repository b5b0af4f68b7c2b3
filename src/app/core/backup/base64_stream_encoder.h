#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace zevrin {

// Standard Base64 (with "=" padding, no line breaks) of a byte stream given in pieces; the
// concatenated output equals QByteArray::toBase64() of the whole stream.
class Base64StreamEncoder
{
public:
    // Appends the characters of every complete three-byte group to `out`.
    void feed(QByteArrayView bytes, QByteArray &out);
    // Appends the last, padded group.
    void finish(QByteArray &out);

private:
    QByteArray m_pending; // at most two bytes
};

} // namespace zevrin
