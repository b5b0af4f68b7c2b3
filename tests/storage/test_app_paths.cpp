/*
 * Checks how AppPaths picks, moves and wipes the data folder, using real files in a throwaway home
 * folder. A test lays out the older and the current folder from a Tree, calls AppPaths::root(),
 * and compares the folders read back with the expected Tree. AppPaths keeps its resolved root for
 * the whole process, so resetForTests() stands for a new program start, and the environment has to
 * be set before the next path is asked for. Test hooks cut into a resolution to damage the copy or
 * to hold the resolving thread while others wait.
 */
#include "core/storage/app_paths.h"
#include "core/storage/file_error.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

using namespace zevrin;

namespace {

using Tree = QMap<QString, QByteArray>; // relative path → content

// A failed check in here returns from this helper alone: the test is marked as failed but its next
// lines still run.
void writeFile(const QString &path, const QByteArray &content)
{
    // The result is not looked at, because a folder that could not be made shows up as a failed
    // open below.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), content.size());
}

// Adds to what is there: files of the same name are replaced, others stay. Parent folders come
// from the relative path, so "attachments/0b1c.enc" also makes "attachments".
void writeTree(const QString &root, const Tree &tree)
{
    for (auto it = tree.cbegin(); it != tree.cend(); ++it)
        writeFile(root + QLatin1Char('/') + it.key(), it.value());
}

// Every regular file below `root`, with its content.
Tree readTree(const QString &root)
{
    // A missing root gives an empty tree, and a file that cannot be opened is left out, so it
    // shows as a difference in the comparison.
    Tree tree;
    // Without Hidden the ".migrated" marker would be missed. Links to folders are not followed,
    // which matters where a test links back to the home folder.
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            tree.insert(QDir(root).relativeFilePath(path), file.readAll());
    }
    return tree;
}

// A missing file and an empty one both give an empty array, so callers compare with content that
// is not empty.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Keeps the length and changes one bit, so a check of sizes alone cannot notice it. For the
// vault.enc of kLegacyData the final "end" becomes "ene" (0x64 ^ 0x01 = 0x65).
void flipLastByte(const QString &path)
{
    QByteArray content = readFile(path);
    // Must come before the index below, which would be -1 for an empty or missing file.
    QVERIFY(!content.isEmpty());
    content[content.size() - 1] = char(content.back() ^ 0x01);
    writeFile(path, content);
}

// The files have different lengths (vault.enc has 5003 bytes, the attachments 300 and 70), and two
// lie in a subfolder, so a move has to handle both levels.
const Tree kLegacyData{
    {QStringLiteral("keyfile.json"), QByteArrayLiteral("{\"v\":1,\"salt\":\"abc\"}")},
    {QStringLiteral("vault.enc"), QByteArray(5000, '\x5a') + QByteArrayLiteral("end")},
    {QStringLiteral("attachments/0b1c.enc"), QByteArray(300, '\x01')},
    {QStringLiteral("attachments/9f2e.enc"), QByteArray(70, '\x02')},
};

// What a test row does to the fresh copy before it is verified; the older folder itself is not
// touched.
enum class Tamper
{
    none,
    vaultByte,
    keyfileByte,
    attachmentSize,
    attachmentByte,
    removeVault
};

