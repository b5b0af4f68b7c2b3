/*
 * Checks the small decisions that stand between a browser request and the vault: which Host values
 * pass, what a token looks like, which site addresses count as safe, how a method and path become
 * a route, which bodies parse, and how the category is recognised or added. Most checks are
 * tables: a function ending in _data declares typed columns and rows, and the slot it is named
 * after runs once per row and fetches the columns by name. The functions under test are called
 * directly, with no socket and no vault file. The one object changed on the way is a local Vault
 * in ensureCategory.
 */
#include "core/pasquet/pasquet_body.h"
#include "core/pasquet/pasquet_category.h"
#include "core/pasquet/pasquet_route.h"
#include "core/pasquet/pasquet_security.h"

#include <QSet>
#include <QTest>

using namespace zevrin;

class TestPasquetSecurity : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test links a table to its slot by name alone, so renaming allowedHosts without
    // allowedHosts_data would leave the slot with no rows to fetch from.
    void allowedHosts_data();
    void allowedHosts();
    void tokens();
    void safeSiteUrls_data();
    void safeSiteUrls();
    void constantTimeEquality();
    void routes_data();
    void routes();
    void bodies_data();
    void bodies();
    void categoryNames_data();
    void categoryNames();
    void ensureCategory();
};

void TestPasquetSecurity::allowedHosts_data()
{
    // The column name and type must match the QFETCH in the slot exactly; a mismatch is found only
    // when the test runs.
    QTest::addColumn<QByteArray>("host");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("ip") << QByteArray("127.0.0.1:8787") << true;
    QTest::newRow("localhost") << QByteArray("localhost:8787") << true;
    // The port is part of the match, so a bare host name is refused even though the name itself is
    // accepted with 8787.
    QTest::newRow("no port") << QByteArray("localhost") << false;
    QTest::newRow("trailing dot") << QByteArray("127.0.0.1:8787.") << false;
    QTest::newRow("name with dot") << QByteArray("localhost.:8787") << false;
    // Host names usually ignore case, but this comparison is by exact bytes.
    QTest::newRow("capitals") << QByteArray("Localhost:8787") << false;
    QTest::newRow("other port") << QByteArray("127.0.0.1:80") << false;
    QTest::newRow("ipv6") << QByteArray("[::1]:8787") << false;
    QTest::newRow("other loopback") << QByteArray("127.0.0.2:8787") << false;
    QTest::newRow("empty") << QByteArray("") << false;
    // The value is not trimmed: one space after an otherwise accepted host is enough to refuse it.
    QTest::newRow("suffix") << QByteArray("127.0.0.1:8787 ") << false;
}

void TestPasquetSecurity::allowedHosts()
{
    QFETCH(QByteArray, host);
    QFETCH(bool, allowed);
    QCOMPARE(PasquetSecurity::isAllowedHost(host), allowed);
    // A missing header is nullopt, a different input from the empty value in the table. It does
    // not depend on the row and is simply checked again with each one.
    QVERIFY(!PasquetSecurity::isAllowedHost(std::nullopt));
}

