#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace zevrin {

// Strict standard Base64 given in pieces: the "+/" alphabet, "=" padding only in the last group,
// a length that is a multiple of four, no white space. Once a piece is refused the decoder stays
// failed.
class Base64StreamDecoder
{
public:
    // Appends the bytes of every complete group to `out`; false at the first bad character.
    [[nodiscard]] bool feed(QByteArrayView text, QByteArray &out);
    // False when the text ended inside a group.
    [[nodiscard]] bool finish();
    [[nodiscard]] bool failed() const { return m_failed; }

private:
    // One character of the current group; false (and failed) when it is refused.
    bool step(char c, QByteArray &out);

    quint32 m_bits = 0;
    int m_count = 0;      // characters of the current group
    int m_padding = 0;    // "=" seen in the current group
    bool m_ended = false; // a padded group was completed: nothing may follow
    bool m_failed = false;
};

} // namespace zevrin