// Sets the immutable flag (root) or write-protects the parent (others) so deleting fails.
class Undeletable
{
public:
    // May fail, for example on a file system without this flag, so callers ask active() before
    // they rely on it.
    explicit Undeletable(const QString &file) : m_file(file)
    {
        // Root passes over permission bits, so taking write access from the folder would not stop
        // it from deleting.
        if (::geteuid() == 0) {
            const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY);
            int flags = 0;
            if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
                // Added to the flags just read, so the others the file already has are kept.
                flags |= FS_IMMUTABLE_FL;
                m_active = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
            }
            if (fd >= 0)
                ::close(fd);
            // Set even when the flag could not be; the destructor looks at m_active first, so it
            // then undoes nothing.
            m_immutable = true;
        } else {
            // Deleting a file needs write access to its folder, not to the file. Read and execute
            // stay, so the folder can still be listed and entered.
            m_active = QFile::setPermissions(QFileInfo(file).path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        }
    }
    // Lifts the protection at the end of the scope, also when a check returns early. Otherwise the
    // temporary home could not be deleted.
    ~Undeletable()
    {
        if (!m_active)
            return;
        if (m_immutable) {
            const int fd = ::open(QFile::encodeName(m_file).constData(), O_RDONLY);
            int flags = 0;
            if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
                // Clears this one flag and leaves the rest as read.
                flags &= ~FS_IMMUTABLE_FL;
                (void)::ioctl(fd, FS_IOC_SETFLAGS, &flags);
            }
            if (fd >= 0)
                ::close(fd);
        } else {
            // Gives the owner full access again; it does not bring back rights of the group or
            // others.
            QFile::setPermissions(QFileInfo(m_file).path(),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
    }
    [[nodiscard]] bool active() const { return m_active; }

private:
    QString m_file;
    // Which of the two ways was taken, so the destructor undoes the same one.
    bool m_immutable = false;
    bool m_active = false;
};

} // namespace

// Lets a test data column hold a Tamper. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Tamper)

class TestAppPaths : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init() before and cleanup() after each test function, and again for each data
    // row, so no row sees the files of another.
    void init();
    void cleanup();

    void freshStartUsesCurrentRoot();
    void derivedPaths();
    // Qt Test pairs a slot with the one of the same name plus "_data" and runs it once per row.
    void attachmentFileRefusesUnsafeIds_data();
    void attachmentFileRefusesUnsafeIds();
    void movesLegacyDataOnce();
    void vaultInBothFoldersIsNeverCopiedOverOrDeleted_data();
    void vaultInBothFoldersIsNeverCopiedOverOrDeleted();
    void leftoverOfAFinishedMoveIsDeleted();
    void markerWithoutDataStillMovesTheLegacyVault();
    void failedMoveRemovesOnlyWhatItCopied();
    void legacyWithoutDataIsLeftAlone();
    void failedVerificationFallsBackToLegacy_data();
    void failedVerificationFallsBackToLegacy();
    void symbolicLinkBlocksTheMove();
    void concurrentFirstCallsShareOneResolution();
    void failureReachesEveryWaiterAndIsNotCached();
    void wipeRootDeletesEverythingAndResolvesAgain();
    void wipeRootTriesEveryFolderAndReportsFailure();
    void chosenFolderIsTheOnlyOneUsedOrWiped();

private:
    // Spelled out here instead of asked from AppPaths, so a wrong folder there cannot hide. Both
    // paths hold only with the variables set in init().
    [[nodiscard]] QString current() const { return m_home->path() + QStringLiteral("/.local/share/zevrin"); }
    [[nodiscard]] QString legacy() const { return m_home->path() + QStringLiteral("/Documents/zevrin"); }

    // Deletes the folder and its content when reset.
    std::unique_ptr<QTemporaryDir> m_home;
};

void TestAppPaths::init()
{
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid());
    qputenv("HOME", QFile::encodeName(m_home->path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_home->path() + QStringLiteral("/.local/share")));
    // Qt looks for a redirected Documents folder in user-dirs.dirs below this path. Pointing it
    // into the empty home keeps the settings of whoever runs the tests out.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home->path() + QStringLiteral("/.config")));
    // Drops the root resolved by an earlier test, which lay in a home that is gone by now.
    AppPaths::resetForTests();
    AppPaths::setTestHooks({});
}

// Runs after a failed test too. The hooks must go because some capture local variables of the test
// by reference, and a chosen folder would otherwise carry over into the next test.
void TestAppPaths::cleanup()
{
    AppPaths::setRootOverride({});
    AppPaths::setTestHooks({});
    AppPaths::resetForTests();
    m_home.reset();
}

