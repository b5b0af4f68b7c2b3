/*
 * Checks when the cloud controller uploads, what it reports and what it leaves behind. Most tests
 * use a Rig: onDataChanged() starts the quiet period, the manual scheduler moves time on, and the
 * provider in memory records what arrived. Others swap in a keyring that does not answer, or the
 * real Drive provider against a loopback server. Time moves only when a test advances it, while
 * results that come through the event loop are awaited with wait() or the QTRY macros.
 */
#include "core/cloud/desktop_google_auth.h"
#include "core/cloud/google_drive_provider.h"
#include "core/storage/temp_files.h"
#include "core/util/clock.h"
#include "core/util/manual_scheduler.h"
#include "fake_cloud_provider.h"
#include "fake_google_server.h"
#include "ports/timed_secure_store.h"
#include "state/cloud_controller.h"
#include "support/fake_preferences_store.h"
#include "support/fake_secure_store.h"
#include "support/wait.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <QCoroSignal>

#include <stdexcept>

using namespace zevrin;
using namespace zevrin::testing;
using namespace std::chrono_literals;

namespace {

// Local time, with no milliseconds, so it survives being stored as milliseconds and being written
// into a file name to the second.
const QDateTime kStart(QDate(2026, 12, 15), QTime(14, 30, 5));

// Writes `content` as the backup; remembers the passwords it was asked to use.
BackupBuilder builder(QByteArray content, QStringList *passphrases = nullptr, bool fail = false)
{
    // Captured by value, because the controller calls the function after builder() has returned;
    // the list behind `passphrases` must outlive it. The body never waits, so it has finished with
    // its captures when the call returns.
    return [content, passphrases, fail](QString passphrase, QString path) -> QCoro::Task<void> {
        if (passphrases)
            passphrases->append(passphrase);
        // Comes after the password is recorded and before the file is opened, so a failing build
        // writes nothing.
        if (fail)
            throw std::runtime_error("the vault is locked");
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            throw std::runtime_error("cannot write the backup");
        // Makes the lambda a coroutine, so the exceptions above reach whoever awaits the task
        // instead of leaving the call itself.
        co_return;
    };
}

// A cloud controller, switched on, with a password and a builder, over the fake storage.
struct Rig
{
    Rig() : clock(kStart), scheduler(clock), cloud(preferences, store, provider, nullptr, &scheduler, &clock)
    {
        // The switch, the password and the builder, together with the provider's default of being
        // signed in, are all an upload needs. Tests take one of them away to see it stopped.
        cloud.setEnabled(true);
        store.entries.insert(CloudController::kPassphraseKey, QStringLiteral("cloud secret"));
        cloud.setBackupBuilder(builder(QByteArrayLiteral("encrypted backup"), &passphrases));
    }

    // The order matters: `cloud` holds references to the members above it, so it must be built
    // last and destroyed first.
    FakePreferencesStore preferences;
    FakeSecureStore store;
    FakeCloudProvider provider;
    QStringList passphrases;
    ManualClock clock;
    ManualScheduler scheduler;
    CloudController cloud;
};

// A keyring whose reads wait, while `hold` is set, for an answer that comes only at `answer`'s
// timeout: its unlock prompt left open on the desktop.
class PromptingSecureStore final : public SecureStore
{
public:
    QCoro::Task<std::optional<QString>> read(QString key) override
    {
        // Checked once, at the start of a read: clearing `hold` frees later reads, while those
        // already waiting stay until `answer` fires.
        if (hold) {
            ++waiting;
            co_await qCoro(&answer, &QTimer::timeout);
            ++lateAnswers;
        }
        co_return co_await inner.read(std::move(key));
    }
    // Only reads wait; the other calls go straight to `inner`.
    QCoro::Task<void> write(QString key, QString value) override { return inner.write(key, value); }
    QCoro::Task<void> remove(QString key) override { return inner.remove(key); }
    QCoro::Task<bool> contains(QString key) override { return inner.contains(key); }
    QCoro::Task<void> removeAll() override { return inner.removeAll(); }

