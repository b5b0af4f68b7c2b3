/*
 * Drives the D-Bus notification facility over the session bus, with a fake daemon in the same
 * process. Reminders become due when a test moves an injected clock and calls checkDue, or when
 * the real timer fires, and then arrive at the fake's Notify slot. Clicks travel back as a bus
 * signal. Bus traffic needs the event loop, so arrivals are polled with the QTRY macros instead of
 * being checked at once. One server object serves all the tests, so later ones clear its list
 * before counting.
 */
#include "notification_server_bus.h"
#include "platform/linux/dbus_notification_facility.h"

#include "support/wait.h"

#include <QCoroTask>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QSignalSpy>
#include <QTest>

using namespace zevrin;
using zevrin::platform::DbusNotificationFacility;

// A stand-in for the desktop's notification daemon, registered on the test's private session bus.
class FakeNotificationServer : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Received
    {
        QString appName;
        QString summary;
        QString body;
        QStringList actions;
    };
    QList<Received> received;
    QList<uint> closed;

    // What a click on the notification makes the daemon say.
    void click(uint id)
    {
        // Sent over the bus like a real daemon's signal; path, interface and member must all match
        // what a listener subscribed to.
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                                         QStringLiteral("org.freedesktop.Notifications"),
                                                         QStringLiteral("ActionInvoked"));
        signal << id << QStringLiteral("default");
        QDBusConnection::sessionBus().send(signal);
    }

public Q_SLOTS:
    // Qt exports the slot under its C++ name and argument types, so the signature has to follow
    // the notification protocol, ignored arguments included.
    uint Notify(const QString &appName, uint, const QString &, const QString &summary, const QString &body,
                const QStringList &actions, const QVariantMap &, int)
    {
        received.append({appName, summary, body, actions});
        // The id is the list length after the append, so numbering starts at 1 again once a test
        // clears the list. Zero is never returned, as the protocol forbids it.
        return static_cast<uint>(received.size());
    }
    void CloseNotification(uint id) { closed.append(id); }
    QStringList GetCapabilities() { return {QStringLiteral("body")}; }
};