void TestAppPaths::freshStartUsesCurrentRoot()
{
    QCOMPARE(AppPaths::legacyRoot(), legacy());
    QCOMPARE(AppPaths::root(), current());
    QVERIFY(QFileInfo(current()).isDir());
    QVERIFY(!QFileInfo::exists(legacy()));
    // The marker belongs to a move; with nothing to move there is none.
    QVERIFY(!QFileInfo::exists(current() + QStringLiteral("/.migrated")));
}

void TestAppPaths::derivedPaths()
{
    QCOMPARE(AppPaths::vaultFile(), current() + QStringLiteral("/vault.enc"));
    QCOMPARE(AppPaths::keyfile(), current() + QStringLiteral("/keyfile.json"));
    QCOMPARE(AppPaths::attachmentsDir(), current() + QStringLiteral("/attachments"));
    // Asking for the path is enough to have the folder created.
    QVERIFY(QFileInfo(current() + QStringLiteral("/attachments")).isDir());
    QCOMPARE(AppPaths::attachmentFile(QStringLiteral("5d1e")), current() + QStringLiteral("/attachments/5d1e.enc"));
}

void TestAppPaths::attachmentFileRefusesUnsafeIds_data()
{
    QTest::addColumn<QString>("id");
    QTest::newRow("empty") << QString();
    QTest::newRow("dot") << QStringLiteral(".");
    QTest::newRow("dot dot") << QStringLiteral("..");
    QTest::newRow("parent path") << QStringLiteral("../../keyfile");
    QTest::newRow("absolute") << QStringLiteral("/etc/passwd");
    QTest::newRow("backslash") << QStringLiteral("..\\x");
    QTest::newRow("drive colon") << QStringLiteral("C:x");
    // A QString can hold a NUL, but a C path ends there: "a", NUL, "b" would name the file "a".
    QTest::newRow("NUL") << QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    // "<id>.tmp.enc" is the temporary file of <id>.
    QTest::newRow("temporary suffix") << QStringLiteral("0b1c.tmp");
    QTest::newRow("temporary suffix, upper case") << QStringLiteral("0b1c.TMP");
    // Windows reserves these names in any letter case and with any extension, hence "nul" and
    // "com1.txt" below.
    QTest::newRow("device CON") << QStringLiteral("CON");
    QTest::newRow("device nul, lower case") << QStringLiteral("nul");
    QTest::newRow("device with extension") << QStringLiteral("com1.txt");
    QTest::newRow("device LPT9") << QStringLiteral("LPT9");
    // The part before the dot is "aux" plus a space, so comparing it with the plain name would
    // miss it.
    QTest::newRow("device with trailing space") << QStringLiteral("aux .x");
}

void TestAppPaths::attachmentFileRefusesUnsafeIds()
{
    QFETCH(QString, id);
    QVERIFY_THROWS_EXCEPTION(FileError, (void)AppPaths::attachmentFile(id));
}

void TestAppPaths::movesLegacyDataOnce()
{
    writeTree(legacy(), kLegacyData);

    QCOMPARE(AppPaths::root(), current());

    Tree expected = kLegacyData;
    expected.insert(QStringLiteral(".migrated"), QByteArrayLiteral("REQ-260804"));
    QCOMPARE(readTree(current()), expected);
    QVERIFY(!QFileInfo::exists(legacy()));
    // The move removes its own folder but not the parent, which belongs to the user.
    QVERIFY(QFileInfo::exists(m_home->path() + QStringLiteral("/Documents")));

    // A later run finds the marker and copies nothing again.
    writeFile(current() + QStringLiteral("/vault.enc"), "newer");
    // Without the marker check a second copy would put the 5003 bytes of the older vault over
    // "newer", though here the older folder is already gone as well.
    AppPaths::resetForTests();
    QCOMPARE(AppPaths::root(), current());
    QCOMPARE(readFile(current() + QStringLiteral("/vault.enc")), QByteArray("newer"));
}

