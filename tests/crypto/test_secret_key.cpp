/*
 * Checks the length rule of a key, its equality, the wiping of byte arrays and the length of
 * random output. Qt Test runs the slot with the "_data" suffix first and then calls its namesake
 * once per row. The remaining slots are single cases that take keys and salts from the one shared
 * crypto service.
 */
#include "core/crypto/crypto_service.h"
#include "core/crypto/secret_key.h"

#include <QTest>

#include <stdexcept>

using namespace zevrin;

class TestSecretKey : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void holdsExactlyThirtyTwoBytes_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("empty") << 0 << false;
        QTest::newRow("31") << 31 << false;
        QTest::newRow("32") << 32 << true;
        QTest::newRow("33") << 33 << false;
    }

    void holdsExactlyThirtyTwoBytes()
    {
        QFETCH(int, size);
        QFETCH(bool, accepted);
        QByteArray bytes(size, '\0');
        // The values run 1, 8, 15 and so on up to 218 at index 31, so no two bytes of an accepted
        // key are equal and a shifted or reordered copy would fail the comparison.
        for (int i = 0; i < size; ++i)
            bytes[i] = char(i * 7 + 1);
        if (accepted)
            QCOMPARE(SecretKey::fromBytes(bytes).keyBytes(), bytes);
        else
            QVERIFY_THROWS_EXCEPTION(std::invalid_argument, (void)SecretKey::fromBytes(bytes));
    }

    void copiesShareAndCompareByValue()
    {
        const SecretKey key = CryptoService::instance().newDataKey();
        const SecretKey copy = key; // NOLINT(performance-unnecessary-copy-initialization)
        QVERIFY(copy == key);
        QVERIFY(SecretKey::fromBytes(key.keyBytes()) == key);
        QVERIFY(!(CryptoService::instance().newDataKey() == key));
    }

    void wipeEmptiesTheArrayButSparesOtherOwners()
    {
        QByteArray secret("password bytes");
        wipe(secret);
        QVERIFY(secret.isEmpty());
        // A buffer still shared with another array is left to that owner, not overwritten under it.
        const QByteArray original("still needed");
        // Qt arrays share one buffer until one of them is written to, so here both names refer to
        // the same bytes.
        QByteArray shared = original;
        wipe(shared);
        QVERIFY(shared.isEmpty());
        QCOMPARE(original, QByteArray("still needed"));
    }

    void randomBytesHaveTheAskedLength()
    {
        const auto &crypto = CryptoService::instance();
        QCOMPARE(crypto.randomBytes(0).size(), 0);
        QCOMPARE(crypto.randomBytes(1000).size(), 1000);
        QCOMPARE(crypto.newSalt().size(), 16);
        QVERIFY(crypto.newSalt() != crypto.newSalt());
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, (void)crypto.randomBytes(-1));
    }
};

QTEST_GUILESS_MAIN(TestSecretKey)
#include "test_secret_key.moc"
