// The browser API over the real vault controller and real files: with the program locked the
// vault file changes under the session's key; with it unlocked the open vault changes and is
// saved as the program's own changes.
#include "core/crypto/biometric_service.h"
#include "core/crypto/crypto_service.h"
#include "core/crypto/key_manager.h"
#include "core/pasquet/pasquet_api.h"
#include "core/pasquet/pasquet_category.h"
#include "core/pasquet/pasquet_security.h"
#include "core/pasquet/pasquet_sessions.h"
#include "core/pasquet/pasquet_vault.h"
#include "core/storage/app_paths.h"
#include "core/storage/vault_store.h"
#include "core/util/clock.h"
#include "core/util/unlock_throttle.h"
#include "state/controller_fixture.h"
#include "state/pasquet_service.h"
#include "state/state_test_support.h"
#include "state/vault_controller.h"
#include "support/fake_preferences_store.h"
#include "support/fake_secure_store.h"
#include "support/wait.h"

#include <QTest>

using namespace zevrin;
using namespace zevrin::testing;
using Json = nlohmann::json;

namespace {

// The JSON bodies in this file spell the same password out again, so it has to be changed in all
// these places together.
const QString kPassword = QStringLiteral("correct horse");

// The cloud and the reminders are declared before the controller because it is given their
// addresses and must not outlive them. The API comes after the vault access and the sessions it
// works on for the same reason.
struct Fixture : PlatformFakes
{
    RecordingCloud cloud;
    RecordingReminders reminders;
    VaultController controller{services()};
    // The controller's own access object, so requests act on the same vault state as the program's
    // calls.
    PasquetVault &operations = controller.pasquetAccess();
    PasquetSessions sessions{clock, throttle};
    PasquetApi api{operations, sessions, clock};
    QByteArray token = PasquetSecurity::newToken();

    // Leaves a new vault that is set up and open. Tests of the locked case therefore call lock()
    // first.
    Fixture()
    {
        // The recorders are attached before the first start-up step, so they miss nothing that it
        // reports.
        controller.setCloud(&cloud);
        controller.setReminders(&reminders);
        wait(controller.bootstrap());
        wait(controller.setupMasterPassword(kPassword, QStringLiteral("hint")));
    }

    // Hands a request to the API without a socket and waits for the coroutine to end. The
    // fixture's token serves both as the header and as the value expected, so the token check
    // passes and the tests reach what lies behind it.
    PasquetResponse call(QByteArray method, QByteArray path, const QByteArray &session = {}, QByteArray body = {})
    {
        PasquetRequest request;
        request.method = std::move(method);
        request.path = std::move(path);
        request.headers = {{"host", "127.0.0.1:8787"}, {"x-pasquet-token", token}};
        if (!session.isEmpty())
            request.headers.append({"x-pasquet-session", session});
        request.body = std::move(body);
        return wait(api.handle(std::move(request), token));
    }

    // Opens a browser session and returns its id, or an empty id if the answer is not 200, which a
    // caller can check before using it.
    QByteArray unlock()
    {
        const PasquetResponse answer = call("POST", "/api/unlock", {}, "{\"password\":\"correct horse\"}");
        if (answer.status != 200)
            return {};
        return QByteArray::fromStdString(Json::parse(answer.body.toStdString())["session"].get<std::string>());
    }

    // Opens the file with a key manager and a store of its own, so it shows what is on disk and
    // not what the controller or the API holds in memory. It needs the key file to be in place.
    Vault fileContent()
    {
        KeyManager keys(CryptoService::instance(), secureStore, AppPaths::keyfile());
        const SecretKey key = wait(keys.unlockWithPassword(kPassword));
        return VaultStore(CryptoService::instance(), AppPaths::vaultFile()).load(key);
    }

    // Takes the id from the answer to a create. An answer without an entry makes get() throw, so a
    // failed create does not go on with an empty id.
    static QByteArray idOf(const PasquetResponse &response)
    {
        return QByteArray::fromStdString(Json::parse(response.body.toStdString())["entry"]["id"].get<std::string>());
    }
};

} // namespace

class TestPasquetVault : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void createWhileLockedReachesFileAndShowsAfterUnlock();
    void unlockedChangesGoThroughTheProgram();
    void sessionCheckDoesNotExtendAndWindowLockEndsSessions();
    void memosOutsideTheCategory();
    void wrongPasswordAndMissingKeyFile();
    void lockedListFollowsEveryChangeOfTheFile();
};