// A folder that holds a vault is never copied over and never deleted. When both hold one, the
// current folder stays in use, the older one is left as it is, and the user can be told where.
void TestAppPaths::vaultInBothFoldersIsNeverCopiedOverOrDeleted_data()
{
    QTest::addColumn<Tree>("currentData");
    QTest::newRow("current not yet marked")
        << Tree{{QStringLiteral("vault.enc"), "current vault"}, {QStringLiteral("keyfile.json"), "current key"}};
    // The marker and an equal key file are not enough to treat the older folder as a leftover:
    // vault.enc differs, so it may be the only copy of that data.
    QTest::newRow("current marked, vault changed since the move")
        << Tree{{QStringLiteral("vault.enc"), "current vault"},
                {QStringLiteral("keyfile.json"), kLegacyData.value(QStringLiteral("keyfile.json"))},
                {QStringLiteral(".migrated"), "REQ-260804"}};
    // A key file without a vault already counts as data, so the move is held back.
    QTest::newRow("current holds only a key file") << Tree{{QStringLiteral("keyfile.json"), "current key"}};
}

void TestAppPaths::vaultInBothFoldersIsNeverCopiedOverOrDeleted()
{
    QFETCH(Tree, currentData);
    writeTree(legacy(), kLegacyData);
    writeTree(current(), currentData);

    QCOMPARE(AppPaths::root(), current());
    QCOMPARE(readTree(current()), currentData);
    QCOMPARE(readTree(legacy()), kLegacyData);
    QCOMPARE(AppPaths::keptLegacyFolder(), legacy());

    // Every later start leaves both alone as well.
    AppPaths::resetForTests();
    // The reset forgets the kept folder too; it is known again only after root() has resolved, so
    // this check has to come before that call.
    QVERIFY(AppPaths::keptLegacyFolder().isEmpty());
    QCOMPARE(AppPaths::root(), current());
    QCOMPARE(readTree(current()), currentData);
    QCOMPARE(readTree(legacy()), kLegacyData);
}

// A move that copied and marked everything but could not delete the older folder: what is left
// there is the same data, so the next start removes it.
void TestAppPaths::leftoverOfAFinishedMoveIsDeleted()
{
    writeTree(legacy(), kLegacyData);
    Tree moved = kLegacyData;
    moved.insert(QStringLiteral(".migrated"), QByteArrayLiteral("REQ-260804"));
    // Equal in all four files, plus the marker. This equality is what sets the case apart from the
    // rows above, where the older folder is kept.
    writeTree(current(), moved);

    QCOMPARE(AppPaths::root(), current());
    QCOMPARE(readTree(current()), moved);
    QVERIFY(!QFileInfo::exists(legacy()));
    // Nothing was kept, so there is nothing to tell the user.
    QVERIFY(AppPaths::keptLegacyFolder().isEmpty());
}

// A marker alone is no vault: the older folder's vault is moved, not deleted.
void TestAppPaths::markerWithoutDataStillMovesTheLegacyVault()
{
    writeTree(legacy(), kLegacyData);
    writeTree(current(), {{QStringLiteral(".migrated"), "REQ-260804"}});

    QCOMPARE(AppPaths::root(), current());
    Tree expected = kLegacyData;
    expected.insert(QStringLiteral(".migrated"), QByteArrayLiteral("REQ-260804"));
    QCOMPARE(readTree(current()), expected);
    QVERIFY(!QFileInfo::exists(legacy()));
}

// A failed move takes away the files it copied, and nothing that was in the folder before.
void TestAppPaths::failedMoveRemovesOnlyWhatItCopied()
{
    writeTree(legacy(), kLegacyData);
    // One of the files lies in "attachments", a folder the move also copies into, so undoing the
    // move by deleting whole folders would lose old.bin.
    const Tree before{{QStringLiteral("notes.txt"), "mine"}, {QStringLiteral("attachments/old.bin"), "old"}};
    writeTree(current(), before);
    AppPaths::TestHooks hooks;
    // Runs after the copy and before its verification, so the move sees a vault of the right
    // length with a wrong last byte.
    hooks.copied = [](const QString &target) { flipLastByte(target + QStringLiteral("/vault.enc")); };
    AppPaths::setTestHooks(hooks);

    QCOMPARE(AppPaths::root(), legacy());
    QCOMPARE(readTree(current()), before);
    QCOMPARE(readTree(legacy()), kLegacyData);
}

