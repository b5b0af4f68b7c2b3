/*
 * Checks the encrypted envelope: a 12-byte nonce, a 16-byte tag and then the AES-256-GCM
 * ciphertext. Published vectors go through encryptWithNonce, because encrypt picks a nonce of its
 * own, while the round trips use encrypt, decrypt and decryptInPlace. Tests of failing input call
 * decryptionFailure, which runs both ways of decrypting and reports a difference between them as
 * text, so that one comparison with the expected message covers both.
 */
#include "core/crypto/aes_gcm.h"
#include "core/crypto/crypto_service.h"
#include "core/crypto/decryption_exception.h"

#include <QTest>

#include <functional>
#include <stdexcept>

using namespace zevrin;

namespace {

// The first message is for input shorter than the 28 bytes of nonce and tag. The second covers the
// rest: GCM sees only that the tag does not match and cannot tell a wrong key from altered data.
const QString kTooShort = QStringLiteral("Ciphertext too short");
const QString kWrongKey = QStringLiteral("Wrong password or corrupted data");

SecretKey keyFromHex(const char *hex)
{
    return SecretKey::fromBytes(QByteArray::fromHex(hex));
}

SecretKey testKey()
{
    return keyFromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
}

QString failureOf(const std::function<void()> &decrypt)
{
    // Another exception type is not caught and so fails the test instead of passing for a
    // decryption error.
    try {
        decrypt();
    } catch (const DecryptionException &error) {
        return error.message();
    }
    // The marker matches neither expected message, so an unexpected success shows up in the
    // comparison.
    return QStringLiteral("<decrypted without error>");
}

// The message of the DecryptionException that decrypting `envelope` throws, or a note that none
// came. Decrypting where the envelope lies must fail the same way and leave nothing behind.
QString decryptionFailure(QByteArrayView envelope, const SecretKey &key)
{
    const QString copied = failureOf([&] { (void)CryptoService::instance().decrypt(envelope, key); });
    // A copy of its own is needed, since decryptInPlace writes into the array and the view belongs
    // to the caller.
    QByteArray inPlace = envelope.toByteArray();
    const QString failedInPlace = failureOf([&] { CryptoService::instance().decryptInPlace(inPlace, key); });
    if (failedInPlace != copied)
        return QStringLiteral("copy: %1, in place: %2").arg(copied, failedInPlace);
    // A failed decryption must empty the array, so that a caller who ignores the error finds
    // neither the envelope nor unauthenticated plaintext in it.
    if (!inPlace.isEmpty())
        return QStringLiteral("%1, but the in-place envelope was kept").arg(copied);
    return copied;
}

} // namespace

