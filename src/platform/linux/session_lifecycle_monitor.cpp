/*
 * Turns D-Bus signals about screen savers, sleep and the login session into one paused or resumed
 * state. The constructor subscribes to the screen savers on the session bus and to sleep on the
 * system bus; followLoginSession() later looks up this process's session and adds its lock
 * signals. Each source sets its own flag, and update() combines the three. The proxies are
 * children of the monitor and go away with it.
 */
#include "session_lifecycle_monitor.h"

#include <QCoreApplication>
#include <QDBusAbstractInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QPointer>
#include <QVariantMap>

#include <QCoroDBusPendingCall>

namespace zevrin {

namespace {

const QString kLogindService = QStringLiteral("org.freedesktop.login1");

// The proxies below exist so that remote signals arrive as ordinary Qt signals: QtDBus subscribes
// to a signal of an interface object when something connects to its same-named Qt signal, also
// while the service is absent (it is followed if it appears later), so a missing one costs nothing.

class ScreenSaverProxy final : public QDBusAbstractInterface
{
    Q_OBJECT
public:
    // The service name doubles as the interface name at the call below. The temporary Latin-1
    // bytes live until the base constructor has returned.
    ScreenSaverProxy(const QString &service, const QString &path, const QString &interface, const QDBusConnection &bus,
                     QObject *parent)
        : QDBusAbstractInterface(service, path, interface.toLatin1().constData(), bus, parent)
    {}
Q_SIGNALS:
    // Name and parameters must match the remote signal, or nothing is delivered; this holds for
    // the signals of all the proxies here.
    void ActiveChanged(bool active);
};

class LoginManagerProxy final : public QDBusAbstractInterface
{
    Q_OBJECT
public:
    LoginManagerProxy(const QDBusConnection &bus, QObject *parent)
        : QDBusAbstractInterface(kLogindService, QStringLiteral("/org/freedesktop/login1"),
                                 "org.freedesktop.login1.Manager", bus, parent)
    {}
Q_SIGNALS:
    // Sent with true before the machine sleeps and with false after it wakes, so the argument can
    // serve directly as the sleeping flag.
    void PrepareForSleep(bool start);
};

class LoginSessionProxy final : public QDBusAbstractInterface
{
    Q_OBJECT
public:
    LoginSessionProxy(const QString &path, const QDBusConnection &bus, QObject *parent)
        : QDBusAbstractInterface(kLogindService, path, "org.freedesktop.login1.Session", bus, parent)
    {}
Q_SIGNALS:
    void Lock();
    void Unlock();
};

class PropertiesProxy final : public QDBusAbstractInterface
{
    Q_OBJECT
public:
    PropertiesProxy(const QString &service, const QString &path, const QDBusConnection &bus, QObject *parent)
        : QDBusAbstractInterface(service, path, "org.freedesktop.DBus.Properties", bus, parent)
    {}
Q_SIGNALS:
    // The standard signal for property changes of any interface on the object, so the receiver has
    // to filter by the first argument.
    void PropertiesChanged(const QString &interface, const QVariantMap &changed, const QStringList &invalidated);
};

} // namespace

SessionLifecycleMonitor::SessionLifecycleMonitor(QDBusConnection sessionBus, QDBusConnection systemBus, QObject *parent)
    : AppLifecycle(parent), m_systemBus(std::move(systemBus))
{
    if (sessionBus.isConnected()) {
        // KDE and most others publish the freedesktop name on two paths, GNOME its own name.
        const struct
        {
            const char *service;
            const char *path;
        } savers[] = {
            {"org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver"},
            {"org.freedesktop.ScreenSaver", "/ScreenSaver"},
            {"org.gnome.ScreenSaver", "/org/gnome/ScreenSaver"},
        };
        // All three proxies feed the same flag, so a desktop that signals on two paths just sets
        // it twice to the same value.
        for (const auto &saver : savers) {
            const auto service = QString::fromLatin1(saver.service);
            auto *proxy = new ScreenSaverProxy(service, QString::fromLatin1(saver.path), service, sessionBus, this);
            connect(proxy, &ScreenSaverProxy::ActiveChanged, this, &SessionLifecycleMonitor::setScreenSaverActive);
        }
    }
    if (m_systemBus.isConnected()) {
        auto *manager = new LoginManagerProxy(m_systemBus, this);
        connect(manager, &LoginManagerProxy::PrepareForSleep, this, &SessionLifecycleMonitor::setSleeping);
    }
}

SessionLifecycleMonitor::~SessionLifecycleMonitor() = default;

// Does its work in two steps: it asks logind for the session's object path, then attaches proxies
// to that path. Every failure ends the coroutine quietly and leaves the flags as they were.
QCoro::Task<void> SessionLifecycleMonitor::followLoginSession()
{
    if (!m_systemBus.isConnected())
        co_return;
    // The monitor may be destroyed while the reply is awaited, so this guard is tested before any
    // member is used again.
    QPointer<SessionLifecycleMonitor> self(this);
    auto call = QDBusMessage::createMethodCall(kLogindService, QStringLiteral("/org/freedesktop/login1"),
                                               QStringLiteral("org.freedesktop.login1.Manager"),
                                               QStringLiteral("GetSessionByPID"));
    // The method takes an unsigned 32-bit id, while applicationPid() returns a 64-bit one; D-Bus
    // matches argument types exactly, hence the cast.
    call << quint32(QCoreApplication::applicationPid());
    const QDBusMessage reply = co_await m_systemBus.asyncCall(call);
    if (!self || reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        co_return;
    // A reply of another type casts to an empty path, which the next check catches.
    const QString path = qvariant_cast<QDBusObjectPath>(reply.arguments().constFirst()).path();
    if (path.isEmpty())
        co_return;

    // Lock/Unlock ask the session to lock; LockedHint tells what the screen locker actually did.
    auto *session = new LoginSessionProxy(path, m_systemBus, this);
    connect(session, &LoginSessionProxy::Lock, this, [this] { setSessionLocked(true); });
    connect(session, &LoginSessionProxy::Unlock, this, [this] { setSessionLocked(false); });
    auto *properties = new PropertiesProxy(kLogindService, path, m_systemBus, this);
    connect(properties, &PropertiesProxy::PropertiesChanged, this,
            [this](const QString &interface, const QVariantMap &changed, const QStringList &) {
                if (interface != QLatin1String("org.freedesktop.login1.Session"))
                    return;
                // The signal carries only the properties that changed, so a missing hint says
                // nothing about the lock and the flag must stay as it is.
                const auto hint = changed.constFind(QStringLiteral("LockedHint"));
                if (hint != changed.constEnd())
                    setSessionLocked(hint->toBool());
            });
}

void SessionLifecycleMonitor::setSleeping(bool sleeping)
{
    m_sleeping = sleeping;
    update();
}

void SessionLifecycleMonitor::setSessionLocked(bool locked)
{
    m_sessionLocked = locked;
    update();
}

void SessionLifecycleMonitor::setScreenSaverActive(bool active)
{
    m_screenSaverActive = active;
    update();
}

void SessionLifecycleMonitor::update()
{
    // One active reason is enough to stay paused. Waking up with the session still locked gives
    // false || true || false, so the state remains paused until the unlock arrives.
    const bool away = m_sleeping || m_sessionLocked || m_screenSaverActive;
    setState(away ? AppLifecycleState::paused : AppLifecycleState::resumed);
}

} // namespace zevrin

#include "session_lifecycle_monitor.moc"
