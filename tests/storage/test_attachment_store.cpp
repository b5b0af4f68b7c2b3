/*
 * Runs an AttachmentStore against real folders and checks which files are on disk after the calls,
 * as well as what the calls return. init() makes a temporary folder for each test and cleanup()
 * deletes it. Between them store() builds a new store on every call, so a value that loads back
 * must have come from disk and not from an object's memory. The attachment folder is not made up
 * front, which lets the tests cover a missing folder too. Where a call must fail, the test also
 * lists the folder, because an error may leave neither a new file nor a temporary one.
 */
#include "core/crypto/crypto_service.h"
#include "core/crypto/decryption_exception.h"
#include "core/storage/app_paths.h"
#include "core/storage/attachment_store.h"
#include "core/storage/file_error.h"
#include "faulty_file_system_ops.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace zevrin;

namespace {

// The same fill gives the same key on every call, so one call can save and a later one can load.
// Another fill gives a different key of the right length, as loadWithOtherKeyFails() does with
// 'o'.
SecretKey testKey(char fill = 'k')
{
    return SecretKey::fromBytes(QByteArray(SecretKey::kSize, fill));
}

// A file that cannot be opened reads as empty, so a comparison with non-empty content also fails
// when the file is gone.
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

QStringList entries(const QString &folder)
{
    // Hidden and System are included so that left-over dot files and links without a target show
    // up too. The list is sorted, so expected lists must be in sorted order as well.
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

} // namespace

class TestAttachmentStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void saveTwiceGivesTwoFiles();
    void writeEncryptedReplacesTheFile();
    void loadOfMissingIdGivesNone();
    void loadWithOtherKeyFails();
    void removeAndDeleteAll();
    void pruneExcept_data();
    void pruneExcept();
    void pruneSkipsWhatIsNotAPlainFile();
    void unsafeIdsNeverTouchAPath_data();
    void unsafeIdsNeverTouchAPath();
    void failedWriteLeavesNoFile();
    void usesTheDataFolderByDefault();

private:
    // Two levels below the temporary folder, and init() makes neither: a save has to create them.
    // The extra level also gives an id such as ../victim a place to land where a test can see it.
    [[nodiscard]] QString folder() const { return m_dir->filePath(QStringLiteral("data/attachments")); }
    [[nodiscard]] AttachmentStore store() const { return AttachmentStore(CryptoService::instance(), folder()); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestAttachmentStore::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestAttachmentStore::cleanup()
{
    m_dir.reset();
}

void TestAttachmentStore::saveTwiceGivesTwoFiles()
{
    // The length 21 counts the bytes of the literal without its closing zero, so the photo has 21
    // * 100 = 2100 bytes.
    const QByteArray photo = QByteArray("\x89PNG fake image bytes", 21).repeated(100);
    const QString first = store().save(photo, testKey());
    const QString second = store().save(photo, testKey());

    QVERIFY(first != second);
    // Which of the two ids sorts first is not known, so the expected names are sorted the way
    // entries() sorts its own.
    QStringList expected{first + QStringLiteral(".enc"), second + QStringLiteral(".enc")};
    expected.sort();
    QCOMPARE(entries(folder()), expected);
    const QByteArray firstFile = readFile(folder() + QLatin1Char('/') + first + QStringLiteral(".enc"));
    const QByteArray secondFile = readFile(folder() + QLatin1Char('/') + second + QStringLiteral(".enc"));
    // The envelope starts with its nonce. Equal photos under one key must still get different
    // nonces, since a repeated nonce would undo the encryption.
    QVERIFY(firstFile.left(CryptoService::kNonceSize) != secondFile.left(CryptoService::kNonceSize));
    QCOMPARE(firstFile.size(), photo.size() + CryptoService::kEnvelopeOverhead);
    QCOMPARE(store().load(first, testKey()), std::optional<QByteArray>(photo));
    QCOMPARE(store().load(second, testKey()), std::optional<QByteArray>(photo));
}

void TestAttachmentStore::writeEncryptedReplacesTheFile()
{
    const QString id = QStringLiteral("1b9d6bcd-bbfd-4b2d-9b5d-ab8dfbbd4bed");
    store().writeEncrypted(id, "first", testKey());
    store().writeEncrypted(id, "second", testKey());
    QCOMPARE(store().load(id, testKey()), std::optional<QByteArray>("second"));
    // The second write hits an id that already has a file. A single entry shows that it replaced
    // that file and left no temporary one beside it.
    QCOMPARE(entries(folder()), QStringList{id + QStringLiteral(".enc")});
}

void TestAttachmentStore::loadOfMissingIdGivesNone()
{
    // This load runs before the folder exists, the one below with a folder that holds another
    // attachment. Both must give nullopt and not throw.
    QCOMPARE(store().load(QStringLiteral("no-such-id"), testKey()), std::nullopt);
    (void)store().save("x", testKey());
    QCOMPARE(store().load(QStringLiteral("no-such-id"), testKey()), std::nullopt);
}

void TestAttachmentStore::loadWithOtherKeyFails()
{
    const QString id = store().save("secret scan", testKey());
    // A wrong key throws while a missing file gives nullopt, so a caller can tell the two apart.
    QVERIFY_THROWS_EXCEPTION(DecryptionException, (void)store().load(id, testKey('o')));
}

void TestAttachmentStore::removeAndDeleteAll()
{
    store().remove(QStringLiteral("missing")); // no file, no folder: no error
    const QString kept = store().save("a", testKey());
    const QString removed = store().save("b", testKey());
    store().remove(removed);
    // Removing an id whose file is already gone is no error, and the other attachment must stay.
    store().remove(removed);
    QCOMPARE(entries(folder()), QStringList{kept + QStringLiteral(".enc")});

    store().deleteAll();
    // The folder itself goes too, so the second deleteAll() and the load after it run without one,
    // and neither may throw.
    QVERIFY(!QFileInfo::exists(folder()));
    store().deleteAll();
    QCOMPARE(store().load(kept, testKey()), std::nullopt);
}

void TestAttachmentStore::pruneExcept_data()
{
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("keep");
    QTest::addColumn<QStringList>("remaining");

    const QStringList present{QStringLiteral("a.enc"), QStringLiteral("b.enc"), QStringLiteral("c.tmp.enc"),
                              QStringLiteral("notes.txt"), QStringLiteral("d.enc.bak")};
    QTest::newRow("empty set deletes every .enc file")
        << present << QStringList{} << QStringList{QStringLiteral("d.enc.bak"), QStringLiteral("notes.txt")};
    // Without .enc, c.tmp.enc leaves c.tmp, which is not in the kept set {a, c}, so the file goes
    // although c is kept. b.enc goes as well.
    QTest::newRow("kept ids stay, left-over temporary file goes")
        << present << QStringList{QStringLiteral("a"), QStringLiteral("c")}
        << QStringList{QStringLiteral("a.enc"), QStringLiteral("d.enc.bak"), QStringLiteral("notes.txt")};
    QTest::newRow("everything kept") << QStringList{QStringLiteral("a.enc")} << QStringList{QStringLiteral("a")}
                                     << QStringList{QStringLiteral("a.enc")};
}

void TestAttachmentStore::pruneExcept()
{
    QFETCH(QStringList, present);
    QFETCH(QStringList, keep);
    QFETCH(QStringList, remaining);

    store().pruneExcept({}); // no folder: nothing happens
    QVERIFY(QDir().mkpath(folder()));
    for (const QString &name : present)
        writeFile(folder() + QLatin1Char('/') + name, "bytes");
    store().pruneExcept(QSet<QString>(keep.cbegin(), keep.cend()));
    QCOMPARE(entries(folder()), remaining);
}

// A folder or a link named like an attachment file is nothing the store wrote: pruning leaves
// it (and what a link points to) alone and still finishes its work.
void TestAttachmentStore::pruneSkipsWhatIsNotAPlainFile()
{
    const QString outside = m_dir->filePath(QStringLiteral("outside.enc"));
    // The folder is not empty, so a recursive delete would be noticed by the loss of its inner
    // file.
    QVERIFY(QDir().mkpath(folder() + QStringLiteral("/folder.enc")));
    writeFile(folder() + QStringLiteral("/folder.enc/inner"), "inner");
    writeFile(outside, "outside");
    QVERIFY(QFile::link(outside, folder() + QStringLiteral("/link.enc")));
    // These two names sort before and after folder.enc and link.enc. Both files must go, so
    // pruning may not stop at an entry it skips.
    writeFile(folder() + QStringLiteral("/a.enc"), "a");
    writeFile(folder() + QStringLiteral("/z.enc"), "z");

    store().pruneExcept({});

    QCOMPARE(entries(folder()), (QStringList{QStringLiteral("folder.enc"), QStringLiteral("link.enc")}));
    QCOMPARE(readFile(folder() + QStringLiteral("/folder.enc/inner")), QByteArray("inner"));
    QCOMPARE(readFile(outside), QByteArray("outside"));
}

void TestAttachmentStore::unsafeIdsNeverTouchAPath_data()
{
    QTest::addColumn<QString>("id");
    QTest::newRow("empty") << QString();
    QTest::newRow("dot dot") << QStringLiteral("..");
    // Joined to the attachment folder and given .enc, this id names data/victim.enc, the file the
    // test plants.
    QTest::newRow("parent") << QStringLiteral("../victim");
    QTest::newRow("nested") << QStringLiteral("sub/victim");
    QTest::newRow("absolute") << QStringLiteral("/tmp/zevrin-test-victim");
    QTest::newRow("backslash") << QStringLiteral("..\\victim");
    // An interface that takes C strings would end the name at the zero character and use victim.
    QTest::newRow("NUL") << QStringLiteral("victim") + QChar(0) + QStringLiteral("x");
    QTest::newRow("temporary file of another id") << QStringLiteral("victim.tmp");
    // Windows reserves NUL as a device name.
    QTest::newRow("Windows device") << QStringLiteral("NUL");
}

void TestAttachmentStore::unsafeIdsNeverTouchAPath()
{
    QFETCH(QString, id);
    const QString victim = m_dir->filePath(QStringLiteral("data/victim.enc"));
    QVERIFY(QDir().mkpath(folder()));
    writeFile(victim, "must stay");

    // All three calls must refuse. For an id that is valid but missing, load() gives nullopt and
    // remove() returns quietly, which would not be enough here.
    QVERIFY_THROWS_EXCEPTION(FileError, store().writeEncrypted(id, "payload", testKey()));
    QVERIFY_THROWS_EXCEPTION(FileError, (void)store().load(id, testKey()));
    QVERIFY_THROWS_EXCEPTION(FileError, store().remove(id));

    QCOMPARE(readFile(victim), QByteArray("must stay"));
    // The attachment folder must stay empty, and the listing of its parent shows a write that
    // escaped by one level.
    QVERIFY(entries(folder()).isEmpty());
    QCOMPARE(entries(m_dir->filePath(QStringLiteral("data"))),
             (QStringList{QStringLiteral("attachments"), QStringLiteral("victim.enc")}));
}

void TestAttachmentStore::failedWriteLeavesNoFile()
{
    const QString id = QStringLiteral("7c9e6679-7425-40de-944b-e07fc1f90ae7");
    store().writeEncrypted(id, "old", testKey());
    test::FaultyFileSystemOps ops(test::FaultyFileSystemOps::Step::write);
    const AttachmentStore failing(CryptoService::instance(), folder(), ops);
    QVERIFY_THROWS_EXCEPTION(FileError, failing.writeEncrypted(id, "new", testKey()));
    // A store without the fault reads the old content back, so the failed write cannot have
    // touched the finished file.
    QCOMPARE(store().load(id, testKey()), std::optional<QByteArray>("old"));
    QCOMPARE(entries(folder()), QStringList{id + QStringLiteral(".enc")});
}

void TestAttachmentStore::usesTheDataFolderByDefault()
{
    // The store below gets no folder and so takes its path from AppPaths. The variables are set
    // before the reset so that the new paths follow them, and they keep the test out of the real
    // home folder.
    qputenv("HOME", QFile::encodeName(m_dir->path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir->filePath(QStringLiteral("share"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir->filePath(QStringLiteral("config"))));
    AppPaths::resetForTests();

    const AttachmentStore defaultStore(CryptoService::instance());
    const QString id = defaultStore.save("bytes", testKey());
    QCOMPARE(defaultStore.fileFor(id),
             m_dir->filePath(QStringLiteral("share/zevrin/attachments/")) + id + QStringLiteral(".enc"));
    QCOMPARE(AppPaths::attachmentFile(id), defaultStore.fileFor(id));
    QVERIFY(QFileInfo::exists(defaultStore.fileFor(id)));
    AppPaths::resetForTests();
}

QTEST_GUILESS_MAIN(TestAttachmentStore)
#include "test_attachment_store.moc"
