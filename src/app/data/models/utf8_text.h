#pragma once

#include <QString>
#include <QStringView>

#include <string>
#include <string_view>

namespace zevrin {

// Conversions between QString (UTF-16) and UTF-8 bytes for the vault document. Both JSON writers
// (the tree and the direct byte writer) encode through utf8Encode, so they cannot disagree about
// anything, including an unpaired surrogate, which becomes U+FFFD.

// Upper bound of the UTF-8 size of `utf16Length` code units.
[[nodiscard]] constexpr qsizetype utf8MaxLength(qsizetype utf16Length)
{
    return utf16Length * 3;
}

// Writes the UTF-8 form of `text` at `out` (room for utf8MaxLength(text.size()) bytes) and returns the end.
char *utf8Encode(QStringView text, char *out);

[[nodiscard]] std::string toUtf8String(QStringView text);

// `utf8` must be valid UTF-8 (the JSON parser has checked it).
[[nodiscard]] inline QString fromUtf8String(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

} // namespace zevrin
