/*
 * Starts the program's state through AppStartup over fakes and checks what start() has done by the
 * time it returns and what follows later. Each test first redirects the data folder with
 * TemporaryHome, then seeds the secret store and preferences, and only then builds AppStartup and
 * awaits start(). The vault goes on loading in the event loop, so its status is polled with QTRY
 * before a master password is set. The fakes stay in the test's hands, which lets it see what the
 * controllers wrote, removed or scheduled.
 */
#include "core/backup/backup_leftovers.h"
#include "core/pasquet/pasquet_request.h"
#include "core/pasquet/pasquet_request_handler.h"
#include "core/util/clock.h"
#include "core/util/unlock_throttle.h"
#include "state/app_startup.h"
#include "state/auto_backup_controller.h"
#include "state/cloud_controller.h"
#include "state/locale_controller.h"
#include "state/pasquet_service.h"
#include "state/prefs_controller.h"
#include "state/vault_controller.h"
#include "state_test_support.h"
#include "support/fake_preferences_store.h"
#include "support/fake_secure_store.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include "support/wait.h"

using namespace zevrin;
using namespace zevrin::testing;

// Qt Test runs each private slot as its own case. There is no shared init() or cleanup(): every
// slot builds its own home, stores and clock, so no case depends on what another stored.
class TestAppStartup : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void emptyStoresStartWithTheDefaults()
    {
        // Comes first because it changes the environment and resets AppPaths before anything
        // resolves a path. As the first local it is also destroyed last, so the old environment
        // returns only after startup is gone.
        TemporaryHome home;
        FakeSecureStore secureStore;
        // Only the secret is seeded, with no enabled flag in the preferences. Without this entry
        // the check after start() would pass even if nothing were removed.
        secureStore.entries.insert(AutoBackupController::kPassphraseKey, QStringLiteral("left over"));
        FakePreferencesStore preferences;
        FakeUserVerifier verifier;
        ManualClock clock(QDateTime(QDate(2025, 3, 1), QTime(10, 0)));
        RecordingReminders reminders;
        AppStartup startup({.secureStore = secureStore,
                            .preferences = preferences,
                            .userVerifier = verifier,
                            .clock = clock,
                            .reminders = &reminders});
        // Construction alone leaves the vault loading; it takes start() to move it on.
        QCOMPARE(startup.vault().status(), AppStatus::loading);

        wait(startup.start());
        // Automatic backup is off, so its stored password is gone before the vault starts.
        QVERIFY(!startup.autoBackup().enabled());
        // A plain check, not a polled one: the removal has to be finished when start() returns,
        // while the vault status below may still need turns of the event loop.
        QVERIFY(!secureStore.entries.contains(AutoBackupController::kPassphraseKey));
        QTRY_COMPARE(startup.vault().status(), AppStatus::needsSetup);
        QVERIFY(!startup.cloud().enabled());

        PrefsController &prefs = startup.prefs();
        QCOMPARE(prefs.autoLockMinutes(), 5);
        QCOMPARE(prefs.memoGrid(), false);
        QCOMPARE(prefs.archiveGrid(), true);
        QCOMPARE(prefs.lunarCalendar(), true);
        QCOMPARE(prefs.hideGuide(), false);
        QCOMPARE(prefs.pasquetAutoStart(), false);
        // With no stored language the result is an empty optional, not some default language code.
        QCOMPARE(startup.locale().locale(), std::nullopt);
        QCOMPARE(&startup.prefs(), &prefs);

        // The controllers are wired: opening the vault hands both backups the builder.
        wait(startup.vault().setupMasterPassword(QStringLiteral("pw"), {}));
        // Setting the master password also opens the vault, so the builder is there without a
        // separate unlock.
        QVERIFY(startup.autoBackup().hasBackupBuilder());
        startup.vault().lock();
        QVERIFY(wait(startup.vault().unlockWithPassword(QStringLiteral("pw"))).opened());
        // Cloud backup is still switched off here: the builder is handed over on opening, whatever
        // the enabled setting says.
        QVERIFY(startup.cloud().hasBackupBuilder());
        startup.vault().lock();
        // Locking takes the builder back from both, so neither keeps a way to build a backup from
        // a locked vault.
        QVERIFY(!startup.cloud().hasBackupBuilder());
        QVERIFY(!startup.autoBackup().hasBackupBuilder());
    }

    // Built the way the program starts: four wrong passwords in the window and one in the browser
    // page add up in one throttle, and the wait they start holds the window and the page alike.
    void windowAndBrowserUnlocksAreThrottledTogether()
    {
        TemporaryHome home;
        FakeSecureStore secureStore;
        FakePreferencesStore preferences;
        FakeUserVerifier verifier;
        ManualClock clock(QDateTime(QDate(2025, 3, 1), QTime(10, 0)));
        // Made by the test so that it can read the counters. It has to run on the same clock as
        // startup, or advancing that clock would not end the wait.
        UnlockThrottle throttle(clock);
        AppStartup startup({.secureStore = secureStore,
                            .preferences = preferences,
                            .userVerifier = verifier,
                            .clock = clock,
                            .throttle = &throttle});
        wait(startup.start());
        QTRY_COMPARE(startup.vault().status(), AppStatus::needsSetup);
        wait(startup.vault().setupMasterPassword(QStringLiteral("right one"), {}));
        // Setup leaves the vault open; the attempts below need it locked.
        startup.vault().lock();

        // Four failures carry no wait, so retryAfter stays empty each time. The next failure,
        // wherever it comes from, is the fifth and starts one.
        for (int i = 0; i < 4; ++i) {
            const UnlockResult result = wait(startup.vault().unlockWithPassword(QStringLiteral("wrong")));
            QCOMPARE(result.outcome, UnlockOutcome::wrongPassword);
            QVERIFY(!result.retryAfter);
        }

        PasquetService &pasquet = startup.pasquet();
        // Port 0 lets the system pick a free port, so tests running side by side do not collide.
        // The requests below go straight to the handler, not through the socket.
        pasquet.setListenPort(0);
        // Answers each asset with its own name as content, so no real page files are needed.
        pasquet.setAssetLoader([](const QString &name) { return name.toUtf8(); });
        QVERIFY(pasquet.start());
        // The password is spliced into the JSON unescaped, so it must not hold quotes or
        // backslashes.
        const auto ask = [&](const QByteArray &password) {
            PasquetRequest request;
            request.method = "POST";
            request.path = "/api/unlock";
            request.headers = {{"host", "127.0.0.1:8787"}, {"x-pasquet-token", pasquet.token()}};
            request.body = QByteArrayLiteral("{\"password\":\"") + password + QByteArrayLiteral("\"}");
            return wait(pasquet.handler().safeHandle(std::move(request)));
        };
        const PasquetResponse browserTry = ask("also wrong");
        QCOMPARE(browserTry.status, 401);
        QVERIFY2(!browserTry.body.contains("null"), browserTry.body.constData()); // a wait now runs
        // The total counts both sources, 4 from the window + 1 from the page = 5, while
        // browserFailures() counts the page's alone. The page made the fifth, so it is the one
        // that caused the wait.
        QCOMPARE(throttle.failures(), 5);
        QCOMPARE(throttle.browserFailures(), 1);
        QVERIFY(throttle.browserCausedWait());

        // The right password is not even tried, in the window nor in the page, until it has passed.
        const UnlockResult held = wait(startup.vault().unlockWithPassword(QStringLiteral("right one")));
        QCOMPARE(held.outcome, UnlockOutcome::throttled);
        QCOMPARE(ask("right one").status, 429);
        // Moves only the manual clock, so the test outlasts the wait without sleeping. The
        // successful unlock then sets the count from 5 back to 0.
        clock.advanceSecs(3600);
        QVERIFY(wait(startup.vault().unlockWithPassword(QStringLiteral("right one"))).opened());
        QCOMPARE(throttle.failures(), 0);
        pasquet.stop();
    }

    // The same lunar date can fall on different solar days in the two calendars, so what was
    // scheduled under the old kind cannot stand.
    void anotherLunarCalendarSchedulesEveryReminderAgain()
    {
        TemporaryHome home;
        FakeSecureStore secureStore;
        FakePreferencesStore preferences;
        FakeUserVerifier verifier;
        ManualClock clock(QDateTime(QDate(2025, 3, 1), QTime(10, 0)));
        RecordingReminders reminders;
        AppStartup startup({.secureStore = secureStore,
                            .preferences = preferences,
                            .userVerifier = verifier,
                            .clock = clock,
                            .reminders = &reminders});
        wait(startup.start());
        QTRY_COMPARE(startup.vault().status(), AppStatus::needsSetup);
        wait(startup.vault().setupMasterPassword(QStringLiteral("pw"), {}));
        // Setup may already have synced, so the checks count from here: if this is 1, they expect
        // 2 and then 3.
        const qsizetype syncsBefore = reminders.syncs.size();

        startup.prefs().setLunarCalendarKind(LunarCalendarKind::vietnamese);
        QTRY_COMPARE(reminders.syncs.size(), syncsBefore + 1);
        // Not polled: by the time the new sync is seen, the old schedule must already have been
        // forgotten.
        QCOMPARE(reminders.forgets, 1);
        startup.prefs().setLunarCalendarKind(LunarCalendarKind::chinese);
        QTRY_COMPARE(reminders.syncs.size(), syncsBefore + 2);
        // The kind is read without an object, so it is shared by the whole process. Ending on
        // chinese keeps later cases from inheriting vietnamese.
        QCOMPARE(LunarUtil::calendar(), LunarCalendarKind::chinese);
    }

    // The counterpart of the empty start: everything is stored before AppStartup is built, and
    // here the enabled flag makes the stored passphrase survive.
    void storedSettingsAreRead()
    {
        TemporaryHome home;
        FakeSecureStore secureStore;
        secureStore.entries.insert(AutoBackupController::kPassphraseKey, QStringLiteral("kept"));
        FakePreferencesStore preferences;
        preferences.setBool(AutoBackupController::kEnabledKey, true);
        preferences.setString(AutoBackupController::kFolderKey, QStringLiteral("/backups"));
        preferences.setString(AutoBackupController::kFolderLabelKey, QStringLiteral("backups"));
        // Milliseconds since the epoch, far beyond 32 bits, so the value also shows that the store
        // and the controller keep the full width.
        preferences.setInt(AutoBackupController::kLastRunKey, 1'740'787'200'000);
        preferences.setBool(CloudController::kEnabledKey, true);
        preferences.setInt(CloudController::kLastUploadKey, 1'740'787'200'000);
        preferences.setInt(PrefsController::kAutoLockMinutes, 15);
        preferences.setString(LocaleController::kLocaleKey, QStringLiteral("ko"));
        FakeUserVerifier verifier;
        ManualClock clock(QDateTime(QDate(2025, 3, 1), QTime(10, 0)));
        AppStartup startup({.secureStore = secureStore,
                            .preferences = preferences,
                            .userVerifier = verifier,
                            .clock = clock,
                            .reminders = nullptr});
        wait(startup.start());
        QVERIFY(startup.autoBackup().enabled());
        QCOMPARE(startup.autoBackup().folder(), QStringLiteral("/backups"));
        QCOMPARE(startup.autoBackup().folderLabel(), QStringLiteral("backups"));
        QCOMPARE(startup.autoBackup().lastRun()->toMSecsSinceEpoch(), 1'740'787'200'000);
        QVERIFY(secureStore.entries.contains(AutoBackupController::kPassphraseKey));
        QTRY_VERIFY(startup.cloud().enabled());
        QCOMPARE(startup.cloud().lastUpload()->toMSecsSinceEpoch(), 1'740'787'200'000);
        QCOMPARE(startup.prefs().autoLockMinutes(), 15);
        QCOMPARE(startup.locale().locale(), QStringLiteral("ko"));
        QTRY_COMPARE(startup.vault().status(), AppStatus::needsSetup);
    }

    // A crash during a backup leaves a hidden full-size temporary file in the backup folder, and
    // one during a restore its staged attachments: the next start removes them, and only them.
    void startRemovesWhatACrashLeftOfABackupOrRestore()
    {
        TemporaryHome home;
        const QString folder = home.path() + QStringLiteral("/backups");
        const QString manual = home.path() + QStringLiteral("/Documents"); // a backup saved by hand
        // Read only after TemporaryHome has redirected the data folder; otherwise this would point
        // at the user's real attachments.
        const QString attachments = AppPaths::root() + QStringLiteral("/attachments");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QDir().mkpath(manual));
        QVERIFY(QDir().mkpath(attachments));
        // File ages are set against the system time, not the ManualClock below, which stands at a
        // fixed moment.
        const QDateTime longAgo = QDateTime::currentDateTime().addDays(-2);
        // A failed QVERIFY in here returns from the lambda only: the failure is recorded, but the
        // test goes on.
        const auto place = [](const QString &path, const QDateTime &modified) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("bytes");
            QVERIFY(file.flush()); // a write after the time is set would set it again
            QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
        };
        // Covers a partial backup with and without a random part in its name, a staged attachment,
        // and a file in a folder known only through the unfinished-folders record.
        const QStringList leftovers = {
            folder + QStringLiteral("/.zevrin-auto-20250301-100000.zevrin.Ab12Cd.part"),
            folder + QStringLiteral("/.zevrin-auto-20250228-090000.zevrin.part"),
            attachments + QStringLiteral("/0b5a7c1e-8a4e-4c55-9e0f-3d2f1a6b7c8d.tmp.enc"),
            manual + QStringLiteral("/.my backup.zevrin.x9Y8z7.part"),
        };
        // Near misses: a finished backup, a foreign name, another ending, a fresh file and a
        // finished attachment. The fresh one has a leftover's name and differs only in age.
        const QStringList kept = {
            folder + QStringLiteral("/zevrin-auto-20250227-090000.zevrin"),
            folder + QStringLiteral("/.holiday.mp4.part"), // not a name of the program's
            folder + QStringLiteral("/.zevrin-auto-x.zevrin.Zz99Yy.partial"),
            folder + QStringLiteral("/.now.zevrin.Qw34Er.part"), // still being written by another process
            attachments + QStringLiteral("/0b5a7c1e-8a4e-4c55-9e0f-3d2f1a6b7c8d.enc"),
        };
        for (const QString &path : leftovers)
            place(path, longAgo);
        for (const QString &path : kept)
            place(path, path.contains(QStringLiteral(".now.")) ? QDateTime::currentDateTime() : longAgo);

        FakeSecureStore secureStore;
        FakePreferencesStore preferences;
        preferences.setBool(AutoBackupController::kEnabledKey, true);
        preferences.setString(AutoBackupController::kFolderKey, folder);
        preferences.setString(AutoBackupController::kFolderLabelKey, folder);
        // The run that crashed had recorded the folder it was writing a backup into.
        preferences.setString(BackupLeftovers::kUnfinishedFoldersKey, manual);
        FakeUserVerifier verifier;
        ManualClock clock(QDateTime(QDate(2025, 3, 1), QTime(10, 0)));
        AppStartup startup({.secureStore = secureStore,
                            .preferences = preferences,
                            .userVerifier = verifier,
                            .clock = clock,
                            .reminders = nullptr});
        wait(startup.start());
        QTRY_COMPARE(startup.vault().status(), AppStatus::needsSetup);
        for (const QString &path : leftovers)
            QTRY_VERIFY2(!QFile::exists(path), qPrintable(path));
        // Looked at only once the leftovers are gone; before the removal had run, these checks
        // would pass without proving anything.
        for (const QString &path : kept)
            QVERIFY2(QFile::exists(path), qPrintable(path));
        // The record goes once its folder has been cleared, so a later start does not search there
        // again.
        QVERIFY(!preferences.getString(BackupLeftovers::kUnfinishedFoldersKey).has_value());
    }
};

// Runs on a core application without a display, which still gives the event loop that the polled
// checks and coroutines need. The moc include after it is required because the Q_OBJECT class is
// declared in a source file.
QTEST_GUILESS_MAIN(TestAppStartup)
#include "test_app_startup.moc"
