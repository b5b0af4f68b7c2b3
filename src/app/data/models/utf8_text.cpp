/*
 * Turns UTF-16 into UTF-8 in one pass over the code units, writing one to four bytes per character
 * without checking the room at `out`. The caller has to supply the worst-case size; toUtf8String
 * does so by sizing its string first and trimming it afterwards.
 */
#include "data/models/utf8_text.h"

#include <cstring>

namespace zevrin {

char *utf8Encode(QStringView text, char *out)
{
    const char16_t *in = text.utf16();
    const char16_t *const end = in + text.size();
    while (in != end) {
        const char16_t unit = *in++;
        if (unit < 0x80) {
            *out++ = char(unit);
        } else if (unit < 0x800) {
            *out++ = char(0xC0 | (unit >> 6));
            *out++ = char(0x80 | (unit & 0x3F));
        } else if (unit >= 0xD800 && unit <= 0xDBFF && in != end && *in >= 0xDC00 && *in <= 0xDFFF) {
            // U+1F600 arrives as D83D DE00: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, written as
            // F0 9F 98 80. Four bytes for two units stay within the bound of three per unit.
            const char32_t code = 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(*in++) - 0xDC00);
            *out++ = char(0xF0 | (code >> 18));
            *out++ = char(0x80 | ((code >> 12) & 0x3F));
            *out++ = char(0x80 | ((code >> 6) & 0x3F));
            *out++ = char(0x80 | (code & 0x3F));
        } else {
            // A surrogate without its partner has no UTF-8 form; the replacement character keeps the
            // document valid instead of failing the save.
            const char16_t code = (unit >= 0xD800 && unit <= 0xDFFF) ? char16_t(0xFFFD) : unit;
            *out++ = char(0xE0 | (code >> 12));
            *out++ = char(0x80 | ((code >> 6) & 0x3F));
            *out++ = char(0x80 | (code & 0x3F));
        }
    }
    return out;
}

std::string toUtf8String(QStringView text)
{
    std::string result;
    result.resize(size_t(utf8MaxLength(text.size())));
    char *const begin = result.data();
    result.resize(size_t(utf8Encode(text, begin) - begin));
    return result;
}

} // namespace zevrin
