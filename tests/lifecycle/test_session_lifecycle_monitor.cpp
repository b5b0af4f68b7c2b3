/*
 * Plays a screen saver and logind on the session bus and checks that SessionLifecycleMonitor turns
 * their signals into paused and resumed. The fakes speak from bus connections of their own, so
 * their signals reach the monitor through the bus with a different sender. The monitor takes a
 * session and a system connection, and each test passes an unconnected one, named "absent", for
 * the side it leaves out. Subscriptions must be on the bus before a signal is sent, and the login
 * session must be looked up before its signals are expected.
 */
#include "platform/linux/session_lifecycle_monitor.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QSignalSpy>
#include <QTest>

#include <QCoroTask>

using namespace zevrin;
using namespace Qt::StringLiterals;

namespace {

// The fake manager hands out this path and the session signals are sent from it, so the monitor
// hears them only if it uses the answer it was given.
const QString kSessionPath = u"/org/freedesktop/login1/session/_3"_s;

// Stands in for logind: tells the caller which session it belongs to.
class FakeLoginManager : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")
public Q_SLOTS:
    // Exported as a D-Bus method under the slot's own name, so the name and the argument type have
    // to match the call the monitor makes.
    QDBusObjectPath GetSessionByPID(uint pid)
    {
        askedPid = pid;
        return QDBusObjectPath(kSessionPath);
    }

public:
    uint askedPid = 0;
};

// A second connection to the private test bus, playing the services the monitor follows.
class FakeServices
{
public:
    // Connecting under a name of its own opens a separate connection instead of sharing
    // QDBusConnection::sessionBus(), which the monitor uses.
    explicit FakeServices(const QString &name)
        : m_name(name), m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, name))
    {}
    // Giving the names back lets the next test or data row own them again; the first two screen
    // saver rows use the same service name.
    ~FakeServices()
    {
        for (const auto &service : std::as_const(m_services))
            m_bus.unregisterService(service);
        QDBusConnection::disconnectFromBus(m_name);
    }
    bool own(const QString &service)
    {
        m_services.append(service);
        return m_bus.registerService(service);
    }
    QDBusConnection &bus() { return m_bus; }
    void emitSignal(const QString &path, const QString &interface, const QString &name, const QVariantList &args)
    {
        auto message = QDBusMessage::createSignal(path, interface, name);
        message.setArguments(args);
        // A true result only means the message was queued for sending, not that it was received,
        // so callers poll for the effect. A failure here leaves this function only, not the
        // calling test.
        QVERIFY(m_bus.send(message));
    }

private:
    QString m_name;
    QDBusConnection m_bus;
    QStringList m_services;
};

// The monitor's subscriptions travel to the bus on its own connection; a round trip on that
// connection guarantees the bus has them before a fake service speaks.
void settle(const QDBusConnection &bus)
{
    // This is the bus's own name, so the answer is true on a working bus, and a failed call shows
    // as false.
    QVERIFY(bus.interface()->isServiceRegistered(u"org.freedesktop.DBus"_s).value());
}

} // namespace

