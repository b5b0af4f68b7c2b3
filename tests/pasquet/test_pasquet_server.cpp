// The Pasquet server over real loopback connections: start and stop, the wire format, limits on
// bodies and slow clients, clients that leave.
#include "core/crypto/biometric_service.h"
#include "core/crypto/crypto_service.h"
#include "core/pasquet/pasquet_server.h"
#include "core/pasquet/pasquet_sessions.h"
#include "core/util/clock.h"
#include "core/util/unlock_throttle.h"
#include "fake_pasquet_vault.h"
#include "raw_http_client.h"
#include "state/controller_fixture.h"
#include "state/pasquet_service.h"
#include "state/state_test_support.h"
#include "state/vault_controller.h"
#include "support/fake_preferences_store.h"
#include "support/fake_secure_store.h"
#include "support/wait.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

#include <QCoroSignal>

#include <stdexcept>

using namespace zevrin;
using namespace zevrin::testing;

namespace {

// The member order matters: the service is declared last and so destroyed first, while the
// controller and the fakes from the base that were handed to it still exist.
struct Fixture : PlatformFakes
{
    VaultController controller{services()};
    // Borrowed: the service owns the fake through the pointer moved into it. This one only lets a
    // test steer and inspect the fake, and it must not be used once the service is gone.
    FakePasquetVault *vault = nullptr;
    std::unique_ptr<PasquetService> service;

    Fixture()
    {
        auto access = std::make_unique<FakePasquetVault>();
        // Taken before the move below, which leaves access empty.
        vault = access.get();
        service = std::make_unique<PasquetService>(
            PasquetService::Services{controller, CryptoService::instance(), secureStore, preferences, throttle, clock},
            std::move(access));
        // Port 0 lets the system choose a free port, so tests do not collide with each other or
        // with a running program. The real number is read back with port().
        service->setListenPort(0);
        // Each asset's content is its own name, so a reply body shows which asset was served.
        service->setAssetLoader([](const QString &name) { return name.toUtf8(); });
    }

    // Builds the request line and headers but leaves out the closing blank line, so the caller can
    // add Content-Length and must then end the head itself. The token is read at the moment of the
    // call, so the service has to be started first: while it is stopped the token is empty. Host
    // names port 8787 although the service listens elsewhere, because the accepted Host values are
    // fixed texts.
    QByteArray apiHead(const QByteArray &method, const QByteArray &path, const QByteArray &session = {}) const
    {
        QByteArray head =
            method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1:8787\r\nx-pasquet-token: " + service->token() + "\r\n";
        // An empty session means no header at all, not a header with an empty value.
        if (!session.isEmpty())
            head += "x-pasquet-session: " + session + "\r\n";
        return head;
    }
};

// Waits for a client running on another thread. After 60 seconds it gives back a default reply
// instead of calling result(), which would block this thread and with it the server being waited
// for.
RawReply finish(QFuture<RawReply> future)
{
    // The server answers on this thread: keep its event loop turning while the client waits.
    if (!QTest::qWaitFor([&] { return future.isFinished(); }, 60000))
        return RawReply{};
    return future.result();
}

// Connection: close asks the server to hang up after the answer; without it the connection would
// stay open for another request.
const QByteArray kPing = "GET /ping HTTP/1.1\r\nHost: 127.0.0.1:8787\r\nConnection: close\r\n\r\n";

} // namespace

// Each slot builds its own server, so ports, tokens and sessions do not pass from one to the next.
class TestPasquetServer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startStopAndToken();
    void occupiedPortLeavesServiceStopped();
    void missingAssetPropagates();
    void autoStartFollowsPreference();
    void wireFormat();
    void keepAliveAndPipelining();
    void malformedRequests_data();
    void malformedRequests();
    void oversizedBodyIsNotRead();
    void slowClientTimesOutWithoutBlockingOthers();
    void connectionCapClosesOldestIdleThenRefuses();
    void clientLeavingDuringUnlockLeavesNoSession();
    void stopEndsSessions();
};