void TestPasquetSecurity::tokens()
{
    QSet<QByteArray> seen;
    QSet<char> characters;
    for (int i = 0; i < 200; ++i) {
        const QByteArray token = PasquetSecurity::newToken();
        QCOMPARE(token.size(), 43);
        for (const char c : token) {
            // Letters and digits only: the hyphen and underscore of URL-safe Base64 would fail
            // here.
            QVERIFY((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'));
            characters.insert(c);
        }
        seen.insert(token);
    }
    // The set drops duplicates, so 200 tokens left after 200 draws means that no two were equal.
    QCOMPARE(seen.size(), 200);
    // 8,600 draws reach every one of the 62 characters (missing one has odds below 1e-50).
    QCOMPARE(characters.size(), 62);
}

void TestPasquetSecurity::safeSiteUrls_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("safe");
    // Surrounding spaces are tolerated, as in an address pasted with blanks around it.
    QTest::newRow("https with spaces") << QStringLiteral("  https://example.com/login  ") << true;
    QTest::newRow("HTTP in capitals") << QStringLiteral("HTTP://example.com") << true;
    // A lone # is accepted while #top below is refused, so the rule looks at the fragment's
    // content and not at the mark.
    QTest::newRow("empty fragment") << QStringLiteral("https://example.com/#") << true;
    QTest::newRow("with port and query") << QStringLiteral("http://127.0.0.1:8080/a?b=c") << true;
    QTest::newRow("bare domain") << QStringLiteral("example.com") << false;
    QTest::newRow("fragment") << QStringLiteral("https://example.com/#top") << false;
    QTest::newRow("javascript") << QStringLiteral("javascript:alert(1)") << false;
    // This one has // and a host, unlike the row above, so the scheme alone must be what refuses
    // it, whatever its case.
    QTest::newRow("javascript in capitals") << QStringLiteral("JAVASCRIPT://example.com/%0aalert(1)") << false;
    QTest::newRow("ftp") << QStringLiteral("ftp://example.com") << false;
    // The scheme is allowed here; the empty host is what makes it unsafe.
    QTest::newRow("no host") << QStringLiteral("https://") << false;
    QTest::newRow("data") << QStringLiteral("data:text/html,<script>alert(1)</script>") << false;
    QTest::newRow("empty") << QString() << false;
}

void TestPasquetSecurity::safeSiteUrls()
{
    QFETCH(QString, url);
    QFETCH(bool, safe);
    QCOMPARE(PasquetSecurity::isSafeSiteUrl(url), safe);
}

void TestPasquetSecurity::constantTimeEquality()
{
    QVERIFY(PasquetSecurity::constantTimeEquals("abc", "abc"));
    QVERIFY(!PasquetSecurity::constantTimeEquals("abc", "abd"));
    // A prefix must not count as equal: a comparison that ran only over the shorter length would
    // accept "ab" for "abc", and the empty string for anything.
    QVERIFY(!PasquetSecurity::constantTimeEquals("abc", "ab"));
    QVERIFY(!PasquetSecurity::constantTimeEquals("", "a"));
    QVERIFY(PasquetSecurity::constantTimeEquals("", ""));
}

void TestPasquetSecurity::routes_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("path");
    // The kind travels as an int so that the table and QCOMPARE need no support for the enum type;
    // the slot casts the route's kind the same way.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("id");
    using K = PasquetRoute::Kind;
    // 32 hex digits and 4 hyphens make 36 characters, the length that the rows further down
    // shorten and lengthen by one.
    const QByteArray id = "0f8fad5b-d9cb-469f-a165-70867728950e";
    QTest::newRow("unlock") << QByteArray("POST") << QByteArray("/api/unlock") << int(K::unlock) << QString();
    QTest::newRow("GET unlock") << QByteArray("GET") << QByteArray("/api/unlock") << int(K::other) << QString();
    QTest::newRow("lock") << QByteArray("POST") << QByteArray("/api/lock") << int(K::lock) << QString();
    QTest::newRow("keepalive") << QByteArray("POST") << QByteArray("/api/keepalive") << int(K::keepalive) << QString();
    QTest::newRow("list") << QByteArray("GET") << QByteArray("/api/entries") << int(K::list) << QString();
    QTest::newRow("create") << QByteArray("POST") << QByteArray("/api/entries") << int(K::create) << QString();
    QTest::newRow("list slash") << QByteArray("GET") << QByteArray("/api/entries/") << int(K::other) << QString();
    QTest::newRow("password") << QByteArray("POST") << "/api/entries/" + id + "/password" << int(K::readPassword)
                              << QString::fromLatin1(id);
    // The id comes back in the case it was sent, not folded to lower case. Whether such an entry
    // exists is left to the later lookup.
    QTest::newRow("update upper") << QByteArray("PUT") << "/api/entries/" + id.toUpper() << int(K::update)
                                  << QString::fromLatin1(id.toUpper());
    QTest::newRow("delete") << QByteArray("DELETE") << "/api/entries/" + id << int(K::remove)
                            << QString::fromLatin1(id);
    // Only the length and the character set are checked, not where the hyphens stand, so 36
    // hyphens still make a remove route. Such an id is expected to fail later, when no entry has
    // it.
    QTest::newRow("36 hyphens") << QByteArray("DELETE") << "/api/entries/" + QByteArray(36, '-') << int(K::remove)
                                << QString(36, u'-');
    QTest::newRow("35") << QByteArray("DELETE") << "/api/entries/" + id.left(35) << int(K::other) << QString();
    QTest::newRow("37") << QByteArray("DELETE") << "/api/entries/" + id + "0" << int(K::other) << QString();
    // 35 good characters and a g make 36, so the length is right and only the character check can
    // refuse it.
    QTest::newRow("non hex") << QByteArray("DELETE") << "/api/entries/" + id.left(35) + "g" << int(K::other)
                             << QString();
    QTest::newRow("password slash") << QByteArray("POST") << "/api/entries/" + id + "/password/" << int(K::other)
                                    << QString();
    QTest::newRow("lower method") << QByteArray("post") << QByteArray("/api/unlock") << int(K::other) << QString();
}

