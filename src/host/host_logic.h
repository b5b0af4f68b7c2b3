#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zevrin::host {

// The longest argument the host converts, in UTF-16 code units (the limit of a Windows command
// line); anything past it is not looked at.
inline constexpr std::size_t maxArgumentUnits = 32767;

// UTF-8 of a UTF-16 text, reading at most maxArgumentUnits code units. Text with an unpaired
// surrogate is refused: the result is then empty rather than a guess.
[[nodiscard]] std::string utf8FromUtf16(std::u16string_view text);

// The arguments the application receives: the command line without the program path, each
// converted to UTF-8 as above.
[[nodiscard]] std::vector<std::string> entryArguments(const QStringList &commandLine);

// The memo a click on a reminder asks for: the argument after "--memo" (the reminder agent starts
// "zevrin --memo <id>"), or empty.
[[nodiscard]] QString memoToOpen(const QStringList &commandLine);

// The window rectangle in physical pixels for a logical origin and size on a monitor of the
// given DPI (96 = 100 %), each product truncated toward zero as the window system expects.
[[nodiscard]] QRect scaledWindowRect(QPoint origin, QSize size, int dpi);

// Whether the title bar should be dark, from the personalisation value "AppsUseLightTheme":
// none when the value could not be read (leave the system's default alone).
[[nodiscard]] std::optional<bool> darkTitleBar(std::optional<std::uint32_t> appsUseLightTheme);

// Exit codes of the program.
inline constexpr int exitOk = 0;
inline constexpr int exitStartFailed = 1;

} // namespace zevrin::host
