/*
 * Checks that writeFileAtomically puts whole new content at the target by way of a temporary file,
 * and that a failure before the rename leaves the old content. The tests make real files in a
 * temporary folder, run the write and read the target back. A FaultyFileSystemOps passed as last
 * argument makes one chosen step fail. The last test calls syncFiles directly.
 */
#include "core/storage/atomic_file.h"
#include "core/storage/file_error.h"
#include "faulty_file_system_ops.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace zevrin;
using Step = test::FaultyFileSystemOps::Step;

Q_DECLARE_METATYPE(Step)

namespace {

// A file that cannot be opened reads as empty. The failure test compares with non-empty content,
// so a lost target shows up as a mismatch.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void writePlain(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

class TestAtomicFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writesNewFileWithPrivateMode();
    void replacesExistingFile();
    void letsGoOfALargeReplacedFile();
    void writesEmptyAndLargeContent_data();
    void writesEmptyAndLargeContent();
    void failedStepKeepsOldFile_data();
    void failedStepKeepsOldFile();
    void missingFolderIsReported();
    void flushesFilesTogether();
};

void TestAtomicFile::writesNewFileWithPrivateMode()
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("keyfile.json"));
    writeFileAtomically(target + QStringLiteral(".tmp"), target, "{\"v\":1}");
    QCOMPARE(readAll(target), QByteArray("{\"v\":1}"));
    QVERIFY(!QFileInfo::exists(target + QStringLiteral(".tmp")));
    struct stat info
    {
    };
    QCOMPARE(::stat(QFile::encodeName(target).constData(), &info), 0);
    // The mask drops the file type bits that st_mode also holds; 0600 leaves read and write to the
    // owner alone.
    QCOMPARE(info.st_mode & 0777, mode_t(0600));
}

void TestAtomicFile::replacesExistingFile()
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("vault.enc"));
    // 4096 old bytes against 5 new ones: writing in place without truncating would leave a tail of
    // old bytes.
    writePlain(target, QByteArray(4096, 'a'));
    writeFileAtomically(target + QStringLiteral(".tmp"), target, "short");
    QCOMPARE(readAll(target), QByteArray("short"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("vault.enc")});
}

namespace {

// Descriptors of this process that still hold a file whose last name is gone.
QStringList heldDeletedFiles()
{
    QStringList held;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    // System is needed because the link of a removed file counts as broken, and Files alone leaves
    // broken links out.
    for (const QFileInfo &fd : fds.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
        const QString target = fd.symLinkTarget();
        // Linux adds this ending to the link target once the file's last name is removed.
        if (target.endsWith(QStringLiteral(" (deleted)")))
            held.append(target);
    }
    return held;
}

} // namespace

// Replacing the target removes the old file's last name, but its space stays in use while a
// descriptor is open. The check polls for up to 60 seconds and passes as soon as the process holds
// no such descriptor.
void TestAtomicFile::letsGoOfALargeReplacedFile()
{
    if (!QFileInfo::exists(QStringLiteral("/proc/self/fd")))
        QSKIP("needs /proc to see open descriptors");
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("vault.enc"));
    writePlain(target, QByteArray(4 * 1024 * 1024, 'a'));
    writeFileAtomically(target + QStringLiteral(".tmp"), target, "short");
    QCOMPARE(readAll(target), QByteArray("short"));
    // The old file may be let go of after the write returned, but it is let go of.
    QTRY_VERIFY2_WITH_TIMEOUT(heldDeletedFiles().isEmpty(), qPrintable(heldDeletedFiles().join(QLatin1Char('\n'))),
                              60000);
}

void TestAtomicFile::writesEmptyAndLargeContent_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("empty") << QByteArray();
    QByteArray large(24 * 1024 * 1024 + 7, '\0');
    // 131 and 251 share no factor, so each full run of 251 bytes holds 0 to 250 once, starting 0,
    // 131, 11. Content shifted by 4096 bytes would differ, as 4096 % 251 is 80. The product passes
    // three billion, so a 32-bit int index would overflow.
    for (qsizetype i = 0; i < large.size(); ++i)
        large[i] = char(i * 131 % 251);
    QTest::newRow("24 MiB") << large;
}

