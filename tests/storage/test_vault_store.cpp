/*
 * Saves vaults through VaultStore and checks both what loads back and the exact bytes and files on
 * disk. Each test gets its own temporary folder from init(), with the vault file directly in it,
 * so a listing of the folder shows every left-over. Damaged content is written to the vault file
 * by hand, failing saves come from FaultyFileSystemOps, and the piecewise writer is compared with
 * an encryption of the whole document in one go. That comparison works because key, nonce and text
 * together fix the bytes of the envelope.
 */
#include "core/crypto/aes_gcm.h"
#include "core/crypto/crypto_service.h"
#include "core/crypto/decryption_exception.h"
#include "core/storage/app_paths.h"
#include "core/storage/file_error.h"
#include "core/storage/vault_file_writer.h"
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

// Allows the enum as a test data column and in QFETCH. The macro has to stand outside every
// namespace.
Q_DECLARE_METATYPE(Step)

namespace {

SecretKey testKey(char fill = 'k')
{
    return SecretKey::fromBytes(QByteArray(SecretKey::kSize, fill));
}

// Every memo gets the current time, so two calls with the same count need not give equal vaults. A
// test that compares must keep the vault it saved. A count of 0 gives an empty vault.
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

// A file in memory.
class MemorySink final : public FileSink
{
public:
    QByteArray bytes;
    QString append(QByteArrayView piece) override
    {
        bytes.append(piece);
        return {};
    }
    QString overwrite(qint64 offset, QByteArrayView piece) override
    {
        // A piece may only replace bytes that are already there. With 10 bytes stored, 2 bytes at
        // offset 8 end at 10 and fit, while 3 bytes would end at 11 and are refused.
        if (offset + piece.size() > bytes.size())
            return QStringLiteral("outside");
        bytes.replace(offset, piece.size(), piece.toByteArray());
        return {};
    }
    QString finish() override { return {}; }
};

// Memos with every kind of text the JSON writer escapes or encodes, one of them far longer than
// a piece.
Vault awkwardVault()
{
    Vault vault = sampleVault(40);
    PasswordEntry memo = vault.passwords.at(3);
    // JSON needs escapes for the quotes, the backslash and the control characters, and the other
    // scripts take several bytes per character. At over 40 characters a repeat the note passes
    // 12,000 characters, so with pieces of 64 bytes it spans more than 180 of them and boundaries
    // fall all over such text.
    memo.note = QStringLiteral("\"quoted\" back\\slash\ttab\u0001\u001f 😀 한국어 日本語 tiếng Việt ").repeated(300);
    vault.passwords[3] = memo;
    ArchiveEntry entry = ArchiveEntry::create(QStringLiteral("Scan 😀"), QStringLiteral("line\nline"), std::nullopt, {},
                                              Timestamp::now());
    vault.archives.append(entry);
    vault.categories.append(MemoCategory{QStringLiteral("c1"), QStringLiteral("카테고리")});
    return vault;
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
    void piecesMakeTheBytesOfTheWholeEnvelope_data();
    void piecesMakeTheBytesOfTheWholeEnvelope();
    void savedFileHasTheBytesOfTheWholeEnvelope();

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
    // The titles of the memos must not be readable in the stored bytes.
    QVERIFY(!stored.contains("Site 1"));
    // Decrypting the raw file shows that it is one ordinary envelope around the vault's JSON,
    // which CryptoService can open without VaultStore.
    QCOMPARE(CryptoService::instance().decrypt(stored, testKey()), vault.toJsonBytes());
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("vault.enc")});

    // A shorter vault after a longer one: if the old file were merely overwritten from its start,
    // the rest of it would stay behind and the load would fail.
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
    // Loading must neither create the missing file nor remove the empty one.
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
    // Flips a single bit behind the nonce. GCM checks its tag over the whole text, so even this
    // much must be refused.
    flipped[40] = char(flipped.at(40) ^ 0x20);
    QTest::newRow("one byte changed") << flipped << QStringLiteral("DecryptionException");
    QTest::newRow("truncated") << encrypted.left(encrypted.size() - 1) << QStringLiteral("DecryptionException");
    // From here on the key is right and the envelope intact, so decryption succeeds and the error
    // has to come from reading the text.
    QTest::newRow("not JSON") << crypto.encrypt("not json", testKey()) << QStringLiteral("FormatError");
    // Valid JSON, but a vault is an object and not an array.
    QTest::newRow("JSON array") << crypto.encrypt("[]", testKey()) << QStringLiteral("FormatError");
    // The bytes 0xff and 0xfe occur nowhere in valid UTF-8. The rest of the document is well
    // formed, so they are the only reason to fail.
    QTest::newRow("malformed UTF-8") << crypto.encrypt("{\"passwords\":[],\"x\":\"\xff\xfe\"}", testKey())
                                     << QStringLiteral("FormatError");
}

void TestVaultStore::badFileErrorsPassUnchanged()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, expectedError);
    writeFile(vaultPath(), content);
    const VaultStore store(CryptoService::instance(), vaultPath());

    // Stays empty when load() throws nothing, and then the comparison below fails. An exception of
    // another type is not caught and fails the test as well.
    QString raised;
    try {
        (void)store.load(testKey());
    } catch (const DecryptionException &) {
        raised = QStringLiteral("DecryptionException");
    } catch (const FormatError &) {
        raised = QStringLiteral("FormatError");
    }
    QCOMPARE(raised, expectedError);
    // A load that fails must leave the file as it was, so that another try with the right key is
    // still possible.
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
    // The next save has to cope with the old temporary file at its path, and afterwards none may
    // be left.
    store.save(next, testKey());
    QVERIFY(!QFileInfo::exists(vaultPath() + QStringLiteral(".tmp")));
    QCOMPARE(store.load(testKey()), next);
}

