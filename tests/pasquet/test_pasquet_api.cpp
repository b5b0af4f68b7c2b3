// The browser API and request handling as a function of (method, path, headers, body), without a
// socket: the hostile-request table, sessions on a manual clock, the shared unlock throttle.
#include "base/error.h"
#include "core/pasquet/pasquet_api.h"
#include "core/pasquet/pasquet_request_handler.h"
#include "core/pasquet/pasquet_security.h"
#include "core/pasquet/pasquet_sessions.h"
#include "core/util/clock.h"
#include "core/util/manual_scheduler.h"
#include "core/util/unlock_throttle.h"
#include "data/models/uuid.h"
#include "fake_pasquet_vault.h"
#include "support/wait.h"

#include <QTest>

#include <memory>

using namespace zevrin;
using namespace zevrin::testing;
using Json = nlohmann::json;

namespace {

// verifySecurityHeaders compares these by position, so their order here must match the order in
// which the handler adds them. A response may carry more headers, but they have to come after
// these five.
const QList<std::pair<QByteArray, QByteArray>> kSecurityHeaders{
    {"Content-Security-Policy",
     "default-src 'self'; frame-ancestors 'none'; base-uri 'none'; form-action 'self'; object-src 'none'"},
    {"X-Content-Type-Options", "nosniff"},
    {"Referrer-Policy", "no-referrer"},
    {"Cache-Control", "no-store"},
    {"X-Frame-Options", "DENY"},
};

// Builds the whole request path around a fake vault and a hand-driven clock. Members are
// constructed in the order they are declared and several hold references to earlier ones, so the
// clock must stay first and the handler last. The handler's lambda captures this, so a fixture
// must stay where it was built.
struct Fixture
{
    // The expected updatedAt texts in memoLifecycle and updateKeepsOrClearsPassword are counted
    // from this start, for example 10:00:05 after advancing 5 seconds. Changing it breaks both.
    ManualClock clock{QDateTime(QDate(2025, 3, 1), QTime(10, 0))};
    UnlockThrottle throttle{clock};
    FakePasquetVault vault;
    // Shares the clock with the sessions and gives them their timed expiry check. A test that
    // expects a session to end without a request must advance time through the scheduler rather
    // than through the clock.
    ManualScheduler scheduler{clock};
    PasquetSessions sessions{clock, throttle, &scheduler};
    PasquetApi api{vault, sessions, clock};
    // The placeholder appears twice so that replacing just the first occurrence would fail
    // pageCarriesTokenEverywhere.
    PasquetAssets assets{"<meta content=\"%TOKEN%\"><i>%TOKEN%</i>", "js", "css"};
    QByteArray token = PasquetSecurity::newToken();
    // The token is read through the lambda instead of being copied, so a test can clear it later
    // and the handler sees the change, as stoppedServerRefusesOldToken does.
    PasquetRequestHandler handler{assets, api, [this] { return token; }};

    // Sends exactly the headers it is given and adds none, which lets a test leave out, double or
    // distort the host, token or session.
    PasquetResponse send(QByteArray method, QByteArray path, QList<std::pair<QByteArray, QByteArray>> headers,
                         QByteArray body = {})
    {
        PasquetRequest request;
        request.method = std::move(method);
        request.path = std::move(path);
        request.headers = std::move(headers);
        request.body = std::move(body);
        // The fake unlock sleeps on a timer, so the task cannot finish within the call itself.
        // wait blocks until it is done and hands back the response.
        return wait(handler.safeHandle(std::move(request)));
    }

    // A request of our own page: right host and token, and the session when there is one.
    PasquetResponse call(QByteArray method, QByteArray path, const QByteArray &session = {}, QByteArray body = {})
    {
        // The token is taken from the fixture at the moment of the call, so after a test clears it
        // this helper sends an empty token header.
        QList<std::pair<QByteArray, QByteArray>> headers{{"host", "127.0.0.1:8787"}, {"x-pasquet-token", token}};
        // Without a session the header is left out altogether, not sent with an empty value.
        if (!session.isEmpty())
            headers.append(std::pair<QByteArray, QByteArray>("x-pasquet-session", session));
        return send(std::move(method), std::move(path), std::move(headers), std::move(body));
    }

    // Unlocks through the real request path and returns the session id, or an empty array for any
    // status but 200. Callers that skip the check would see a failed unlock later, as a 401.
    QByteArray unlock(const QString &password = FakePasquetVault::kPassword)
    {
        // Building the body with the JSON library escapes quotes and backslashes in the password,
        // which pasting strings together would not.
        const PasquetResponse answer = call(
            "POST", "/api/unlock", {}, QByteArray::fromStdString(Json{{"password", password.toStdString()}}.dump()));
        if (answer.status != 200)
            return {};
        return QByteArray::fromStdString(Json::parse(answer.body.toStdString())["session"].get<std::string>());
    }