void TestPasquetSecurity::routes()
{
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, path);
    QFETCH(int, kind);
    QFETCH(QString, id);
    const PasquetRoute route = PasquetRoute::match(method, path);
    QCOMPARE(int(route.kind), kind);
    QCOMPARE(route.id, id);
}

void TestPasquetSecurity::bodies_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("title");
    QTest::newRow("object") << QByteArray(R"({"title":"Bank"})") << true << QStringLiteral("Bank");
    QTest::newRow("korean") << QByteArray("{\"title\":\"\xec\x9d\x80\xed\x96\x89\"}") << true << QStringLiteral("은행");
    // The raw literal keeps the backslashes, so the parser itself must join the two escapes: d83d
    // and de00 give U+1F600, the four UTF-8 bytes expected here.
    QTest::newRow("escaped pair") << QByteArray(R"({"title":"\ud83d\ude00"})") << true
                                  << QString::fromUtf8("\xf0\x9f\x98\x80");
    // A null or non-string title does not spoil the body: it parses, and str() gives an empty
    // string.
    QTest::newRow("null title") << QByteArray(R"({"title":null})") << true << QString();
    QTest::newRow("object title") << QByteArray(R"({"title":{"a":"b"}})") << true << QString();
    // Half a surrogate pair is no character, and it fails the whole body instead of leaving a
    // replacement mark in the title.
    QTest::newRow("lone surrogate") << QByteArray(R"({"title":"\ud800"})") << false << QString();
    QTest::newRow("empty") << QByteArray() << false << QString();
    // Valid JSON, but the top level has to be an object.
    QTest::newRow("string") << QByteArray(R"("title")") << false << QString();
    QTest::newRow("trailing garbage") << QByteArray(R"({"title":"a"} x)") << false << QString();
    // The bytes ed a0 80 would spell the surrogate U+D800, which UTF-8 does not allow.
    QTest::newRow("bad utf8") << QByteArray("{\"title\":\"\xed\xa0\x80\"}") << false << QString();
    // The text is 13 bytes and the NUL is the 14th. Without the explicit length QByteArray would
    // stop at the NUL and hold a valid body.
    QTest::newRow("nul") << QByteArray("{\"title\":\"a\"}\0", 14) << false << QString();
}

void TestPasquetSecurity::bodies()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, present);
    QFETCH(QString, title);
    const auto parsed = PasquetBody::parse(body);
    QCOMPARE(parsed.has_value(), present);
    if (parsed)
        QCOMPARE(parsed->str("title"), title);
}

void TestPasquetSecurity::categoryNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("pasquet");
    QTest::newRow("plain") << QStringLiteral("pasquet") << true;
    QTest::newRow("capitals and spaces") << QStringLiteral("  PASQUET ") << true;
    QTest::newRow("korean") << QStringLiteral("파스켓") << true;
    QTest::newRow("korean spaced") << QStringLiteral(" 파스켓\t") << true;
    // The whole name has to match; beginning with it is not enough.
    QTest::newRow("other") << QStringLiteral("pasquets") << false;
    QTest::newRow("empty") << QString() << false;
}

void TestPasquetSecurity::categoryNames()
{
    QFETCH(QString, name);
    QFETCH(bool, pasquet);
    QCOMPARE(PasquetCategory::isPasquetCategoryName(name), pasquet);
}

void TestPasquetSecurity::ensureCategory()
{
    Vault vault;
    vault.categories.append(MemoCategory{.id = QStringLiteral("c1"), .name = QStringLiteral("Work")});
    const QString made = PasquetCategory::ensurePasquetCategory(vault);
    QCOMPARE(vault.categories.size(), 2);
    QCOMPARE(vault.categories.last().name, QStringLiteral("파스켓"));
    QCOMPARE(made.size(), 36);
    // The second call finds the category made by the first and returns its id. Without that, each
    // new entry could bring another category of the same name.
    QCOMPARE(PasquetCategory::ensurePasquetCategory(vault), made);
    QCOMPARE(vault.categories.size(), 2);

    Vault named;
    named.categories.append(MemoCategory{.id = QStringLiteral("c9"), .name = QStringLiteral(" Pasquet ")});
    // An existing category is recognised despite its capitals and spaces, so its own id c9 is
    // returned and nothing is added.
    QCOMPARE(PasquetCategory::ensurePasquetCategory(named), QStringLiteral("c9"));
    QCOMPARE(named.categories.size(), 1);
}

QTEST_GUILESS_MAIN(TestPasquetSecurity)
#include "test_pasquet_security.moc"
