/*
 * Exercises how a data key is created, wrapped under a password in a JSON key file, rewrapped,
 * copied into a secure store and erased. init() gives each test or data row an empty folder, a
 * fresh fake store and a KeyManager built on both, so no files or entries carry over. The tests
 * compare each unlocked key with the one first handed out, and they read or write the key file and
 * the store entries directly to check the stored form or plant damage. The kind of exception
 * matters throughout: a wrong password, malformed data, a missing file and a failing store must
 * stay distinguishable.
 */
#include "core/crypto/crypto_service.h"
#include "core/crypto/decryption_exception.h"
#include "core/crypto/key_manager.h"
#include "core/crypto/keyfile.h"
#include "core/storage/file_error.h"
#include "data/models/format_error.h"
#include "support/fake_secure_store.h"
#include "support/wait.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <QCoroTask>

#include <nlohmann/json.hpp>

using namespace zevrin;
using testing::FakeSecureStore;
using testing::wait;

namespace {

// A file that cannot be opened and an empty one both give an empty array, so a test that cares
// about the difference checks for existence separately.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The test macros return without a value, hence the void result. A failed check marks the test as
// failed but leaves only this helper, and the caller carries on.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

QString base64Of(const SecretKey &key)
{
    return QString::fromLatin1(key.keyBytes().toBase64());
}

} // namespace

// Each test derives keys with the real Argon2id parameters, so the tests share few, well-chosen
// key files instead of making a new one for every check.
class TestKeyManager : public QObject
{
    Q_OBJECT

    CryptoService &m_crypto = CryptoService::instance();
    // Members are destroyed in reverse order: the key manager goes before the store it was built
    // on, and the folder goes last, deleting its contents.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<FakeSecureStore> m_store;
    std::unique_ptr<KeyManager> m_keys;

    QString keyfilePath() const { return m_dir->filePath(QStringLiteral("keyfile.json")); }