class TestSessionLifecycleMonitor : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // A skip in initTestCase() skips every test of the class.
        if (!QDBusConnection::sessionBus().isConnected())
            QSKIP("needs the private session bus of scripts/with-test-session.sh");
    }

    void followsTheScreenSaver_data()
    {
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("path");
        QTest::newRow("freedesktop") << u"org.freedesktop.ScreenSaver"_s << u"/org/freedesktop/ScreenSaver"_s;
        // Same service as above on another object path; the monitor must hear both.
        QTest::newRow("freedesktop, short path") << u"org.freedesktop.ScreenSaver"_s << u"/ScreenSaver"_s;
        QTest::newRow("gnome") << u"org.gnome.ScreenSaver"_s << u"/org/gnome/ScreenSaver"_s;
    }
    void followsTheScreenSaver()
    {
        QFETCH(QString, service);
        QFETCH(QString, path);
        FakeServices fake(u"fake-screensaver"_s);
        QVERIFY(fake.own(service));

        // No system bus here: that side is skipped without a word.
        SessionLifecycleMonitor monitor(QDBusConnection::sessionBus(), QDBusConnection(u"absent"_s));
        QSignalSpy spy(&monitor, &AppLifecycle::stateChanged);
        settle(QDBusConnection::sessionBus());

        fake.emitSignal(path, service, u"ActiveChanged"_s, {true});
        QTRY_COMPARE(monitor.state(), AppLifecycleState::paused);
        fake.emitSignal(path, service, u"ActiveChanged"_s, {false});
        QTRY_COMPARE(monitor.state(), AppLifecycleState::resumed);
        // One change per signal, so listening on more than one path must not report a change
        // twice.
        QCOMPARE(spy.count(), 2);
    }

    void ignoresTheSameSignalFromAnotherSender()
    {
        // Uses the right path and interface but never owns the service name, so only the sender
        // tells it apart.
        FakeServices impostor(u"impostor"_s);
        SessionLifecycleMonitor monitor(QDBusConnection::sessionBus(), QDBusConnection(u"absent"_s));
        settle(QDBusConnection::sessionBus());
        impostor.emitSignal(u"/org/freedesktop/ScreenSaver"_s, u"org.freedesktop.ScreenSaver"_s, u"ActiveChanged"_s,
                            {true});
        // Followed by a real one, so that waiting for the second proves the first was dropped.
        FakeServices fake(u"fake-screensaver"_s);
        QVERIFY(fake.own(u"org.gnome.ScreenSaver"_s));
        settle(QDBusConnection::sessionBus());
        fake.emitSignal(u"/org/gnome/ScreenSaver"_s, u"org.gnome.ScreenSaver"_s, u"ActiveChanged"_s, {false});
        fake.emitSignal(u"/org/gnome/ScreenSaver"_s, u"org.gnome.ScreenSaver"_s, u"ActiveChanged"_s, {true});
        // Attached after sending, yet nothing is missed, because the signals wait for the event
        // loop that QTRY_COMPARE runs. The false leaves the resumed state as it is and the true
        // pauses: one change. Had the impostor been heard, there would be three.
        QSignalSpy spy(&monitor, &AppLifecycle::stateChanged);
        QTRY_COMPARE(monitor.state(), AppLifecycleState::paused);
        QCOMPARE(spy.count(), 1);
    }

    // logind lives on the system bus; the private session bus stands in for it here.
    void followsSleepAndTheLoginSession()
    {
        FakeServices fake(u"fake-logind"_s);
        FakeLoginManager manager;
        // The object is registered before the name is taken, so the service can answer from the
        // moment it appears.
        QVERIFY(fake.bus().registerObject(u"/org/freedesktop/login1"_s, &manager, QDBusConnection::ExportAllSlots));
        QVERIFY(fake.own(u"org.freedesktop.login1"_s));
        const QDBusConnection bus = QDBusConnection::sessionBus();

        SessionLifecycleMonitor monitor(QDBusConnection(u"absent"_s), bus);
        // Runs the event loop while waiting. The fake manager lives in this same thread, so a
        // blocking call would keep it from ever answering.
        QCoro::waitFor(monitor.followLoginSession());
        QCOMPARE(manager.askedPid, uint(QCoreApplication::applicationPid()));
        settle(bus);

        const QString managerPath = u"/org/freedesktop/login1"_s;
        const QString managerInterface = u"org.freedesktop.login1.Manager"_s;
        const QString sessionInterface = u"org.freedesktop.login1.Session"_s;

        fake.emitSignal(managerPath, managerInterface, u"PrepareForSleep"_s, {true});
        QTRY_COMPARE(monitor.state(), AppLifecycleState::paused);
        fake.emitSignal(managerPath, managerInterface, u"PrepareForSleep"_s, {false});
        QTRY_COMPARE(monitor.state(), AppLifecycleState::resumed);

        fake.emitSignal(kSessionPath, sessionInterface, u"Lock"_s, {});
        QTRY_COMPARE(monitor.state(), AppLifecycleState::paused);
        fake.emitSignal(kSessionPath, sessionInterface, u"Unlock"_s, {});
        QTRY_COMPARE(monitor.state(), AppLifecycleState::resumed);

        const auto lockedHint = [&](bool locked) {
            // The arguments are the interface, its changed values and the names of invalidated
            // properties; here the hint arrives with its value.
            fake.emitSignal(kSessionPath, u"org.freedesktop.DBus.Properties"_s, u"PropertiesChanged"_s,
                            {sessionInterface, QVariantMap{{u"LockedHint"_s, locked}}, QStringList()});
        };
        lockedHint(true);
        QTRY_COMPARE(monitor.state(), AppLifecycleState::paused);
        // Asleep and locked at once: back only when both have ended.
        fake.emitSignal(managerPath, managerInterface, u"PrepareForSleep"_s, {true});
        lockedHint(false);
        fake.emitSignal(managerPath, managerInterface, u"PrepareForSleep"_s, {false});
        // The three signals above are still waiting for the event loop, so the spy sees their
        // whole effect. Sleep adds a second reason to be away, unlocking removes the first, and
        // only waking removes the last: one change, to resumed.
        QSignalSpy spy(&monitor, &AppLifecycle::stateChanged);
        QTRY_COMPARE(monitor.state(), AppLifecycleState::resumed);
        QCOMPARE(spy.count(), 1);
    }

    void aMachineWithoutLogindIsSkipped()
    {
        SessionLifecycleMonitor monitor(QDBusConnection(u"absent"_s), QDBusConnection::sessionBus());
        QCoro::waitFor(monitor.followLoginSession()); // the name has no owner: the call fails quietly
        // With nothing reported the state is resumed; a machine without logind must not look as if
        // its user were away.
        QCOMPARE(monitor.state(), AppLifecycleState::resumed);
    }
};

QTEST_GUILESS_MAIN(TestSessionLifecycleMonitor)
#include "test_session_lifecycle_monitor.moc"
