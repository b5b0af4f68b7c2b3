/*
 * Small stateless functions that convert text, read the command line, scale a window rectangle and
 * choose the title bar's colour. They can be called in any order; entryArguments() is the one that
 * builds on another, passing each argument through utf8FromUtf16().
 */
#include "host_logic.h"

namespace zevrin::host {

std::string utf8FromUtf16(std::u16string_view text)
{
    const std::u16string_view looked = text.substr(0, std::min(text.size(), maxArgumentUnits));
    std::string out;
    // A unit outside a pair needs at most 3 bytes and a pair needs 4 for its two units, so the
    // string never has to grow.
    out.reserve(looked.size() * 3);
    for (std::size_t i = 0; i < looked.size(); ++i) {
        char32_t cp = looked[i];
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            // A high surrogate at the end of the view is refused too, also when the length limit
            // cut off its partner.
            if (i + 1 >= looked.size() || looked[i + 1] < 0xDC00 || looked[i + 1] > 0xDFFF)
                return {};
            // Example: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600, written below as F0 9F
            // 98 80.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (looked[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            return {};
        }
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

std::vector<std::string> entryArguments(const QStringList &commandLine)
{
    std::vector<std::string> arguments;
    for (qsizetype i = 1; i < commandLine.size(); ++i) {
        const QString &argument = commandLine[i];
        // A refused argument stays in the list as an empty string, so the later ones keep their
        // positions.
        arguments.push_back(
            utf8FromUtf16(std::u16string_view(reinterpret_cast<const char16_t *>(argument.utf16()), argument.size())));
    }
    return arguments;
}

QString memoToOpen(const QStringList &commandLine)
{
    const qsizetype at = commandLine.indexOf(QStringLiteral("--memo"), 1);
    if (at < 0 || at + 1 >= commandLine.size())
        return {};
    return commandLine.at(at + 1);
}

QRect scaledWindowRect(QPoint origin, QSize size, int dpi)
{
    // At 120 dpi the factor is 1.25: 10 becomes 12 (from 12.5) and 1280 becomes 1600.
    const double scale = dpi / 96.0;
    auto scaled = [scale](int value) { return static_cast<int>(value * scale); }; // truncates toward zero
    return {scaled(origin.x()), scaled(origin.y()), scaled(size.width()), scaled(size.height())};
}

std::optional<bool> darkTitleBar(std::optional<std::uint32_t> appsUseLightTheme)
{
    if (!appsUseLightTheme)
        return std::nullopt;
    return *appsUseLightTheme == 0;
}

} // namespace zevrin::host
