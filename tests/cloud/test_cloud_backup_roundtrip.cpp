/*
 * Runs the application's startup, vault, cloud controller and Drive provider together against a
 * Drive server on loopback. The one test goes in a fixed order: set up a vault, save an entry,
 * lock and reopen so that the backup is uploaded, delete the entry, restore it from the downloaded
 * backup, and finally reset everything. Each step needs the state left by the one before.
 */
#include "core/cloud/desktop_google_auth.h"
#include "core/cloud/google_drive_provider.h"
#include "core/storage/temp_files.h"
#include "core/util/clock.h"
#include "data/models/password_entry.h"
#include "fake_google_server.h"
#include "state/app_startup.h"
#include "state/cloud_controller.h"
#include "state/state_test_support.h"
#include "state/vault_controller.h"
#include "support/fake_preferences_store.h"
#include "support/fake_secure_store.h"
#include "support/wait.h"

#include <QFile>
#include <QTest>

using namespace zevrin;
using namespace zevrin::testing;

// The program's own wiring, from a saved memo to a backup in Drive and back into the vault.
class TestCloudBackupRoundtrip : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void backupInDriveRestoresTheVault()
    {
        TemporaryHome home;
        FakeGoogleServer server;
        FakeSecureStore store;
        FakePreferencesStore preferences;
        FakeUserVerifier verifier;
        ManualClock clock(QDateTime(QDate(2026, 12, 15), QTime(14, 0)));
        GoogleCredentials credentials;
        // The tokens match the server's own and the expiry lies an hour ahead, so the account
        // counts as signed in without a browser.
        credentials.accessToken = server.accessToken;
        credentials.expiry = clock.now().toUTC().addSecs(3600);
        credentials.refreshToken = server.refreshToken;
        // The account, the backup password and the switch must be stored before start(), as they
        // would be from an earlier session.
        store.entries.insert(DesktopGoogleAuth::kCredentialsKey, QString::fromUtf8(credentials.toJson()));
        store.entries.insert(CloudController::kPassphraseKey, QStringLiteral("cloud secret"));
        preferences.setBool(CloudController::kEnabledKey, true);
        DesktopGoogleAuth auth(
            server.config(), store, [](const QUrl &) { return false; }, nullptr, nullptr, &clock);
        GoogleDriveProvider drive(auth, server.config(), &clock);
        AppStartup startup({.secureStore = store,
                            .preferences = preferences,
                            .userVerifier = verifier,
                            .clock = clock,
                            .reminders = nullptr,
                            .cloudProvider = &drive});
        CloudController &cloud = startup.cloud();
        wait(startup.start());
        QTRY_COMPARE_WITH_TIMEOUT(startup.vault().status(), AppStatus::needsSetup, 60000);
        QTRY_VERIFY_WITH_TIMEOUT(cloud.connected(), 60000);

        // A saved change waits for the quiet period, or, locked before it ends, for the next opening.
        wait(startup.vault().setupMasterPassword(QStringLiteral("master pw"), {}));
        wait(startup.vault().upsertPassword(PasswordEntry::create(QStringLiteral("Mail"), QStringLiteral("note"),
                                                                  QStringLiteral("s3cret"), clock.timestamp())));
        startup.vault().lock();
        QVERIFY(cloud.pending()); // the save's upload waits for the next opening
        QVERIFY(wait(startup.vault().unlockWithPassword(QStringLiteral("master pw"))).opened());
        // Both conditions are needed: before the upload begins nothing is running yet, and only
        // `pending` shows that it is still to come.
        QTRY_VERIFY_WITH_TIMEOUT(!cloud.uploadRunning() && !cloud.pending(), 120000);
        QCOMPARE(cloud.status(), CloudStatus::ok);
        // The backup file built for the upload must be gone from the temporary folder.
        QCOMPARE(QDir(TempFiles::folder()).entryList(QDir::Files), QStringList());

        // The newest backup holds the memo: remove it, then restore from Drive.
        const QList<CloudFile> files = wait(cloud.listBackups());
        QVERIFY(!files.isEmpty());
        // Copied out, because the entry it belongs to is about to be deleted.
        const QString memoId = startup.vault().vault().passwords.constFirst().id;
        wait(startup.vault().deletePassword(memoId));
        QVERIFY(startup.vault().vault().passwords.isEmpty());
        const QString path = TempFiles::file(QStringLiteral("cloud-restore.zevrin"));
        // The list was read before the deletion, so its first entry is still the backup that holds
        // the memo.
        wait(cloud.downloadBackup(files.constFirst(), path));
        // The backup opens with the cloud password stored at the top, not with the master
        // password.
        wait(startup.vault().restoreBackupFile(path, QStringLiteral("cloud secret")));
        QFile::remove(path);
        QCOMPARE(startup.vault().vault().passwords.size(), 1);
        QCOMPARE(startup.vault().vault().passwords.constFirst().password, QStringLiteral("s3cret"));

        // A factory reset forgets the account too, not only what was stored of it.
        wait(startup.vault().factoryReset());
        QVERIFY(!cloud.enabled());
        QVERIFY(!cloud.pending());
        // Polled, since the sign-out may finish after factoryReset() has returned.
        QTRY_COMPARE_WITH_TIMEOUT(cloud.accountLabel(), std::nullopt, 60000);
        QVERIFY(!store.entries.contains(DesktopGoogleAuth::kCredentialsKey));
        // Asks the provider itself, so a controller that merely forgot its own state would not
        // pass.
        QVERIFY(!wait(drive.isConnected()));
    }
};

QTEST_GUILESS_MAIN(TestCloudBackupRoundtrip)
#include "test_cloud_backup_roundtrip.moc"
