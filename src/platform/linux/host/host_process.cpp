#include "host_process.h"

#include "title_bar_theme.h"

// The desktop takes care of consoles, COM has no counterpart, and the title bar is drawn by the
// window manager in the user's own theme.

namespace zevrin::host {

HostProcess::HostProcess() = default;
HostProcess::~HostProcess() = default;

void applyTitleBarTheme(WId) {}

} // namespace zevrin::host