class TestEnvelope : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // AES-256-GCM test cases 13-15 of McGrew and Viega's GCM paper (also in NIST's CAVP set):
    // 256-bit keys, 96-bit IVs and no associated data, the only configuration the envelope uses.
    void knownAnswers_data()
    {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("nonce");
        QTest::addColumn<QByteArray>("plaintext");
        QTest::addColumn<QByteArray>("ciphertext");
        QTest::addColumn<QByteArray>("tag");
        const QByteArray zeroKey(32, '\0');
        const QByteArray zeroNonce(12, '\0');
        QTest::newRow("case 13: empty plaintext") << zeroKey << zeroNonce << QByteArray() << QByteArray()
                                                  << QByteArray::fromHex("530f8afbc74536b9a963b4f1c4cb738b");
        QTest::newRow("case 14: one zero block")
            << zeroKey << zeroNonce << QByteArray(16, '\0') << QByteArray::fromHex("cea7403d4d606b6e074ec5d3baf39d18")
            << QByteArray::fromHex("d0d1c8a799996bf0265b98b5d48ab919");
        QTest::newRow("case 15: four blocks")
            << QByteArray::fromHex("fef312da011a298e5a9f32d53636861ad4669669c93304e5672b857861f61647")
            << QByteArray::fromHex("cafebabefacedbaddecaf888")
            << QByteArray::fromHex("d9313225f88406e5a55909c5aff5269a86a7a9531534f7da2e4c303d8a318a72"
                                   "1c3c0c95956809532fcf0e2449a6b525b16aedf5aa0de657ba637b391aafd255")
            << QByteArray::fromHex("522dc1f099567d07f47f37a32a84427d643a8cdcbfe5c0c97598a2bd2555d1aa"
                                   "8cb08e48590dbb3da7b08b1056828838c5f61e6393ba7a0abcc9f662898015ad")
            << QByteArray::fromHex("b094dac5d93471bdec1a502270e3cc6c");
    }

    void knownAnswers()
    {
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, nonce);
        QFETCH(QByteArray, plaintext);
        QFETCH(QByteArray, ciphertext);
        QFETCH(QByteArray, tag);
        const SecretKey secret = SecretKey::fromBytes(key);
        // The tag stands before the ciphertext, not after it. Envelopes already stored depend on
        // this order, which this line fixes independently of the code under test.
        const QByteArray envelope = nonce + tag + ciphertext;

        QCOMPARE(encryptWithNonce(plaintext, secret, nonce).toHex(), envelope.toHex());
        QCOMPARE(CryptoService::instance().decrypt(envelope, secret), plaintext);
    }

    void knownAnswerDamagedFails_data()
    {
        QTest::addColumn<QByteArray>("envelope");
        const QByteArray nonce = QByteArray::fromHex("cafebabefacedbaddecaf888");
        const QByteArray tag = QByteArray::fromHex("b094dac5d93471bdec1a502270e3cc6c");
        const QByteArray ciphertext =
            QByteArray::fromHex("522dc1f099567d07f47f37a32a84427d643a8cdcbfe5c0c97598a2bd2555d1aa"
                                "8cb08e48590dbb3da7b08b1056828838c5f61e6393ba7a0abcc9f662898015ad");
        QByteArray wrongTag = tag;
        // One bit is flipped in each of the three parts: here in the last tag byte, then in the
        // first ciphertext byte and in the last nonce byte. The casts are needed because ^ yields
        // an int.
        wrongTag[15] = char(wrongTag[15] ^ 0x01);
        QByteArray alteredCiphertext = ciphertext;
        alteredCiphertext[0] = char(alteredCiphertext[0] ^ 0x80);
        QByteArray wrongNonce = nonce;
        wrongNonce[11] = char(wrongNonce[11] ^ 0x01);
        QTest::newRow("wrong tag") << nonce + wrongTag + ciphertext;
        QTest::newRow("altered ciphertext") << nonce + tag + alteredCiphertext;
        QTest::newRow("wrong nonce") << wrongNonce + tag + ciphertext;
        // These are the right bytes in the wrong order: the first 16 ciphertext bytes get read as
        // the tag.
        QTest::newRow("tag after ciphertext") << nonce + ciphertext + tag;
        // With 12 + 16 + 63 = 91 bytes left this is far above the minimum, so the tag check has to
        // catch it and not the length check.
        QTest::newRow("ciphertext cut by a byte") << nonce + tag + ciphertext.chopped(1);
    }

    void knownAnswerDamagedFails()
    {
        QFETCH(QByteArray, envelope);
        // This is the key of case 15, whose nonce, tag and ciphertext the rows start from, so the
        // damage alone makes them fail.
        const SecretKey key = keyFromHex("fef312da011a298e5a9f32d53636861ad4669669c93304e5672b857861f61647");
        QCOMPARE(decryptionFailure(envelope, key), kWrongKey);
    }

    void roundTrip_data()
    {
        QTest::addColumn<QByteArray>("plaintext");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("one byte") << QByteArray("x");
        QTest::newRow("text") << QByteArrayLiteral("{\"memos\":[],\"title\":\"\xeb\xb9\x84\xeb\xb0\x80\"}");
        // Zero bytes inside and at the start would cut the data short if it were handled as a C
        // string.
        QTest::newRow("binary with zeros") << QByteArray::fromHex("00ff00ff0000000001");
        QTest::newRow("1 MiB") << QByteArray(1 << 20, '\x5a');
    }

    void roundTrip()
    {
        QFETCH(QByteArray, plaintext);
        const auto &crypto = CryptoService::instance();
        const QByteArray envelope = crypto.encrypt(plaintext, testKey());
        // GCM adds no padding, so the size grows by exactly 28 bytes: one byte of plaintext gives
        // 29.
        QCOMPARE(envelope.size(), plaintext.size() + CryptoService::kEnvelopeOverhead);
        QCOMPARE(crypto.decrypt(envelope, testKey()), plaintext);

        // In place: the plaintext ends up in the envelope's own memory, with the room after it kept.
        QByteArray inPlace(envelope.size() + kPlaintextSpare, Qt::Uninitialized);
        // Truncating to 0 keeps the allocation, so the append copies the envelope in and leaves
        // kPlaintextSpare bytes free behind it. Plain assignment would share the envelope's buffer
        // and lose that room.
        inPlace.truncate(0);
        inPlace.append(envelope);
        const char *const start = inPlace.constData();
        crypto.decryptInPlace(inPlace, testKey());
        QCOMPARE(inPlace, plaintext);
        // The plaintext begins where the ciphertext lay, 28 bytes into the same buffer. Moving it
        // to the front or to a new buffer would leave another copy in memory, and this check would
        // fail.
        QCOMPARE(inPlace.constData(), start + CryptoService::kEnvelopeOverhead);
        QVERIFY(inPlace.capacity() - inPlace.size() >= kPlaintextSpare);
    }

    void emptyPlaintextGivesTwentyEightBytes()
    {
        const auto &crypto = CryptoService::instance();
        const QByteArray envelope = crypto.encrypt(QByteArray(), testKey());
        QCOMPARE(envelope.size(), 28);
        const QByteArray plaintext = crypto.decrypt(envelope, testKey());
        QVERIFY(plaintext.isEmpty());
    }

    void sameInputTwiceGivesDifferentEnvelopes()
    {
        const auto &crypto = CryptoService::instance();
        const QByteArray plaintext("the same memo");
        const QByteArray first = crypto.encrypt(plaintext, testKey());
        const QByteArray second = crypto.encrypt(plaintext, testKey());
        // Repeating a nonce under one key breaks GCM, so encrypt needs a new one per call. Both
        // envelopes still open, because each carries its nonce at the front.
        QVERIFY(first.first(CryptoService::kNonceSize) != second.first(CryptoService::kNonceSize));
        QVERIFY(first != second);
        QCOMPARE(crypto.decrypt(first, testKey()), plaintext);
        QCOMPARE(crypto.decrypt(second, testKey()), plaintext);
    }

    void wrongKeyFails()
    {
        const QByteArray envelope = CryptoService::instance().encrypt(QByteArray("secret"), testKey());
        const SecretKey other = CryptoService::instance().newDataKey();
        QCOMPARE(decryptionFailure(envelope, other), kWrongKey);
    }

    void everySingleBitFlipFails()
    {
        const QByteArray envelope = CryptoService::instance().encrypt(QByteArray("pin 1234"), testKey());
        for (qsizetype byte = 0; byte < envelope.size(); ++byte) {
            for (int bit = 0; bit < 8; ++bit) {
                // A fresh copy per flip keeps the damage to one bit. The eight characters make an
                // envelope of 36 bytes, so 288 flips run through nonce, tag and ciphertext.
                QByteArray damaged = envelope;
                damaged[byte] = char(damaged[byte] ^ (1 << bit));
                const QString failure = decryptionFailure(damaged, testKey());
                QVERIFY2(failure == kWrongKey,
                         qPrintable(QStringLiteral("byte %1 bit %2: %3").arg(byte).arg(bit).arg(failure)));
            }
        }
    }

    void everyTruncationFails()
    {
        const QByteArray envelope = CryptoService::instance().encrypt(QByteArray("a short memo"), testKey());
        for (qsizetype length = 0; length < envelope.size(); ++length) {
            // The envelope has 28 + 12 = 40 bytes. Lengths 0 to 27 are too short; 28 to 39 could
            // be envelopes and fail on the tag. At 28 the rest looks like an empty plaintext, yet
            // its tag belongs to other data.
            const QString expected = length < CryptoService::kEnvelopeOverhead ? kTooShort : kWrongKey;
            const QString failure = decryptionFailure(envelope.first(length), testKey());
            QVERIFY2(failure == expected, qPrintable(QStringLiteral("length %1: %2").arg(length).arg(failure)));
        }
    }

    void twentySevenBytesAreTooShortEvenWithGarbage()
    {
        // Not one byte of a key is needed to see that 27 bytes cannot be an envelope.
        QCOMPARE(decryptionFailure(QByteArray(27, '\xff'), testKey()), kTooShort);
    }

    void exceptionTextNamesItsType()
    {
        const DecryptionException error(kWrongKey);
        // what() carries the type name for logs, while message() gives the bare text that the
        // other tests compare.
        QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("DecryptionException: ") + kWrongKey);
        QCOMPARE(error.message(), kWrongKey);
    }

    void nonceMustBeTwelveBytes()
    {
        // GCM itself would accept 16 bytes, but decrypting takes the first 12 as the nonce, so a
        // longer one would shift the tag and ciphertext.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, (void)encryptWithNonce("x", testKey(), QByteArray(16, '\0')));
    }
};

QTEST_GUILESS_MAIN(TestEnvelope)
#include "test_envelope.moc"