void TestVaultStore::deleteVaultRemovesBothFiles()
{
    const VaultStore store(CryptoService::instance(), vaultPath());
    store.deleteVault(); // nothing there: no error
    store.save(sampleVault(1), testKey());
    // Stands in for what an interrupted save leaves. It can hold vault data too, so deleteVault()
    // has to remove it along with the vault file.
    writeFile(vaultPath() + QStringLiteral(".tmp"), "left over");
    store.deleteVault();
    QVERIFY(QDir(m_dir->path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    QCOMPARE(store.load(testKey()), Vault());
}

// The rows follow the order of a save. Until the rename succeeds, the vault file is still the old
// one, so failing at any of these steps must cost nothing but the new data.
void TestVaultStore::failedSaveKeepsPreviousVault_data()
{
    QTest::addColumn<Step>("failing");
    QTest::newRow("write") << Step::write;
    QTest::newRow("tag") << Step::writeTag;
    QTest::newRow("fsync") << Step::syncFile;
    QTest::newRow("rename") << Step::rename;
}

void TestVaultStore::failedSaveKeepsPreviousVault()
{
    QFETCH(Step, failing);
    const Vault previous = sampleVault(7);
    // This store has no fault, so a good vault is in place before the failing save.
    VaultStore(CryptoService::instance(), vaultPath()).save(previous, testKey());
    const QByteArray previousBytes = readFile(vaultPath());

    test::FaultyFileSystemOps ops(failing);
    const VaultStore store(CryptoService::instance(), vaultPath(), ops);
    try {
        store.save(sampleVault(8), testKey());
        QFAIL("no error was raised");
    } catch (const FileError &error) {
        // The text of the injected fault must reach the caller, which also proves that this fault,
        // and not some other error, stopped the save.
        QVERIFY2(QByteArray(error.what()).contains(test::FaultyFileSystemOps::kReason), error.what());
    }
    QCOMPARE(readFile(vaultPath()), previousBytes);
    QCOMPARE(store.load(testKey()), previous);
    // Unlike a killed process, a save that fails with an error can still clean up, so the
    // temporary file must be gone.
    QVERIFY(!QFileInfo::exists(vaultPath() + QStringLiteral(".tmp")));
}

void TestVaultStore::usesTheDataFolderByDefault()
{
    // The store below gets no path and so takes it from AppPaths. The variables are set before the
    // reset so that the new paths follow them. They stay set for later tests, which does no harm
    // there because those pass vaultPath() themselves.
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

void TestVaultStore::piecesMakeTheBytesOfTheWholeEnvelope_data()
{
    QTest::addColumn<int>("memos"); // -1: the awkward vault
    QTest::addColumn<qsizetype>("pieceSize");
    QTest::newRow("empty vault") << 0 << VaultFileWriter::kPieceSize;
    QTest::newRow("one piece") << 25 << VaultFileWriter::kPieceSize;
    // 64 bytes are four whole AES blocks of 16. The 1001 of the next row are 62 blocks and 9
    // bytes, so pieces end inside a block and the cipher state has to carry over.
    QTest::newRow("tiny pieces") << -1 << qsizetype(64);
    QTest::newRow("odd pieces") << -1 << qsizetype(1001);
    QTest::newRow("many pieces") << 3000 << qsizetype(16 << 10);
}

void TestVaultStore::piecesMakeTheBytesOfTheWholeEnvelope()
{
    QFETCH(int, memos);
    QFETCH(qsizetype, pieceSize);
    const Vault vault = memos < 0 ? awkwardVault() : sampleVault(memos);
    // A fixed nonce makes both encryptions comparable byte by byte. That is for tests only: a real
    // save needs a new nonce each time.
    const QByteArray nonce("fixed-nonce!");
    MemorySink sink;
    VaultFileWriter::write(sink, vaultPath(), vault, testKey(), nonce, pieceSize);
    // The writer that encrypts the whole document in one go is the reference.
    const QByteArray whole = encryptWithNonce(vault.toJsonBytes(), testKey(), nonce);
    // The sizes are compared first, because QCOMPARE prints both numbers while the check below
    // only says that the bytes differ.
    QCOMPARE(sink.bytes.size(), whole.size());
    QVERIFY(sink.bytes == whole);
}

void TestVaultStore::savedFileHasTheBytesOfTheWholeEnvelope()
{
    const VaultStore store(CryptoService::instance(), vaultPath());
    const Vault vault = awkwardVault();
    // The first round creates the file and the second replaces it; bytes and permissions must be
    // right both times.
    for (int round = 0; round < 2; ++round) {
        store.save(vault, testKey());
        const QByteArray stored = readFile(vaultPath());
        // Also makes sure that the file is long enough for first() below, which must not ask for
        // more bytes than there are.
        QVERIFY(stored.size() > CryptoService::kEnvelopeOverhead);
        // The nonce of a save is not known beforehand, so it is taken from the start of the file
        // and used to build the reference.
        QVERIFY(stored == encryptWithNonce(vault.toJsonBytes(), testKey(), stored.first(CryptoService::kNonceSize)));
        // Masks out reading and writing by the owner; whatever is left is too much. Mode 0600
        // leaves nothing, while 0644 would leave reading by group and others.
        QCOMPARE(QFileInfo(vaultPath()).permissions() &
                     ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
                 QFileDevice::Permissions());
    }
    QCOMPARE(store.load(testKey()), vault);
}

// Runs the tests with a QCoreApplication, so they need no display.
QTEST_GUILESS_MAIN(TestVaultStore)
#include "test_vault_store.moc"
