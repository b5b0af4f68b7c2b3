/*
 * Runs the Google Drive provider and its desktop sign-in against a fake Google server, a scripted
 * browser and a manual clock. Tests typically build a Rig, put credentials into its store or sign
 * in through the browser, and then run the provider's asynchronous calls through wait(), which
 * hands back the result or throws the operation's error. Stored credentials have to be in place
 * before the first provider call, since that call signs in silently from them. Counters and flags
 * on the fake server show which requests were made and make chosen ones fail.
 */
#include "core/cloud/cloud_error.h"
#include "core/cloud/desktop_google_auth.h"
#include "core/cloud/google_drive_provider.h"
#include "core/cloud/wire/google_credentials.h"
#include "core/util/clock.h"
#include "core/util/manual_scheduler.h"
#include "fake_google_server.h"
#include "platform/linux/keychain_secure_store.h"
#include "scripted_browser.h"
#include "support/fake_secure_store.h"
#include "support/wait.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUuid>

using namespace zevrin;
using namespace zevrin::testing;

namespace {

// Expiry times are given relative to this instant, and the clocks start at it, so addSecs(3600)
// means valid for an hour and addSecs(-10) means already expired.
const QDateTime kNow(QDate(2026, 12, 15), QTime(10, 0), Qt::UTC);

// Passing std::nullopt as refreshToken gives credentials that lack one, which silent sign-in does
// not accept.
GoogleCredentials credentials(const QString &accessToken, const QDateTime &expiry,
                              std::optional<QString> refreshToken = QStringLiteral("refresh-1"))
{
    GoogleCredentials c;
    c.accessToken = accessToken;
    c.expiry = expiry;
    c.refreshToken = std::move(refreshToken);
    c.scopes = {QStringLiteral("https://www.googleapis.com/auth/drive.appdata")};
    return c;
}

// The bytes cover the whole range 0 to 255, zeros and line breaks included, so a transfer that
// treated the content as text would show up as a difference.
QByteArray randomBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &b : bytes)
        b = char(QRandomGenerator::global()->bounded(256));
    return bytes;
}

// Reads through the SecureStore interface, so it works for the fake store and for the Secret
// Service alike. A missing entry and an unreadable one both give an empty string, which then fails
// the comparison with the expected token.
QString accessTokenIn(SecureStore &store)
{
    const auto json = wait(store.read(DesktopGoogleAuth::kCredentialsKey));
    if (!json)
        return {};
    const auto stored = GoogleCredentials::fromJson(json->toUtf8());
    return stored ? stored->accessToken : QString();
}

// One signed-in provider against the fake service: credentials stored, clock fixed.
struct Rig
{
    // An empty clientId produces a provider that is not configured. The browser callback captures
    // this, so a Rig has to stay where it was built; a copied or moved one would still open pages
    // in the old object's browser.
    explicit Rig(FakeGoogleServer &server, const QString &clientId = QStringLiteral("test-client"))
        : clock(kNow.toLocalTime()), scheduler(clock),
          auth(
              server.config(clientId), store, [this](const QUrl &url) { return browser.open(url); }, nullptr,
              &scheduler, &clock),
          drive(auth, server.config(clientId), &clock)
    {}

    // Writes straight into the fake store, bypassing the sign-in code, as if an earlier run had
    // left the credentials there.
    void storeCredentials(const GoogleCredentials &c)
    {
        store.entries.insert(DesktopGoogleAuth::kCredentialsKey, QString::fromUtf8(c.toJson()));
    }

    // The order of these members matters: they are constructed from top to bottom and destroyed in
    // reverse. auth is built from the store, scheduler and clock, and drive from auth, so moving
    // either of them up would hand it objects that do not exist yet.
    FakeSecureStore store;
    ManualClock clock;
    ManualScheduler scheduler;
    ScriptedBrowser browser;
    DesktopGoogleAuth auth;
    GoogleDriveProvider drive;
};

} // namespace

