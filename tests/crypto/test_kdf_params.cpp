/*
 * Pins how the Argon2id costs are stored as JSON: the exact text toJson gives, the objects
 * fromJson reads and those it refuses with FormatError. Type and range are both checked while
 * reading, so costs that are out of bounds are stopped before a key is derived from them. The
 * tables hold JSON as bytes, and the test slots parse it before calling fromJson.
 */
#include "core/crypto/kdf_params.h"
#include "data/models/format_error.h"

#include <QTest>

using namespace zevrin;
using nlohmann::ordered_json;

// QTest needs the type registered to hold it in a table column, and the macro has to stand outside
// a namespace.
Q_DECLARE_METATYPE(zevrin::KdfParams)

class TestKdfParams : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void defaultsAreTheStoredForm()
    {
        // Comparing text works because ordered_json keeps members in the order they were added. A
        // changed default shows up here as well.
        QCOMPARE(QByteArray::fromStdString(KdfParams{}.toJson().dump()),
                 QByteArray(R"({"algo":"argon2id","memory":19456,"iterations":3,"parallelism":1})"));
    }

    void reads_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<KdfParams>("expected");
        QTest::newRow("as written") << QByteArray(
                                           R"({"algo":"argon2id","memory":19456,"iterations":3,"parallelism":1})")
                                    << KdfParams{};
        QTest::newRow("without algo") << QByteArray(R"({"memory":65536,"iterations":4,"parallelism":2})")
                                      << KdfParams{.memory = 65536, .iterations = 4, .parallelism = 2};
        // The algo text has no influence on the result. The costs are also the smallest that fit
        // one lane, 8 KiB.
        QTest::newRow("other algo text is not read")
            << QByteArray(R"({"algo":"scrypt","memory":8,"iterations":1,"parallelism":1})")
            << KdfParams{.memory = 8, .iterations = 1, .parallelism = 1};
        QTest::newRow("any key order, extra keys")
            << QByteArray(R"({"parallelism":1,"extra":[1],"iterations":2,"memory":4096})")
            << KdfParams{.memory = 4096, .iterations = 2, .parallelism = 1};
    }

    void reads()
    {
        QFETCH(QByteArray, json);
        QFETCH(KdfParams, expected);
        QCOMPARE(KdfParams::fromJson(ordered_json::parse(json.toStdString())), expected);
    }

    void roundTrips()
    {
        // None of the values is a default, so a member that was lost on the way would be noticed.
        const KdfParams params{.memory = 131072, .iterations = 7, .parallelism = 3};
        QCOMPARE(KdfParams::fromJson(ordered_json::parse(params.toJson().dump())), params);
    }

    void refuses_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("not an object") << QByteArray("[19456,3,1]");
        QTest::newRow("no memory") << QByteArray(R"({"iterations":3,"parallelism":1})");
        QTest::newRow("no iterations") << QByteArray(R"({"memory":19456,"parallelism":1})");
        QTest::newRow("no parallelism") << QByteArray(R"({"memory":19456,"iterations":3})");
        // 3.0 is a whole number but a floating-point value to the JSON library, and the type
        // decides.
        QTest::newRow("float iterations") << QByteArray(R"({"memory":19456,"iterations":3.0,"parallelism":1})");
        QTest::newRow("text iterations") << QByteArray(R"({"memory":19456,"iterations":"3","parallelism":1})");
        QTest::newRow("null memory") << QByteArray(R"({"memory":null,"iterations":3,"parallelism":1})");
        QTest::newRow("bool parallelism") << QByteArray(R"({"memory":19456,"iterations":3,"parallelism":true})");
        // This is 2 to the power of 32; squeezed into a 32-bit int it would become 0, so the range
        // has to be checked on the wide value.
        QTest::newRow("memory beyond int") << QByteArray(R"({"memory":4294967296,"iterations":3,"parallelism":1})");
        // The number still fits an unsigned 64-bit integer, but read as a signed one it would turn
        // into -1.
        QTest::newRow("memory beyond 64 bits")
            << QByteArray(R"({"memory":18446744073709551615,"iterations":3,"parallelism":1})");
        // Memory is counted in KiB: 4 GiB is 4 * 1024 * 1024 = 4194304, and this is one more.
        QTest::newRow("memory above 4 GiB") << QByteArray(R"({"memory":4194305,"iterations":3,"parallelism":1})");
        // Each lane needs 8 KiB, so two lanes need 16 and 15 is one short. The limit depends on
        // both members together.
        QTest::newRow("memory too small for lanes") << QByteArray(R"({"memory":15,"iterations":3,"parallelism":2})");
        QTest::newRow("negative iterations") << QByteArray(R"({"memory":19456,"iterations":-3,"parallelism":1})");
        QTest::newRow("endless iterations") << QByteArray(R"({"memory":19456,"iterations":100000,"parallelism":1})");
        QTest::newRow("zero lanes") << QByteArray(R"({"memory":19456,"iterations":3,"parallelism":0})");
        QTest::newRow("too many lanes") << QByteArray(R"({"memory":19456,"iterations":3,"parallelism":1000})");
    }

    void refuses()
    {
        QFETCH(QByteArray, json);
        // The rows are all valid JSON, so the parse call succeeds and the FormatError comes from
        // fromJson.
        QVERIFY_THROWS_EXCEPTION(FormatError, (void)KdfParams::fromJson(ordered_json::parse(json.toStdString())));
    }
};

QTEST_GUILESS_MAIN(TestKdfParams)
#include "test_kdf_params.moc"