void TestPasquetVault::createWhileLockedReachesFileAndShowsAfterUnlock()
{
    Fixture f;
    f.controller.lock();
    // Setting up the vault may have been reported already, so later checks compare with this
    // number and not with zero.
    const int savesBefore = f.cloud.dataChanges;
    const QByteArray session = f.unlock();
    QVERIFY(!session.isEmpty());
    QCOMPARE(f.controller.status(), AppStatus::locked); // the browser does not unlock the window

    const PasquetResponse created = f.call("POST", "/api/entries", session,
                                           "{\"title\":\"Bank\",\"url\":\"https://"
                                           "bank.example.com\",\"userId\":\"me\",\"password\":\"pw1\",\"note\":\"\"}");
    QCOMPARE(created.status, 200);
    const QByteArray second =
        Fixture::idOf(f.call("POST", "/api/entries", session,
                             "{\"title\":\"Mail\",\"url\":\"https://"
                             "mail.example.com\",\"userId\":\"me\",\"password\":\"pw2\",\"note\":\"\"}"));

    Vault file = f.fileContent();
    QCOMPARE(file.passwords.size(), 2);
    QCOMPARE(file.categories.size(), 1); // the second create reuses the category
    QCOMPARE(file.categories.first().name, QStringLiteral("파스켓"));
    // The expected id is wrapped because QCOMPARE wants the same type on both sides, and
    // categoryId is optional.
    QCOMPARE(file.passwords.first().categoryId, std::optional<QString>(file.categories.first().id));
    QCOMPARE(f.cloud.dataChanges, savesBefore); // the screens and the cloud backup were not told
    // The open vault of the program is not touched either: it stays empty while the window is
    // locked.
    QVERIFY(f.controller.vault().passwords.isEmpty());

    // Update, read and delete work on the file as well.
    QCOMPARE(f.call("PUT", "/api/entries/" + second, session,
                    "{\"title\":\"Mail\",\"url\":\"https://mail.example.com\",\"userId\":\"me\",\"password\":\"pw3\"}")
                 .status,
             200);
    QCOMPARE(f.call("POST", "/api/entries/" + second + "/password", session).body,
             QByteArray("{\"password\":\"pw3\"}"));
    file = f.fileContent();
    // Changing pw2 to pw3 moved the old password into the history. Mail was added second, so it is
    // the last entry.
    QCOMPARE(file.passwords.last().history.size(), 1);
    QCOMPARE(file.passwords.last().history.first().oldPassword, std::optional<QString>(QStringLiteral("pw2")));
    QCOMPARE(f.call("DELETE", "/api/entries/" + second, session).status, 200);
    QCOMPARE(f.fileContent().passwords.size(), 1);
    QVERIFY(!f.reminders.syncs.isEmpty());

    // Unlocking the window reads the file the browser has been writing to. Only Bank is left,
    // since Mail was deleted above.
    QVERIFY(wait(f.controller.unlockWithPassword(kPassword)).opened());
    const QList<PasswordEntry> memos = f.controller.memosForList();
    QCOMPARE(memos.size(), 1);
    QCOMPARE(memos.first().title, QStringLiteral("Bank"));
    QCOMPARE(f.controller.categoryById(memos.first().categoryId)->name, QStringLiteral("파스켓"));
}

