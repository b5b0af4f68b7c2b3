/*
 * Tests how the program hands its scheduled reminders to the agent. The service schedules through
 * the handover, which passes each reminder on to the desktop and leaves the list in an encrypted
 * file, with the key in the secure store. A later run reads that file in init(), before any memos
 * are synced, shows what was missed earlier the same day and schedules what is still to come. In
 * some cases an agent starter sits between handover and desktop and decides whether an agent has
 * to be launched. A fake store, a recording desktop and a manual clock let one case play several
 * runs on different days.
 */
#include "core/crypto/secret_key.h"
#include "core/notifications/notification_service.h"
#include "core/notifications/reminder_agent_starter.h"
#include "core/notifications/reminder_file.h"
#include "core/notifications/reminder_handover.h"
#include "core/util/clock.h"
#include "core/util/manual_scheduler.h"
#include "core/util/strict_base64.h"

#include "support/fake_secure_store.h"
#include "support/wait.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "notification_test_support.h"
#include "recording_facility.h"

using namespace zevrin;
using zevrin::testing::FakeSecureStore;
using zevrin::testing::memo;
using zevrin::testing::RecordingFacility;
using zevrin::testing::wait;

namespace {

const QDateTime kNow(QDate(2025, 6, 10), QTime(12, 0));

// What the reminder agent would read: the file opened with the key from the secure store.
QList<PendingNotification> fileAsAgentSeesIt(const QString &path, FakeSecureStore &store)
{
    // The key is stored as Base64 text. A missing entry or one of the wrong length ends the whole
    // run through qFatal, because QVERIFY cannot be used in a function that returns a value.
    const auto encoded = store.entries.value(ReminderFile::kKeyName);
    const auto bytes = decodeStrictBase64(encoded.toLatin1());
    if (!bytes || bytes->size() != SecretKey::kSize)
        qFatal("no reminder key in the secure store");
    return ReminderFile::read(path, SecretKey::fromBytes(*bytes));
}

// Opens the file in the same way but returns the recorded moment, which is empty when nothing was
// recorded as shown.
std::optional<QDateTime> shownUpToInFile(const QString &path, FakeSecureStore &store)
{
    const auto bytes = decodeStrictBase64(store.entries.value(ReminderFile::kKeyName).toLatin1());
    if (!bytes || bytes->size() != SecretKey::kSize)
        qFatal("no reminder key in the secure store");
    return ReminderFile::readContent(path, SecretKey::fromBytes(*bytes)).shownUpTo;
}

// The titles the desktop was asked to show with a moment at or before `now`: shown at once.
QStringList shownAtOnce(const RecordingFacility &desktop, const QDateTime &now)
{
    QStringList titles;
    for (const auto &call : desktop.ofKind(QStringLiteral("schedule"))) {
        // A moment equal to now counts as shown at once too, matching the "right now" row of the
        // missed reminders.
        if (call.instant <= now)
            titles.append(call.title);
    }
    return titles;
}

// Due dates of 9, 10 and 11 June 2025, each at 09:00.
QList<PasswordEntry> threeDueDates()
{
    return {memo(QStringLiteral("y"), QStringLiteral("Yesterday"), EventDate(6, 9, 2025, EventKind::expiry)),
            memo(QStringLiteral("t"), QStringLiteral("Today"), EventDate(6, 10, 2025, EventKind::expiry)),
            memo(QStringLiteral("n"), QStringLiteral("Tomorrow"), EventDate(6, 11, 2025, EventKind::expiry))};
}

// Building a second Program on the same path and store plays a restart: the new one has an empty
// desktop record and knows what the file tells it. The scheduler is optional, and just the case
// that lets a moment pass during a run supplies one.
struct Program
{
    Program(const QString &path, FakeSecureStore &store, ManualClock &clock, SingleShotScheduler *scheduler = nullptr)
        : handover(
              desktop, store, clock, [path] { return path; }, scheduler),
          service(handover, clock)
    {}
    // Declared in the order in which they depend on each other, so the service goes first on
    // destruction and the desktop last.
    RecordingFacility desktop;
    ReminderHandover handover;
    NotificationService service;
};

// The agent as the program sees it, with a launcher that only counts.
struct FakeAgent final : ReminderAgentControl
{
    bool running = false;
    bool startWorks = true;
    // Counts how often the starter looked for a running agent, separately from how often it
    // launched one, so a case can tell "not needed" from "already running".
    int asked = 0;
    int starts = 0;
    bool isRunning() override
    {
        ++asked;
        return running;
    }
    bool start() override
    {
        ++starts;
        // A launch that fails leaves the agent not running, so a starter that asked again would
        // see a reason to retry.
        running = startWorks;
        return startWorks;
    }
};

// The program's chain of reminders with the agent starter in front of the desktop's facility.
struct ProgramWithAgent
{
    // The lambda keeps a plain pointer to the fake before ownership moves into the starter, so
    // that cases can set its flags and read its counters afterwards.
    ProgramWithAgent(const QString &path, FakeSecureStore &store, ManualClock &clock)
        : starter(std::make_unique<RecordingFacility>(),
                  [this] {
                      auto control = std::make_unique<FakeAgent>();
                      agent = control.get();
                      return control;
                  }()),
          handover(starter, store, clock, [path] { return path; }), service(handover, clock)
    {}
    // Must stay declared before starter. Members are initialised in this order, so below it the
    // nullptr here would overwrite the pointer set while the starter is built.
    FakeAgent *agent = nullptr;
    ReminderAgentStarter starter;
    ReminderHandover handover;
    NotificationService service;
};

} // namespace