void TestAppPaths::legacyWithoutDataIsLeftAlone()
{
    const Tree notes{{QStringLiteral("notes.txt"), "not a vault"}};
    writeTree(legacy(), notes);

    QCOMPARE(AppPaths::root(), current());
    QCOMPARE(readTree(legacy()), notes);
    // Also shows that no marker was written, since readTree() lists hidden files.
    QVERIFY(readTree(current()).isEmpty());
}

void TestAppPaths::failedVerificationFallsBackToLegacy_data()
{
    QTest::addColumn<Tamper>("tamper");
    QTest::addColumn<bool>("copyIsGood");

    QTest::newRow("intact copy") << Tamper::none << true;
    QTest::newRow("vault.enc differs in one byte") << Tamper::vaultByte << false;
    QTest::newRow("keyfile.json differs in one byte") << Tamper::keyfileByte << false;
    // 299 bytes instead of 300: attachments are compared by length.
    QTest::newRow("attachment of another length") << Tamper::attachmentSize << false;
    QTest::newRow("vault.enc missing") << Tamper::removeVault << false;
    // Only the key file and the vault file are compared byte for byte.
    QTest::newRow("attachment byte differs") << Tamper::attachmentByte << true;
}

void TestAppPaths::failedVerificationFallsBackToLegacy()
{
    QFETCH(Tamper, tamper);
    QFETCH(bool, copyIsGood);

    writeTree(legacy(), kLegacyData);
    AppPaths::TestHooks hooks;
    // The value is captured by copy; the hook is handed the folder that was copied into.
    hooks.copied = [tamper](const QString &target) {
        switch (tamper) {
        case Tamper::none:
            break;
        case Tamper::vaultByte:
            flipLastByte(target + QStringLiteral("/vault.enc"));
            break;
        case Tamper::keyfileByte:
            flipLastByte(target + QStringLiteral("/keyfile.json"));
            break;
        case Tamper::attachmentSize:
            writeFile(target + QStringLiteral("/attachments/0b1c.enc"), QByteArray(299, '\x01'));
            break;
        case Tamper::attachmentByte:
            flipLastByte(target + QStringLiteral("/attachments/0b1c.enc"));
            break;
        case Tamper::removeVault:
            QFile::remove(target + QStringLiteral("/vault.enc"));
            break;
        }
    };
    AppPaths::setTestHooks(hooks);

    if (copyIsGood) {
        QCOMPARE(AppPaths::root(), current());
        QVERIFY(!QFileInfo::exists(legacy()));
        QCOMPARE(readFile(current() + QStringLiteral("/.migrated")), QByteArray("REQ-260804"));
    } else {
        QCOMPARE(AppPaths::root(), legacy());
        // This folder did not exist before the move, so undoing the move removes it as well. In
        // failedMoveRemovesOnlyWhatItCopied it stays, because it held files.
        QVERIFY(!QFileInfo::exists(current()));
        QCOMPARE(readTree(legacy()), kLegacyData);

        // The next start tries again, and succeeds once the copy is sound.
        AppPaths::setTestHooks({});
        // With the hook gone and the failed result forgotten, this acts as a new start with an
        // undamaged copy.
        AppPaths::resetForTests();
        QCOMPARE(AppPaths::root(), current());
        QVERIFY(!QFileInfo::exists(legacy()));
    }
}

void TestAppPaths::symbolicLinkBlocksTheMove()
{
    writeTree(legacy(), kLegacyData);
    // The link points to the home folder, which contains the older folder itself, so following it
    // would lead back into the data being copied.
    QVERIFY(QFile::link(m_home->path(), legacy() + QStringLiteral("/attachments/link")));

    QCOMPARE(AppPaths::root(), legacy());
    QVERIFY(!QFileInfo::exists(current()));
    // The two attachments; the link to a folder is neither listed nor entered.
    QCOMPARE(readTree(legacy() + QStringLiteral("/attachments")).size(), 2);
    QVERIFY(QFileInfo(legacy() + QStringLiteral("/attachments/link")).isSymLink());
    QCOMPARE(readFile(legacy() + QStringLiteral("/vault.enc")), kLegacyData.value(QStringLiteral("vault.enc")));

    // Once the link is gone, the move goes through.
    QVERIFY(QFile::remove(legacy() + QStringLiteral("/attachments/link")));
    AppPaths::resetForTests();
    QCOMPARE(AppPaths::root(), current());
    QVERIFY(!QFileInfo::exists(legacy()));
}

