/*
 * Checks where TempFiles puts files that are opened outside the vault, and that it uses just a
 * private folder of its own. init() points XDG_RUNTIME_DIR and TMPDIR into a temporary folder, so
 * the variables must be set before the first call to TempFiles in a test. The tests then plant
 * links, files and folders at the expected place and look at the result with lstat, which does not
 * follow links. Cases that need a second user skip themselves when the process may not change
 * ownership.
 */
#include "core/storage/file_error.h"
#include "core/storage/temp_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

using namespace zevrin;

namespace {

constexpr uid_t kOtherUser = 65534; // "nobody"

// Gives the mode of the entry itself, so a link is seen as a link and not as its target. 0 means
// that there is no such entry, as the mode of an existing one has its type bits set.
mode_t modeOf(const QString &path)
{
    struct stat info
    {
    };
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode : 0;
}

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), content.size());
}

// What already sits at the folder's path before TempFiles is asked for a file.
enum class Planted
{
    symlinkToOwnFolder,
    openFolder,
    regularFile,
    foreignFolder,
    foreignSymlink
};

} // namespace

// Allows the enum as a test data column and in QFETCH. The macro has to stand outside every
// namespace.
Q_DECLARE_METATYPE(Planted)

class TestTempFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void fileLivesInPrivateRuntimeFolder();
    void fallsBackToTempLocation();
    void namesStayInsideTheFolder_data();
    void namesStayInsideTheFolder();
    void unsafeFolderIsNeverUsed_data();
    void unsafeFolderIsNeverUsed();
    void wipeRemovesEverything();
    void wipeOfMissingFolderDoesNothing();
    void wipeLeavesAnotherUsersFolderAlone();

