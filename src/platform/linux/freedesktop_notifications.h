#pragma once

#include <QString>

// Where the desktop's notification service answers on the session bus.
namespace zevrin::platform::freedesktop {

inline const QString kService = QStringLiteral("org.freedesktop.Notifications");
inline const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
inline const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
// The action a click on the notification's body invokes.
inline const QString kDefaultAction = QStringLiteral("default");

} // namespace zevrin::platform::freedesktop
