#pragma once

#include <QStandardPaths>
#include <QString>

// Conventions of the operating system the core follows, one file per system
// (platform/<os>/os_conventions.cpp, the one CMake builds into the core).
namespace zevrin::os {

// Where the system keeps a user's application data: the parent of the data folder.
[[nodiscard]] QStandardPaths::StandardLocation dataLocation();

// The name the program's local socket `name` listens on: a file in the user's private `folder` where
// sockets are files, the bare name where all of them share one namespace of the machine.
[[nodiscard]] QString localServerName(const QString &folder, const QString &name);

} // namespace zevrin::os
