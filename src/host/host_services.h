#pragma once

#include "ports/method_channel_registry.h"
#include "ports/platform_services.h"

#include <QString>

#include <functional>

class QWidget;

namespace zevrin::host {

// The operating system's backends for the program, made by the platform's own file
// (platform/<os>/host/host_services.cpp, the one CMake builds for the system). `window` is the
// program's window (the parent of its dialogs); `openMemo` is called when the user clicks a
// reminder the program showed.
[[nodiscard]] PlatformServices makeServices(QWidget &window, std::function<void(const QString &memoId)> openMemo);

// Registers the native channels (text recognition) with the platform's handlers; a channel the
// platform cannot serve yet is registered without one and answers "not implemented".
void registerChannels(MethodChannelRegistry &channels);

} // namespace zevrin::host