void TestPasquetVault::sessionCheckDoesNotExtendAndWindowLockEndsSessions()
{
    Fixture f;
    f.controller.lock();
    // A real service is used here because it is what ends the sessions when the window locks. With
    // the bare API of the fixture a session outlives the lock, as
    // unlockedChangesGoThroughTheProgram shows.
    PasquetService service(PasquetService::Services{f.controller, CryptoService::instance(), f.secureStore,
                                                    f.preferences, f.throttle, f.clock});
    service.setListenPort(0);
    service.setAssetLoader([](const QString &name) { return name.toUtf8(); });
    QVERIFY(service.start());
    // Does what Fixture::call does, but through the handler of the running service and with the
    // token that the service made at its start.
    const auto ask = [&](QByteArray method, QByteArray path, const QByteArray &session, QByteArray body = {}) {
        PasquetRequest request;
        request.method = std::move(method);
        request.path = std::move(path);
        request.headers = {{"host", "127.0.0.1:8787"}, {"x-pasquet-token", service.token()}};
        if (!session.isEmpty())
            request.headers.append({"x-pasquet-session", session});
        request.body = std::move(body);
        return wait(service.handler().safeHandle(std::move(request)));
    };
    const auto unlock = [&] {
        const PasquetResponse answer = ask("POST", "/api/unlock", {}, R"({"password":"correct horse"})");
        return QByteArray::fromStdString(Json::parse(answer.body.toStdString())["session"].get<std::string>());
    };

    // The page's periodic question does not keep an idle session alive.
    QByteArray session = unlock();
    f.clock.advanceSecs(200);
    QCOMPARE(ask("GET", "/api/session", session).status, 200);
    // 200 and 101 seconds make 301 since the unlock. Had the question at 200 restarted the count,
    // only 101 would have passed and the session would still be open.
    f.clock.advanceSecs(101);
    const PasquetResponse expired = ask("GET", "/api/session", session);
    QCOMPARE(expired.status, 401);
    QCOMPARE(expired.body, QByteArray(R"({"error":"locked"})"));
    // The expired session is removed, not just refused.
    QCOMPARE(service.sessions().count(), 0);

    // Unlocking the window leaves a browser session alone; locking the window ends it.
    session = unlock();
    QVERIFY(wait(f.controller.unlockWithPassword(kPassword)).opened());
    QCOMPARE(ask("GET", "/api/entries", session).status, 200);
    QCOMPARE(ask("GET", "/api/session", session).status, 200);
    f.controller.lock();
    // The session is gone as soon as the window locks, before any further request asks for it.
    QCOMPARE(service.sessions().count(), 0);
    QCOMPARE(ask("GET", "/api/entries", session).status, 401);
    // The master password opens a new one.
    QCOMPARE(ask("GET", "/api/entries", unlock()).status, 200);
}

void TestPasquetVault::unlockedChangesGoThroughTheProgram()
{
    Fixture f;
    // An open window does not stand in for a session: the browser still has to unlock with the
    // password.
    const QByteArray session = f.unlock();
    const int savesBefore = f.cloud.dataChanges;
    const QByteArray id =
        Fixture::idOf(f.call("POST", "/api/entries", session,
                             "{\"title\":\"Bank\",\"url\":\"https://"
                             "bank.example.com\",\"userId\":\"me\",\"password\":\"old\",\"note\":\"\"}"));
    QCOMPARE(f.controller.vault().passwords.size(), 1);
    // Here the cloud backup is told of the change, unlike a change made while the program is
    // locked.
    QVERIFY(f.cloud.dataChanges > savesBefore);
    const Json listed = Json::parse(f.call("GET", "/api/entries", session).body.toStdString());
    QCOMPARE(listed["entries"].size(), std::size_t(1));

    // An empty password in the body is a real change and not a sign to keep the old one: the
    // stored password becomes empty and the old one goes to the history.
    QCOMPARE(f.call("PUT", "/api/entries/" + id, session,
                    "{\"title\":\"Bank\",\"url\":\"https://bank.example.com\",\"userId\":\"me\",\"password\":\"\"}")
                 .status,
             200);
    const PasswordEntry changed = *f.controller.passwordById(QString::fromLatin1(id));
    QCOMPARE(changed.password, QString());
    QCOMPARE(changed.history.last().oldPassword, std::optional<QString>(QStringLiteral("old")));
    // The change has already reached the disk, not only the open vault.
    QCOMPARE(f.fileContent().passwords.first().password, QString());
    // Listed no more: its password is empty.
    QCOMPARE(Json::parse(f.call("GET", "/api/entries", session).body.toStdString())["entries"].size(), std::size_t(0));

    // Locking the program leaves the browser session alone, and the work goes to the file.
    f.controller.lock();
    // The same session as before the lock; its own key now has to open and save the file.
    QCOMPARE(f.call("DELETE", "/api/entries/" + id, session).status, 200);
    QVERIFY(f.fileContent().passwords.isEmpty());
}

void TestPasquetVault::memosOutsideTheCategory()
{
    Fixture f;
    // A memo saved by the program itself, without the category and with an address that is no URL,
    // to see which requests can still reach it.
    PasswordEntry outside =
        PasswordEntry::create(QStringLiteral("Elsewhere"), {}, QStringLiteral("secret"), Timestamp::now());
    outside.url = QStringLiteral("not a url");
    outside.userId = QStringLiteral("x");
    wait(f.controller.upsertPassword(outside));
    f.controller.lock();
    const QByteArray session = f.unlock();
    // The list is confined to the category, but the requests below find the memo by its id all the
    // same.
    QCOMPARE(Json::parse(f.call("GET", "/api/entries", session).body.toStdString())["entries"].size(), std::size_t(0));
    const QByteArray id = outside.id.toLatin1();
    QCOMPARE(f.call("POST", "/api/entries/" + id + "/password", session).body, QByteArray("{\"password\":\"secret\"}"));
    // An id in capitals is a valid route, so this 404 comes from the lookup, which compares ids
    // exactly.
    QCOMPARE(f.call("POST", "/api/entries/" + id.toUpper() + "/password", session).status, 404);
    QCOMPARE(
        f.call("PUT", "/api/entries/" + id, session, "{\"title\":\"Now\",\"url\":\"https://now.example.com\"}").status,
        200);
    QCOMPARE(f.fileContent().passwords.first().categoryId, std::nullopt); // stays where it was
    QCOMPARE(f.call("DELETE", "/api/entries/" + id, session).status, 200);
    // The memo is already gone, so a repeated delete reports notFound and does not pass for a
    // success.
    QCOMPARE(f.call("DELETE", "/api/entries/" + id, session).body, QByteArray("{\"error\":\"notFound\"}"));
}

