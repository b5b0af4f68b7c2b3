/*
 * Checks on which days an automatic backup is due, which old files it removes, and when a cloud
 * upload starts. Real controllers run over fake preference and secure stores with a hand-moved
 * clock, so days and delays pass without waiting. A controller receives a builder callback that
 * writes the backup to a path it is given; the tests then compare status, stored keys and folder
 * contents. The full run sets enabled, folder and builder first and the passphrase last, since a
 * run without one stops and asks for it.
 */
#include "core/util/clock.h"
#include "core/util/manual_scheduler.h"
#include "state/auto_backup_controller.h"
#include "state/cloud_controller.h"
#include "support/fake_preferences_store.h"
#include "support/fake_secure_store.h"
#include "support/wait.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace zevrin;
using namespace zevrin::testing;

namespace {
// The bytes live in the lambda, not in the coroutine frame. That works because a QCoro task starts
// at once and this body has no suspension before its last use of them; a co_await placed earlier
// would need a local copy.
BackupBuilder fixedBuilder(QByteArray bytes)
{
    return [bytes](QString, QString path) -> QCoro::Task<void> {
        QFile file(path);
        // A short write counts as a failure too. The exception is kept in the task and reaches
        // whoever awaits it.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            throw std::runtime_error("cannot write");
        // This makes the lambda a coroutine; without it the body would return no task.
        co_return;
    };
}

// Returns the names chosen for deletion, in the order pruneTargets gives them. The paths are made
// up, because the choice needs no files on disk.
QStringList pruneNames(const QStringList &names, int keep)
{
    QList<UserFolderFile> files;
    for (const QString &name : names)
        files.append(UserFolderFile{.path = QStringLiteral("/f/") + name, .name = name});
    QStringList result;
    for (const UserFolderFile &file : AutoBackupService::pruneTargets(files, keep))
        result.append(file.name);
    return result;
}

// A local time in March 2025 with the seconds at zero.
QDateTime at(int day, int hour, int minute)
{
    return QDateTime(QDate(2025, 3, day), QTime(hour, minute));
}
} // namespace