void TestPasquetServer::startStopAndToken()
{
    Fixture f;
    QSignalSpy changes(f.service.get(), &PasquetService::changed);
    QVERIFY(f.service->start());
    QVERIFY(f.service->isRunning());
    const QByteArray first = f.service->token();
    QCOMPARE(first.size(), 43);
    // Starting while running succeeds but changes nothing: the token stays, so pages that already
    // hold it go on working, and no change is announced.
    QVERIFY(f.service->start());
    QCOMPARE(f.service->token(), first);
    QCOMPARE(changes.size(), 1);
    f.service->stop();
    QVERIFY(!f.service->isRunning());
    QVERIFY(f.service->token().isEmpty());
    QCOMPARE(changes.size(), 2);
    QVERIFY(f.service->start());
    // Each real start makes a new token, so one kept from before the stop no longer matches.
    QVERIFY(f.service->token() != first);
    // A stop while stopped still announces.
    f.service->stop();
    f.service->stop();
    // Start, stop, start, stop, stop make five; the start while already running added none.
    QCOMPARE(changes.size(), 5);
}

void TestPasquetServer::occupiedPortLeavesServiceStopped()
{
    QTcpServer occupant;
    QVERIFY(occupant.listen(QHostAddress::LocalHost, 0));
    Fixture f;
    // The occupant keeps its port until the end of the slot, so the service's attempt to listen
    // must fail. That failure comes back as false, not as an exception.
    f.service->setListenPort(occupant.serverPort());
    QVERIFY(!f.service->start());
    QVERIFY(!f.service->isRunning());
    QVERIFY(f.service->token().isEmpty());
}

void TestPasquetServer::missingAssetPropagates()
{
    Fixture f;
    // Only the style sheet is missing, so the other assets load and the start fails partway.
    f.service->setAssetLoader([](const QString &name) -> QByteArray {
        if (name.endsWith(QLatin1String(".css")))
            throw std::runtime_error("Missing asset");
        return "x";
    });
    // A missing asset is thrown to the caller, unlike an occupied port. The cast drops the return
    // value, which never arrives here.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, (void)f.service->start());
    // The exception must not leave a half-started service behind.
    QVERIFY(!f.service->isRunning());
}

void TestPasquetServer::autoStartFollowsPreference()
{
    Fixture f;
    wait(f.service->autoStartIfEnabled());
    // With no preference stored, nothing is started.
    QVERIFY(!f.service->isRunning());
    f.preferences.setBool(QStringLiteral("zevrin_pasquet_autostart"), true);
    f.service->setAssetLoader([](const QString &) -> QByteArray { throw std::runtime_error("gone"); });
    wait(f.service->autoStartIfEnabled()); // every failure is swallowed
    QVERIFY(!f.service->isRunning());
    f.service->setAssetLoader([](const QString &name) { return name.toUtf8(); });
    // The swallowed failure leaves nothing behind that would stop a later attempt from succeeding.
    wait(f.service->autoStartIfEnabled());
    QVERIFY(f.service->isRunning());
}

void TestPasquetServer::wireFormat()
{
    Fixture f;
    QVERIFY(f.service->start());
    const RawReply reply = finish(rawExchange(f.service->port(), {kPing}));
    QCOMPARE(reply.status(), 200);
    QVERIFY(reply.closedByServer);
    const QList<QByteArray> lines = reply.headerLines();
    // These five headers are compared by position, so they must come first and in this order. The
    // checks on Content-Type further down accept it anywhere in the list.
    QCOMPARE(lines.mid(0, 5),
             (QList<QByteArray>{"Content-Security-Policy: default-src 'self'; frame-ancestors 'none'; base-uri "
                                "'none'; form-action 'self'; object-src 'none'",
                                "X-Content-Type-Options: nosniff", "Referrer-Policy: no-referrer",
                                "Cache-Control: no-store", "X-Frame-Options: DENY"}));
    QVERIFY(lines.contains("Content-Type: application/json"));
    QCOMPARE(reply.body(), QByteArray(R"({"app":"zevrin","service":"pasquet"})"));

    const RawReply page = finish(
        rawExchange(f.service->port(),
                    {"GET /pasquet?from=bookmark HTTP/1.1\r\nHost: localhost:8787\r\nConnection: close\r\n\r\n"}));
    // The query is left out when the page is looked up, so a bookmark with ?from=bookmark still
    // gets the page. The body is the asset's name because of the fixture's loader.
    QCOMPARE(page.body(), QByteArray("assets/pasquet/pasquet.html"));
    const RawReply script = finish(rawExchange(
        f.service->port(), {"GET /pasquet/app.js HTTP/1.1\r\nHost: localhost:8787\r\nConnection: close\r\n\r\n"}));
    QVERIFY(script.headerLines().contains("Content-Type: application/javascript"));
}

