#include "core/notifications/notification_service.h"
#include "core/notifications/reminder_agent.h"
#include "core/notifications/reminder_delivery_lock.h"
#include "core/notifications/reminder_file.h"
#include "core/notifications/reminder_handover.h"
#include "core/util/clock.h"
#include "core/util/manual_scheduler.h"
#include "notification_server_bus.h"
#include "platform/linux/dbus_reminder_notifier.h"
#include "platform/linux/keychain_secure_store.h"
#include "platform/linux/process_reminder_agent.h"

#include "support/wait.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "recording_facility.h"

using namespace zevrin;
using namespace std::chrono_literals;
using zevrin::testing::RecordingFacility;
using zevrin::testing::wait;

// A stand-in for the desktop's notification daemon on the test's private session bus.
class AgentNotificationServer : public QObject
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
    // Calls in order of arrival. Its size also sets the ids that Notify hands out, so clearing it
    // makes the next id 101 again.
    QList<Received> received;

    // What a click on the notification makes the daemon say.
    void click(uint id)
    {
        // Path, interface and member name must match what a client of the notification service
        // subscribes to. "default" is the action key for a click on the notification itself, as
        // opposed to one of its buttons.
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                                         QStringLiteral("org.freedesktop.Notifications"),
                                                         QStringLiteral("ActionInvoked"));
        signal << id << QStringLiteral("default");
        QDBusConnection::sessionBus().send(signal);
    }

public Q_SLOTS:
    // The parameter types form the D-Bus signature of Notify, so the unused ones (replaced id,
    // icon, hints, timeout) have to stay in place for calls to find this slot.
    uint Notify(const QString &appName, uint, const QString &, const QString &summary, const QString &body,
                const QStringList &actions, const QVariantMap &, int)
    {
        received.append({appName, summary, body, actions});
        // The call is recorded first, so the first notification gets 101 and the second 102. The
        // id is never 0, which the notification protocol does not allow as a result.
        return static_cast<uint>(100 + received.size());
    }
    // Accepted without effect: a notification that is closed stays in the record, so the counts
    // cover everything ever shown in a case.
    void CloseNotification(uint) {}
    QStringList GetCapabilities() { return {QStringLiteral("body"), QStringLiteral("actions")}; }
};

namespace {

// Local noon on 10 June. A date due on the 11th is announced at 09:00 that day, which is 21 hours
// from here.
const QDateTime kNow(QDate(2025, 6, 10), QTime(12, 0));

// The id made by create() is replaced by the caller's, so that a case can recognise the memo by
// it, as when a click reports "a". The text "note" is what later appears as the notification's
// body.
PasswordEntry memo(const QString &id, const QString &title, std::optional<EventDate> date)
{
    PasswordEntry m = PasswordEntry::create(title, QStringLiteral("note"), QStringLiteral("pw"), Timestamp::now());
    m.id = id;
    m.eventDate = std::move(date);
    return m;
}

PasswordEntry dueOn(const QString &id, const QString &title, int month, int day)
{
    return memo(id, title, EventDate(month, day, 2025, EventKind::expiry));
}

// The program's side: the reminder service writing the file through the real secure store.
struct Program
{
    // The members are built in the order of their declaration: desktop first, then the handover
    // that passes reminders on to it, then the service on top. The path is captured by value, so
    // the handover does not depend on the caller's string.
    Program(const QString &path, SecureStore &store, ManualClock &clock)
        : handover(desktop, store, clock, [path] { return path; }), service(handover, clock)
    {}
    // Returns when the whole sync is done. The cases rely on the file being written, or removed
    // for an empty list, by then.
    void sync(const QList<PasswordEntry> &memos) { wait(service.syncAll(memos)); }
    RecordingFacility desktop;
    ReminderHandover handover;
    NotificationService service;
};

// One agent with everything real but time.
struct Agent
{
    // The lock path comes from the data folder alone. A case that plays the running program builds
    // its own lock from the same pathFor() arguments, and so competes for the same lock.
    Agent(const QString &dataFolder, SecureStore &store, ManualClock &clock)
        : scheduler(clock), lock(ReminderDeliveryLock::pathFor(dataFolder, dataFolder)),
          agent({.secureStore = store,
                 .clock = clock,
                 .scheduler = scheduler,
                 .lock = lock,
                 .notifier = notifier,
                 .filePath = dataFolder + u'/' + ReminderFile::kFileName})
    {}
    ManualScheduler scheduler;
    ReminderDeliveryLock lock;
    platform::DbusReminderNotifier notifier;
    // Declared last, so it is built after the scheduler, lock and notifier it is given and
    // destroyed before them.
    ReminderAgent agent;
};

} // namespace