private:
    [[nodiscard]] QString runtime() const { return m_dir->path() + QStringLiteral("/runtime"); }
    [[nodiscard]] QString expectedFolder() const { return runtime() + QStringLiteral("/zevrin_open"); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestTempFiles::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir().mkpath(runtime()));
    QVERIFY(QFile::setPermissions(runtime(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    // Set again before each test, because fallsBackToTempLocation() unsets the variable and
    // wipeOfMissingFolderDoesNothing() points it elsewhere.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime()));
    qputenv("TMPDIR", QFile::encodeName(m_dir->path() + QStringLiteral("/tmp")));
}

void TestTempFiles::cleanup()
{
    m_dir.reset();
}

void TestTempFiles::fileLivesInPrivateRuntimeFolder()
{
    const QString path = TempFiles::file(QStringLiteral("scan.pdf"));
    QCOMPARE(path, expectedFolder() + QStringLiteral("/scan.pdf"));
    // Only the folder is made by file(); creating the file itself is left to the caller.
    QVERIFY(!QFileInfo::exists(path));
    const mode_t mode = modeOf(expectedFolder());
    QVERIFY(S_ISDIR(mode));
    // The mask drops the type bits and keeps the permissions: full access for the owner, none for
    // group and others.
    QCOMPARE(mode & 0777, mode_t(0700));
    QCOMPARE(TempFiles::file(QStringLiteral("second.png")), expectedFolder() + QStringLiteral("/second.png"));
}

void TestTempFiles::fallsBackToTempLocation()
{
    qunsetenv("XDG_RUNTIME_DIR");
    // TMPDIR so far only names this folder, and the test has to create it.
    QVERIFY(QDir().mkpath(m_dir->path() + QStringLiteral("/tmp")));
    const QString folder = m_dir->path() + QStringLiteral("/tmp/zevrin_open");
    QCOMPARE(TempFiles::file(QStringLiteral("a.txt")), folder + QStringLiteral("/a.txt"));
    QCOMPARE(modeOf(folder) & 0777, mode_t(0700));
}

void TestTempFiles::namesStayInsideTheFolder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    // Each separator becomes an underscore while the dots stay, so ../../x turns into one plain
    // name, .._.._x.
    QTest::newRow("parent path") << QStringLiteral("../../x") << QStringLiteral(".._.._x");
    QTest::newRow("absolute path") << QStringLiteral("/etc/passwd") << QStringLiteral("_etc_passwd");
    QTest::newRow("backslashes") << QStringLiteral("..\\..\\x") << QStringLiteral(".._.._x");
    // With no separator to replace, .. would still mean the parent folder, so it gets a substitute
    // name, as an empty name does.
    QTest::newRow("dot dot") << QStringLiteral("..") << QStringLiteral("file");
    QTest::newRow("empty") << QString() << QStringLiteral("file");
    // The character takes 3 bytes in UTF-8, so the name has 300 * 3 + 4 = 904 bytes. The expected
    // one has 65 * 3 + 4 = 199; a 66th character would make it 202. The cut falls between whole
    // characters and spares the extension.
    QTest::newRow("very long") << QStringLiteral("가").repeated(300) + QStringLiteral(".pdf")
                               << QStringLiteral("가").repeated(65) + QStringLiteral(".pdf");
}

void TestTempFiles::namesStayInsideTheFolder()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    const QString path = TempFiles::file(name);
    QCOMPARE(path, expectedFolder() + QLatin1Char('/') + expected);
    QCOMPARE(QFileInfo(path).absolutePath(), expectedFolder());
    // Writing shows that the file system accepts the name, which the length of the longest one
    // would otherwise prevent.
    writeFile(path, "decrypted");
    QCOMPARE(QDir(expectedFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{expected});
}

void TestTempFiles::unsafeFolderIsNeverUsed_data()
{
    QTest::addColumn<Planted>("planted");
    // False means that TempFiles replaces what it finds with a folder of its own; true means that
    // it throws and leaves the entry alone.
    QTest::addColumn<bool>("refused");
    QTest::newRow("our link to another folder") << Planted::symlinkToOwnFolder << false;
    QTest::newRow("our folder open to others") << Planted::openFolder << false;
    QTest::newRow("a file of that name") << Planted::regularFile << false;
    QTest::newRow("another user's folder") << Planted::foreignFolder << true;
    QTest::newRow("another user's link") << Planted::foreignSymlink << true;
}

void TestTempFiles::unsafeFolderIsNeverUsed()
{
    QFETCH(Planted, planted);
    QFETCH(bool, refused);

    const QString folder = expectedFolder();
    const QString elsewhere = m_dir->path() + QStringLiteral("/elsewhere");
    QVERIFY(QDir().mkpath(elsewhere));
    writeFile(elsewhere + QStringLiteral("/keep.txt"), "keep");
    const QByteArray folderName = QFile::encodeName(folder);

    switch (planted) {
    case Planted::symlinkToOwnFolder:
        QVERIFY(QFile::link(elsewhere, folder));
        break;
    case Planted::openFolder:
        QVERIFY(QDir().mkpath(folder));
        writeFile(folder + QStringLiteral("/planted.pdf"), "planted by someone");
        // mkpath() is subject to the umask, so the open mode is set explicitly.
        QCOMPARE(::chmod(folderName.constData(), 0777), 0);
        break;
    case Planted::regularFile:
        writeFile(folder, "not a folder");
        break;
    case Planted::foreignFolder:
        QVERIFY(QDir().mkpath(folder));
        // The mode is already the right one, which leaves the owner as the only reason to refuse.
        QCOMPARE(::chmod(folderName.constData(), 0700), 0);
        // Changing the owner normally needs root. Without that right, QSKIP ends just this data
        // row and the others still run.
        if (::chown(folderName.constData(), kOtherUser, kOtherUser) != 0)
            QSKIP("cannot give a folder to another user here");
        break;
    case Planted::foreignSymlink:
        QVERIFY(QFile::link(elsewhere, folder));
        // lchown changes the owner of the link; chown would follow it and change the elsewhere
        // folder.
        if (::lchown(folderName.constData(), kOtherUser, kOtherUser) != 0)
            QSKIP("cannot give a link to another user here");
        break;
    }

    if (refused) {
        QVERIFY_THROWS_EXCEPTION(FileError, (void)TempFiles::file(QStringLiteral("a.pdf")));
        QVERIFY(modeOf(folder) != 0); // left as it was
    } else {
        QCOMPARE(TempFiles::file(QStringLiteral("a.pdf")), folder + QStringLiteral("/a.pdf"));
        // The mode comes from lstat, so a link that is still there would fail the folder check
        // even if its target were a folder.
        const mode_t mode = modeOf(folder);
        QVERIFY(S_ISDIR(mode));
        QCOMPARE(mode & 0777, mode_t(0700));
        // planted.pdf must be gone: tightening the mode of the old folder would not be enough.
        QVERIFY(QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    }
    // Nothing was ever written or deleted through a link.
    QCOMPARE(QDir(elsewhere).entryList(QDir::Files), QStringList{QStringLiteral("keep.txt")});
}

void TestTempFiles::wipeRemovesEverything()
{
    writeFile(TempFiles::file(QStringLiteral("a.pdf")), "a");
    QVERIFY(QDir().mkpath(expectedFolder() + QStringLiteral("/sub")));
    writeFile(expectedFolder() + QStringLiteral("/sub/b"), "b");
    TempFiles::wipe();
    QVERIFY(!QFileInfo::exists(expectedFolder()));
    // The wipe ends at its own folder and must leave the runtime folder above it.
    QVERIFY(QFileInfo(runtime()).isDir());
}

void TestTempFiles::wipeOfMissingFolderDoesNothing()
{
    TempFiles::wipe();
    QVERIFY(!QFileInfo::exists(expectedFolder()));
    // Now the parent folder is missing as well. The test passes if this wipe throws nothing.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_dir->path() + QStringLiteral("/missing/runtime")));
    TempFiles::wipe();
}

void TestTempFiles::wipeLeavesAnotherUsersFolderAlone()
{
    QVERIFY(QDir().mkpath(expectedFolder()));
    writeFile(expectedFolder() + QStringLiteral("/theirs"), "x");
    if (::chown(QFile::encodeName(expectedFolder()).constData(), kOtherUser, kOtherUser) != 0)
        QSKIP("cannot give a folder to another user here");
    TempFiles::wipe();
    QVERIFY(QFileInfo::exists(expectedFolder() + QStringLiteral("/theirs")));
}

QTEST_GUILESS_MAIN(TestTempFiles)
#include "test_temp_files.moc"