void TestPasquetServer::keepAliveAndPipelining()
{
    Fixture f;
    QVERIFY(f.service->start());
    // With no Connection header an HTTP/1.1 connection stays open, which lets the requests after
    // this one use it too.
    const QByteArray keep = "GET /ping HTTP/1.1\r\nHost: 127.0.0.1:8787\r\n\r\n";
    // The first chunk holds two whole requests back to back, so the server must keep the bytes
    // left over after the first and read them as the next. Only kPing at the end asks for the
    // close.
    const RawReply reply =
        finish(rawExchange(f.service->port(), {keep + "GET /nothing HTTP/1.1\r\nHost: 127.0.0.1:8787\r\n\r\n", kPing}));
    QCOMPARE(reply.bytes.count("HTTP/1.1 "), 3);
    const qsizetype notFound = reply.bytes.indexOf("HTTP/1.1 404");
    // Also covers the case where no 404 was found, since indexOf then gives -1.
    QVERIFY(notFound > 0);
    QVERIFY(reply.bytes.indexOf("HTTP/1.1 200") < notFound);
    // Answers must come in the order of the requests: 200, 404, 200. One 200 stands before the 404
    // and another after it.
    QVERIFY(reply.bytes.lastIndexOf("HTTP/1.1 200") > notFound);
    QVERIFY(reply.closedByServer);
}

void TestPasquetServer::malformedRequests_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::newRow("two spaces") << QByteArray("GET  /ping HTTP/1.1\r\nHost: 127.0.0.1:8787\r\n\r\n");
    // Only the first line ends without its carriage return; the rest of the head is well formed.
    QTest::newRow("bare line feed") << QByteArray("GET /ping HTTP/1.1\nHost: 127.0.0.1:8787\r\n\r\n");
    QTest::newRow("space before colon") << QByteArray("GET /ping HTTP/1.1\r\nHost : 127.0.0.1:8787\r\n\r\n");
    // The line that begins with a space would continue the Host value, an old form of header
    // folding that is refused here.
    QTest::newRow("folded header") << QByteArray("GET /ping HTTP/1.1\r\nHost: 127.0.0.1:8787\r\n x\r\n\r\n");
    // The chunked body itself is well formed and empty; the transfer encoding is what gets it
    // refused.
    QTest::newRow("chunked") << QByteArray("POST /api/unlock HTTP/1.1\r\nHost: 127.0.0.1:8787\r\n"
                                           "Transfer-Encoding: chunked\r\n\r\n0\r\n\r\n");
    // With two different lengths it is unclear where the body ends and the next request begins.
    QTest::newRow("two lengths") << QByteArray("POST /api/unlock HTTP/1.1\r\nHost: 127.0.0.1:8787\r\n"
                                               "Content-Length: 1\r\nContent-Length: 2\r\n\r\nab");
    QTest::newRow("negative length") << QByteArray("POST /x HTTP/1.1\r\nHost: 127.0.0.1:8787\r\n"
                                                   "Content-Length: -1\r\n\r\n");
    // This is the fixed opening that an HTTP/2 client sends, so such a client gets a plain 400.
    QTest::newRow("HTTP/2 preface") << QByteArray("PRI * HTTP/2.0\r\n\r\nSM\r\n\r\n");
    QTest::newRow("huge head") << QByteArray("GET /ping HTTP/1.1\r\nX: " + QByteArray(20000, 'a') + "\r\n\r\n");
}

void TestPasquetServer::malformedRequests()
{
    QFETCH(QByteArray, request);
    Fixture f;
    QVERIFY(f.service->start());
    const RawReply reply = finish(rawExchange(f.service->port(), {request}));
    QCOMPARE(reply.status(), 400);
    // headerLines() is a list, so startsWith compares its whole first element. Even a request that
    // never reached a handler is answered with the usual headers.
    QVERIFY(reply.headerLines().startsWith("Content-Security-Policy: default-src 'self'; frame-ancestors 'none'; "
                                           "base-uri 'none'; form-action 'self'; object-src 'none'"));
    // After a head that cannot be read there is no telling where the next request would start, so
    // the connection cannot be reused.
    QVERIFY(reply.closedByServer);
}