    // Unwraps with the given password and tells whether it was accepted.
    bool opens(const QString &password)
    {
        // Only DecryptionException counts as a refusal. A FormatError or FileError passes through
        // and fails the calling test, so a damaged or missing file is never taken for a wrong
        // password.
        try {
            (void)wait(m_keys->unlockWithPassword(password));
            return true;
        } catch (const DecryptionException &) {
            return false;
        }
    }

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_store = std::make_unique<FakeSecureStore>();
        m_keys = std::make_unique<KeyManager>(m_crypto, *m_store, keyfilePath());
    }

    void initializeWritesTheKeyFile()
    {
        QVERIFY(!wait(m_keys->isInitialized()));
        const SecretKey dataKey = wait(m_keys->initialize(QStringLiteral("correct horse"), QStringLiteral("horse")));
        QVERIFY(wait(m_keys->isInitialized()));

        const QByteArray bytes = readAll(keyfilePath());
        // The ordered variant keeps members as they stand in the file; the default nlohmann::json
        // sorts them by name, and the comparison below could not check their order.
        const auto json = nlohmann::ordered_json::parse(bytes.toStdString());
        std::vector<std::string> keys;
        for (const auto &item : json.items())
            keys.push_back(item.key());
        QCOMPARE(keys, (std::vector<std::string>{"version", "kdf", "salt", "wrappedKey", "hint"}));
        QCOMPARE(json["version"].get<int>(), 2);
        QCOMPARE(json["kdf"].dump(),
                 std::string(R"({"algo":"argon2id","memory":19456,"iterations":3,"parallelism":1})"));
        QCOMPARE(json["hint"].get<std::string>(), std::string("horse"));
        QCOMPARE(QByteArray::fromBase64(QByteArray::fromStdString(json["salt"].get<std::string>())).size(), 16);
        // 60 bytes are the 32 of the data key plus the 28 that encryption adds.
        QCOMPARE(QByteArray::fromBase64(QByteArray::fromStdString(json["wrappedKey"].get<std::string>())).size(), 60);
        // Getting the same bytes from a second dump rules out indentation, stray spaces and a
        // final newline.
        QCOMPARE(bytes, QByteArray::fromStdString(json.dump())); // compact
        // The temporary file of the atomic write is gone.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{QStringLiteral("keyfile.json")});

        QVERIFY(wait(m_keys->unlockWithPassword(QStringLiteral("correct horse"))) == dataKey);
    }

    // Each near miss is as close as it can be: one trailing space, one letter without its accents,
    // or a space in place of nothing. Passwords may therefore be neither trimmed nor stripped of
    // accents, and the empty password is a valid one.
    void passwordsAreUsedExactly_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("nearMiss");
        QTest::newRow("ascii") << QStringLiteral("Tr0ub4dor&3") << QStringLiteral("Tr0ub4dor&3 ");
        QTest::newRow("unicode") << QStringLiteral("비밀번호-パス-mật") << QStringLiteral("비밀번호-パス-mat");
        QTest::newRow("empty") << QString() << QStringLiteral(" ");
    }
    void passwordsAreUsedExactly()
    {
        QFETCH(QString, password);
        QFETCH(QString, nearMiss);
        const SecretKey dataKey = wait(m_keys->initialize(password));
        QVERIFY(wait(m_keys->unlockWithPassword(password)) == dataKey);
        // Written out by hand because the message is compared as well, which
        // QVERIFY_THROWS_EXCEPTION does not offer.
        try {
            (void)wait(m_keys->unlockWithPassword(nearMiss));
            QFAIL("a wrong password unlocked");
        } catch (const DecryptionException &error) {
            QCOMPARE(error.message(), QStringLiteral("Wrong password or corrupted data"));
        }
    }

    void changeWithWrongCurrentPasswordChangesNothing()
    {
        (void)wait(m_keys->initialize(QStringLiteral("old"), QStringLiteral("hint")));
        const QByteArray before = readAll(keyfilePath());
        // The current password has to be proved before anything is written. The checks below want
        // the file unchanged to the byte and no temporary file left beside it.
        QVERIFY_THROWS_EXCEPTION(DecryptionException,
                                 wait(m_keys->changeMasterPassword(QStringLiteral("wrong"), QStringLiteral("new"))));
        QCOMPARE(readAll(keyfilePath()), before);
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{QStringLiteral("keyfile.json")});
    }

    // Changing the password replaces only the wrapping around the data key. Since the key itself
    // stays the same, whatever was encrypted with it remains readable and the copy in the secure
    // store stays valid.
    void changeRewrapsTheSameDataKey()
    {
        const SecretKey dataKey = wait(m_keys->initialize(QStringLiteral("old"), QStringLiteral("first pet")));
        wait(m_keys->enableBiometric(dataKey));
        const Keyfile before = Keyfile::parse(readAll(keyfilePath()));

        wait(m_keys->changeMasterPassword(QStringLiteral("old"), QStringLiteral("new")));

        const Keyfile after = Keyfile::parse(readAll(keyfilePath()));
        // The new password gets a salt of its own; the old one is not carried over.
        QVERIFY(after.salt != before.salt);
        QCOMPARE(after.kdf, KdfParams{});
        QCOMPARE(after.hint, before.hint);
        QVERIFY(!opens(QStringLiteral("old")));
        QVERIFY(wait(m_keys->unlockWithPassword(QStringLiteral("new"))) == dataKey);
        QCOMPARE(wait(m_keys->readHint()), std::optional<QString>(QStringLiteral("first pet")));
        // The biometric copy still holds the same data key.
        QVERIFY(*wait(m_keys->unlockWithBiometric()) == dataKey);
    }

    void aChangeWhoseFolderFlushFailsStillTookEffect()
    {
        // The folder flush comes after the rename: the new key file is really in place.
        class UnflushableFolder final : public FileSystemOps
        {
        public:
            QString writeAll(const QString &path, QByteArrayView bytes) override
            {
                return real().writeAll(path, bytes);
            }
            QString syncFile(const QString &path) override { return real().syncFile(path); }
            QString rename(const QString &from, const QString &to) override { return real().rename(from, to); }
            // The one step that reports a failure, by returning an error text; the other three
            // forward to the real file system, so the files are truly written and renamed.
            QString syncDirectory(const QString &) override { return QStringLiteral("Input/output error"); }
        } ops;
        // Shares the key file and the store with m_keys but uses the failing operations. Checking
        // through m_keys afterwards shows what really is on disk.
        KeyManager keys(m_crypto, *m_store, keyfilePath(), ops);
        const SecretKey dataKey = wait(keys.initialize(QStringLiteral("old"), QStringLiteral("hint")));
        // Neither this call nor initialize() may throw here. An exception would suggest that the
        // old password still counts, although the renamed file already accepts only the new one.
        wait(keys.changeMasterPassword(QStringLiteral("old"), QStringLiteral("new")));
        QVERIFY(!opens(QStringLiteral("old")));
        QVERIFY(wait(m_keys->unlockWithPassword(QStringLiteral("new"))) == dataKey);
    }

    void storedParametersAreUsedAsStored()
    {
        // A key file made with other Argon2id costs opens with those costs; a new password is then
        // wrapped with the defaults.
        const SecretKey dataKey = m_crypto.newDataKey();
        Keyfile keyfile;
        // All three costs differ from the 19456, 3 and 1 that initialize() writes. If unlocking
        // used those instead of the stored values, it would derive another wrapping key and reject
        // the right password.
        keyfile.kdf = KdfParams{.memory = 64, .iterations = 1, .parallelism = 2};
        keyfile.salt = m_crypto.newSalt();
        // The password, salt and costs give the wrapping key, and that key encrypts the data key.
        // Salt and costs must go into the file unchanged, or the same wrapping key cannot be
        // derived again.
        const SecretKey wrapping = m_crypto.deriveKeyBlocking(keyfile.kdf, QStringLiteral("cheap"), keyfile.salt);
        keyfile.wrappedKey = m_crypto.encrypt(dataKey.keyBytes(), wrapping);
        writeAll(keyfilePath(), keyfile.serialize());

        QVERIFY(wait(m_keys->unlockWithPassword(QStringLiteral("cheap"))) == dataKey);
        wait(m_keys->changeMasterPassword(QStringLiteral("cheap"), QStringLiteral("dear")));
        QCOMPARE(Keyfile::parse(readAll(keyfilePath())).kdf, KdfParams{});
        QVERIFY(wait(m_keys->unlockWithPassword(QStringLiteral("dear"))) == dataKey);
    }

    // A missing file, an empty hint and a cleared hint all read as no hint. readHint() differs
    // here from updateHint(), which missingKeyFile() expects to throw when there is no file.
    void hints()
    {
        QCOMPARE(wait(m_keys->readHint()), std::optional<QString>()); // no key file yet

        const SecretKey dataKey = wait(m_keys->initialize(QStringLiteral("pw")));
        QCOMPARE(wait(m_keys->readHint()), std::optional<QString>()); // "" reads as none
        // No hint is stored as an empty string and the member is kept, in last place.
        QVERIFY(readAll(keyfilePath()).endsWith(R"("hint":""})"));

        const Keyfile before = Keyfile::parse(readAll(keyfilePath()));
        wait(m_keys->updateHint(QStringLiteral("생일 + 🐶")));
        QCOMPARE(wait(m_keys->readHint()), std::optional<QString>(QStringLiteral("생일 + 🐶")));
        const Keyfile after = Keyfile::parse(readAll(keyfilePath()));
        // updateHint() is given no password, so it could not wrap the key again. Salt, costs and
        // wrapped key must survive untouched, or the password would stop working.
        QCOMPARE(after.salt, before.salt);
        QCOMPARE(after.kdf, before.kdf);
        QCOMPARE(after.wrappedKey, before.wrappedKey);

        wait(m_keys->updateHint(QString()));
        QCOMPARE(wait(m_keys->readHint()), std::optional<QString>());
        QVERIFY(wait(m_keys->unlockWithPassword(QStringLiteral("pw"))) == dataKey);
    }

    void hintMissingOrNullReadsAsNone_data()
    {
        // Holds raw JSON text, leading comma included, that is spliced in before the closing
        // brace. An empty value leaves the member out.
        QTest::addColumn<QByteArray>("hintMember");
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("null") << QByteArray(R"(,"hint":null)");
    }
    void hintMissingOrNullReadsAsNone()
    {
        QFETCH(QByteArray, hintMember);
        // The wrapped key is 8 base64 characters with two padding signs, so 4 bytes, too few for a
        // data key, and the kdf object has no "algo". The hint must be readable all the same,
        // since nothing is unwrapped for it.
        writeAll(keyfilePath(), R"({"version":2,"kdf":{"memory":19456,"iterations":3,"parallelism":1},)"
                                R"("salt":"AAECAwQFBgcICQoLDA0ODw==","wrappedKey":"3q2+7w==")" +
                                    hintMember + "}");
        QCOMPARE(wait(m_keys->readHint()), std::optional<QString>());
    }

    void missingKeyFile()
    {
        QVERIFY_THROWS_EXCEPTION(FileError, wait(m_keys->unlockWithPassword(QStringLiteral("pw"))));
        QVERIFY_THROWS_EXCEPTION(FileError, wait(m_keys->updateHint(QStringLiteral("h"))));
        QVERIFY_THROWS_EXCEPTION(FileError,
                                 wait(m_keys->changeMasterPassword(QStringLiteral("a"), QStringLiteral("b"))));
        // None of the three failed calls may create a key file as a side effect.
        QVERIFY(!QFile::exists(keyfilePath()));
    }

    void damagedKeyFileIsAFormatError()
    {
        // The wrapped key is absent and the salt is 4 base64 characters, so 3 bytes where a new
        // file has 16. A missing hint alone would be accepted, so readHint() throwing below shows
        // that it checks the rest of the file too.
        writeAll(keyfilePath(), R"({"version":2,"kdf":{"memory":19456,"iterations":3,"parallelism":1},"salt":"AAEC"})");
        const QByteArray before = readAll(keyfilePath());
        QVERIFY_THROWS_EXCEPTION(FormatError, wait(m_keys->unlockWithPassword(QStringLiteral("pw"))));
        QVERIFY_THROWS_EXCEPTION(FormatError, wait(m_keys->readHint()));
        QVERIFY_THROWS_EXCEPTION(FormatError, wait(m_keys->updateHint(QStringLiteral("h"))));
        QCOMPARE(readAll(keyfilePath()), before);
    }

    void wrappedValueOfWrongLengthIsAFormatError()
    {
        // Authentic, but not a data key: a damaged or foreign file, not a wrong password.
        Keyfile keyfile;
        keyfile.kdf = KdfParams{.memory = 64, .iterations = 1, .parallelism = 1};
        keyfile.salt = m_crypto.newSalt();
        const SecretKey wrapping = m_crypto.deriveKeyBlocking(keyfile.kdf, QStringLiteral("pw"), keyfile.salt);
        // With the right password these 16 bytes decrypt without error, so the refusal has to come
        // from a length check made after decryption.
        keyfile.wrappedKey = m_crypto.encrypt(QByteArray(16, 'k'), wrapping);
        writeAll(keyfilePath(), keyfile.serialize());
        QVERIFY_THROWS_EXCEPTION(FormatError, wait(m_keys->unlockWithPassword(QStringLiteral("pw"))));
    }

    void initializeIntoMissingFolderFails()
    {
        // The folder "absent" is not created beforehand, and initialize() must report that instead
        // of creating it.
        KeyManager keys(m_crypto, *m_store, m_dir->filePath(QStringLiteral("absent/keyfile.json")));
        QVERIFY_THROWS_EXCEPTION(FileError, wait(keys.initialize(QStringLiteral("pw"))));
        QVERIFY(!wait(keys.isInitialized()));
    }

    // No key file is written in this test: the copy in the store works without one. A copy that is
    // not there gives an empty optional, while a damaged one throws, as damagedBiometricCopy()
    // checks.
    void biometricCopy()
    {
        QVERIFY(!wait(m_keys->isBiometricEnabled()));
        QCOMPARE(wait(m_keys->unlockWithBiometric()), std::optional<SecretKey>());

        const SecretKey dataKey = m_crypto.newDataKey();
        wait(m_keys->enableBiometric(dataKey));
        QVERIFY(wait(m_keys->isBiometricEnabled()));
        // The entry name is spelled out because it is part of the stored data: under another name,
        // copies saved earlier would no longer be found.
        QCOMPARE(m_store->entries.value(QStringLiteral("zevrin_dek")), base64Of(dataKey));
        // Base64 turns 3 bytes into 4 characters: 30 of the 32 bytes give 40, and the last two
        // give 4 more including one padding sign.
        QCOMPARE(m_store->entries.value(QStringLiteral("zevrin_dek")).size(), 44);
        QVERIFY(*wait(m_keys->unlockWithBiometric()) == dataKey);

        wait(m_keys->disableBiometric());
        QVERIFY(!wait(m_keys->isBiometricEnabled()));
        QVERIFY(!m_store->entries.contains(QStringLiteral("zevrin_dek")));
        QCOMPARE(wait(m_keys->unlockWithBiometric()), std::optional<SecretKey>());
        wait(m_keys->disableBiometric()); // again: nothing to delete, no error
    }

    void damagedBiometricCopy_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("empty") << QString();
        QTest::newRow("not base64") << QStringLiteral("not a key!");
        QTest::newRow("short key") << QString::fromLatin1(QByteArray(16, 'k').toBase64());
        // 33 bytes also encode to 44 characters, just like a proper key, so checking the length of
        // the text would not catch this row; the decoded size must be checked.
        QTest::newRow("long key") << QString::fromLatin1(QByteArray(33, 'k').toBase64());
        // 43 characters that a lenient decoder would still turn into the right 32 bytes. The
        // expected error means that the padding is required.
        QTest::newRow("unpadded") << QString::fromLatin1(QByteArray(32, 'k').toBase64()).chopped(1);
    }
    void damagedBiometricCopy()
    {
        QFETCH(QString, stored);
        m_store->entries.insert(QStringLiteral("zevrin_dek"), stored);
        // Only the presence of the entry counts here, not its content, so even the empty value
        // reads as enabled and the damage shows first on unlocking.
        QVERIFY(wait(m_keys->isBiometricEnabled()));
        QVERIFY_THROWS_EXCEPTION(FormatError, wait(m_keys->unlockWithBiometric()));
    }

    void storeFailuresPassThrough()
    {
        // A store that cannot be read must raise an error. Answering "not enabled" would make it
        // look as if nothing had been stored.
        m_store->failures.read = true;
        QVERIFY_THROWS_EXCEPTION(SecureStoreError, wait(m_keys->isBiometricEnabled()));
        QVERIFY_THROWS_EXCEPTION(SecureStoreError, wait(m_keys->unlockWithBiometric()));
        QVERIFY_THROWS_EXCEPTION(SecureStoreError, wait(m_keys->isPatternEnabled()));
        m_store->failures.write = true;
        QVERIFY_THROWS_EXCEPTION(SecureStoreError, wait(m_keys->enableBiometric(m_crypto.newDataKey())));
    }

    void patternIsOnlyDetectedAndRemoved()
    {
        QVERIFY(!wait(m_keys->isPatternEnabled()));
        // Planted straight into the store, as the test only has KeyManager detect and remove such
        // an entry.
        m_store->entries.insert(QStringLiteral("zevrin_pattern"), QStringLiteral("0-4-8"));
        QVERIFY(wait(m_keys->isPatternEnabled()));
        // A pattern entry must not be mistaken for the biometric copy.
        QCOMPARE(wait(m_keys->unlockWithBiometric()), std::optional<SecretKey>());
        wait(m_keys->disablePattern());
        QVERIFY(!wait(m_keys->isPatternEnabled()));
        wait(m_keys->disablePattern());
    }

    void resetRemovesEveryCredential()
    {
        const SecretKey dataKey = wait(m_keys->initialize(QStringLiteral("pw")));
        wait(m_keys->enableBiometric(dataKey));
        m_store->entries.insert(QStringLiteral("zevrin_pattern"), QStringLiteral("0-4-8"));
        // An entry that KeyManager does not own. It must outlive the reset, so the store has to be
        // cleared by entry name and not as a whole.
        m_store->entries.insert(QStringLiteral("cloud_backup_passphrase"), QStringLiteral("kept"));

        wait(m_keys->reset());

        QVERIFY(!wait(m_keys->isInitialized()));
        QVERIFY(!QFile::exists(keyfilePath()));
        QVERIFY(!wait(m_keys->isBiometricEnabled()));
        QVERIFY(!wait(m_keys->isPatternEnabled()));
        // Entries that belong to other features are left alone.
        QCOMPARE(m_store->entries.keys(), QStringList{QStringLiteral("cloud_backup_passphrase")});
    }

    // Resetting when there is nothing to remove raises no error, so a reset that broke off halfway
    // can simply be run again.
    void resetWithNothingPresent()
    {
        wait(m_keys->reset());
        QVERIFY(!wait(m_keys->isInitialized()));
        QVERIFY(m_store->entries.isEmpty());
    }

    void resetStopsAtAStoreFailure()
    {
        // The key file goes last: if the store cannot be cleared the vault still opens.
        writeAll(keyfilePath(), "{}");
        // The "{}" written above is not a complete key file. That does not matter, since the
        // failure expected next is the store's and not a FormatError; the file only has to exist.
        m_store->failures.remove = true;
        QVERIFY_THROWS_EXCEPTION(SecureStoreError, wait(m_keys->reset()));
        // Deleting the file first would fail this check, because it would be gone before the store
        // reported its error.
        QVERIFY(QFile::exists(keyfilePath()));
    }
};

QTEST_GUILESS_MAIN(TestKeyManager)
#include "test_key_manager.moc"
