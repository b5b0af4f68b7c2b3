#include "core/crypto/crypto_service.h"
#include "core/crypto/decryption_exception.h"
#include "core/storage/app_paths.h"
#include "core/storage/file_error.h"
#include "core/storage/vault_store.h"
#include "data/models/format_error.h"
#include "faulty_file_system_ops.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace zevrin;
using Step = test::FaultyFileSystemOps::Step;

Q_DECLARE_METATYPE(Step)

namespace {

SecretKey testKey(char fill = 'k')
{
    return SecretKey::fromBytes(QByteArray(SecretKey::kSize, fill));
}

Vault sampleVault(int memos)
{
    Vault vault;
    for (int i = 0; i < memos; ++i) {
        PasswordEntry memo =
            PasswordEntry::create(QStringLiteral("Site %1 · 사이트").arg(i), QStringLiteral("#tag note %1").arg(i),
                                  QStringLiteral("pw-%1").arg(i), Timestamp::now());
        memo.url = QStringLiteral("https://example%1.com").arg(i);
        vault.passwords.append(memo);
    }
    return vault;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), content.size());
}

} // namespace

class TestVaultStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void savesAndLoads();
    void missingOrEmptyFileLoadsAsEmptyVault_data();
    void missingOrEmptyFileLoadsAsEmptyVault();
    void badFileErrorsPassUnchanged_data();
    void badFileErrorsPassUnchanged();
    void leftOverTemporaryFileIsNeverRead();
    void deleteVaultRemovesBothFiles();
    void failedSaveKeepsPreviousVault_data();
    void failedSaveKeepsPreviousVault();
    void usesTheDataFolderByDefault();

private:
    [[nodiscard]] QString vaultPath() const { return m_dir->filePath(QStringLiteral("vault.enc")); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestVaultStore::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestVaultStore::cleanup()
{
    m_dir.reset();
}

void TestVaultStore::savesAndLoads()
{
    const VaultStore store(CryptoService::instance(), vaultPath());
    const Vault vault = sampleVault(25);
    store.save(vault, testKey());

    QCOMPARE(store.load(testKey()), vault);
    const QByteArray stored = readFile(vaultPath());
    QVERIFY(!stored.contains("Site 1"));
    QCOMPARE(CryptoService::instance().decrypt(stored, testKey()), vault.toJsonBytes());
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("vault.enc")});

    const Vault smaller = sampleVault(2);
    store.save(smaller, testKey());
    QCOMPARE(store.load(testKey()), smaller);
}

void TestVaultStore::missingOrEmptyFileLoadsAsEmptyVault_data()
{
    QTest::addColumn<bool>("createEmptyFile");
    QTest::newRow("no file") << false;
    QTest::newRow("0-byte file") << true;
}

void TestVaultStore::missingOrEmptyFileLoadsAsEmptyVault()
{
    QFETCH(bool, createEmptyFile);
    if (createEmptyFile)
        writeFile(vaultPath(), {});
    const VaultStore store(CryptoService::instance(), vaultPath());
    QCOMPARE(store.load(testKey()), Vault());
    QCOMPARE(QFileInfo::exists(vaultPath()), createEmptyFile);
}

void TestVaultStore::badFileErrorsPassUnchanged_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("expectedError");

    const CryptoService &crypto = CryptoService::instance();
    QByteArray encrypted = crypto.encrypt(sampleVault(3).toJsonBytes(), testKey());
    QTest::newRow("other key") << crypto.encrypt(sampleVault(1).toJsonBytes(), testKey('x'))
                               << QStringLiteral("DecryptionException");
    QTest::newRow("too short") << QByteArray(27, 'a') << QStringLiteral("DecryptionException");
    QByteArray flipped = encrypted;
    flipped[40] = char(flipped.at(40) ^ 0x20);
    QTest::newRow("one byte changed") << flipped << QStringLiteral("DecryptionException");
    QTest::newRow("truncated") << encrypted.left(encrypted.size() - 1) << QStringLiteral("DecryptionException");
    QTest::newRow("not JSON") << crypto.encrypt("not json", testKey()) << QStringLiteral("FormatError");
    QTest::newRow("JSON array") << crypto.encrypt("[]", testKey()) << QStringLiteral("FormatError");
    QTest::newRow("malformed UTF-8") << crypto.encrypt("{\"passwords\":[],\"x\":\"\xff\xfe\"}", testKey())
                                     << QStringLiteral("FormatError");
}