class TestBackupControllers : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void isDue_data()
    {
        QTest::addColumn<QDateTime>("last");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<bool>("due");
        QTest::newRow("never ran") << QDateTime() << at(1, 8, 0) << true;
        // Two minutes apart but on different dates: the calendar day decides, not 24 elapsed
        // hours.
        QTest::newRow("yesterday 23:59, today 00:01") << at(1, 23, 59) << at(2, 0, 1) << true;
        QTest::newRow("today 08:00, today 20:00") << at(2, 8, 0) << at(2, 20, 0) << false;
        // The last run lies in the future here. It still counts as due, so a corrected clock does
        // not hold backups up until the old date comes round again.
        QTest::newRow("clock set back a day") << at(3, 8, 0) << at(2, 8, 0) << true;
    }
    void isDue()
    {
        QFETCH(QDateTime, last);
        QFETCH(QDateTime, now);
        QFETCH(bool, due);
        // The table has a plain QDateTime column, so an invalid value stands for "no previous
        // run".
        const std::optional<QDateTime> previous = last.isValid() ? std::optional(last) : std::nullopt;
        QCOMPARE(AutoBackupController::isDue(previous, now), due);
    }

    void namesAndPruning()
    {
        // Single digits are padded, so 9:05:07 becomes 090507 and names sort by time.
        QCOMPARE(AutoBackupController::fileName(QDateTime(QDate(2025, 3, 1), QTime(9, 5, 7))),
                 QStringLiteral("zevrin-auto-20250301-090507.zevrin"));
        QStringList names;
        for (int day = 1; day <= 16; ++day)
            names << AutoBackupController::fileName(at(day, 9, 0));
        // Neither name has the automatic pattern, so they must not use up the 14 places or be
        // offered for deletion: 16 automatic names less 14 leaves days 1 and 2.
        names << QStringLiteral("zevrin-backup-20250101-0900.zevrin") << QStringLiteral("notes.txt");
        // Newest first on the way in, yet the expected answer is oldest first, so the result
        // cannot depend on the order of the input.
        std::reverse(names.begin(), names.end());
        QCOMPARE(pruneNames(names, 14), (QStringList{AutoBackupController::fileName(at(1, 9, 0)),
                                                     AutoBackupController::fileName(at(2, 9, 0))}));
    }

    void runWritesOnceADayAndKeepsFifteen()
    {
        QTemporaryDir folder;
        // Fifteen empty files with automatic names, so one more run has to push the oldest out.
        for (int day = 1; day <= 15; ++day) {
            QFile old(folder.filePath(AutoBackupController::fileName(at(day, 9, 0))));
            QVERIFY(old.open(QIODevice::WriteOnly));
        }
        QFile manual(folder.filePath(QStringLiteral("zevrin-backup-20250101-0900.zevrin")));
        QVERIFY(manual.open(QIODevice::WriteOnly));
        manual.close();

        FakePreferencesStore preferences;
        FakeSecureStore secureStore;
        // Later than every prepared file, so the new backup is the newest by name.
        ManualClock clock(at(20, 10, 0));
        AutoBackupController controller(preferences, secureStore, clock);
        wait(controller.setEnabled(true));
        controller.setFolder(folder.path(), folder.path());
        controller.setBackupBuilder(fixedBuilder("backup bytes"));

        // The passphrase is still missing, so this attempt ends by asking for it. Setting it
        // returns the status to idle, and the next call does the backup.
        wait(controller.maybeRunAfterUnlock());
        QCOMPARE(controller.status(), AutoBackupStatus::needsPassphrase);
        wait(controller.setPassphrase(QStringLiteral("master")));
        QCOMPARE(controller.status(), AutoBackupStatus::idle);

        wait(controller.maybeRunAfterUnlock());
        QCOMPARE(controller.status(), AutoBackupStatus::ok);
        QCOMPARE(controller.lastRun(), clock.now());
        // The time of the run is stored as milliseconds since the epoch.
        QCOMPARE(preferences.getInt(AutoBackupController::kLastRunKey), clock.now().toMSecsSinceEpoch());
        const QStringList files = QDir(folder.path()).entryList(QDir::Files, QDir::Name);
        QCOMPARE(files.size(), 16); // 15 automatic (the oldest gone) and the manual one
        QVERIFY(!files.contains(AutoBackupController::fileName(at(1, 9, 0))));
        QVERIFY(files.contains(AutoBackupController::fileName(clock.now())));

        // 11:00 on the same date, so the check after this must not start a second run.
        clock.advanceSecs(3600);
        wait(controller.maybeRunAfterUnlock());
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 16); // not due again today
    }

    void aRunOutlivingItsSessionStopsQuietly()
    {
        QTemporaryDir folder;
        FakePreferencesStore preferences;
        FakeSecureStore secureStore;
        // Put in the store before the controller exists, so no setPassphrase call is needed.
        secureStore.entries.insert(AutoBackupController::kPassphraseKey, QStringLiteral("master"));
        ManualClock clock(at(20, 10, 0));
        AutoBackupController controller(preferences, secureStore, clock);
        wait(controller.setEnabled(true));
        controller.setFolder(folder.path(), folder.path());
        controller.setBackupBuilder([&controller](QString, QString path) -> QCoro::Task<void> {
            controller.detachBackupBuilder(); // the vault locks while the backup is being built
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly))
                throw std::runtime_error("cannot write");
            file.write("bytes");
            co_return;
        });
        wait(controller.runNow());
        // The status stays where the start of the run left it, because a run whose builder was
        // detached reports no result. Whether work is going on has to be read from running(),
        // which is false again.
        QCOMPARE(controller.status(), AutoBackupStatus::running);
        QVERIFY(!controller.running());
        QCOMPARE(controller.lastRun(), std::nullopt);
        // The builder did write its bytes, but they must not remain in the user's folder.
        QVERIFY(QDir(folder.path()).entryList(QDir::Files).isEmpty());
    }

    void switchingOffForgetsFolderAndPassword()
    {
        FakePreferencesStore preferences;
        FakeSecureStore secureStore;
        ManualClock clock(at(20, 10, 0));
        AutoBackupController controller(preferences, secureStore, clock);
        wait(controller.setEnabled(true));
        controller.setFolder(QStringLiteral("/b"), QStringLiteral("b"));
        wait(controller.setPassphrase(QStringLiteral("p")));
        // Taken before switching off. The check asks for growth, not for a step of exactly one.
        const quint64 generation = controller.generation();
        wait(controller.setEnabled(false));
        QCOMPARE(controller.folder(), std::nullopt);
        QVERIFY(controller.generation() > generation);
        QVERIFY(!preferences.values.contains(AutoBackupController::kFolderKey));
        QVERIFY(!secureStore.entries.contains(AutoBackupController::kPassphraseKey));
        QCOMPARE(preferences.getBool(AutoBackupController::kEnabledKey), false);
    }

    void cloudOffNeverUploads()
    {
        FakePreferencesStore preferences;
        FakeSecureStore secureStore;
        CloudController cloud(preferences, secureStore);
        cloud.setBackupBuilder(fixedBuilder("b"));
        QSignalSpy changed(&cloud, &CloudController::changed);
        // With cloud backup off, a change starts no timer, and even a direct upload request leaves
        // the status idle and sends no signal. The change is still remembered as pending.
        cloud.onDataChanged();
        QVERIFY(!cloud.debounceRunning());
        wait(cloud.uploadNow());
        QVERIFY(cloud.pending());
        QCOMPARE(cloud.status(), CloudStatus::idle);
        QCOMPARE(changed.count(), 0);

        cloud.setEnabled(true);
        QCOMPARE(preferences.getBool(CloudController::kEnabledKey), true);
        wait(cloud.uploadNow());
        QCOMPARE(cloud.status(), CloudStatus::needsPassphrase);
        cloud.onDataChanged();
        QVERIFY(cloud.debounceRunning());
        // Detaching must stop the countdown as well, or it would fire with no builder to call.
        cloud.detachBackupBuilder();
        QVERIFY(!cloud.debounceRunning());
        QVERIFY(!cloud.hasBackupBuilder());
    }

    void cloudUploadsAfterThirtySecondsOfQuiet()
    {
        FakePreferencesStore preferences;
        FakeSecureStore secureStore;
        ManualClock clock(QDateTime(QDate(2025, 3, 1), QTime(10, 0)));
        // The scheduler works on the same manual clock; timers fire when advance() moves it.
        ManualScheduler scheduler(clock);
        CloudController cloud(preferences, secureStore, nullptr, &scheduler);
        cloud.setEnabled(true);
        cloud.setBackupBuilder(fixedBuilder("b"));
        cloud.onDataChanged();
        scheduler.advance(std::chrono::seconds(20));
        cloud.onDataChanged(); // a further change starts the quiet period again
        // 40 seconds after the first change but 20 after the second. Had the second change not
        // restarted the countdown, it would have fired at 30 and the status would no longer be
        // idle.
        scheduler.advance(std::chrono::seconds(20));
        QCOMPARE(cloud.status(), CloudStatus::idle);
        QVERIFY(cloud.debounceRunning());
        // Now 50 seconds in, which is 30 after the second change.
        scheduler.advance(std::chrono::seconds(10));
        // The upload ran: without a passphrase it asks for one.
        QTRY_COMPARE(cloud.status(), CloudStatus::needsPassphrase);
        QVERIFY(!cloud.debounceRunning());
    }
};

QTEST_GUILESS_MAIN(TestBackupControllers)
#include "test_backup_controllers.moc"