class TestDbusNotificationFacility : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // If registration fails, Qt Test runs none of the test functions, and the returned text
        // tells why.
        const QString problem = testing::registerNotificationServer(&m_server);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    void showsDueNotificationsOverDBusAndNothingEarly()
    {
        // The lambda captures this variable by reference, so assigning to it moves the facility's
        // clock. It is declared first so that it outlives the facility.
        QDateTime now = QDateTime(QDate(2025, 6, 10), QTime(12, 0), Qt::UTC);
        DbusNotificationFacility facility(QDBusConnection::sessionBus(), [&now] { return now; });
        zevrin::testing::wait(facility.initialize({QStringLiteral("Zevrin"), {}, {}}));
        // Further away than a single Qt timer can wait (24.8 days): it stays pending.
        zevrin::testing::wait(
            facility.schedule(1, QStringLiteral("Far"), QStringLiteral("b"), now.addDays(40), QStringLiteral("p1")));
        zevrin::testing::wait(facility.schedule(2, QStringLiteral("Soon"), QStringLiteral("body"), now.addSecs(30),
                                                QStringLiteral("p2")));
        QCOMPARE(facility.pending().size(), 2);

        // The nearest reminder is still 30 seconds off. The zero wait runs the event loop once,
        // giving a call sent too early a chance to show up.
        facility.checkDue();
        QTest::qWait(0);
        QVERIFY(m_server.received.isEmpty());

        // 31 seconds passes the reminder set for 30 and leaves the one 40 days away pending.
        now = now.addSecs(31); // the wall clock moved on (or the machine slept)
        facility.checkDue();
        QTRY_COMPARE(m_server.received.size(), 1);
        QCOMPARE(m_server.received.first().appName, QStringLiteral("Zevrin"));
        QCOMPARE(m_server.received.first().summary, QStringLiteral("Soon"));
        QCOMPARE(m_server.received.first().body, QStringLiteral("body"));
        QCOMPARE(facility.pending().size(), 1);

        zevrin::testing::wait(facility.cancel(1));
        QVERIFY(facility.pending().isEmpty());
    }

    // A reminder shown by the running program opens its memo when clicked, as the agent's do.
    void clickOpensTheMemo()
    {
        m_server.received.clear();
        QDateTime now = QDateTime(QDate(2025, 6, 10), QTime(12, 0), Qt::UTC);
        DbusNotificationFacility facility(QDBusConnection::sessionBus(), [&now] { return now; });
        QSignalSpy opened(&facility, &DbusNotificationFacility::opened);
        zevrin::testing::wait(facility.schedule(7, QStringLiteral("Dentist"), QStringLiteral("b"), now.addSecs(5),
                                                QStringLiteral("memo-7")));
        now = now.addSecs(6);
        facility.checkDue();
        QTRY_COMPARE(m_server.received.size(), 1);
        QVERIFY(m_server.received.first().actions.contains(QStringLiteral("default")));
        // The daemon's answer (its id for the notification) reaches the facility after the call
        // reached the daemon; a click is only recognised once it has.
        QTRY_VERIFY(facility.isOnScreen(7));
        // The list was cleared above, so this is 1, the id Notify returned for the reminder; the
        // stray click therefore carries 1001.
        const uint shownAs = static_cast<uint>(m_server.received.size());
        m_server.click(shownAs + 1000); // someone else's notification
        m_server.click(shownAs);
        // The stray click went out first, and signals on one connection keep their order. A count
        // of 1 carrying memo-7 therefore means the stray one was ignored.
        QTRY_COMPARE(opened.count(), 1);
        QCOMPARE(opened.first().first().toString(), QStringLiteral("memo-7"));
    }

    void realTimerFiresWithoutHelp()
    {
        m_server.received.clear();
        // No injected clock and no call to checkDue here: only the facility's own timer can show
        // this reminder.
        DbusNotificationFacility facility;
        zevrin::testing::wait(facility.schedule(7, QStringLiteral("Now"), QStringLiteral("b"),
                                                QDateTime::currentDateTimeUtc().addMSecs(50), QString()));
        QTRY_COMPARE(m_server.received.size(), 1);
        QCOMPARE(m_server.received.first().summary, QStringLiteral("Now"));
    }

    void cancelAllDropsEverything()
    {
        DbusNotificationFacility facility;
        // A day ahead, so neither reminder can become due and leave the pending set by being
        // shown.
        const QDateTime later = QDateTime::currentDateTimeUtc().addDays(1);
        zevrin::testing::wait(facility.schedule(1, QStringLiteral("a"), {}, later, {}));
        zevrin::testing::wait(facility.schedule(2, QStringLiteral("b"), {}, later, {}));
        zevrin::testing::wait(facility.cancelAll());
        QVERIFY(facility.pending().isEmpty());
    }

    void waitsAreCappedSoClockChangesAreNoticed()
    {
        PendingNotifications pending;
        const QDateTime now = QDateTime(QDate(2025, 1, 1), QTime(0, 0), Qt::UTC);
        // With nothing pending there is no check to plan, and the result is empty rather than 0.
        QVERIFY(!pending.msUntilNextCheck(now, 60'000));
        pending.add({1, {}, {}, now.addDays(90), {}});
        // Ninety days is cut to the cap of 60,000 ms, so a changed wall clock is noticed within a
        // minute.
        QCOMPARE(*pending.msUntilNextCheck(now, 60'000), 60'000);
        pending.add({2, {}, {}, now.addMSecs(1500), {}});
        // The nearest reminder decides, and 1500 ms is below the cap, so it comes back unchanged.
        QCOMPARE(*pending.msUntilNextCheck(now, 60'000), 1500);
        // Ten seconds on, that reminder is 8500 ms overdue; the wait stops at 0 instead of going
        // negative.
        QCOMPARE(*pending.msUntilNextCheck(now.addSecs(10), 60'000), 0);
        pending.add({2, {}, {}, now.addDays(1), {}}); // same id replaces
        QCOMPARE(pending.size(), 2);
    }

private:
    FakeNotificationServer m_server;
};

QTEST_GUILESS_MAIN(TestDbusNotificationFacility)
#include "test_dbus_notification_facility.moc"
