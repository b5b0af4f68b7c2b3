#pragma once

#include <QtGui/qwindowdefs.h>

namespace zevrin::host {

// Follows the user's app colour mode with the window's title bar (Windows: dark title bar when
// "AppsUseLightTheme" is 0; unchanged when it cannot be read). Nothing elsewhere.
void applyTitleBarTheme(WId window);

} // namespace zevrin::host