void TestAtomicFile::writesEmptyAndLargeContent()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("vault.enc"));
    writeFileAtomically(target + QStringLiteral(".tmp"), target, content);
    QCOMPARE(readAll(target), content);
}

void TestAtomicFile::failedStepKeepsOldFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Step>("failing");
    QTest::addColumn<bool>("newContentInPlace");

    for (const char *name : {"vault.enc", "keyfile.json"}) {
        QTest::addRow("%s, write fails", name) << QString::fromLatin1(name) << Step::write << false;
        QTest::addRow("%s, fsync fails", name) << QString::fromLatin1(name) << Step::syncFile << false;
        QTest::addRow("%s, rename fails", name) << QString::fromLatin1(name) << Step::rename << false;
        // After the rename the new file is whole and in place, but not known to be durable:
        // an error of its own kind to the caller, and never a mix of both.
        QTest::addRow("%s, folder fsync fails", name) << QString::fromLatin1(name) << Step::syncDirectory << true;
    }
}

void TestAtomicFile::failedStepKeepsOldFile()
{
    QFETCH(QString, name);
    QFETCH(Step, failing);
    QFETCH(bool, newContentInPlace);

    QTemporaryDir dir;
    const QString target = dir.filePath(name);
    const QString temp = target + QStringLiteral(".tmp");
    // 1500 old bytes and 960 new ones differ in length and text, so a partial or mixed file equals
    // neither.
    const QByteArray oldContent = QByteArray("old content that must survive ").repeated(50);
    const QByteArray newContent = QByteArray("new content ").repeated(80);
    writePlain(target, oldContent);

    test::FaultyFileSystemOps ops(failing);
    try {
        writeFileAtomically(temp, target, newContent, ops);
        QFAIL("no error was raised");
    } catch (const FileError &error) {
        // The injected reason in the message shows that the error came from the chosen step and
        // not from a real disk problem.
        QVERIFY2(QByteArray(error.what()).contains(test::FaultyFileSystemOps::kReason), error.what());
        // The pointer form of dynamic_cast gives null on a mismatch, so one comparison checks both
        // kinds of error.
        QCOMPARE(dynamic_cast<const UnconfirmedWriteError *>(&error) != nullptr, newContentInPlace);
    }

    QCOMPARE(readAll(target), newContentInPlace ? newContent : oldContent);
    // Holds for all four steps: after a failed write, fsync or rename the temporary file has to be
    // removed, and after a good rename it has moved away.
    QVERIFY(!QFileInfo::exists(temp));
}

void TestAtomicFile::missingFolderIsReported()
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("missing/vault.enc"));
    try {
        writeFileAtomically(target + QStringLiteral(".tmp"), target, "x");
        QFAIL("no error was raised");
    } catch (const FileError &error) {
        // The reported path is the temporary file, as that is what cannot be created in the
        // missing folder.
        QCOMPARE(error.path(), target + QStringLiteral(".tmp"));
        QVERIFY2(QByteArray(error.what()).contains("No such file or directory"), error.what());
    }
}

// The flush of many files at once succeeds on written files and tells a folder it cannot open.
void TestAtomicFile::flushesFilesTogether()
{
    QTemporaryDir dir;
    QStringList paths;
    for (int i = 0; i < 3; ++i) {
        paths.append(dir.filePath(QStringLiteral("f%1").arg(i)));
        writePlain(paths.last(), QByteArray(1000 * i, 'x'));
    }
    // syncFiles returns the reason as text; an empty string means success, also for an empty list.
    QCOMPARE(FileSystemOps::real().syncFiles(dir.path(), paths), QString());
    QCOMPARE(FileSystemOps::real().syncFiles(dir.path(), {}), QString());
    const QString missing = dir.filePath(QStringLiteral("missing"));
    const QString reason = FileSystemOps::real().syncFiles(missing, {missing + QStringLiteral("/f")});
    QVERIFY2(reason.contains(QStringLiteral("No such file or directory")), qPrintable(reason));
}

QTEST_GUILESS_MAIN(TestAtomicFile)
#include "test_atomic_file.moc"