    FakeSecureStore inner;
    // Never started here: the test starts it at the moment the late answer should come.
    QTimer answer;
    bool hold = false;
    int waiting = 0;
    int lateAnswers = 0;
};

} // namespace

class TestCloudController : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each save must restart the quiet period. Nine gaps of 2222 ms put the last save 19,998 ms
    // after the first, so counting from the first save would upload long before the 29 seconds
    // checked below are over.
    void tenSavesInTwentySecondsGiveOneUploadThirtySecondsAfterTheLast()
    {
        Rig rig;
        for (int i = 0; i < 10; ++i) {
            rig.cloud.onDataChanged();
            // No time passes after the tenth save, so the advances below count from it exactly.
            rig.scheduler.advance(i < 9 ? 2222ms : 0ms);
        }
        rig.scheduler.advance(29s);
        QCOMPARE(rig.provider.uploadsStarted, 0);
        QVERIFY(rig.cloud.pending());
        // Worked out before the clock moves: the file name and the stored time must both be the
        // moment the quiet period ended.
        const QDateTime due = rig.clock.now().addSecs(1);
        rig.scheduler.advance(1s);
        QTRY_COMPARE_WITH_TIMEOUT(rig.cloud.status(), CloudStatus::ok, 60000);
        QCOMPARE(rig.provider.uploadsStarted, 1);
        QCOMPARE(rig.passphrases, QStringList{QStringLiteral("cloud secret")});
        QCOMPARE(rig.provider.files.constFirst().info.name, CloudController::cloudFileName(due));
        QCOMPARE(rig.provider.files.constFirst().content, QByteArrayLiteral("encrypted backup"));
        QVERIFY(!rig.cloud.pending());
        QCOMPARE(rig.cloud.lastUpload(), std::optional(due));
        QCOMPARE(rig.preferences.getInt(CloudController::kLastUploadKey), due.toMSecsSinceEpoch());
        // With nothing new saved, no second upload may follow.
        rig.scheduler.advance(10min);
        QCOMPARE(rig.provider.uploadsStarted, 1);
    }

    void lockingInTheQuietPeriodCancelsAndTheNextOpeningUploads()
    {
        Rig rig;
        rig.cloud.onDataChanged();
        rig.scheduler.advance(10s);
        // Detaching the builder is what locking means to the controller: the planned upload is
        // dropped, but the change stays pending, even after ten minutes.
        rig.cloud.detachBackupBuilder();
        rig.scheduler.advance(10min);
        QCOMPARE(rig.provider.uploadsStarted, 0);
        QVERIFY(rig.cloud.pending());
        QCOMPARE(rig.cloud.status(), CloudStatus::idle);

        rig.cloud.setBackupBuilder(builder(QByteArrayLiteral("next")));
        wait(rig.cloud.uploadNow());
        QCOMPARE(rig.provider.uploadsStarted, 1);
        QCOMPARE(rig.cloud.status(), CloudStatus::ok);
        QVERIFY(!rig.cloud.pending());
    }

    // The uploads are named for kStart plus 0 to 5 seconds. After the sixth, pruning to five
    // removes the one at 0, which leaves 5 as the newest and 1 as the oldest.
    void sixUploadsLeaveFiveFiles()
    {
        Rig rig;
        for (int i = 0; i < 6; ++i) {
            wait(rig.cloud.uploadNow());
            // Moves on between uploads, since names are exact to the second and would otherwise be
            // equal.
            rig.clock.advanceSecs(1);
        }
        QCOMPARE(rig.provider.uploadsStarted, 6);
        QCOMPARE(rig.provider.files.size(), 5);
        QCOMPARE(rig.provider.files.constFirst().info.name, CloudController::cloudFileName(kStart.addSecs(5)));
        QCOMPARE(rig.provider.files.constLast().info.name, CloudController::cloudFileName(kStart.addSecs(1)));
    }

    // Each row takes away one thing an upload needs and gives the status that must result. Being
    // switched off or locked is no error and stays idle; an empty or unreadable password counts
    // like a missing one.
    void offSwitchNoPasswordOrNoAccountUploadNothing_data()
    {
        QTest::addColumn<QString>("missing");
        QTest::addColumn<int>("status");
        QTest::newRow("off") << QStringLiteral("switch") << int(CloudStatus::idle);
        QTest::newRow("no password") << QStringLiteral("password") << int(CloudStatus::needsPassphrase);
        QTest::newRow("empty password") << QStringLiteral("empty password") << int(CloudStatus::needsPassphrase);
        QTest::newRow("unreadable store") << QStringLiteral("store") << int(CloudStatus::needsPassphrase);
        QTest::newRow("not signed in") << QStringLiteral("account") << int(CloudStatus::notConnected);
        QTest::newRow("locked") << QStringLiteral("builder") << int(CloudStatus::idle);
    }
    void offSwitchNoPasswordOrNoAccountUploadNothing()
    {
        QFETCH(QString, missing);
        QFETCH(int, status);
        Rig rig;
        if (missing == QLatin1String("switch"))
            rig.cloud.setEnabled(false);
        if (missing == QLatin1String("password"))
            rig.store.entries.clear();
        if (missing == QLatin1String("empty password"))
            rig.store.entries.insert(CloudController::kPassphraseKey, QString());
        if (missing == QLatin1String("store"))
            rig.store.failures.read = true;
        if (missing == QLatin1String("account"))
            rig.provider.signedIn = false;
        if (missing == QLatin1String("builder"))
            rig.cloud.detachBackupBuilder();
        rig.cloud.onDataChanged();
        // With the switch off not even the quiet period starts, yet the change is still noted as
        // pending below.
        QCOMPARE(rig.cloud.debounceRunning(), missing != QLatin1String("switch"));
        wait(rig.cloud.uploadNow());
        QCOMPARE(int(rig.cloud.status()), status);
        QCOMPARE(rig.provider.uploadsStarted, 0);
        QVERIFY(rig.cloud.pending());
        QVERIFY(!rig.cloud.uploadRunning());
        // The expected value is false in every row: the account row fails the first half, and the
        // others have a status other than notConnected.
        QCOMPARE(rig.cloud.connected(),
                 missing != QLatin1String("account") && status == int(CloudStatus::notConnected));
    }

    void uploadRequestedWhileOneRunsFollowsItInsteadOfRacing()
    {
        Rig rig;
        rig.provider.holdUploads = true;
        // The task runs at once up to the provider's hold, so the checks that follow need no
        // waiting.
        auto first = rig.cloud.uploadNow();
        QCOMPARE(rig.provider.uploadsRunning, 1);
        QVERIFY(rig.cloud.uploadRunning());
        QCOMPARE(rig.cloud.status(), CloudStatus::uploading);
        wait(rig.cloud.uploadNow()); // returns at once: the running upload is followed by another
        wait(rig.cloud.uploadNow());
        // A third request, this time through the quiet period. All three made during the first
        // upload must end in one follow-up, two uploads in total.
        rig.cloud.onDataChanged();
        rig.scheduler.advance(30s);
        QCOMPARE(rig.provider.uploadsStarted, 1);

        rig.provider.release();
        // The second upload must have started before the next release(), because a signal sent
        // earlier would not reach it.
        QTRY_COMPARE_WITH_TIMEOUT(rig.provider.uploadsStarted, 2, 60000);
        rig.provider.release();
        wait(std::move(first));
        QCOMPARE(rig.provider.uploadsStarted, 2);
        QCOMPARE(rig.provider.mostUploadsAtOnce, 1);
        QCOMPARE(rig.cloud.status(), CloudStatus::ok);
        QVERIFY(!rig.cloud.pending());
        QVERIFY(!rig.cloud.uploadRunning());
    }

    void changeSavedDuringAnUploadStaysPending()
    {
        Rig rig;
        rig.provider.holdUploads = true;
        auto first = rig.cloud.uploadNow();
        // The backup under way was built before this change, so its success must not clear
        // `pending`.
        rig.cloud.onDataChanged();
        rig.provider.release();
        wait(std::move(first));
        QCOMPARE(rig.cloud.status(), CloudStatus::ok);
        QVERIFY(rig.cloud.pending());
        // Switched off before time moves, or the second upload would wait for a release() that
        // never comes.
        rig.provider.holdUploads = false;
        rig.scheduler.advance(30s);
        QTRY_COMPARE_WITH_TIMEOUT(rig.provider.uploadsStarted, 2, 60000);
        QTRY_VERIFY_WITH_TIMEOUT(!rig.cloud.pending(), 60000);
    }

    // The failure may come while the backup is built or while it is sent. Either way the change
    // stays pending, no upload time is recorded and no temporary file remains.
    void failedUploadKeepsPendingAndRemovesTheTemporaryFile_data()
    {
        QTest::addColumn<bool>("buildFails");
        QTest::newRow("upload fails") << false;
        QTest::newRow("build fails") << true;
    }
    void failedUploadKeepsPendingAndRemovesTheTemporaryFile()
    {
        QFETCH(bool, buildFails);
        Rig rig;
        if (buildFails)
            rig.cloud.setBackupBuilder(builder(QByteArrayLiteral("x"), nullptr, true));
        else
            rig.provider.failUpload = true;
        wait(rig.cloud.uploadNow());
        QCOMPARE(rig.cloud.status(), CloudStatus::failed);
        QVERIFY(rig.cloud.pending());
        QCOMPARE(rig.cloud.lastUpload(), std::nullopt);
        QVERIFY(!rig.preferences.getInt(CloudController::kLastUploadKey));
        QCOMPARE(QDir(TempFiles::folder()).entryList(QDir::Files), QStringList());
        // When the build fails, the provider is never called and `uploadedPaths` is empty, so
        // there is no first path to look at.
        if (!buildFails) {
            QVERIFY(rig.provider.uploadedPaths.constFirst().startsWith(TempFiles::folder()));
            QVERIFY(!QFile::exists(rig.provider.uploadedPaths.constFirst()));
        }
    }

    // The new backup is already stored when pruning fails, so the run counts as done: its time is
    // saved and nothing stays pending. Only the notice tells of the old files, and the next clean
    // run clears the flag.
    void pruneFailureStillCountsTheStoredUpload()
    {
        Rig rig;
        rig.provider.failPrune = true;
        wait(rig.cloud.uploadNow());
        QCOMPARE(rig.cloud.status(), CloudStatus::ok);
        QVERIFY(rig.cloud.lastPruneFailed());
        QCOMPARE(rig.cloud.notice(), CloudNotice::oldBackupsLeft);
        QVERIFY(!rig.cloud.pending());
        QCOMPARE(rig.preferences.getInt(CloudController::kLastUploadKey), kStart.toMSecsSinceEpoch());
        rig.provider.failPrune = false;
        wait(rig.cloud.uploadNow());
        QVERIFY(!rig.cloud.lastPruneFailed());
    }

    void keyringThatDoesNotAnswerFailsTheRunAndLetsTheNextGo()
    {
        FakePreferencesStore preferences;
        PromptingSecureStore keyring;
        keyring.answer.setSingleShot(true);
        ManualClock clock(kStart);
        ManualScheduler scheduler(clock);
        // Wraps the keyring with a limit of 60 seconds, measured by the manual scheduler, so the
        // test decides when it runs out.
        TimedSecureStore store(keyring, 60s, scheduler);
        FakeCloudProvider provider;
        CloudController cloud(preferences, store, provider, nullptr, &scheduler, &clock);
        cloud.setEnabled(true);
        keyring.inner.entries.insert(CloudController::kPassphraseKey, QStringLiteral("cloud secret"));
        cloud.setBackupBuilder(builder(QByteArrayLiteral("encrypted backup")));

        keyring.hold = true;
        auto first = cloud.uploadNow();
        // The run has reached its read of the password and is waiting there.
        QCOMPARE(keyring.waiting, 1);
        scheduler.advance(59s);
        QVERIFY(cloud.uploadRunning());
        // The sixtieth second: the run must end by itself although the keyring has still not
        // answered.
        scheduler.advance(1s);
        wait(std::move(first));
        QVERIFY(!cloud.uploadRunning());
        QCOMPARE(cloud.status(), CloudStatus::failed);
        QCOMPARE(cloud.notice(), CloudNotice::secureStoreTimedOut);
        QVERIFY(cloud.pending());
        // The password comes before the upload, so nothing was sent to the provider.
        QCOMPARE(provider.uploadsStarted, 0);

        // The user has unlocked the keyring: the next request is not stuck behind the first.
        keyring.hold = false;
        wait(cloud.uploadNow());
        QCOMPARE(cloud.status(), CloudStatus::ok);
        QCOMPARE(cloud.notice(), CloudNotice::none);
        QCOMPARE(provider.uploadsStarted, 1);
        // The abandoned read's late answer goes nowhere.
        keyring.answer.start(0);
        QTRY_COMPARE_WITH_TIMEOUT(keyring.lateAnswers, 1, 60000);
        QCOMPARE(cloud.status(), CloudStatus::ok);
    }

    void lastUploadTimeSurvivesARestart()
    {
        Rig rig;
        wait(rig.cloud.uploadNow());
        FakeCloudProvider provider;
        // Shares only the preferences and the secure store with the first controller, so whatever
        // it knows must come from there.
        CloudController restarted(rig.preferences, rig.store, provider);
        wait(restarted.load());
        QVERIFY(restarted.enabled());
        QCOMPARE(restarted.lastUpload(), std::optional(kStart));
        // Checked on its own, because comparing two QDateTime values compares the moment and not
        // whether it is given in local time.
        QCOMPARE(restarted.lastUpload()->timeSpec(), Qt::LocalTime);
        QVERIFY(restarted.connected());
        // The outcome of the last upload is not kept over a restart, only its time.
        QCOMPARE(restarted.status(), CloudStatus::idle);
    }

    void connectAndDisconnect()
    {
        Rig rig;
        rig.provider.signedIn = false;
        rig.provider.connectSucceeds = false;
        // A refused sign-in is an ordinary false result, not an exception.
        QVERIFY(!wait(rig.cloud.connect()));
        QCOMPARE(rig.cloud.status(), CloudStatus::notConnected);
        QVERIFY(!rig.cloud.connected());
        rig.provider.connectSucceeds = true;
        QVERIFY(wait(rig.cloud.connect()));
        QVERIFY(rig.cloud.connected());
        QCOMPARE(rig.cloud.status(), CloudStatus::notConnected); // the last outcome stays shown
        QCOMPARE(rig.cloud.accountLabel(), std::optional(QStringLiteral("Fake")));
        QVERIFY(rig.cloud.providerConfigured());
        wait(rig.cloud.disconnect());
        QVERIFY(!rig.cloud.connected());
        QCOMPARE(rig.cloud.accountLabel(), std::nullopt);
    }

    void listAndDownloadForARestore()
    {
        Rig rig;
        wait(rig.cloud.uploadNow());
        // The entry goes back into downloadBackup() as it was listed; the provider finds the
        // content by its id.
        const QList<CloudFile> files = wait(rig.cloud.listBackups());
        QCOMPARE(files.size(), 1);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("restore.zevrin"));
        wait(rig.cloud.downloadBackup(files.constFirst(), path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArrayLiteral("encrypted backup"));
    }

    void disposeStopsEverything()
    {
        Rig rig;
        // Created after the Rig has switched the controller on, so only signals from here on are
        // counted.
        QSignalSpy changed(&rig.cloud, &CloudController::changed);
        rig.cloud.onDataChanged();
        rig.cloud.dispose();
        QVERIFY(!rig.cloud.debounceRunning());
        rig.cloud.onDataChanged();
        wait(rig.cloud.uploadNow());
        // Well past the thirty seconds of the quiet period that was running when dispose() was
        // called.
        rig.scheduler.advance(1min);
        QCOMPARE(rig.provider.uploadsStarted, 0);
        // Covers the change saved before dispose() as well as the calls after it.
        QCOMPARE(changed.count(), 0);
    }

    void cloudFileNames_data()
    {
        QTest::addColumn<QDateTime>("time");
        QTest::addColumn<QString>("name");
        QTest::newRow("afternoon") << QDateTime(QDate(2026, 12, 15), QTime(14, 30, 5))
                                   << QStringLiteral("zevrin-backup-20261215-143005.zevrin");
        // Single digits must be padded: 2 January at 3:04:09 gives 20270102-030409, so names also
        // sort by time.
        QTest::newRow("early january") << QDateTime(QDate(2027, 1, 2), QTime(3, 4, 9))
                                       << QStringLiteral("zevrin-backup-20270102-030409.zevrin");
    }
    void cloudFileNames()
    {
        QFETCH(QDateTime, time);
        QFETCH(QString, name);
        QCOMPARE(CloudController::cloudFileName(time), name);
    }

    // The whole road: a change, the quiet period, the backup built to a private file, streamed to
    // Drive (a fake one on loopback) and the sixth pruned away.
    void uploadsToDriveAndKeepsFive()
    {
        FakeGoogleServer server;
        FakePreferencesStore preferences;
        FakeSecureStore store;
        ManualClock clock(kStart);
        ManualScheduler scheduler(clock);
        GoogleCredentials credentials;
        credentials.accessToken = server.accessToken;
        // The six rounds below move the clock by three minutes, so the token does not expire on
        // the way.
        credentials.expiry = kStart.toUTC().addSecs(3600);
        credentials.refreshToken = server.refreshToken;
        store.entries.insert(DesktopGoogleAuth::kCredentialsKey, QString::fromUtf8(credentials.toJson()));
        store.entries.insert(CloudController::kPassphraseKey, QStringLiteral("cloud secret"));
        DesktopGoogleAuth auth(
            server.config(), store, [](const QUrl &) { return false; }, nullptr, &scheduler, &clock);
        GoogleDriveProvider drive(auth, server.config(), &clock);
        CloudController cloud(preferences, store, drive, nullptr, &scheduler, &clock);
        // The oldest file in the folder, and not a backup: pruning must pass over it although it
        // comes last.
        server.addFile(QStringLiteral("unrelated.txt"), 1000);
        wait(cloud.load());
        QVERIFY(!cloud.connected()); // off: no sign-in asked for
        cloud.setEnabled(true);
        // 204,800 bytes in a pattern that repeats every 251 bytes. That does not line up with
        // blocks of a power of two, so a lost or swapped block changes the content.
        QByteArray content(200 * 1024, '\0');
        for (int i = 0; i < content.size(); ++i)
            content[i] = char(i * 7 % 251);
        cloud.setBackupBuilder(builder(content));

        for (int i = 0; i < 6; ++i) {
            cloud.onDataChanged();
            scheduler.advance(30s);
            // In the first round the status is still idle until the upload has begun, so the check
            // for a running upload would not be enough.
            QTRY_VERIFY_WITH_TIMEOUT(!cloud.uploadRunning() && cloud.status() != CloudStatus::idle, 60000);
            QCOMPARE(cloud.status(), CloudStatus::ok);
        }
        // Five backups and the unrelated file. The server orders them by its own clock, which
        // moves a minute with each upload, not by the controller's.
        QCOMPARE(server.fileNames().size(), 6);
        QCOMPARE(server.fileNames().constLast(), QStringLiteral("unrelated.txt"));
        for (const auto &file : std::as_const(server.files)) {
            if (file.name.endsWith(QLatin1String(".zevrin")))
                QVERIFY(file.content == content);
        }
        // Named for the end of the sixth quiet period: 180 seconds after 14:30:05, which is
        // 14:33:05.
        QCOMPARE(server.fileNames().constFirst(), CloudController::cloudFileName(kStart.addSecs(6 * 30)));
        QVERIFY(cloud.connected());
    }
};

QTEST_GUILESS_MAIN(TestCloudController)
#include "test_cloud_controller.moc"
