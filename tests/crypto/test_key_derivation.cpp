#include "core/crypto/argon2id.h"
#include "core/crypto/crypto_service.h"

#include <QCoroTask>
#include <QTest>

#include <array>
#include <stdexcept>

using namespace zevrin;

Q_DECLARE_METATYPE(zevrin::KdfParams)

namespace {

QByteArray hexOf(const SecretKey &key)
{
    return key.keyBytes().toHex();
}

// What an awaited deriveKey gave: the key's bytes, or the type of the exception it threw.
// (QCoro::waitFor needs a default-constructible result and never returns if the task throws, so the
// awaiting happens inside a coroutine that catches.)
struct Derived
{
    QByteArray keyHex;
    QString error;
};

QCoro::Task<Derived> deriveOffThread(KdfParams params, QString password, QByteArray salt)
{
    try {
        const SecretKey key = co_await CryptoService::instance().deriveKey(params, password, salt);
        co_return Derived{key.keyBytes().toHex(), {}};
    } catch (const std::invalid_argument &) {
        co_return Derived{{}, QStringLiteral("invalid_argument")};
    } catch (const std::exception &error) {
        co_return Derived{{}, QString::fromUtf8(error.what())};
    }
}

} // namespace

class TestKeyDerivation : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The primitive itself, against the Argon2id vector published with the algorithm's RFC
    // (RFC 9106, 5.3). That vector uses a secret and associated data, which the product never does,
    // so it is checked one layer below deriveKeyBlocking.
    void argon2idPublishedVector()
    {
        std::array<std::uint8_t, 32> out{};
        argon2idRaw(out, QByteArray(32, '\x01'), QByteArray(16, '\x02'), QByteArray(8, '\x03'), QByteArray(12, '\x04'),
                    KdfParams{.memory = 32, .iterations = 3, .parallelism = 4});
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(out.data()), qsizetype(out.size())).toHex(),
                 QByteArray("0d640df58d78766c08c037a34a8b53c9d01ef0452d75b65eb52520e96b01e659"));
    }

    // The product's exact configuration (no secret, no associated data, 32 bytes). Expected values
    // come from the reference `argon2` command-line tool, e.g.
    //   printf '%s' password | argon2 somesaltsomesalt -id -t 3 -k 19456 -p 1 -l 32 -r
    // The tool refuses an empty password, so that row was computed with the Argon2id of Python's
    // `cryptography` package instead (which agrees with the tool on the other rows).
    void deriveKeyBlockingKnownAnswers_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QByteArray>("salt");
        QTest::addColumn<KdfParams>("params");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("defaults") << QStringLiteral("password") << QByteArray("somesaltsomesalt") << KdfParams{}
                                  << QByteArray("ad076cfc1bba7680e5017d6afb1e614f8c4dfeb060d4fc7cd59d270be0084755");
        QTest::newRow("empty password") << QString() << QByteArray("somesaltsomesalt") << KdfParams{}
                                        << QByteArray(
                                               "a5cb5dd17af2d700cd9d5dd78d162299857478c0711f0ad5c039adc7e75c7a08");
        QTest::newRow("non-ASCII password is UTF-8")
            << QStringLiteral("비밀번호 ü") << QByteArray("saltsalt") << KdfParams{}
            << QByteArray("cbc4512c3c888a2c0bbc4868d47ca4e909eee7e5f281d9b48e753c3da2f5d31e");
        QTest::newRow("four lanes") << QStringLiteral("password") << QByteArray("somesalt")
                                    << KdfParams{.memory = 64, .iterations = 2, .parallelism = 4}
                                    << QByteArray("d5ca7eae4ce6e2269a2dd0362ca3927b49dc0d0e8b344cfadb9e9d499fd5409e");
        QTest::newRow("smallest cost") << QStringLiteral("correct horse battery staple")
                                       << QByteArray("0123456789abcdef")
                                       << KdfParams{.memory = 8, .iterations = 1, .parallelism = 1}
                                       << QByteArray(
                                              "5dd4c928fbd5a4474236ef76d9d8304178fe5df3884d2d383e91b7703327e6c1");
    }

    void deriveKeyBlockingKnownAnswers()
    {
        QFETCH(QString, password);
        QFETCH(QByteArray, salt);
        QFETCH(KdfParams, params);
        QFETCH(QByteArray, expected);
        QCOMPARE(hexOf(CryptoService::instance().deriveKeyBlocking(params, password, salt)), expected);
    }

    void samePasswordSaltAndParamsGiveSameKey()
    {
        const auto &crypto = CryptoService::instance();
        const QByteArray salt = crypto.newSalt();
        const SecretKey first = crypto.deriveKeyBlocking(KdfParams{}, QStringLiteral("hunter2"), salt);
        const SecretKey second = crypto.deriveKeyBlocking(KdfParams{}, QStringLiteral("hunter2"), salt);
        QVERIFY(first == second);
    }

    void differentSaltOrPasswordGivesDifferentKey()
    {
        const auto &crypto = CryptoService::instance();
        const KdfParams cheap{.memory = 64, .iterations = 1, .parallelism = 1};
        const QByteArray salt = crypto.newSalt();
        const SecretKey base = crypto.deriveKeyBlocking(cheap, QStringLiteral("hunter2"), salt);
        QVERIFY(!(base == crypto.deriveKeyBlocking(cheap, QStringLiteral("hunter2"), crypto.newSalt())));
        QVERIFY(!(base == crypto.deriveKeyBlocking(cheap, QStringLiteral("hunter3"), salt)));
        QVERIFY(!(base == crypto.deriveKeyBlocking(KdfParams{.memory = 64, .iterations = 2, .parallelism = 1},
                                                   QStringLiteral("hunter2"), salt)));
    }

    void derivedKeyOpensWhatItSealed()
    {
        const auto &crypto = CryptoService::instance();
        const QByteArray salt = crypto.newSalt();
        const QByteArray envelope =
            crypto.encrypt(QByteArray("data key"), crypto.deriveKeyBlocking(KdfParams{}, QStringLiteral("pw"), salt));
        QCOMPARE(crypto.decrypt(envelope, crypto.deriveKeyBlocking(KdfParams{}, QStringLiteral("pw"), salt)),
                 QByteArray("data key"));
    }

    void deriveKeyOffThreadMatchesBlocking()
    {
        const auto &crypto = CryptoService::instance();
        const QByteArray salt = crypto.newSalt();
        const QString password = QStringLiteral("correct horse");
        const Derived awaited = QCoro::waitFor(deriveOffThread(KdfParams{}, password, salt));
        QCOMPARE(awaited.error, QString());
        QCOMPARE(awaited.keyHex, hexOf(crypto.deriveKeyBlocking(KdfParams{}, password, salt)));
    }

    void concurrentDerivationsDoNotInterfere()
    {
        const auto &crypto = CryptoService::instance();
        const KdfParams cheap{.memory = 256, .iterations = 1, .parallelism = 1};
        const QByteArray salt = crypto.newSalt();
        auto first = deriveOffThread(cheap, QStringLiteral("one"), salt);
        auto second = deriveOffThread(cheap, QStringLiteral("two"), salt);
        QCOMPARE(QCoro::waitFor(second).keyHex, hexOf(crypto.deriveKeyBlocking(cheap, QStringLiteral("two"), salt)));
        QCOMPARE(QCoro::waitFor(first).keyHex, hexOf(crypto.deriveKeyBlocking(cheap, QStringLiteral("one"), salt)));
    }

    // Stored parameters may come from a damaged or hostile file; none of these may reach libargon2.
    void unusableCostsAreRefused_data()
    {
        QTest::addColumn<KdfParams>("params");
        QTest::newRow("memory below 8 KiB per lane") << KdfParams{.memory = 31, .iterations = 1, .parallelism = 4};
        QTest::newRow("memory above 4 GiB")
            << KdfParams{.memory = 4 * 1024 * 1024 + 1, .iterations = 1, .parallelism = 1};
        QTest::newRow("negative memory") << KdfParams{.memory = -1, .iterations = 3, .parallelism = 1};
        QTest::newRow("no iterations") << KdfParams{.memory = 19456, .iterations = 0, .parallelism = 1};
        QTest::newRow("endless iterations") << KdfParams{.memory = 19456, .iterations = 1001, .parallelism = 1};
        QTest::newRow("no lanes") << KdfParams{.memory = 19456, .iterations = 3, .parallelism = 0};
        QTest::newRow("too many lanes") << KdfParams{.memory = 1 << 20, .iterations = 1, .parallelism = 256};
    }

    void unusableCostsAreRefused()
    {
        QFETCH(KdfParams, params);
        const auto &crypto = CryptoService::instance();
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 (void)crypto.deriveKeyBlocking(params, QStringLiteral("pw"), crypto.newSalt()));
        QCOMPARE(QCoro::waitFor(deriveOffThread(params, QStringLiteral("pw"), crypto.newSalt())).error,
                 QStringLiteral("invalid_argument"));
    }

    void shortSaltIsRefusedFromTheWorkerToo()
    {
        // The salt is only checked on the worker; its error must still reach the awaiting caller.
        QCOMPARE(QCoro::waitFor(deriveOffThread(KdfParams{}, QStringLiteral("pw"), "1234567")).error,
                 QStringLiteral("invalid_argument"));
    }
};

QTEST_GUILESS_MAIN(TestKeyDerivation)
#include "test_key_derivation.moc"