class TestReminderAgent : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // Registered once for the whole class. The helper reports a failure as text, and a failure
        // here stops the run before a case could wait for notifications that cannot arrive.
        const QString problem = testing::registerNotificationServer(&m_server);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    void init()
    {
        // Without this, ids would not start at 101 and counts would include the previous case.
        // Removing the key keeps a case from working with one left by another.
        m_server.received.clear();
        wait(m_store.remove(ReminderFile::kKeyName));
    }

    void showsAReminderWhileTheProgramIsClosedOnceAtItsMoment()
    {
        QTemporaryDir data;
        ManualClock clock(kNow);
        {
            Program program(data.path() + u'/' + ReminderFile::kFileName, m_store, clock);
            program.sync({dueOn(QStringLiteral("a"), QStringLiteral("Passport"), 6, 11)});
        } // the program has ended

        Agent agent(data.path(), m_store, clock);
        // The program's scope has closed, so what the agent knows can come from the file and the
        // stored key alone.
        wait(agent.agent.start());
        QCOMPARE(agent.agent.reminders().size(), 1);
        QVERIFY(agent.agent.isWaiting());

        // 12:00 plus 20 hours is 08:00 on the 11th, one hour short of the reminder. The qWait(0)
        // that follows gives queued events a turn before the check that nothing came.
        agent.scheduler.advance(20h);
        QTest::qWait(0);
        QVERIFY(m_server.received.isEmpty()); // 08:00 the next day: not yet

        agent.scheduler.advance(1h);
        // The call crosses the bus before it is recorded, so the count is polled instead of
        // checked once.
        QTRY_COMPARE(m_server.received.size(), 1);
        QCOMPARE(m_server.received.first().appName, QStringLiteral("Zevrin"));
        QCOMPARE(m_server.received.first().summary, QStringLiteral("Passport"));
        QCOMPARE(m_server.received.first().body, QStringLiteral("note"));
        QVERIFY(m_server.received.first().actions.contains(QStringLiteral("default")));

        // A click asks for the memo.
        QTRY_VERIFY(agent.notifier.isShowing(QStringLiteral("a")));
        // The spy is attached before the click so that the signal cannot be missed. The click uses
        // 101 because this is the first notification of the case (100 + 1).
        QSignalSpy opened(&agent.notifier, &platform::DbusReminderNotifier::opened);
        m_server.click(101);
        QTRY_COMPARE(opened.size(), 1);
        QCOMPARE(opened.first().first().toString(), QStringLiteral("a"));

        // Nothing repeats: neither later checks nor a new read of the same file.
        agent.scheduler.advance(48h);
        // It is now 09:00 on the 13th. The file still lists the reminder of the 11th, so reading
        // it again must not make that reminder due a second time.
        wait(agent.agent.reload());
        agent.scheduler.advance(1h);
        QTest::qWait(0);
        QCOMPARE(m_server.received.size(), 1);
    }

    void standsAsideWhileTheProgramRunsAndRepeatsNothingAfterIt()
    {
        QTemporaryDir data;
        ManualClock clock(kNow);
        Program program(data.path() + u'/' + ReminderFile::kFileName, m_store, clock);
        program.sync({dueOn(QStringLiteral("a"), QStringLiteral("First"), 6, 11),
                      dueOn(QStringLiteral("b"), QStringLiteral("Second"), 6, 13)});
        Agent agent(data.path(), m_store, clock);
        wait(agent.agent.start());
        QCOMPARE(agent.agent.reminders().size(), 2);

        // The running program holds the lock and shows "First" itself.
        ReminderDeliveryLock programLock(ReminderDeliveryLock::pathFor(data.path(), data.path()));
        // A second lock object in the same process stands for the program. The case depends on the
        // two objects excluding each other although they share a process.
        QVERIFY(programLock.tryAcquire());
        // Moves to 12:00 on the 11th, so the 09:00 moment of "First" passes while the lock is held
        // elsewhere.
        agent.scheduler.advance(24h);
        QTest::qWait(0);
        QVERIFY(m_server.received.isEmpty());

        // The program ends; what it showed is not shown again, what comes later is.
        programLock.release();
        // 13:00 on the 11th, with the lock free again. The agent must treat "First" as dealt with
        // and not catch up on it.
        agent.scheduler.advance(1h);
        QTest::qWait(0);
        QVERIFY(m_server.received.isEmpty());
        // 13:00 on the 13th, past the 09:00 moment of "Second". The single notification shows that
        // standing aside once did not stop the agent for good.
        agent.scheduler.advance(48h);
        QTRY_COMPARE(m_server.received.size(), 1);
        QCOMPARE(m_server.received.first().summary, QStringLiteral("Second"));
    }

    void atItsStartShowsWhatCameDueEarlierTodayOnce()
    {
        QTemporaryDir data;
        const QString path = data.path() + u'/' + ReminderFile::kFileName;
        // 08:00 on the 9th lies before all three 09:00 moments, so the sync writes every one of
        // them to the file as still to come.
        ManualClock clock(QDateTime(QDate(2025, 6, 9), QTime(8, 0)));
        {
            Program program(path, m_store, clock);
            program.sync({dueOn(QStringLiteral("y"), QStringLiteral("Yesterday"), 6, 9),
                          dueOn(QStringLiteral("t"), QStringLiteral("Today"), 6, 10),
                          dueOn(QStringLiteral("n"), QStringLiteral("Tomorrow"), 6, 11)});
        } // the program ends; no agent runs on the 9th

        // Logged in at 09:05 on the 10th: today's 09:00 reminder comes late, yesterday's not at all.
        clock.set(QDateTime(QDate(2025, 6, 10), QTime(9, 5)));
        {
            // The inner scope ends this agent before the next one starts on the same folder, as a
            // logout would.
            Agent agent(data.path(), m_store, clock);
            wait(agent.agent.start());
            QTRY_COMPARE(m_server.received.size(), 1);
            QCOMPARE(m_server.received.first().summary, QStringLiteral("Today"));
            QVERIFY(agent.agent.isWaiting()); // for tomorrow's
        }

        // The agent starts again (a second login): nothing is repeated.
        clock.set(QDateTime(QDate(2025, 6, 10), QTime(9, 10)));
        {
            Agent again(data.path(), m_store, clock);
            wait(again.agent.start());
            // All three reminders are loaded, including those already past. That nothing repeats
            // is therefore due to what was recorded as shown, not to a shorter list.
            QCOMPARE(again.agent.reminders().size(), 3);
        }
        // Nor does the program when it starts later that day.
        clock.set(QDateTime(QDate(2025, 6, 10), QTime(9, 15)));
        Program program(path, m_store, clock);
        wait(program.service.init());
        // A call with a moment at or before now would mean showing it at once. At 09:15 on the
        // 10th just the reminder of the 11th may be scheduled.
        for (const auto &call : program.desktop.ofKind(QStringLiteral("schedule")))
            QVERIFY2(call.instant > clock.now(), qPrintable(call.title));
        QTest::qWait(0);
        QCOMPARE(m_server.received.size(), 1);
    }

    void leavesWhatWasMissedToARunningProgram()
    {
        QTemporaryDir data;
        ManualClock clock(QDateTime(QDate(2025, 6, 10), QTime(8, 0)));
        {
            Program program(data.path() + u'/' + ReminderFile::kFileName, m_store, clock);
            program.sync({dueOn(QStringLiteral("t"), QStringLiteral("Today"), 6, 10)});
        }
        clock.set(QDateTime(QDate(2025, 6, 10), QTime(9, 5)));
        // The program started first and holds the lock: it shows the missed reminder itself.
        ReminderDeliveryLock programLock(ReminderDeliveryLock::pathFor(data.path(), data.path()));
        QVERIFY(programLock.tryAcquire());
        Agent agent(data.path(), m_store, clock);
        wait(agent.agent.start());
        // Released at 09:05 and followed by an hour's advance: an agent that found the lock taken
        // at its start must not show the missed reminder later either.
        programLock.release();
        agent.scheduler.advance(1h);
        QTest::qWait(0);
        QVERIFY(m_server.received.isEmpty());
    }

    void followsTheFileAndShowsNothingOfADamagedOne()
    {
        QTemporaryDir data;
        const QString path = data.path() + u'/' + ReminderFile::kFileName;
        ManualClock clock(kNow);
        // The agent starts before any file exists, so it has to notice the file appearing. That
        // happens in real time while the manual clock stands still, hence the long timeouts.
        Agent agent(data.path(), m_store, clock);
        wait(agent.agent.start());
        QVERIFY(agent.agent.reminders().isEmpty());
        QVERIFY(!agent.agent.isWaiting());

        Program program(path, m_store, clock);
        program.sync({dueOn(QStringLiteral("a"), QStringLiteral("Passport"), 6, 11)});
        QTRY_COMPARE_WITH_TIMEOUT(agent.agent.reminders().size(), 1, 30000);

        // Damaged (or written under another key): logged, nothing shown, no crash.
        QSignalSpy reloaded(&agent.agent, &ReminderAgent::reloaded);
        {
            // Written under another name and then renamed, so the agent does not meet a
            // half-written file. QFile::rename does not replace an existing target, which is why
            // the old file is removed first.
            QFile damaged(path + QStringLiteral(".new"));
            QVERIFY(damaged.open(QIODevice::WriteOnly));
            damaged.write(QByteArray(200, '\x5a'));
        }
        QFile::remove(path);
        QVERIFY(QFile::rename(path + QStringLiteral(".new"), path));
        QTRY_VERIFY_WITH_TIMEOUT(agent.agent.reminders().isEmpty() && !reloaded.isEmpty(), 30000);
        agent.scheduler.advance(48h);
        QTest::qWait(0);
        QVERIFY(m_server.received.isEmpty());

        // A good file again, then a factory reset: the reset leaves nothing to show.
        program.sync({dueOn(QStringLiteral("a"), QStringLiteral("Passport"), 6, 20)});
        // The 48 hours above moved the clock to noon on the 12th. The new due date is the 20th
        // because the 11th would already be past.
        QTRY_COMPARE_WITH_TIMEOUT(agent.agent.reminders().size(), 1, 30000);
        // An empty list removes the file instead of writing an empty one. The removal is finished
        // when sync() returns, but the agent still has to notice it, so only its state is polled.
        program.sync({});
        QVERIFY(!QFile::exists(path));
        QTRY_VERIFY_WITH_TIMEOUT(agent.agent.reminders().isEmpty(), 30000);
        QVERIFY(!agent.agent.isWaiting());
    }

    void waitsForTheDataFolderWithoutMakingIt()
    {
        QTemporaryDir home;
        // A subfolder that does not exist yet, since QTemporaryDir creates the folder above it.
        const QString dataFolder = home.filePath(QStringLiteral("zevrin"));
        ManualClock clock(kNow);
        Agent agent(dataFolder, m_store, clock);
        wait(agent.agent.start());
        QVERIFY(!QFileInfo::exists(dataFolder)); // the program's first start decides about it

        QVERIFY(QDir().mkpath(dataFolder));
        Program program(dataFolder + u'/' + ReminderFile::kFileName, m_store, clock);
        program.sync({dueOn(QStringLiteral("a"), QStringLiteral("Passport"), 6, 11)});
        QTRY_COMPARE_WITH_TIMEOUT(agent.agent.reminders().size(), 1, 30000);
    }

    void theInstalledAgentShowsAReminderWhileZevrinIsClosed()
    {
        // The agent program itself, on its own data folder, with the real clock and timers.
        QTemporaryDir home;
        const QString dataFolder = home.filePath(QStringLiteral("zevrin"));
        QVERIFY(QDir().mkpath(dataFolder));
        QProcess agent;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Points the agent's data location into the temporary home, which makes dataFolder the
        // folder it watches.
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.path());
        // Turns on the debug output that carries the "Watching for reminders" line awaited below.
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("zevrin.reminders.debug=true"));
        agent.setProcessEnvironment(environment);
        agent.setProcessChannelMode(QProcess::ForwardedOutputChannel);
        QByteArray log;
        // Output is collected piece by piece, since a line may arrive in more than one read.
        connect(&agent, &QProcess::readyReadStandardError, this, [&] { log += agent.readAllStandardError(); });
        agent.start(QStringLiteral(ZEVRIN_REMINDER_AGENT), {});
        QVERIFY(agent.waitForStarted(30000));
        QTRY_VERIFY_WITH_TIMEOUT(log.contains("Watching for reminders"), 60000);
        // What the program asks before it starts an agent of its own.
        platform::ProcessReminderAgent seenByTheProgram([&dataFolder] { return dataFolder; });
        QVERIFY(seenByTheProgram.isRunning());

        // The program (not running any more) left a reminder due in a moment, under the key the
        // agent finds in the secure store. The agent reads it when it arrives and shows it once.
        platform::KeychainSecureStore programStore;
        // Two seconds ahead in real time, because the agent process runs on the real clock.
        const QDateTime due = QDateTime::currentDateTime().addSecs(2);
        // The program's clock stands a minute before the moment, so for the program side the
        // reminder is still to come however long the write takes.
        ManualClock programClock(due.addSecs(-60));
        Program program(dataFolder + u'/' + ReminderFile::kFileName, programStore, programClock);
        // The handover is called directly because the service announces dates at 09:00, and this
        // reminder needs a moment seconds away.
        wait(program.handover.schedule(3, QStringLiteral("Renew passport"), QStringLiteral("Office opens at 9"), due,
                                       QStringLiteral("memo-1")));
        wait(program.handover.syncFinished());

        QTRY_COMPARE_WITH_TIMEOUT(m_server.received.size(), 1, 60000);
        QCOMPARE(m_server.received.first().summary, QStringLiteral("Renew passport"));
        QCOMPARE(m_server.received.first().body, QStringLiteral("Office opens at 9"));

        agent.terminate();
        QVERIFY(agent.waitForFinished(30000));
        // Counted after the process has ended, so a repeat at any time before its exit would show
        // up here.
        QCOMPARE(m_server.received.size(), 1);
        QVERIFY(!seenByTheProgram.isRunning());
        // This store uses the default name that the agent executable looks under, not the one of
        // m_store, so init() does not clear its key.
        wait(programStore.remove(ReminderFile::kKeyName));
    }

private:
    AgentNotificationServer m_server;
    // A name of its own keeps the key of the in-process cases apart from the default store.
    platform::KeychainSecureStore m_store{QStringLiteral("zevrin-test-reminder-agent")};
};

QTEST_GUILESS_MAIN(TestReminderAgent)
#include "test_reminder_agent.moc"