    // Puts a memo straight into the vault, past the API and its checks, so it needs no session.
    // The category is set because the fake lists memos through PasquetCategory. updatedAt is left
    // at its default, so a test that depends on it must set it.
    QString addMemo(const QString &title = QStringLiteral("Mail"), const QString &password = QStringLiteral("pw"))
    {
        PasswordEntry memo;
        memo.id = newUuid();
        memo.title = title;
        memo.url = QStringLiteral("https://mail.example.com");
        memo.userId = QStringLiteral("me");
        memo.password = password;
        memo.categoryId = PasquetCategory::ensurePasquetCategory(vault.vault);
        vault.vault.passwords.append(memo);
        return memo.id;
    }
};

// Parses without exceptions: an empty or malformed body gives a discarded value, on which
// contains() is false, so a check fails normally instead of the test ending in a parse error.
Json json(const PasquetResponse &response)
{
    return Json::parse(response.body.toStdString(), nullptr, false);
}

// Returns a visible placeholder for a null or a number, so a comparison shows a readable mismatch
// where get<std::string>() would throw.
QString text(const Json &value)
{
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QStringLiteral("<not a string>");
}

// QVERIFY2 and QCOMPARE return from this helper alone. The test is marked as failed, but the
// calling function carries on with its next line.
void verifySecurityHeaders(const PasquetResponse &response)
{
    // Checked first because at(i) in the loop must stay within the list. The comparison is >=
    // since responses also carry headers such as Content-Type.
    QVERIFY2(response.headers.size() >= kSecurityHeaders.size(), "security headers missing");
    for (qsizetype i = 0; i < kSecurityHeaders.size(); ++i)
        QCOMPARE(response.headers.at(i), kSecurityHeaders.at(i));
}

// Returns a valid create request of exactly the given number of bytes by padding the note. The
// fixed parts take 83 + 2 bytes, so 65536 gives 65451 fill characters. The size must be at least
// 85, as the subtraction is unsigned and would wrap below that.
QByteArray createBodyOfSize(qsizetype size)
{
    const std::string head =
        "{\"title\":\"Big\",\"url\":\"https://big.example.com\",\"userId\":\"u\",\"password\":\"p\",\"note\":\"";
    const std::string tail = "\"}";
    return QByteArray::fromStdString(head + std::string(size - head.size() - tail.size(), 'x') + tail);
}

} // namespace

// Each test function builds its own Fixture, so sessions, throttle failures and memos do not carry
// over and the functions can run in any order.
class TestPasquetApi : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs this with hostileRequests by the _data suffix and runs that function once per
    // row. Renaming one without the other breaks the link.
    void hostileRequests_data();
    void hostileRequests();
    void pageCarriesTokenEverywhere();
    void stoppedServerRefusesOldToken();
    void sessionSlidesAndExpires();
    void sessionEndsOnTimeWithoutAnotherRequest();
    void lockDestroysSession();
    void sharedThrottleCountsBrowserAndWindow();
    void parallelGuessesWaitForTheThrottle();
    void clientGoneDuringUnlockLeavesNoSession();
    void memoLifecycle();
    void updateKeepsOrClearsPassword();
    void failureAnswers500WithHeaders();
    void endedSessionFailsWaitingOperation();
};