void TestPasquetServer::oversizedBodyIsNotRead()
{
    Fixture f;
    QVERIFY(f.service->start());
    // The session is created directly, without an unlock, so that the size of the body is the only
    // thing left to refuse.
    const QByteArray session = f.service->sessions().create(f.vault->key).id;
    // Claims a gigabyte and starts sending it: answered at once from the head alone.
    const QByteArray head = f.apiHead("POST", "/api/entries", session) + "Content-Length: 1000000000\r\n\r\n";
    // Only 64 KiB ever follow the head, so a server waiting for the declared length would not
    // answer.
    const RawReply reply = finish(rawExchange(f.service->port(), {head, QByteArray(64 * 1024, 'x')}));
    QCOMPARE(reply.status(), 400);
    QCOMPARE(reply.body(), QByteArray(R"({"error":"invalid"})"));
    QVERIFY(reply.closedByServer);

    // 65,537 bytes at unlock: a failed attempt; 65,536 are read.
    QByteArray big = "{\"password\":\"right password\",\"pad\":\"";
    // The opening text is 36 bytes and the closing quote and brace are 2, so the padding is 65537
    // - 36 - 2 = 65499 bytes.
    big += QByteArray(65537 - big.size() - 2, 'p') + "\"}";
    QCOMPARE(big.size(), 65537);
    const RawReply refused = finish(
        rawExchange(f.service->port(), {f.apiHead("POST", "/api/unlock") + "Content-Length: 65537\r\n\r\n" + big}));
    // The password inside is the right one, so only the size can have caused the 401.
    QCOMPARE(refused.status(), 401);
    // Index 40 lies in the padding, which starts at 36, so the JSON stays valid and becomes one
    // byte shorter.
    big.remove(40, 1);
    const RawReply accepted =
        finish(rawExchange(f.service->port(), {f.apiHead("POST", "/api/unlock") +
                                               "Content-Length: 65536\r\nConnection: close\r\n\r\n" + big}));
    QCOMPARE(accepted.status(), 200);
}

void TestPasquetServer::slowClientTimesOutWithoutBlockingOthers()
{
    // The bare server with a handler that answers everything with 204, so only the connection
    // handling is under test. The short time limit keeps the wait for the cut brief.
    PasquetServer server([](PasquetRequest) -> QCoro::Task<PasquetResponse> { co_return PasquetResponse::empty(204); },
                         PasquetServer::Limits{.requestTimeout = std::chrono::milliseconds(300)});
    QVERIFY(server.listen(0));
    // Half a head, then silence.
    auto slow = rawExchange(server.port(), {"GET /ping HTTP/1.1\r\nHost: 127"}, 20000);
    // Makes sure the slow client is connected before the other one arrives; otherwise the second
    // could be served before the first was there to get in its way.
    QTRY_COMPARE_WITH_TIMEOUT(server.connectionCount(), 1, 20000);
    const RawReply other = finish(rawExchange(server.port(), {"GET / HTTP/1.1\r\nConnection: close\r\n\r\n"}));
    QCOMPARE(other.status(), 204);
    const RawReply cut = finish(slow);
    QVERIFY(cut.closedByServer);
    // A head that was never finished gets no answer at all, only the close, unlike the 400 for a
    // malformed one.
    QCOMPARE(cut.bytes, QByteArray());
    QTRY_COMPARE_WITH_TIMEOUT(server.connectionCount(), 0, 20000);
}

