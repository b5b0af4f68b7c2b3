#pragma once

#include <QByteArrayView>
#include <QString>

namespace zevrin {

// Windows code page 949 (Unified Hangul Code: KS X 1001 with its extension, the euro and the
// registered sign). The table comes from ICU's "windows-949-2000" converter, built at first use
// and kept; the user-defined areas stay unmapped.
class Cp949
{
public:
    // Bytes below 0x80 are ASCII; a lead byte 0x81-0xFE with a trail byte in 0x41-0x5A, 0x61-0x7A
    // or 0x81-0xFE that maps gives its character; anything else gives U+FFFD for one byte, and the
    // next byte is looked at afresh.
    [[nodiscard]] static QString decode(QByteArrayView bytes);
    // The table entry for a lead and trail byte: the UTF-16 code unit, or 0xFFFF when unmapped.
    [[nodiscard]] static char16_t lookup(unsigned char lead, unsigned char trail);
};

} // namespace zevrin