class TestReminderHandover : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everySyncLeavesTheScheduledRemindersEncrypted()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(ReminderFile::kFileName);
        FakeSecureStore store;
        ManualClock clock(kNow);
        Program program(path, store, clock);
        EventDate due(6, 20, 2025, EventKind::expiry);
        // Adds a second reminder one day ahead, on 19 June. With the due date itself and the
        // birthday that makes three, while the memo without a date adds none.
        due.preAlarms = {PreAlarm::oneDay};
        wait(program.service.syncAll(
            {memo(QStringLiteral("a"), QStringLiteral("Passport"), due),
             memo(QStringLiteral("b"), QStringLiteral("Mum"), EventDate(3, 14, 1960, EventKind::birthday)),
             memo(QStringLiteral("c"), QStringLiteral("plain"), std::nullopt)}));

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray onDisk = file.readAll();
        QVERIFY(!onDisk.contains("Passport"));
        QVERIFY(!onDisk.contains("Mum"));
        const QList<PendingNotification> handed = fileAsAgentSeesIt(path, store);
        QCOMPARE(handed.size(), 3); // the due date, its one-day reminder, the birthday
        // The file has to mirror what the desktop was given: one entry for each scheduled
        // reminder, no more and no fewer.
        QCOMPARE(handed.size(), program.desktop.ofKind(QStringLiteral("schedule")).size());
        bool sawPassport = false;
        for (const PendingNotification &reminder : handed) {
            // Index 0 is the reminder for the due date itself. Its one-day reminder has the same
            // payload "a", so the payload would not tell the two apart.
            if (reminder.id == NotificationService::id(QStringLiteral("a"), 0)) {
                sawPassport = true;
                QCOMPARE(reminder.title, QStringLiteral("Passport"));
                QCOMPARE(reminder.body, QStringLiteral("note of Passport"));
                QCOMPARE(reminder.payload, QStringLiteral("a"));
                QCOMPARE(reminder.instant, QDateTime(QDate(2025, 6, 20), QTime(9, 0)));
            }
        }
        QVERIFY(sawPassport);

        // Switching the due date's reminders off (detaching its date) takes them out of the file.
        wait(program.service.syncAll(
            {memo(QStringLiteral("a"), QStringLiteral("Passport"), std::nullopt),
             memo(QStringLiteral("b"), QStringLiteral("Mum"), EventDate(3, 14, 1960, EventKind::birthday))}));
        const QList<PendingNotification> after = fileAsAgentSeesIt(path, store);
        // Both reminders of "a" are gone, so each sync replaces the whole list instead of adding
        // to it.
        QCOMPARE(after.size(), 1);
        QCOMPARE(after.first().title, QStringLiteral("Mum"));

        // A factory reset hands an empty list: nothing is left for the agent.
        wait(program.service.syncAll({}));
        QVERIFY(!QFile::exists(path));
    }

    void aNewRunSchedulesTheComingRemindersOfTheFileBeforeUnlock()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(ReminderFile::kFileName);
        FakeSecureStore store;
        ManualClock clock(kNow);
        {
            Program earlier(path, store, clock);
            // Gives two moments, 11 June and 12 June at 09:00. Both are still ahead at noon on the
            // 10th, so both are scheduled.
            EventDate soon(6, 12, 2025, EventKind::expiry);
            soon.preAlarms = {PreAlarm::oneDay}; // 11 June 09:00, passed by the next run
            wait(earlier.service.syncAll({memo(QStringLiteral("a"), QStringLiteral("Soon"), soon)}));
            QCOMPARE(earlier.handover.scheduled().size(), 2);
        }
        // The next day's run: the 11 June reminder passed the day before and stays dropped.
        clock.set(QDateTime(QDate(2025, 6, 12), QTime(8, 0)));
        Program next(path, store, clock);
        // No memos are passed in this run. What gets scheduled comes from the file.
        wait(next.service.init());
        const auto scheduled = next.desktop.ofKind(QStringLiteral("schedule"));
        QCOMPARE(scheduled.size(), 1);
        QCOMPARE(scheduled.first().title, QStringLiteral("Soon"));
        QCOMPARE(scheduled.first().instant, QDateTime(QDate(2025, 6, 12), QTime(9, 0)));
    }

    // The window runs from midnight of the current day up to and including now, and starts after
    // the recorded moment if there is one. With now at 12:00, a moment of 09:00 is missed after a
    // record of 08:00, but not after one of 09:00.
    void missedRemindersAreThoseOfEarlierToday_data()
    {
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<QDateTime>("shownUpTo"); // invalid: none recorded
        QTest::addColumn<bool>("missed");
        const QDate today(2025, 6, 10);
        const QDateTime none;
        QTest::newRow("earlier today, nothing recorded") << QDateTime(today, QTime(9, 0)) << none << true;
        QTest::newRow("earlier today, after the record")
            << QDateTime(today, QTime(9, 0)) << QDateTime(today, QTime(8, 0)) << true;
        QTest::newRow("earlier today, already shown")
            << QDateTime(today, QTime(9, 0)) << QDateTime(today, QTime(9, 0)) << false;
        QTest::newRow("just after midnight") << QDateTime(today, QTime(0, 0, 1)) << none << true;
        QTest::newRow("yesterday evening") << QDateTime(today.addDays(-1), QTime(23, 59)) << none << false;
        QTest::newRow("still to come") << QDateTime(today, QTime(12, 0, 1)) << none << false;
        QTest::newRow("right now") << QDateTime(today, QTime(12, 0)) << none << true;
    }
    void missedRemindersAreThoseOfEarlierToday()
    {
        QFETCH(QDateTime, moment);
        QFETCH(QDateTime, shownUpTo);
        QFETCH(bool, missed);
        // The moment is given in UTC, as the file holds it, while "today" means the local day.
        // East of Greenwich, 00:00:01 local time still falls on the previous UTC date and must
        // count as today.
        const QList<PendingNotification> reminders{{1, QStringLiteral("r"), {}, moment.toUTC(), QStringLiteral("m")}};
        const std::optional<QDateTime> recorded = shownUpTo.isValid() ? std::optional(shownUpTo.toUTC()) : std::nullopt;
        QCOMPARE(missedEarlierToday(reminders, recorded, kNow).size(), missed ? 1 : 0);
    }

    void aStartShowsWhatCameDueEarlierTodayOnce()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(ReminderFile::kFileName);
        FakeSecureStore store;
        ManualClock clock(QDateTime(QDate(2025, 6, 9), QTime(8, 0)));
        {
            // At 08:00 on the 9th all three moments are ahead, so the file lists all three. The
            // first run ends before any of them arrives.
            Program earlier(path, store, clock);
            wait(earlier.service.syncAll(threeDueDates()));
        } // the program ends before 09:00 and nothing shows the reminders of 9 and 10 June

        // Logged in at 09:05 on the 10th: the 09:00 reminder of today is shown now, yesterday's is not.
        clock.set(QDateTime(QDate(2025, 6, 10), QTime(9, 5)));
        {
            Program next(path, store, clock);
            wait(next.service.init());
            QCOMPARE(shownAtOnce(next.desktop, clock.now()), QStringList{QStringLiteral("Today")});
            // Two calls in all: "Today" with a moment already past, and "Tomorrow" with one ahead.
            // "Yesterday" is not scheduled at all.
            QCOMPARE(next.desktop.ofKind(QStringLiteral("schedule")).size(), 2); // and tomorrow's waits
            // The record holds the time of the start, 09:05, not the reminder's own 09:00. It
            // therefore covers everything due up to that start.
            QCOMPARE(shownUpToInFile(path, store), clock.now().toUTC());
        }

        // A restart the same day shows it no more; tomorrow's still waits.
        clock.set(QDateTime(QDate(2025, 6, 10), QTime(9, 30)));
        Program again(path, store, clock);
        wait(again.service.init());
        // The file still lists "Today", and 09:00 is still earlier the same day. The 09:05 record
        // alone keeps it from being shown again.
        QVERIFY(shownAtOnce(again.desktop, clock.now()).isEmpty());
        QCOMPARE(again.desktop.ofKind(QStringLiteral("schedule")).size(), 1);
    }

    void theMomentsARunningProgramShowsAreNotShownAgainByTheNextStart()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(ReminderFile::kFileName);
        FakeSecureStore store;
        ManualClock clock(QDateTime(QDate(2025, 6, 10), QTime(8, 0)));
        {
            // Declared before the program that uses it, so it is still there while the program is
            // destroyed.
            ManualScheduler scheduler(clock);
            Program running(path, store, clock, &scheduler);
            wait(running.service.syncAll(threeDueDates()));
            // 09:00 passes while the program runs: its desktop shows "Today", and the file says so
            // without waiting for another change to the vault.
            scheduler.advance(std::chrono::hours(1));
            // The write follows from the scheduler's callback and nothing here waits for it, so
            // the file is polled until the record says 09:00.
            QTRY_COMPARE(shownUpToInFile(path, store), QDateTime(QDate(2025, 6, 10), QTime(9, 0)).toUTC());
        } // and ends (or is killed) at 09:00

        clock.set(QDateTime(QDate(2025, 6, 10), QTime(10, 0)));
        Program next(path, store, clock);
        wait(next.service.init());
        QVERIFY(shownAtOnce(next.desktop, clock.now()).isEmpty());
        // One call, for "Tomorrow". At 10:00 the 09:00 reminder would count as missed if the
        // earlier run had not recorded it.
        QCOMPARE(next.desktop.ofKind(QStringLiteral("schedule")).size(), 1);
    }

    void aFileThatCannotBeWrittenIsRemovedAndTheSyncStillSucceeds()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(ReminderFile::kFileName);
        QFile stale(path);
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write("left from an earlier key");
        stale.close();
        FakeSecureStore store;
        // The key cannot be stored, so no agent could open a file sealed with it. The old file has
        // to go as well, since it would describe reminders that no longer apply.
        store.failures.write = true;
        ManualClock clock(kNow);
        Program program(path, store, clock);
        wait(program.service.syncAll(
            {memo(QStringLiteral("b"), QStringLiteral("Mum"), EventDate(3, 14, 1960, EventKind::birthday))}));
        // The desktop still gets the birthday: the file is an addition for the agent, and its
        // failure must not cost the running program its reminders.
        QCOMPARE(program.desktop.ofKind(QStringLiteral("schedule")).size(), 1);
        QVERIFY(!QFile::exists(path));
    }

    void aSyncThatFailsHalfWayHandsOnWhatIsScheduled()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(ReminderFile::kFileName);
        FakeSecureStore store;
        ManualClock clock(kNow);
        Program program(path, store, clock);
        // Lets one schedule call through and makes the next one throw, so the sync stops between
        // "Mum" and "Dad".
        program.desktop.failScheduleAfter = 1;
        QVERIFY_THROWS_EXCEPTION(
            std::runtime_error,
            wait(program.service.syncAll(
                {memo(QStringLiteral("a"), QStringLiteral("Mum"), EventDate(3, 14, 1960, EventKind::birthday)),
                 memo(QStringLiteral("b"), QStringLiteral("Dad"), EventDate(4, 1, 1958, EventKind::birthday))})));
        // The error reaches the caller, yet the file is written and lists exactly what the desktop
        // accepted before the failure.
        const QList<PendingNotification> handed = fileAsAgentSeesIt(path, store);
        QCOMPARE(handed.size(), 1);
        QCOMPARE(handed.first().title, QStringLiteral("Mum"));
    }

    void aDamagedFileDoesNotStopTheStart()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(ReminderFile::kFileName);
        QFile damaged(path);
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write(QByteArray(64, '\x07'));
        damaged.close();
        FakeSecureStore store;
        // A well-formed key is put in place so that the start gets as far as decrypting the
        // damaged bytes, instead of stopping at a missing key.
        store.entries.insert(ReminderFile::kKeyName, QString::fromLatin1(QByteArray(32, 'k').toBase64()));
        ManualClock clock(kNow);
        Program program(path, store, clock);
        wait(program.service.init());
        // The start completes as if there had been no file: initialised, with nothing scheduled
        // from the damaged content.
        QVERIFY(program.service.isInitialised());
        QVERIFY(program.desktop.ofKind(QStringLiteral("schedule")).isEmpty());
    }

    void theAgentIsStartedWhenRemindersExist_data()
    {
        QTest::addColumn<bool>("withDate");
        QTest::addColumn<bool>("agentRuns");
        QTest::addColumn<bool>("startWorks");
        QTest::addColumn<int>("starts");
        QTest::newRow("reminders, no agent") << true << false << true << 1;
        QTest::newRow("reminders, agent runs") << true << true << true << 0;
        // Three syncs follow, yet one launch is expected. A failed attempt is not repeated within
        // the same run.
        QTest::newRow("reminders, agent cannot start: tried once") << true << false << false << 1;
        QTest::newRow("no reminders") << false << false << true << 0;
    }
    void theAgentIsStartedWhenRemindersExist()
    {
        QFETCH(bool, withDate);
        QFETCH(bool, agentRuns);
        QFETCH(bool, startWorks);
        QFETCH(int, starts);
        QTemporaryDir dir;
        FakeSecureStore store;
        ManualClock clock(kNow);
        ProgramWithAgent program(dir.filePath(ReminderFile::kFileName), store, clock);
        // Set after construction and before the first sync. This works because the starter does
        // not look for the agent until a reminder is scheduled.
        program.agent->running = agentRuns;
        program.agent->startWorks = startWorks;
        const std::optional<EventDate> date =
            withDate ? std::optional(EventDate(3, 14, 1960, EventKind::birthday)) : std::nullopt;
        // Several synchronisations with several reminders each: the decision is taken once.
        for (const QString &title : {QStringLiteral("Mum"), QStringLiteral("Mother"), QStringLiteral("Mom")}) {
            // The title differs in each round, so every sync has a changed reminder to schedule
            // and gives the starter a fresh occasion to ask again.
            wait(program.service.syncAll({memo(QStringLiteral("a"), title, date),
                                          memo(QStringLiteral("b"), QStringLiteral("plain"), std::nullopt)}));
        }
        QCOMPARE(program.agent->starts, starts);
        // One question over all three syncs when there are reminders, and none when there are
        // none: without a reminder the agent is not even looked for.
        QCOMPARE(program.agent->asked, withDate ? 1 : 0);
    }

    void remindersOfTheFileStartTheAgentBeforeAnyUnlock()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(ReminderFile::kFileName);
        FakeSecureStore store;
        ManualClock clock(kNow);
        {
            // This run has no agent starter. It serves to leave the file and its key behind.
            Program earlier(path, store, clock);
            wait(earlier.service.syncAll(
                {memo(QStringLiteral("a"), QStringLiteral("Mum"), EventDate(3, 14, 1960, EventKind::birthday))}));
        }
        ProgramWithAgent program(path, store, clock);
        wait(program.service.init());
        // init() schedules the birthday from the file through the starter, which is enough to
        // launch the agent before any memos have been synced.
        QCOMPARE(program.agent->starts, 1);
    }
};

QTEST_GUILESS_MAIN(TestReminderHandover)
#include "test_reminder_handover.moc"