// With a cap of 2 the slots fill in this order: idle and busy, then a newcomer in place of idle
// (evicted 1), then busy and busyToo, then a newcomer that finds no idle slot (refused 1).
void TestPasquetServer::connectionCapClosesOldestIdleThenRefuses()
{
    // Each raw client below waits on a worker thread of its own.
    QThreadPool::globalInstance()->setMaxThreadCount(std::max(8, QThreadPool::globalInstance()->maxThreadCount()));
    // "/hold" is answered only when `release` fires: its connection is busy until then.
    QTimer release;
    // The timer and the counter are declared before the server, so they outlive it and the
    // handlers that refer to them.
    release.setSingleShot(true);
    int holding = 0;
    PasquetServer server(
        [&](PasquetRequest request) -> QCoro::Task<PasquetResponse> {
            if (request.path == "/hold") {
                // Counted before the wait, so the test can tell that a request has reached the
                // handler. It is never counted down, which is why the second held request is
                // awaited as 2.
                ++holding;
                co_await qCoro(&release, &QTimer::timeout);
            }
            co_return PasquetResponse::empty(204);
        },
        PasquetServer::Limits{.maxConnections = 2});
    QVERIFY(server.listen(0));
    const QByteArray hold = "GET /hold HTTP/1.1\r\nHost: 127.0.0.1:8787\r\nConnection: close\r\n\r\n";

    // Full with one idle connection (it sent nothing) and one busy one.
    auto idle = rawExchange(server.port(), {}, 20000);
    // Waits until the silent client is accepted, so that it is certainly the older of the two
    // connections.
    QTRY_COMPARE_WITH_TIMEOUT(server.connectionCount(), 1, 20000);
    auto busy = rawExchange(server.port(), {hold}, 20000);
    // The handler's counter is awaited and not the number of connections, because a connection
    // that has not yet delivered its request would still pass for idle.
    QTRY_COMPARE_WITH_TIMEOUT(holding, 1, 20000);
    // A newcomer takes the idle one's place; the busy one keeps its request.
    const RawReply served = finish(rawExchange(server.port(), {kPing}));
    QCOMPARE(served.status(), 204);
    const RawReply closed = finish(idle);
    QVERIFY(closed.closedByServer);
    QCOMPARE(closed.bytes, QByteArray());
    QCOMPARE(server.evictedCount(), quint64(1));

    // With every connection busy, the newcomer is turned away at once, with the usual headers.
    QTRY_COMPARE_WITH_TIMEOUT(server.connectionCount(), 1, 20000);
    auto busyToo = rawExchange(server.port(), {hold}, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(holding, 2, 20000);
    const RawReply refused = finish(rawExchange(server.port(), {kPing}));
    QCOMPARE(refused.status(), 503);
    QVERIFY(refused.closedByServer);
    QVERIFY(refused.headerLines().contains("X-Frame-Options: DENY"));
    QCOMPARE(server.refusedCount(), quint64(1));
    // The refused client did not take a slot or push out either of the busy ones.
    QCOMPARE(server.connectionCount(), 2);

    // The held requests are answered all the same.
    release.start(0);
    // The timer fires once the event loop runs again, which finish() sees to. Its one signal
    // resumes both waiting handlers.
    QCOMPARE(finish(busy).status(), 204);
    QCOMPARE(finish(busyToo).status(), 204);
    QTRY_COMPARE_WITH_TIMEOUT(server.connectionCount(), 0, 20000);
}

void TestPasquetServer::clientLeavingDuringUnlockLeavesNoSession()
{
    Fixture f;
    QVERIFY(f.service->start());
    // Keeps the fake from finishing an unlock until the flag is cleared, which gives the client
    // time to leave in the middle of one.
    f.vault->holdUnlock = true;
    const QByteArray body = R"({"password":"right password"})";
    auto leaving = rawExchange(
        f.service->port(),
        {f.apiHead("POST", "/api/unlock") + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body},
        20000, /*closeAfterWrite=*/true);
    // The attempt must have reached the vault before the client is gone; otherwise the test would
    // only show a request that was dropped early.
    QTRY_COMPARE_WITH_TIMEOUT(f.vault->unlockCalls, 1, 20000);
    (void)finish(leaving);
    // The connection is gone before the key is ready.
    QTRY_COMPARE_WITH_TIMEOUT(f.service->connectionCount(), 0, 20000);
    // The abandoned attempt now goes on with the right password, the very case that could leave a
    // session nobody holds.
    f.vault->holdUnlock = false;
    // Unlock attempts take turns: this answer comes after the abandoned attempt has ended.
    const QByteArray wrong = R"({"password":"wrong"})";
    const RawReply next = finish(rawExchange(f.service->port(), {f.apiHead("POST", "/api/unlock") +
                                                                 "Content-Length: " + QByteArray::number(wrong.size()) +
                                                                 "\r\nConnection: close\r\n\r\n" + wrong}));
    QCOMPARE(next.status(), 401);
    QCOMPARE(f.service->sessions().count(), 0);
    // Only the wrong password counts as a failure; the abandoned attempt with the right one does
    // not.
    QCOMPARE(f.throttle.failures(), 1);
}

void TestPasquetServer::stopEndsSessions()
{
    Fixture f;
    QVERIFY(f.service->start());
    const auto session = f.service->sessions().create(f.vault->key);
    f.service->stop();
    // The test's own session object loses its key too, so stopping reaches the key itself and does
    // not merely drop the entry from the table.
    QVERIFY(!session.key.isValid());
    QCOMPARE(f.service->sessions().count(), 0);
}

QTEST_GUILESS_MAIN(TestPasquetServer)
#include "test_pasquet_server.moc"