void TestPasquetVault::wrongPasswordAndMissingKeyFile()
{
    Fixture f;
    f.controller.lock();
    QCOMPARE(f.call("POST", "/api/unlock", {}, "{\"password\":\"wrong\"}").status, 401);
    QCOMPARE(f.throttle.failures(), 1);
    // Without the key file even the right password cannot open the vault. The answer is the same
    // 401 as for a wrong password, and it counts as a failed attempt too.
    QFile::remove(AppPaths::keyfile());
    QCOMPARE(f.call("POST", "/api/unlock", {}, "{\"password\":\"correct horse\"}").status, 401);
    QCOMPARE(f.throttle.failures(), 2);
}

// The vault read for one request answers the next ones only while the file is unchanged.
void TestPasquetVault::lockedListFollowsEveryChangeOfTheFile()
{
    Fixture f;
    f.controller.lock();
    const QByteArray session = f.unlock();
    const QByteArray id =
        Fixture::idOf(f.call("POST", "/api/entries", session,
                             "{\"title\":\"Bank\",\"url\":\"https://"
                             "bank.example.com\",\"userId\":\"me\",\"password\":\"pw1\",\"note\":\"\"}"));
    // Asks the API anew at each call and returns the titles in the order listed, so each
    // comparison below shows what a browser would get at that moment.
    const auto listedTitles = [&f, &session] {
        QStringList titles;
        const Json listed = Json::parse(f.call("GET", "/api/entries", session).body.toStdString());
        for (const Json &entry : listed["entries"])
            titles.append(QString::fromStdString(entry["title"].get<std::string>()));
        return titles;
    };
    QCOMPARE(listedTitles(), QStringList{QStringLiteral("Bank")});

    // The program unlocks, renames the memo, saves and locks again.
    QVERIFY(wait(f.controller.unlockWithPassword(kPassword)).opened());
    // This is a copy; the vault changes only when it is handed back to upsertPassword.
    PasswordEntry renamed = *f.controller.passwordById(QString::fromLatin1(id));
    renamed.title = QStringLiteral("Bank of the program");
    wait(f.controller.upsertPassword(renamed));
    f.controller.lock();
    // The browser session has lived through the unlock and the lock, so the same session now has
    // to see the new title and not the vault it read before.
    QCOMPARE(listedTitles(), QStringList{QStringLiteral("Bank of the program")});

    // Another writer replaces the file (same key, new content of another size).
    Vault outside = f.fileContent();
    // The longer title makes the new file differ in size as well as in content.
    outside.passwords.first().title = QStringLiteral("Changed elsewhere, a longer title");
    {
        // Writes with a key manager and a store of its own, past both the controller and the API,
        // so neither is told and only the file can give the change away.
        KeyManager keys(CryptoService::instance(), f.secureStore, AppPaths::keyfile());
        const SecretKey key = wait(keys.unlockWithPassword(kPassword));
        VaultStore(CryptoService::instance(), AppPaths::vaultFile()).save(outside, key);
    }
    QCOMPARE(listedTitles(), QStringList{QStringLiteral("Changed elsewhere, a longer title")});

    // The browser's own change is listed at once, and a read after the sessions ended reads anew.
    QCOMPARE(f.call("DELETE", "/api/entries/" + id, session).status, 200);
    QCOMPARE(listedTitles(), QStringList{});
    // Called by hand because this fixture has no service to do it. The session itself stays in the
    // table, so the next list is still answered.
    f.operations.pasquetSessionsEnded();
    QCOMPARE(listedTitles(), QStringList{});
}

QTEST_GUILESS_MAIN(TestPasquetVault)
#include "test_pasquet_vault.moc"