void TestVaultStore::badFileErrorsPassUnchanged()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, expectedError);
    writeFile(vaultPath(), content);
    const VaultStore store(CryptoService::instance(), vaultPath());

    QString raised;
    try {
        (void)store.load(testKey());
    } catch (const DecryptionException &) {
        raised = QStringLiteral("DecryptionException");
    } catch (const FormatError &) {
        raised = QStringLiteral("FormatError");
    }
    QCOMPARE(raised, expectedError);
    QCOMPARE(readFile(vaultPath()), content);
}

void TestVaultStore::leftOverTemporaryFileIsNeverRead()
{
    const VaultStore store(CryptoService::instance(), vaultPath());
    const Vault vault = sampleVault(4);
    store.save(vault, testKey());
    writeFile(vaultPath() + QStringLiteral(".tmp"), "half a vault from a crash");

    QCOMPARE(store.load(testKey()), vault);
    const Vault next = sampleVault(5);
    store.save(next, testKey());
    QVERIFY(!QFileInfo::exists(vaultPath() + QStringLiteral(".tmp")));
    QCOMPARE(store.load(testKey()), next);
}

void TestVaultStore::deleteVaultRemovesBothFiles()
{
    const VaultStore store(CryptoService::instance(), vaultPath());
    store.deleteVault(); // nothing there: no error
    store.save(sampleVault(1), testKey());
    writeFile(vaultPath() + QStringLiteral(".tmp"), "left over");
    store.deleteVault();
    QVERIFY(QDir(m_dir->path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    QCOMPARE(store.load(testKey()), Vault());
}

void TestVaultStore::failedSaveKeepsPreviousVault_data()
{
    QTest::addColumn<Step>("failing");
    QTest::newRow("write") << Step::write;
    QTest::newRow("fsync") << Step::syncFile;
    QTest::newRow("rename") << Step::rename;
}

void TestVaultStore::failedSaveKeepsPreviousVault()
{
    QFETCH(Step, failing);
    const Vault previous = sampleVault(7);
    VaultStore(CryptoService::instance(), vaultPath()).save(previous, testKey());
    const QByteArray previousBytes = readFile(vaultPath());

    test::FaultyFileSystemOps ops(failing);
    const VaultStore store(CryptoService::instance(), vaultPath(), ops);
    try {
        store.save(sampleVault(8), testKey());
        QFAIL("no error was raised");
    } catch (const FileError &error) {
        QVERIFY2(QByteArray(error.what()).contains(test::FaultyFileSystemOps::kReason), error.what());
    }
    QCOMPARE(readFile(vaultPath()), previousBytes);
    QCOMPARE(store.load(testKey()), previous);
    QVERIFY(!QFileInfo::exists(vaultPath() + QStringLiteral(".tmp")));
}

void TestVaultStore::usesTheDataFolderByDefault()
{
    qputenv("HOME", QFile::encodeName(m_dir->path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir->filePath(QStringLiteral("share"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir->filePath(QStringLiteral("config"))));
    AppPaths::resetForTests();

    const VaultStore store(CryptoService::instance());
    const Vault vault = sampleVault(1);
    store.save(vault, testKey());
    QCOMPARE(store.vaultFile(), m_dir->filePath(QStringLiteral("share/zevrin/vault.enc")));
    QVERIFY(QFileInfo::exists(store.vaultFile()));
    QCOMPARE(store.load(testKey()), vault);
    AppPaths::resetForTests();
}

QTEST_GUILESS_MAIN(TestVaultStore)
#include "test_vault_store.moc"