class TestGoogleDriveProvider : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A packager's registration comes in through the environment; none leaves the build without one.
    void clientComesFromTheEnvironment()
    {
        // Cleared first, so that values set in the developer's own shell do not reach the first
        // half of the test.
        qunsetenv("ZEVRIN_GDRIVE_CLIENT_ID");
        qunsetenv("ZEVRIN_GDRIVE_CLIENT_SECRET");
        const GoogleOAuthConfig none = GoogleOAuthConfig::fromBuildAndEnvironment();
        QVERIFY(none.clientId.isEmpty());
        QVERIFY(none.clientSecret.isEmpty());
        QCOMPARE(none.scope, QStringLiteral("https://www.googleapis.com/auth/drive.appdata"));
        // The spaces around the id are deliberate: the value compared below has none, so reading
        // the configuration has to trim it.
        qputenv("ZEVRIN_GDRIVE_CLIENT_ID", " id.apps.googleusercontent.com ");
        qputenv("ZEVRIN_GDRIVE_CLIENT_SECRET", "secret");
        const GoogleOAuthConfig given = GoogleOAuthConfig::fromBuildAndEnvironment();
        // The variables are removed before the comparisons, because a failing QCOMPARE returns at
        // once and would leave them set for the tests that follow.
        qunsetenv("ZEVRIN_GDRIVE_CLIENT_ID");
        qunsetenv("ZEVRIN_GDRIVE_CLIENT_SECRET");
        QCOMPARE(given.clientId, QStringLiteral("id.apps.googleusercontent.com"));
        QCOMPARE(given.clientSecret, QStringLiteral("secret"));
    }

    // The stored credentials are good, so the missing client id alone has to stop the sign-in.
    // isConnected() and connect() answer false, while list() throws, and the browser is not opened
    // at any point.
    void withoutClientIdNothingSignsIn()
    {
        FakeGoogleServer server;
        Rig rig(server, QString());
        rig.storeCredentials(credentials(server.accessToken, kNow.addSecs(3600)));
        QVERIFY(!rig.drive.isConfigured());
        QVERIFY(!wait(rig.drive.isConnected()));
        QVERIFY(!wait(rig.drive.connect()));
        QVERIFY(rig.browser.opened.isEmpty());
        QVERIFY(!rig.drive.accountLabel());
        QVERIFY_THROWS_EXCEPTION(CloudError, wait(rig.drive.list()));
    }

    // Only the complete credentials sign in. A missing refresh token is enough to refuse, even
    // though the access token would be valid for another hour.
    void silentSignInNeedsUsableStoredCredentials_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("signsIn");
        const GoogleCredentials good = credentials(QStringLiteral("a"), kNow.addSecs(3600));
        QTest::newRow("complete") << QString::fromUtf8(good.toJson()) << true;
        QTest::newRow("no refresh token")
            << QString::fromUtf8(credentials(QStringLiteral("a"), kNow.addSecs(3600), std::nullopt).toJson()) << false;
        QTest::newRow("not json") << QStringLiteral("{\"accessToken\":") << false;
        QTest::newRow("empty") << QString() << false;
        // A marker rather than a stored value: the test inserts nothing for it, which keeps a
        // missing entry apart from the row above, where an entry exists but is empty.
        QTest::newRow("absent") << QStringLiteral("<absent>") << false;
    }
    void silentSignInNeedsUsableStoredCredentials()
    {
        QFETCH(QString, stored);
        QFETCH(bool, signsIn);
        FakeGoogleServer server;
        Rig rig(server);
        if (stored != QLatin1String("<absent>"))
            rig.store.entries.insert(DesktopGoogleAuth::kCredentialsKey, stored);
        // isConnected() is what starts the silent sign-in, so it has to run before accountLabel(),
        // which reports the account that resulted from it.
        QCOMPARE(wait(rig.drive.isConnected()), signsIn);
        QCOMPARE(rig.drive.accountLabel(), signsIn ? std::optional(QStringLiteral("Google Drive")) : std::nullopt);
        // Unreadable credentials stay until the user signs out.
        QCOMPARE(rig.store.entries.contains(DesktopGoogleAuth::kCredentialsKey), stored != QLatin1String("<absent>"));
    }

    // Six files go in and three come out: the text file, the nameless one and the one ending in
    // .part are dropped. The backups are added out of order, so the expected order cannot come
    // from the order of insertion.
    void listKeepsBackupsNewestFirst()
    {
        FakeGoogleServer server;
        // The second argument is the file's age in minutes: the backup added with 60 is expected
        // below at server.now minus 3600 seconds.
        server.addFile(QStringLiteral("zevrin-backup-20261213-100000.zevrin"), 300);
        server.addFile(QStringLiteral("notes.txt"), 10);
        server.addFile(QStringLiteral("zevrin-backup-20261215-080000.zevrin"), 60);
        server.addFile(QStringLiteral("zevrin-backup-20261214-100000.zevrin"), 200);
        server.addFile(QString(), 5); // a file without a name
        server.addFile(QStringLiteral("backup.zevrin.part"), 1);
        Rig rig(server);
        rig.storeCredentials(credentials(server.accessToken, kNow.addSecs(3600)));

        const QList<CloudFile> files = wait(rig.drive.list());
        QStringList names;
        for (const CloudFile &file : files)
            names.append(file.name);
        QCOMPARE(names, (QStringList{QStringLiteral("zevrin-backup-20261215-080000.zevrin"),
                                     QStringLiteral("zevrin-backup-20261214-100000.zevrin"),
                                     QStringLiteral("zevrin-backup-20261213-100000.zevrin")}));
        QCOMPARE(files[0].modifiedTime, server.now.addSecs(-3600));
        // Comparing two QDateTime values compares instants and ignores how they are expressed, so
        // the check above would also pass for local time. UTC needs this check of its own.
        QCOMPARE(files[0].modifiedTime.timeSpec(), Qt::UTC);
        QCOMPARE(files[0].localModifiedTime(), server.now.addSecs(-3600).toLocalTime());
        // The fake server kept the query of the last list request. FullyDecoded is used where the
        // value holds a space, commas or brackets, which may be percent-encoded in the address.
        const QUrlQuery &query = server.lastListQuery;
        QCOMPARE(query.queryItemValue(QStringLiteral("spaces")), QStringLiteral("appDataFolder"));
        QCOMPARE(query.queryItemValue(QStringLiteral("orderBy"), QUrl::FullyDecoded),
                 QStringLiteral("modifiedTime desc"));
        QCOMPARE(query.queryItemValue(QStringLiteral("pageSize")), QStringLiteral("200"));
        QCOMPARE(query.queryItemValue(QStringLiteral("fields"), QUrl::FullyDecoded),
                 QStringLiteral("files(id,name,modifiedTime,size)"));
    }

    void uploadStoresTheFileByteForByteAndDownloadGivesItBack_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("resumable");
        // The sizes cover both upload paths. 3 * 1024 * 1024 + 17 is 3145745 bytes and goes up in
        // one multipart request, while a single byte over kMultipartLimitBytes switches to a
        // resumable session. The empty file has to survive the round trip too.
        QTest::newRow("empty") << 0 << false;
        QTest::newRow("small, multipart") << 3 * 1024 * 1024 + 17 << false;
        QTest::newRow("large, resumable") << int(GoogleDriveProvider::kMultipartLimitBytes) + 1 << true;
    }
    void uploadStoresTheFileByteForByteAndDownloadGivesItBack()
    {
        QFETCH(int, size);
        QFETCH(bool, resumable);
        FakeGoogleServer server;
        Rig rig(server);
        rig.storeCredentials(credentials(server.accessToken, kNow.addSecs(3600)));
        QTemporaryDir dir;
        const QByteArray content = randomBytes(size);
        const QString source = dir.filePath(QStringLiteral("up.zevrin"));
        QFile out(source);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(content);
        // Closing flushes the buffered bytes to disk. upload() gets a path and not this object, so
        // without it the provider could read a shorter file.
        out.close();

        wait(rig.drive.upload(QStringLiteral("zevrin-backup-20261215-100000.zevrin"), source));
        QCOMPARE(server.files.size(), 1);
        // The content would arrive intact by either path, so this counter is what proves that the
        // intended one was taken.
        QCOMPARE(server.resumableUploads, resumable ? 1 : 0);
        const auto &stored = server.files.constFirst();
        QCOMPARE(stored.name, QStringLiteral("zevrin-backup-20261215-100000.zevrin"));
        QCOMPARE(stored.parents, QStringList{QStringLiteral("appDataFolder")});
        QVERIFY(stored.contentType.contains("application/octet-stream"));
        QVERIFY(stored.content == content);

        const QList<CloudFile> files = wait(rig.drive.list());
        const QString target = dir.filePath(QStringLiteral("down.zevrin"));
        // The file to download is taken from the listing, as in real use, so the id that the
        // listing delivers is tested along with the transfer.
        wait(rig.drive.download(files.constFirst(), target));
        QFile in(target);
        QVERIFY(in.open(QIODevice::ReadOnly));
        QVERIFY(in.readAll() == content);
    }

    // The session address comes from the answer; the upload goes nowhere else than the service.
    void resumableUploadRefusesAForeignSessionAddress()
    {
        FakeGoogleServer server;
        // Makes the fake server answer the start of the session with an address on another host.
        server.sessionLocationOverride = "http://198.51.100.7/upload?upload_id=x";
        Rig rig(server);
        rig.storeCredentials(credentials(server.accessToken, kNow.addSecs(3600)));
        QTemporaryDir dir;
        const QString source = dir.filePath(QStringLiteral("up.zevrin"));
        QFile out(source);
        QVERIFY(out.open(QIODevice::WriteOnly));
        // One byte over the limit forces the resumable path. A smaller file would go up as
        // multipart, and the overridden address would not come into play.
        out.write(QByteArray(int(GoogleDriveProvider::kMultipartLimitBytes) + 1, 'x'));
        out.close();
        QVERIFY_THROWS_EXCEPTION(CloudError, wait(rig.drive.upload(QStringLiteral("a.zevrin"), source)));
        QVERIFY(server.files.isEmpty());
    }

    void failedDownloadLeavesNothingBehind()
    {
        FakeGoogleServer server;
        server.addFile(QStringLiteral("a.zevrin"), 1, QByteArrayLiteral("content"));
        Rig rig(server);
        rig.storeCredentials(credentials(server.accessToken, kNow.addSecs(3600)));
        const QList<CloudFile> files = wait(rig.drive.list());
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("down.zevrin"));
        // Set after the listing, because it hits the next Drive request whichever that is; set any
        // earlier, list() would use it up and the download would succeed.
        server.failNextDriveRequest = 500;
        QVERIFY_THROWS_EXCEPTION(CloudError, wait(rig.drive.download(files.constFirst(), target)));
        QVERIFY(!QFile::exists(target));
        // The check above covers the target name only. An empty directory also rules out a partial
        // file left under a temporary name.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
    }

    void pruneKeepsTheNewestFiveBackupsAndForeignFiles()
    {
        FakeGoogleServer server;
        // Ages run from 100 minutes for i = 0 down to 50 for i = 5, so the file dated 20261210 is
        // the oldest backup and the one that has to go.
        for (int i = 0; i < 6; ++i)
            server.addFile(QStringLiteral("zevrin-backup-2026121%1-100000.zevrin").arg(i), 100 - i * 10);
        // Older than all of the backups, so pruning by age alone would delete it first. It has to
        // stay, and it must not take up one of the five places.
        server.addFile(QStringLiteral("other.bin"), 500);
        Rig rig(server);
        rig.storeCredentials(credentials(server.accessToken, kNow.addSecs(3600)));

        wait(rig.drive.pruneKeepingLatest(5));
        QCOMPARE(server.fileNames(),
                 (QStringList{QStringLiteral("zevrin-backup-20261215-100000.zevrin"),
                              QStringLiteral("zevrin-backup-20261214-100000.zevrin"),
                              QStringLiteral("zevrin-backup-20261213-100000.zevrin"),
                              QStringLiteral("zevrin-backup-20261212-100000.zevrin"),
                              QStringLiteral("zevrin-backup-20261211-100000.zevrin"), QStringLiteral("other.bin")}));
    }

    void expiredTokenIsRefreshedAndKept()
    {
        FakeGoogleServer server;
        server.addFile(QStringLiteral("a.zevrin"), 1);
        Rig rig(server);
        // The token ran out ten seconds before the clock's time, so list() has to fetch a new one
        // before its request can succeed.
        rig.storeCredentials(credentials(QStringLiteral("stale"), kNow.addSecs(-10)));

        QCOMPARE(wait(rig.drive.list()).size(), 1);
        QCOMPARE(server.refreshes, 1);
        QCOMPARE(accessTokenIn(rig.store), server.accessToken);
        const auto stored =
            GoogleCredentials::fromJson(rig.store.entries.value(DesktopGoogleAuth::kCredentialsKey).toUtf8());
        // The refresh token has to survive the rewrite of the entry, or the next silent sign-in
        // would find credentials it cannot use.
        QCOMPARE(stored->refreshToken, std::optional(QStringLiteral("refresh-1")));
        // The clock has not moved, so the new expiry is exactly kNow plus the lifetime that the
        // server granted.
        QCOMPARE(stored->expiry, kNow.addSecs(server.tokenLifetimeSecs));

        // Still valid: no second refresh. An hour on: one more, kept again.
        QCOMPARE(wait(rig.drive.list()).size(), 1);
        QCOMPARE(server.refreshes, 1);
        // Ages the refreshed token without any real waiting; the next list() then finds it
        // expired.
        rig.clock.advanceSecs(3600);
        QCOMPARE(wait(rig.drive.list()).size(), 1);
        QCOMPARE(server.refreshes, 2);
        QCOMPARE(accessTokenIn(rig.store), server.accessToken);
    }

    // The error has to pass on the service's reason, invalid_grant, without quoting the refresh
    // token, since messages may end up on screen or in a log. The old credentials stay in the
    // store.
    void refusedRefreshFailsTheOperation()
    {
        FakeGoogleServer server;
        server.refuseRefresh = true;
        Rig rig(server);
        rig.storeCredentials(credentials(QStringLiteral("stale"), kNow.addSecs(-10)));
        try {
            wait(rig.drive.list());
            QFAIL("the list should have failed");
        } catch (const Error &error) {
            QVERIFY2(error.message().contains(QLatin1String("invalid_grant")), qPrintable(error.message()));
            QVERIFY(!error.message().contains(QLatin1String("refresh-1")));
        }
        QCOMPARE(accessTokenIn(rig.store), QStringLiteral("stale"));
    }

    void serviceErrorsFailTheOperation_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("server error") << 500;
        QTest::newRow("forbidden") << 403;
    }
    void serviceErrorsFailTheOperation()
    {
        QFETCH(int, status);
        FakeGoogleServer server;
        Rig rig(server);
        rig.storeCredentials(credentials(server.accessToken, kNow.addSecs(3600)));
        server.failNextDriveRequest = status;
        try {
            wait(rig.drive.list());
            QFAIL("the list should have failed");
        } catch (const CloudError &error) {
            QVERIFY2(error.message().contains(QString::number(status)), qPrintable(error.message()));
        }
        // The failure applies to one request only. The same provider then lists again without a
        // new sign-in, and zero is simply the number of files on the server.
        QCOMPARE(wait(rig.drive.list()).size(), 0);
    }

    // Expiry is judged by the clock, so a token refused early is noticed only from the service's
    // answer. The operation that meets the refusal fails without a refresh or retry, which is why
    // the counter is still 0; the next one refreshes first and succeeds.
    void rejectedTokenIsRefreshedOnTheNextRequest()
    {
        FakeGoogleServer server;
        Rig rig(server);
        // The service no longer takes this token although it has not expired yet.
        rig.storeCredentials(credentials(QStringLiteral("revoked"), kNow.addSecs(3600)));
        QVERIFY_THROWS_EXCEPTION(CloudError, wait(rig.drive.list()));
        QCOMPARE(server.refreshes, 0);
        QCOMPARE(wait(rig.drive.list()).size(), 0);
        QCOMPARE(server.refreshes, 1);
    }

    void interactiveSignInThroughTheBrowser()
    {
        FakeGoogleServer server;
        Rig rig(server);
        // Nothing is stored beforehand, so this goes the whole way: the browser opens the
        // authorization address, the redirect brings back a code, the code is exchanged for
        // tokens, and these are stored.
        QVERIFY(wait(rig.drive.connect()));
        QCOMPARE(server.codeExchanges, 1);
        QCOMPARE(server.lastAuthorizationScope, QStringLiteral("https://www.googleapis.com/auth/drive.appdata"));
        QCOMPARE(rig.drive.accountLabel(), std::optional(QStringLiteral("Google Drive")));
        QCOMPARE(accessTokenIn(rig.store), server.accessToken);
        // The browser was shown the closing page.
        QTRY_COMPARE_WITH_TIMEOUT(rig.browser.pagesLoaded, 1, 60000);
        QCOMPARE(rig.browser.lastStatus, 200);
        QVERIFY(rig.browser.lastPage.contains("Google Drive is connected."));
        QCOMPARE(wait(rig.drive.list()).size(), 0);
    }

    // A second sign-in while a request of the first client is still out: that request ends (its
    // answer belongs to the retired client and no longer counts, so it fails cleanly) instead of
    // hanging on a client that went away, and later requests use the new client.
    void signInAgainWhileARequestRunsLetsItFinish()
    {
        FakeGoogleServer server;
        Rig rig(server);
        rig.storeCredentials(credentials(server.accessToken, kNow.addSecs(3600)));
        // Signs in silently first, so that there is a client for the later connect() to replace.
        QVERIFY(wait(rig.drive.isConnected()));
        server.holdDriveRequests = true;
        auto listing = rig.drive.list();
        // Waits until the request has reached the server. Without this, connect() could replace
        // the client before the request was sent, and nothing would be in flight.
        QTRY_COMPARE_WITH_TIMEOUT(server.heldCount(), 1, 60000);
        QVERIFY(wait(rig.drive.connect()));
        QCOMPARE(server.codeExchanges, 1);
        server.releaseHeld();
        // Set only for a CloudError. A listing that succeeds leaves it false, and one that never
        // ended would keep wait() from returning its result.
        bool failedCleanly = false;
        try {
            (void)wait(std::move(listing));
        } catch (const CloudError &) {
            failedCleanly = true;
        }
        QVERIFY(failedCleanly);
        server.addFile(QStringLiteral("zevrin-backup-20261215-080000.zevrin"), 60);
        QCOMPARE(wait(rig.drive.list()).size(), 1);
    }

    // Credentials without a refresh token could not be used for a silent sign-in later, so
    // connect() turns them down even though the code exchange gave an access token, and nothing is
    // stored.
    void signInWithoutRefreshTokenFails()
    {
        FakeGoogleServer server;
        server.omitRefreshToken = true;
        Rig rig(server);
        QVERIFY(!wait(rig.drive.connect()));
        QVERIFY(!rig.drive.accountLabel());
        QVERIFY(!rig.store.entries.contains(DesktopGoogleAuth::kCredentialsKey));
    }

    void redirectWithAnotherStateIsIgnored()
    {
        FakeGoogleServer server;
        Rig rig(server);
        // The forged redirect is answered first, and its onLoaded then opens the real browser,
        // which fixes the order of the two. The sign-in has to turn down the first with status
        // 400, keep listening and accept the second.
        ScriptedBrowser intruder;
        // Before the user's browser comes back, another program sends a code of its own.
        DesktopGoogleAuth auth(
            server.config(), rig.store,
            [&](const QUrl &url) {
                QUrl forged(QUrlQuery(url).queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded));
                forged.setQuery(QStringLiteral("code=stolen&state=guess"));
                // url is captured by value because this runs after the launcher has returned, when
                // its reference parameter may no longer be valid.
                intruder.onLoaded = [&rig, url] { rig.browser.open(url); };
                intruder.get(forged);
                return true;
            },
            nullptr, &rig.scheduler, &rig.clock);
        QVERIFY(wait(auth.signInInteractive()));
        QCOMPARE(intruder.lastStatus, 400);
        // A single exchange shows that the forged code was not sent to the token endpoint.
        QCOMPARE(server.codeExchanges, 1);
    }

    void refusedOrAbandonedSignInReturnsFalse_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("user refused") << QStringLiteral("deny");
        QTest::newRow("browser did not open") << QStringLiteral("no browser");
        QTest::newRow("cancelled") << QStringLiteral("cancel");
        QTest::newRow("timed out") << QStringLiteral("timeout");
    }
    void refusedOrAbandonedSignInReturnsFalse()
    {
        QFETCH(QString, how);
        FakeGoogleServer server;
        Rig rig(server);
        server.denyAuthorization = how == QLatin1String("deny");
        rig.browser.refuseToOpen = how == QLatin1String("no browser");
        // The browser opens but does not come back, so the sign-in is still waiting when it is
        // cancelled or times out.
        rig.browser.ignore = how == QLatin1String("cancel") || how == QLatin1String("timeout");
        // connect() has to be under way before it can be cancelled. A zero timer fires once wait()
        // runs the event loop, which is after the call has started.
        if (how == QLatin1String("cancel"))
            QTimer::singleShot(0, &rig.auth, [&rig] { rig.auth.cancelInteractive(); });
        // Moving the manual scheduler five minutes ahead makes the timeout fire at once, with no
        // real waiting.
        if (how == QLatin1String("timeout"))
            QTimer::singleShot(0, &rig.auth, [&rig] { rig.scheduler.advance(std::chrono::minutes(5)); });
        QVERIFY(!wait(rig.drive.connect()));
        QVERIFY(!rig.drive.accountLabel());
        QCOMPARE(server.codeExchanges, 0);
        QVERIFY(!rig.store.entries.contains(DesktopGoogleAuth::kCredentialsKey));
        // The listener is gone: the redirect address no longer answers.
        const QUrl redirect(
            QUrlQuery(rig.browser.opened).queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded));
        ScriptedBrowser late;
        late.get(redirect);
        QTRY_COMPARE_WITH_TIMEOUT(late.pagesLoaded, 1, 60000);
        // Status 0 means that no HTTP answer came at all, unlike the 400 that a live listener
        // gives to a wrong state.
        QCOMPARE(late.lastStatus, 0);
        // A later attempt works.
        server.denyAuthorization = false;
        rig.browser.refuseToOpen = false;
        rig.browser.ignore = false;
        // The same rig is used again, so this also shows that the failed attempt left nothing
        // behind that blocks a new one.
        QVERIFY2(wait(rig.drive.connect()), qPrintable(server.lastTokenError));
    }

    void signOutForgetsTheAccount()
    {
        FakeGoogleServer server;
        Rig rig(server);
        rig.storeCredentials(credentials(server.accessToken, kNow.addSecs(3600)));
        QVERIFY(wait(rig.drive.isConnected()));
        wait(rig.drive.disconnect());
        QVERIFY(!rig.drive.accountLabel());
        QVERIFY(!rig.store.entries.contains(DesktopGoogleAuth::kCredentialsKey));
        // isConnected() would sign in again silently if it found credentials, so a false here
        // shows that neither memory nor the store still holds the account.
        QVERIFY(!wait(rig.drive.isConnected()));
        try {
            wait(rig.drive.list());
            QFAIL("the list should have failed");
        } catch (const CloudError &error) {
            QCOMPARE(error.message(), QStringLiteral("Google Drive is not connected"));
        }
    }

    // The credentials go where the user's secrets go: the Secret Service of the session.
    void credentialsLiveInTheSecretService()
    {
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            QSKIP("needs the private D-Bus session of scripts/with-test-session.sh");
        FakeGoogleServer server;
        // A random service name keeps entries of other runs, and the user's own, out of this test.
        platform::KeychainSecureStore store(QStringLiteral("zevrin-test-") +
                                            QUuid::createUuid().toString(QUuid::WithoutBraces));
        ManualClock clock(kNow.toLocalTime());
        ManualScheduler scheduler(clock);
        ScriptedBrowser browser;
        {
            DesktopGoogleAuth auth(
                server.config(), store, [&](const QUrl &url) { return browser.open(url); }, nullptr, &scheduler,
                &clock);
            QVERIFY2(wait(auth.signInInteractive()), qPrintable(server.lastTokenError));
            QTRY_COMPARE_WITH_TIMEOUT(accessTokenIn(store), server.accessToken, 60000);
            // Two hours outlast the token, as one hour already does in
            // expiredTokenIsRefreshedAndKept, so list() has to refresh and write the new token
            // back to the Secret Service.
            clock.advanceSecs(2 * 3600);
            GoogleDriveProvider drive(auth, server.config(), &clock);
            QCOMPARE(wait(drive.list()).size(), 0);
            QTRY_COMPARE_WITH_TIMEOUT(accessTokenIn(store), server.accessToken, 60000);
        }
        // A new run signs in silently from what was kept.
        DesktopGoogleAuth again(
            server.config(), store, [](const QUrl &) { return false; }, nullptr, &scheduler, &clock);
        QVERIFY(wait(again.signInSilently()));
        wait(again.signOut());
        QVERIFY(!wait(store.contains(DesktopGoogleAuth::kCredentialsKey)));
        wait(store.removeAll());
    }
};

// The guiless main provides an event loop without needing a display, which the timers and network
// replies in these tests rely on.
QTEST_GUILESS_MAIN(TestGoogleDriveProvider)
#include "test_google_drive_provider.moc"