// Every row must stream its values in the order of the columns below: method, path, host, token,
// session, body, status, answer. The types must match too, which is why literals are wrapped in
// QByteArray.
void TestPasquetApi::hostileRequests_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("path");
    // "host|token|session": "-" leaves a header out, "ok" sends the right value, "$..." a variant.
    QTest::addColumn<QByteArray>("host");
    QTest::addColumn<QByteArray>("token");
    QTest::addColumn<QByteArray>("session");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("answer"); // compact JSON, or empty for an empty body

    const QByteArray ok = "ok";
    const QByteArray none = "-";
    // A valid memo, so that the PUT rows using it are refused for their path or id and not for
    // their body.
    const QByteArray memoBody = R"({"title":"A","url":"https://a.example.com","userId":"u","password":"p","note":""})";
    // hostileRequests replaces this with the full path "/api/entries/<id>" of a memo that exists,
    // so a row can append "/password" directly.
    const QByteArray id = "$ID";

    QTest::newRow("host missing") << QByteArray("GET") << QByteArray("/ping") << none << none << none << QByteArray()
                                  << 403 << QByteArray();
    QTest::newRow("host without port") << QByteArray("GET") << QByteArray("/ping") << QByteArray("127.0.0.1") << none
                                       << none << QByteArray() << 403 << QByteArray();
    QTest::newRow("host with trailing dot") << QByteArray("GET") << QByteArray("/ping") << QByteArray("localhost:8787.")
                                            << none << none << QByteArray() << 403 << QByteArray();
    // Host names are case-insensitive in general, but the check expects the exact spelling, so
    // capitals are refused.
    QTest::newRow("host in capitals") << QByteArray("GET") << QByteArray("/ping") << QByteArray("LOCALHOST:8787")
                                      << none << none << QByteArray() << 403 << QByteArray();
    QTest::newRow("host with other port") << QByteArray("GET") << QByteArray("/ping") << QByteArray("127.0.0.1:8788")
                                          << none << none << QByteArray() << 403 << QByteArray();
    QTest::newRow("host IPv6 literal") << QByteArray("GET") << QByteArray("/ping") << QByteArray("[::1]:8787") << none
                                       << none << QByteArray() << 403 << QByteArray();
    QTest::newRow("host rebound name") << QByteArray("GET") << QByteArray("/pasquet") << QByteArray("evil.example:8787")
                                       << none << none << QByteArray() << 403 << QByteArray();
    QTest::newRow("host twice") << QByteArray("GET") << QByteArray("/ping") << QByteArray("$TWICE") << none << none
                                << QByteArray() << 403 << QByteArray();
    // Browsers send this before a cross-origin request with custom headers. Refusing it, even with
    // a right token and session, keeps pages of other origins from sending x-pasquet-token.
    QTest::newRow("OPTIONS preflight") << QByteArray("OPTIONS") << QByteArray("/api/entries") << ok << ok << ok
                                       << QByteArray() << 403 << QByteArray();
    // Answers without token or session, but the host check still applies, as the rows above show.
    QTest::newRow("ping") << QByteArray("GET") << QByteArray("/ping") << QByteArray("localhost:8787") << none << none
                          << QByteArray() << 200 << QByteArray(R"({"app":"zevrin","service":"pasquet"})");
    QTest::newRow("root redirects") << QByteArray("GET") << QByteArray("/") << ok << none << none << QByteArray() << 302
                                    << QByteArray();
    QTest::newRow("page with trailing slash")
        << QByteArray("GET") << QByteArray("/pasquet/") << ok << none << none << QByteArray() << 404 << QByteArray();
    QTest::newRow("POST page") << QByteArray("POST") << QByteArray("/pasquet") << ok << none << none << QByteArray()
                               << 404 << QByteArray();
    QTest::newRow("unknown path") << QByteArray("GET") << QByteArray("/etc/passwd") << ok << none << none
                                  << QByteArray() << 404 << QByteArray();
    // %65 is an encoded "e". The path is matched as it was sent, without decoding, so this is not
    // the entries route although token and session are right.
    QTest::newRow("encoded api path") << QByteArray("GET") << QByteArray("/api/%65ntries") << ok << ok << ok
                                      << QByteArray() << 404 << QByteArray();
    // The session is valid here, so the 403 shows that the token is required in its own right. A
    // token failure has an empty body, while a session failure answers 401 with JSON.
    QTest::newRow("token missing") << QByteArray("GET") << QByteArray("/api/entries") << ok << none << ok
                                   << QByteArray() << 403 << QByteArray();
    QTest::newRow("token wrong") << QByteArray("GET") << QByteArray("/api/entries") << ok << QByteArray("$WRONG") << ok
                                 << QByteArray() << 403 << QByteArray();
    QTest::newRow("token one short") << QByteArray("GET") << QByteArray("/api/entries") << ok << QByteArray("$SHORT")
                                     << ok << QByteArray() << 403 << QByteArray();
    QTest::newRow("token one long") << QByteArray("GET") << QByteArray("/api/entries") << ok << QByteArray("$LONG")
                                    << ok << QByteArray() << 403 << QByteArray();
    // Even the right password is refused without the token.
    QTest::newRow("token missing at unlock") << QByteArray("POST") << QByteArray("/api/unlock") << ok << none << none
                                             << QByteArray(R"({"password":"right password"})") << 403 << QByteArray();
    QTest::newRow("session missing") << QByteArray("GET") << QByteArray("/api/entries") << ok << ok << none
                                     << QByteArray() << 401 << QByteArray(R"({"error":"locked"})");
    QTest::newRow("session unknown") << QByteArray("GET") << QByteArray("/api/entries") << ok << ok
                                     << QByteArray("$WRONG") << QByteArray() << 401
                                     << QByteArray(R"({"error":"locked"})");
    // There is no GET route for unlock, but the session is checked before the route is looked up.
    // Without a session the answer is therefore 401, and the 404 of the next row appears only with
    // one.
    QTest::newRow("GET unlock needs session") << QByteArray("GET") << QByteArray("/api/unlock") << ok << ok << none
                                              << QByteArray() << 401 << QByteArray(R"({"error":"locked"})");
    QTest::newRow("GET unlock with session")
        << QByteArray("GET") << QByteArray("/api/unlock") << ok << ok << ok << QByteArray() << 404 << QByteArray();
    // This row and the next fix the limit from both sides: 65,536 bytes pass and one more is
    // refused. Both bodies are valid JSON, so size alone decides.
    QTest::newRow("body of 65,536 bytes") << QByteArray("POST") << QByteArray("/api/entries") << ok << ok << ok
                                          << createBodyOfSize(65536) << 200 << QByteArray("*");
    QTest::newRow("body of 65,537 bytes") << QByteArray("POST") << QByteArray("/api/entries") << ok << ok << ok
                                          << createBodyOfSize(65537) << 400 << QByteArray(R"({"error":"invalid"})");
    // The byte 0xff cannot occur in UTF-8. The concatenated body is otherwise complete, since
    // fields other than title and url may be absent.
    QTest::newRow("body invalid UTF-8") << QByteArray("POST") << QByteArray("/api/entries") << ok << ok << ok
                                        << QByteArray("{\"title\":\"\xff\",\"url\":\"https://a.example.com\"}") << 400
                                        << QByteArray(R"({"error":"invalid"})");
    // 0xc0 0xaf is a two-byte encoding of "/", which UTF-8 forbids because the character fits in
    // one byte.
    QTest::newRow("body overlong UTF-8") << QByteArray("POST") << QByteArray("/api/entries") << ok << ok << ok
                                         << QByteArray("{\"title\":\"\xc0\xaf\",\"url\":\"https://a.example.com\"}")
                                         << 400 << QByteArray(R"({"error":"invalid"})");
    QTest::newRow("body JSON array") << QByteArray("POST") << QByteArray("/api/entries") << ok << ok << ok
                                     << QByteArray(R"([{"title":"A","url":"https://a.example.com"}])") << 400
                                     << QByteArray(R"({"error":"invalid"})");
    // The body is little more than 10,000 bytes, far below the size limit, so it is not refused
    // for its size.
    QTest::newRow("body deeply nested") << QByteArray("POST") << QByteArray("/api/entries") << ok << ok << ok
                                        << (QByteArray(R"({"title":"A","url":"https://a.example.com","x":)") +
                                            QByteArray(5000, '[') + QByteArray(5000, ']') + "}")
                                        << 400 << QByteArray(R"({"error":"invalid"})");
    // A title must be a string. The next row shows that user id is treated more leniently: a
    // number there does not make the request invalid.
    QTest::newRow("number as title") << QByteArray("POST") << QByteArray("/api/entries") << ok << ok << ok
                                     << QByteArray(R"({"title":5,"url":"https://a.example.com"})") << 400
                                     << QByteArray(R"({"error":"invalid"})");
    QTest::newRow("number as user id") << QByteArray("POST") << QByteArray("/api/entries") << ok << ok << ok
                                       << QByteArray(R"({"title":"A","url":"https://a.example.com","userId":7})") << 200
                                       << QByteArray("*");
    QTest::newRow("javascript address") << QByteArray("POST") << QByteArray("/api/entries") << ok << ok << ok
                                        << QByteArray("{\"title\":\"A\",\"url\":\"javascript:alert(1)\"}") << 400
                                        << QByteArray(R"({"error":"invalid"})");
    // Ids have 36 characters. One of 35 or 37 does not match the route and gets an empty 404,
    // whereas a well-formed id that is not in the vault gets a 404 with "notFound".
    QTest::newRow("id of 35 characters") << QByteArray("DELETE") << QByteArray("$ID35") << ok << ok << ok
                                         << QByteArray() << 404 << QByteArray();
    QTest::newRow("id of 37 characters") << QByteArray("DELETE") << QByteArray("$ID37") << ok << ok << ok
                                         << QByteArray() << 404 << QByteArray();
    // An id in capitals has the right shape and reaches the vault, which compares ids exactly and
    // finds none. The answer therefore has a JSON body, unlike the rows with a wrong length.
    QTest::newRow("id in capitals") << QByteArray("POST") << QByteArray("$IDUPPER/password") << ok << ok << ok
                                    << QByteArray() << 404 << QByteArray(R"({"error":"notFound"})");
    QTest::newRow("id with path traversal")
        << QByteArray("DELETE") << QByteArray("/api/entries/../../../../../../etc/passwd12345") << ok << ok << ok
        << QByteArray() << 404 << QByteArray();
    // The password can be read by POST alone; the following rows try the other methods on the same
    // path and expect an empty 404.
    QTest::newRow("password by POST") << QByteArray("POST") << id + "/password" << ok << ok << ok << QByteArray() << 200
                                      << QByteArray(R"({"password":"pw"})");
    QTest::newRow("password by GET") << QByteArray("GET") << id + "/password" << ok << ok << ok << QByteArray() << 404
                                     << QByteArray();
    QTest::newRow("password by PUT") << QByteArray("PUT") << id + "/password" << ok << ok << ok << memoBody << 404
                                     << QByteArray();
    QTest::newRow("password by DELETE") << QByteArray("DELETE") << id + "/password" << ok << ok << ok << QByteArray()
                                        << 404 << QByteArray();
    QTest::newRow("POST on id") << QByteArray("POST") << id << ok << ok << ok << QByteArray() << 404 << QByteArray();
    // An unknown id answers 400 "invalid" for PUT but 404 "notFound" for DELETE. The page can tell
    // the two apart, so a change to one should not be carried over to the other.
    QTest::newRow("PUT unknown id") << QByteArray("PUT") << QByteArray("/api/entries/" + newUuid().toLatin1()) << ok
                                    << ok << ok << memoBody << 400 << QByteArray(R"({"error":"invalid"})");
    QTest::newRow("DELETE unknown id") << QByteArray("DELETE") << QByteArray("/api/entries/" + newUuid().toLatin1())
                                       << ok << ok << ok << QByteArray() << 404
                                       << QByteArray(R"({"error":"notFound"})");
    QTest::newRow("unknown api path") << QByteArray("GET") << QByteArray("/api/secrets") << ok << ok << ok
                                      << QByteArray() << 404 << QByteArray();
}

void TestPasquetApi::hostileRequests()
{
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, host);
    QFETCH(QByteArray, token);
    QFETCH(QByteArray, session);
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(QByteArray, answer);

    Fixture f;
    // Unlocks with a correct request even for rows that send no session, so such a row is refused
    // while a valid session exists.
    const QByteArray sessionId = f.unlock();
    QVERIFY(!sessionId.isEmpty());
    const QByteArray memoId = f.addMemo().toLatin1();
    const QByteArray prefix = "/api/entries/";
    // The longer placeholders are replaced before $ID, which is a prefix of them. The other way
    // round, "$ID35" would become the full id followed by "35".
    path.replace("$IDUPPER", QByteArray(prefix + memoId.toUpper()));
    path.replace("$ID35", QByteArray(prefix + memoId.left(35)));
    // The added "a" is a valid hexadecimal digit, so the length is the one thing wrong with this
    // id.
    path.replace("$ID37", QByteArray(prefix + memoId + "a"));
    path.replace("$ID", QByteArray(prefix + memoId));

    QList<std::pair<QByteArray, QByteArray>> headers;
    // Either header would be accepted alone, so the refusal comes from there being two.
    if (host == "$TWICE") {
        headers.append(std::pair<QByteArray, QByteArray>("host", "127.0.0.1:8787"));
        headers.append(std::pair<QByteArray, QByteArray>("host", "127.0.0.1:8787"));
    } else if (host == "ok") {
        headers.append(std::pair<QByteArray, QByteArray>("host", "127.0.0.1:8787"));
    } else if (host != "-") {
        headers.append(std::pair<QByteArray, QByteArray>("host", host));
    }
    // Changes one character and keeps the length, so the value must really be compared. An "A"
    // becomes "B" and anything else becomes "A", which guarantees a difference. The copy detaches
    // on writing, so f.token stays as it was.
    QByteArray wrongToken = f.token;
    wrongToken[10] = wrongToken[10] == 'A' ? 'B' : 'A';
    if (token == "ok")
        headers.append(std::pair<QByteArray, QByteArray>("x-pasquet-token", f.token));
    else if (token == "$WRONG")
        headers.append(std::pair<QByteArray, QByteArray>("x-pasquet-token", wrongToken));
    else if (token == "$SHORT")
        headers.append(std::pair<QByteArray, QByteArray>("x-pasquet-token", f.token.chopped(1)));
    else if (token == "$LONG")
        headers.append(std::pair<QByteArray, QByteArray>("x-pasquet-token", f.token + "A"));
    // The unknown session is a newly made token: right in form, but not handed out by an unlock.
    if (session == "ok")
        headers.append(std::pair<QByteArray, QByteArray>("x-pasquet-session", sessionId));
    else if (session == "$WRONG")
        headers.append(std::pair<QByteArray, QByteArray>("x-pasquet-session", PasquetSecurity::newToken()));

    const PasquetResponse response = f.send(method, path, headers, body);
    QCOMPARE(response.status, status);
    // Refusals must carry the security headers just like successful answers.
    verifySecurityHeaders(response);
    // A created memo gets a new id, so its body cannot be written in the table; it is enough that
    // an entry came back.
    if (answer == "*") {
        QVERIFY(json(response).contains("entry"));
    } else if (answer.isEmpty()) {
        QCOMPARE(response.body, QByteArray());
    } else {
        // Compared as text, so key order and the absence of spaces count as well.
        QCOMPARE(response.body, answer);
        QCOMPARE(response.header("Content-Type"), QByteArray("application/json"));
    }
    if (status == 302)
        QCOMPARE(response.header("location"), QByteArray("/pasquet"));
}

void TestPasquetApi::pageCarriesTokenEverywhere()
{
    Fixture f;
    // The page is fetched without a token because it is what delivers the token to the browser.
    const PasquetResponse page = f.send("GET", "/pasquet", {{"host", "localhost:8787"}});
    QCOMPARE(page.status, 200);
    QCOMPARE(page.header("Content-Type"), QByteArray("text/html; charset=utf-8"));
    QCOMPARE(page.body, "<meta content=\"" + f.token + "\"><i>" + f.token + "</i>");
    const PasquetResponse script = f.send("GET", "/pasquet/app.js", {{"host", "localhost:8787"}});
    QCOMPARE(script.header("Content-Type"), QByteArray("application/javascript"));
    QCOMPARE(script.body, QByteArray("js"));
    const PasquetResponse style = f.send("GET", "/pasquet/style.css", {{"host", "localhost:8787"}});
    QCOMPARE(style.header("Content-Type"), QByteArray("text/css"));
}

void TestPasquetApi::stoppedServerRefusesOldToken()
{
    Fixture f;
    const QByteArray session = f.unlock();
    const QByteArray old = f.token;
    // The session is still held at this point, so the 403 can come only from the token.
    f.token.clear(); // stopped
    const PasquetResponse answer = f.send(
        "GET", "/api/entries", {{"host", "127.0.0.1:8787"}, {"x-pasquet-token", old}, {"x-pasquet-session", session}});
    QCOMPARE(answer.status, 403);
    // Even an empty token header does not match the empty token of a stopped server.
    const PasquetResponse emptyToken =
        f.send("GET", "/api/entries", {{"host", "127.0.0.1:8787"}, {"x-pasquet-token", ""}});
    QCOMPARE(emptyToken.status, 403);
}

void TestPasquetApi::sessionSlidesAndExpires()
{
    Fixture f;
    const QByteArray session = f.unlock();
    QCOMPARE(session.size(), PasquetSecurity::kTokenLength);
    // A session lives 300 seconds from its last use, so 299 is just inside. The keepalive moves
    // its end from 300 to 599 seconds after unlock.
    f.clock.advanceSecs(299);
    QCOMPARE(f.call("POST", "/api/keepalive", session).status, 200);
    f.clock.advanceSecs(299); // 598 s after unlock, 299 s after the last use
    QCOMPARE(f.call("GET", "/api/entries", session).status, 200);
    // The last use at 598 seconds moved the end to 898; this step reaches 899.
    f.clock.advanceSecs(301);
    const PasquetResponse expired = f.call("POST", "/api/keepalive", session);
    QCOMPARE(expired.status, 401);
    QCOMPARE(expired.body, QByteArray(R"({"error":"locked"})"));
    // The expired session must be gone from the store, not merely refused.
    QCOMPARE(f.sessions.count(), 0);
}

// A browser tab closed without logging out asks nothing again: its session, and the copy of the
// data key it holds, must still end when its time is up.
void TestPasquetApi::sessionEndsOnTimeWithoutAnotherRequest()
{
    Fixture f;
    const QByteArray session = f.unlock();
    f.scheduler.advance(std::chrono::seconds(299));
    QCOMPARE(f.call("POST", "/api/keepalive", session).status, 200); // now ends 599 s after unlock
    f.scheduler.advance(std::chrono::seconds(2));
    QCOMPARE(f.sessions.count(), 1); // the first expiry check found its life extended
    // The total is now 299 + 2 + 299 = 600 seconds, one past the extended end at 599.
    f.scheduler.advance(std::chrono::seconds(299));
    // Checked before the next request, since a request could itself clear away an expired session
    // and hide a missing timer.
    QCOMPARE(f.sessions.count(), 0);
    QCOMPARE(f.call("POST", "/api/keepalive", session).status, 401);
}

void TestPasquetApi::lockDestroysSession()
{
    Fixture f;
    const QByteArray session = f.unlock();
    // A second unlock opens a session of its own beside the first. Locking ends the one named in
    // the header and leaves the other usable.
    const QByteArray other = f.unlock();
    QCOMPARE(f.call("POST", "/api/lock", session).body, QByteArray(R"({"ok":true})"));
    QCOMPARE(f.call("GET", "/api/entries", session).status, 401);
    QCOMPARE(f.call("GET", "/api/entries", other).status, 200);
}

void TestPasquetApi::sharedThrottleCountsBrowserAndWindow()
{
    Fixture f;
    // Four failures on the unlock screen...
    for (int i = 0; i < 4; ++i)
        f.throttle.recordFailure();
    // ...and one in the browser start the 10-second wait for both.
    const PasquetResponse fifth = f.call("POST", "/api/unlock", {}, R"({"password":"guess"})");
    // The fifth guess was still tried and is a plain 401, but its answer already announces the
    // wait. Later attempts get 429 until the wait is over.
    QCOMPARE(fifth.status, 401);
    QCOMPARE(fifth.body, QByteArray(R"({"retryAfter":11})"));
    QVERIFY(f.throttle.remaining().has_value());

    const int derivations = f.vault.unlockCalls;
    const PasquetResponse refused = f.call("POST", "/api/unlock", {}, R"({"password":"right password"})");
    QCOMPARE(refused.status, 429);
    QCOMPARE(refused.body, QByteArray(R"({"retryAfter":11})"));
    QCOMPARE(f.vault.unlockCalls, derivations); // not even tried
    QCOMPARE(f.throttle.failures(), 5);         // and not counted

    // After exactly 10 seconds an attempt is allowed again, and a successful unlock sets the
    // failure count back to 0.
    f.clock.advanceSecs(10);
    QVERIFY(!f.unlock().isEmpty());
    QCOMPARE(f.throttle.failures(), 0);

    // An absent or empty password is a failed attempt without a derivation.
    QCOMPARE(f.call("POST", "/api/unlock", {}, createBodyOfSize(65537)).body, QByteArray(R"({"retryAfter":null})"));
    QCOMPARE(f.call("POST", "/api/unlock", {}, R"({"password":""})").status, 401);
    // The oversized body yields no password and counts like the empty one: 0 + 1 + 1 = 2.
    QCOMPARE(f.throttle.failures(), 2);
}

void TestPasquetApi::parallelGuessesWaitForTheThrottle()
{
    Fixture f;
    // Declared before the coroutines that append to it through a reference, and must outlive them.
    QList<int> statuses;
    std::vector<QCoro::Task<void>> running;
    for (int i = 0; i < 7; ++i) {
        PasquetRequest request;
        request.method = "POST";
        request.path = "/api/unlock";
        request.headers = {{"host", "127.0.0.1:8787"}, {"x-pasquet-token", f.token}};
        request.body = R"({"password":"guess"})";
        // The handler, request and list are passed as parameters rather than captured. The lambda
        // is a temporary that is gone after this statement, while a coroutine keeps its parameters
        // in its own frame. The request is taken by value for the same reason.
        running.push_back([](PasquetRequestHandler &handler, PasquetRequest r, QList<int> &out) -> QCoro::Task<void> {
            const PasquetResponse answer = co_await handler.safeHandle(std::move(r));
            out.append(answer.status);
        }(f.handler, std::move(request), statuses));
    }
    // Keeps the event loop turning while it waits, which the sleeping unlocks need in order to go
    // on.
    QTRY_COMPARE_WITH_TIMEOUT(statuses.size(), 7, 30000);
    // Five guesses reach the derivation; the ones after the fifth failure are refused unseen.
    QCOMPARE(statuses.count(401), 5);
    // The two requests left over from the seven, 7 - 5.
    QCOMPARE(statuses.count(429), 2);
    QCOMPARE(f.vault.unlockCalls, 5);
}

void TestPasquetApi::clientGoneDuringUnlockLeavesNoSession()
{
    Fixture f;
    PasquetRequest request;
    request.method = "POST";
    request.path = "/api/unlock";
    request.headers = {{"host", "127.0.0.1:8787"}, {"x-pasquet-token", f.token}};
    request.body = R"({"password":"right password"})";
    // The request is moved into the handler, so the flag is shared between the test and the
    // callback instead of being a local captured by reference.
    auto gone = std::make_shared<bool>(false);
    request.clientGone = [gone] { return *gone; };
    // A QCoro task starts at once and runs to its first suspension before the call returns, so the
    // flag below changes while the request is already under way.
    auto task = f.handler.safeHandle(std::move(request));
    *gone = true; // while the key is derived
    (void)wait(std::move(task));
    // The password was right, so without the check for a departed client a session would remain
    // that nobody could use or lock.
    QCOMPARE(f.sessions.count(), 0);
}

void TestPasquetApi::memoLifecycle()
{
    Fixture f;
    const QByteArray session = f.unlock();
    // Title and address are sent with surrounding spaces, which must be trimmed before they are
    // stored.
    const PasquetResponse created = f.call(
        "POST", "/api/entries", session,
        R"({"title":"  Bank  ","url":" https://bank.example.com ","userId":"me","password":"s3cret","note":"n"})");
    QCOMPARE(created.status, 200);
    const Json entry = json(created)["entry"];
    QVERIFY(created.body.startsWith("{\"entry\":{\"id\":\"")); // keys in their fixed order
    QCOMPARE(text(entry["title"]), QStringLiteral("Bank"));
    QCOMPARE(text(entry["url"]), QStringLiteral("https://bank.example.com"));
    QCOMPARE(entry["hasPassword"].get<bool>(), true);
    QCOMPARE(text(entry["updatedAt"]), QStringLiteral("2025-03-01T10:00:00.000"));
    // An entry tells whether there is a password but does not contain it; reading it takes the
    // separate request further down.
    QVERIFY(!entry.contains("password"));
    const QByteArray id = QByteArray::fromStdString(entry["id"].get<std::string>());
    QCOMPARE(id.size(), 36);

    f.clock.advanceSecs(60);
    f.addMemo(QStringLiteral("Older"));
    // The memo just added is the last in the list. Its time becomes 28 February 10:01, a day
    // before the clock, so "Bank" from 1 March 10:00 is the more recent and is expected first.
    f.vault.vault.passwords.last().updatedAt = Timestamp::fromDateTime(f.clock.now().addDays(-1));
    const Json listed = json(f.call("GET", "/api/entries", session))["entries"];
    QCOMPARE(listed.size(), std::size_t(2));
    QCOMPARE(text(listed[0]["title"]), QStringLiteral("Bank"));

    QCOMPARE(text(json(f.call("POST", "/api/entries/" + id + "/password", session))["password"]),
             QStringLiteral("s3cret"));
    QCOMPARE(f.call("DELETE", "/api/entries/" + id, session).body, QByteArray(R"({"ok":true})"));
    // The delete must have reached the vault: the same request that returned the password now
    // finds nothing.
    QCOMPARE(f.call("POST", "/api/entries/" + id + "/password", session).status, 404);
}

void TestPasquetApi::updateKeepsOrClearsPassword()
{
    Fixture f;
    const QByteArray session = f.unlock();
    const QByteArray id = f.addMemo(QStringLiteral("Mail"), QStringLiteral("old")).toLatin1();
    f.clock.advanceSecs(5);
    // The body has no password field, which means "keep it". Other absent fields are emptied
    // instead, so the user id "me" is lost.
    const PasquetResponse kept =
        f.call("PUT", "/api/entries/" + id, session, R"({"title":"Mail 2","url":"https://m.example.com"})");
    QCOMPARE(kept.status, 200);
    QCOMPARE(text(json(kept)["entry"]["userId"]), QStringLiteral("")); // absent fields become empty
    QCOMPARE(text(json(kept)["entry"]["updatedAt"]), QStringLiteral("2025-03-01T10:00:05.000"));
    // Looked up in the vault itself because the answer does not reveal the password.
    QCOMPARE(f.vault.vault.passwords.first().password, QStringLiteral("old"));
    // A password that is present but empty clears the stored one, unlike a missing field.
    const PasquetResponse cleared = f.call("PUT", "/api/entries/" + id, session,
                                           R"({"title":"Mail 2","url":"https://m.example.com","password":""})");
    QCOMPARE(json(cleared)["entry"]["hasPassword"].get<bool>(), false);
    QCOMPARE(f.vault.vault.passwords.first().password, QString());
}

void TestPasquetApi::failureAnswers500WithHeaders()
{
    Fixture f;
    const QByteArray session = f.unlock();
    // Set after unlocking, so the listing is the first operation to fail. The fake throws a
    // std::runtime_error, which safeHandle must turn into a 500 whose empty body gives away
    // nothing of the error text.
    f.vault.failing = true;
    const PasquetResponse answer = f.call("GET", "/api/entries", session);
    QCOMPARE(answer.status, 500);
    QCOMPARE(answer.body, QByteArray());
    verifySecurityHeaders(answer);
}

void TestPasquetApi::endedSessionFailsWaitingOperation()
{
    Fixture f;
    const QByteArray session = f.unlock();
    // Stands for an operation that has passed the session check and holds its key handle, but has
    // not used it yet.
    const auto validated = f.sessions.validate(session);
    QVERIFY(validated);
    f.sessions.destroyAll(); // the server stops while an operation waits for its turn
    // Holding on to the handle does not keep the key usable: require() throws once the session has
    // ended, so a delayed operation fails instead of touching the vault.
    QVERIFY_THROWS_EXCEPTION(Error, (void)validated->key.require());
}

// The guiless main still provides an application object and event loop, which the timers need, but
// no display. The class uses Q_OBJECT in a .cpp file, so the generated .moc file has to be
// included after it.
QTEST_GUILESS_MAIN(TestPasquetApi)
#include "test_pasquet_api.moc"