void TestAppPaths::concurrentFirstCallsShareOneResolution()
{
    constexpr int kCallers = 8;
    writeTree(legacy(), kLegacyData);

    // Counts resolutions from whichever thread runs one, hence atomic.
    std::atomic<int> resolutions = 0;
    AppPaths::TestHooks hooks;
    hooks.resolutionStarted = [&] {
        ++resolutions;
        // Hold the resolution until every other caller waits for it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // One caller runs this hook, so at most 7 of the 8 can wait. The deadline keeps the test
        // from hanging if one of them never does.
        while (AppPaths::waitingCallersForTests() < kCallers - 1 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
    };
    AppPaths::setTestHooks(hooks);

    // Sized up front, so each thread writes its own element and needs no lock.
    std::vector<QString> results(kCallers);
    std::vector<std::thread> callers;
    for (int i = 0; i < kCallers; ++i)
        callers.emplace_back([&results, i] { results[size_t(i)] = AppPaths::root(); });
    // Has to finish before the results are read, and before the locals captured by reference go
    // out of scope.
    for (std::thread &caller : callers)
        caller.join();

    QCOMPARE(resolutions.load(), 1);
    for (const QString &result : results)
        QCOMPARE(result, current());
    // The waiters have also signed off again, so the count is right for a later resolution.
    QCOMPARE(AppPaths::waitingCallersForTests(), 0);
    QVERIFY(!QFileInfo::exists(legacy()));
}

void TestAppPaths::failureReachesEveryWaiterAndIsNotCached()
{
    constexpr int kCallers = 4;
    // A file where the data folder's parent should be: the folder cannot be created.
    const QString blocked = m_home->path() + QStringLiteral("/blocked");
    writeFile(blocked, "a file");
    // Replaces the value from init() for this test; init() sets it anew for the next one.
    qputenv("XDG_DATA_HOME", QFile::encodeName(blocked));

    std::atomic<int> resolutions = 0;
    AppPaths::TestHooks hooks;
    hooks.resolutionStarted = [&] {
        // The second resolution comes from the single call at the end. No one waits then, so
        // holding it would only use up the 20 seconds.
        if (++resolutions > 1)
            return;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (AppPaths::waitingCallersForTests() < kCallers - 1 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
    };
    AppPaths::setTestHooks(hooks);

    std::atomic<int> failures = 0;
    std::vector<std::thread> callers;
    for (int i = 0; i < kCallers; ++i) {
        callers.emplace_back([&] {
            try {
                (void)AppPaths::root();
            } catch (const FileError &error) {
                // Counts only errors that name the blocked path; a failure for another reason
                // leaves the count below 4.
                if (error.path().startsWith(blocked))
                    ++failures;
            }
        });
    }
    for (std::thread &caller : callers)
        caller.join();
    // One attempt, four errors: the three waiters got the failure of the caller that resolved,
    // without trying themselves.
    QCOMPARE(resolutions.load(), 1);
    QCOMPARE(failures.load(), kCallers);

    QVERIFY(QFile::remove(blocked));
    // Works without a reset, because a failure is not kept the way a resolved root is.
    QCOMPARE(AppPaths::root(), blocked + QStringLiteral("/zevrin"));
    QCOMPARE(resolutions.load(), 2);
}

void TestAppPaths::wipeRootDeletesEverythingAndResolvesAgain()
{
    writeTree(legacy(), kLegacyData);
    QVERIFY(QFile::link(m_home->path(), legacy() + QStringLiteral("/link")));
    QCOMPARE(AppPaths::root(), legacy()); // the link keeps the data in the legacy root
    // Written after the root was resolved, so the wipe has to delete a folder that is not the one
    // in use.
    writeTree(current(), {{QStringLiteral("vault.enc"), "left over"}});

    AppPaths::wipeRoot();
    QVERIFY(!QFileInfo::exists(legacy()));
    QVERIFY(!QFileInfo::exists(current()));
    QVERIFY(QFileInfo(m_home->path()).isDir()); // the link was removed, not followed

    QCOMPARE(AppPaths::root(), current());
    // root() has created the folder again. Hidden is needed to notice a leftover marker, and
    // without NoDotAndDotDot the entries "." and ".." would count as content.
    QVERIFY(QDir(current()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

void TestAppPaths::wipeRootTriesEveryFolderAndReportsFailure()
{
    writeTree(current(), {{QStringLiteral("vault.enc"), "v"}, {QStringLiteral(".migrated"), "REQ-260804"}});
    QCOMPARE(AppPaths::root(), current());
    // Written after the resolution, so it is neither moved nor weighed there. The file has its own
    // subfolder because an ordinary user's protection covers the whole parent folder.
    writeTree(legacy(), {{QStringLiteral("keyfile.json"), "k"}, {QStringLiteral("stuck/file"), "x"}});

    bool raised = false;
    {
        // The inner block ends the protection before the file is removed by hand further down.
        Undeletable stuck(legacy() + QStringLiteral("/stuck/file"));
        if (!stuck.active())
            QSKIP("cannot make a file undeletable here");
        try {
            AppPaths::wipeRoot();
        } catch (const FileError &error) {
            // Set before the check, which returns from the test when it fails.
            raised = true;
            QVERIFY2(error.path().startsWith(legacy()), error.what());
        }
    }
    // Fails when the wipe passed over the undeletable file in silence.
    QVERIFY(raised);
    // The other folder was still deleted, and the resolved root is forgotten.
    QVERIFY(!QFileInfo::exists(current()));
    // Shows that the protection held, so the error came from a real failure to delete.
    QVERIFY(QFileInfo::exists(legacy() + QStringLiteral("/stuck/file")));
    QFile::remove(legacy() + QStringLiteral("/stuck/file"));
    QCOMPARE(AppPaths::root(), current());
}

void TestAppPaths::chosenFolderIsTheOnlyOneUsedOrWiped()
{
    // Hides the function of the same name in this test; the content does not matter here, only
    // whether the files survive.
    const auto writeFile = [](const QString &path) {
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("data");
    };
    writeFile(legacy() + QStringLiteral("/keyfile.json"));
    writeFile(current() + QStringLiteral("/keyfile.json"));
    const QString chosen = m_home->path() + QStringLiteral("/elsewhere/vault");

    // The slash at the end must be dropped: root() returns the path without it, and the other
    // paths are built on that.
    AppPaths::setRootOverride(chosen + QStringLiteral("/"));
    QCOMPARE(AppPaths::root(), chosen);
    QVERIFY(QFileInfo(chosen).isDir());
    QCOMPARE(AppPaths::keyfile(), chosen + QStringLiteral("/keyfile.json"));
    QVERIFY(QFile::exists(legacy() + QStringLiteral("/keyfile.json"))); // nothing moved

    // With a chosen folder the wipe stops there, unlike in the tests above, where it deletes both
    // default folders.
    AppPaths::wipeRoot();
    QVERIFY(!QFileInfo::exists(chosen));
    QVERIFY(QFile::exists(legacy() + QStringLiteral("/keyfile.json")));
    QVERIFY(QFile::exists(current() + QStringLiteral("/keyfile.json")));

    // An empty path takes the choice back, and the folder below XDG_DATA_HOME counts again.
    AppPaths::setRootOverride({});
    QCOMPARE(AppPaths::currentRootPath(), current());
}

// Runs on QCoreApplication, so no display is needed. The moc file is included after it because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestAppPaths)
#include "test_app_paths.moc"
