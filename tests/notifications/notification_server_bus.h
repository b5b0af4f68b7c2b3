#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

namespace zevrin::testing {

// Puts a stand-in notification server on the private session bus of the test session. Gives what
// went wrong, or nothing.
inline QString registerNotificationServer(QObject *server)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return QStringLiteral("no session bus: run the tests through scripts/with-test-session.sh");
    if (!bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), server, QDBusConnection::ExportAllSlots))
        return QStringLiteral("cannot register the notification server object");
    if (!bus.registerService(QStringLiteral("org.freedesktop.Notifications")))
        return QStringLiteral("cannot take the notification service name");
    return {};
}

} // namespace zevrin::testing
