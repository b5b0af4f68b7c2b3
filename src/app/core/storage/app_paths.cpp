/*
 * Settles which folder holds the data and builds the paths below it. When nothing is cached,
 * root() moves a vault found under Documents, makes the folder and remembers the answer; callers
 * arriving meanwhile wait for that same result. Shared state sits in one object behind one mutex,
 * which root() releases during the file work because that work locks it again. A move copies,
 * compares, writes a marker and only then deletes the old folder. wipeRoot() deletes the known
 * folders and makes the next root() start afresh.
 */
#include "core/storage/app_paths.h"
#include "ports/os_conventions.h"

#include "base/log_categories.h"
#include "core/storage/atomic_file.h"
#include "core/storage/file_error.h"
#include "core/storage/file_tree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace zevrin {

namespace {

namespace fs = std::filesystem;

// Used below both the system's data location and Documents; with another name, existing vaults in
// either place would no longer be found.
const QString kFolderName = QStringLiteral("zevrin");
const QString kKeyfileName = QStringLiteral("keyfile.json");
const QString kVaultFileName = QStringLiteral("vault.enc");
const QString kMarkerName = QStringLiteral(".migrated");
// The marker counts by being there; its content is not read back here.
const QByteArray kMarkerContent = QByteArrayLiteral("REQ-260804");

QString join(const QString &folder, const QString &name)
{
    return folder + QLatin1Char('/') + name;
}

QString standardFolder(QStandardPaths::StandardLocation location)
{
    const QString folder = QStandardPaths::writableLocation(location);
    return folder.isEmpty() ? QString() : QDir::cleanPath(folder);
}

bool exists(const QString &path)
{
    // Looks at a link itself and not at its target, so a dangling link counts as present, which
    // QFileInfo::exists() would deny.
    std::error_code error;
    return fs::exists(fs::symlink_status(fileTree::toFsPath(path), error));
}

bool hasData(const QString &folder)
{
    // Either file alone is enough, so a folder with half of the pair is still treated as holding
    // data and is not copied over.
    return QFileInfo::exists(join(folder, kKeyfileName)) || QFileInfo::exists(join(folder, kVaultFileName));
}

bool isMigrated(const QString &folder)
{
    return QFileInfo::exists(join(folder, kMarkerName));
}

QString reasonOf(const std::error_code &error)
{
    return QString::fromStdString(error.message());
}

// Calls `visit(entry, relativePath)` for every entry below `root`, depth first, without
// following symbolic links.
template <typename Visit> void walkTree(const QString &root, Visit visit)
{
    const fs::path base = fileTree::toFsPath(root);
    std::error_code error;
    fs::recursive_directory_iterator it(base, fs::directory_options::none, error);
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        const fs::directory_entry &entry = *it;
        // Works on the path text: "/a/zevrin/attachments/x.enc" below "/a/zevrin" gives
        // "attachments/x.enc", which can be joined to another root.
        visit(entry, fileTree::fromFsPath(entry.path().lexically_relative(base)));
    }
    // A failed increment ends the loop just as the last entry does. Without this check a walk
    // broken off halfway would pass for a complete one.
    if (error)
        throw FileError(QStringLiteral("Cannot list"), root, reasonOf(error));
}

void flushToDisk(const QString &path)
{
    // syncFile() reports success as an empty string and a failure as its reason.
    if (const QString reason = FileSystemOps::real().syncFile(path); !reason.isEmpty())
        throw FileError(QStringLiteral("Cannot flush"), path, reason);
}

// What a copy added to the target: removed again when the move fails, so a failed move takes
// away only its own files and never a folder or file that was there before.
struct CopiedEntries
{
    std::vector<QString> files;
    std::vector<QString> folders; // parents before children

    // Runs while a failed move is being handled, so removal errors are collected in `error` and
    // not thrown. Files go first, since fs::remove deletes a folder only when it is empty.
    void undo() const noexcept
    {
        for (const QString &file : files) {
            std::error_code error;
            fs::remove(fileTree::toFsPath(file), error);
            if (error)
                qCWarning(lcStorage, "Cannot remove a copied file after a failed move: %s", error.message().c_str());
        }
        // Deepest first; a folder that still holds something is not ours to delete.
        for (auto it = folders.rbegin(); it != folders.rend(); ++it) {
            std::error_code error;
            fs::remove(fileTree::toFsPath(*it), error);
        }
    }
};

void makeFolder(const QString &folder, CopiedEntries &copied)
{
    if (QFileInfo(folder).isDir())
        return;
    std::vector<QString> missing;
    // Has to run before the folders are made, while it still shows which are new. For /a/b/c with
    // only /a present it collects /a/b/c and /a/b; the reversed insert below puts /a/b first.
    for (QString path = folder; !path.isEmpty() && !exists(path); path = QFileInfo(path).path()) {
        missing.push_back(path);
        // At the top of the file system a path is its own parent, and the loop would not end.
        if (QFileInfo(path).path() == path)
            break;
    }
    fileTree::makePrivatePath(folder);
    copied.folders.insert(copied.folders.end(), missing.rbegin(), missing.rend());
}

void copyTree(const QString &legacy, const QString &target, CopiedEntries &copied)
{
    makeFolder(target, copied);
    walkTree(legacy, [&](const fs::directory_entry &entry, const QString &relative) {
        std::error_code error;
        const QString source = fileTree::fromFsPath(entry.path());
        const QString destination = join(target, relative);
        // Tested before is_directory(), which follows links. One link fails the whole move, and
        // the old folder stays in use.
        if (entry.is_symlink(error))
            throw FileError(QStringLiteral("Cannot move a symbolic link"), source, QStringLiteral("not supported"));
        if (entry.is_directory(error)) {
            makeFolder(destination, copied);
            return;
        }
        makeFolder(QFileInfo(destination).path(), copied);
        const bool existed = exists(destination);
        fs::copy_file(entry.path(), fileTree::toFsPath(destination), fs::copy_options::overwrite_existing, error);
        // Recorded before the error is looked at, so a file left half written by a failed copy is
        // undone too. A file that was there before is not recorded, and undo() leaves it.
        if (!existed && exists(destination))
            copied.files.push_back(destination);
        if (error)
            throw FileError(QStringLiteral("Cannot copy"), source, reasonOf(error));
        // The copy takes the mode of the old file; in the data folder every file is the user's alone.
        fs::permissions(fileTree::toFsPath(destination), fs::perms::owner_read | fs::perms::owner_write,
                        fs::perm_options::replace, error);
        if (error)
            throw FileError(QStringLiteral("Cannot protect"), destination, reasonOf(error));
        // The old folder is deleted after the move, so the copy must have left the system's write
        // cache by then or a power cut could lose both.
        flushToDisk(destination);
    });
}

std::optional<QByteArray> readWhole(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// False as well when the legacy tree cannot be listed: only a copy shown to be whole counts.
bool copyIsGood(const QString &legacy, const QString &target)
{
    if (!hasData(target))
        return false;
    bool good = true;
    try {
        walkTree(legacy, [&](const fs::directory_entry &entry, const QString &relative) {
            std::error_code error;
            // The walk can't be stopped from here, so after the first difference the other entries
            // are merely passed over. Folders are not compared, and extra files in the target
            // don't count against it.
            if (!good || !entry.is_regular_file(error) || entry.is_symlink(error))
                return;
            const QString copy = join(target, relative);
            const QFileInfo copyInfo(copy);
            // `error` is read last because file_size() sets it within this same condition.
            if (!copyInfo.isFile() || copyInfo.size() != qint64(entry.file_size(error)) || error) {
                good = false;
                return;
            }
            // These two are compared byte by byte, other files by size only. The relative path has
            // to match, so a file of the same name in a subfolder gets the size check.
            if (relative == kKeyfileName || relative == kVaultFileName) {
                const auto original = readWhole(fileTree::fromFsPath(entry.path()));
                const auto copied = readWhole(copy);
                good = original && copied && *original == *copied;
            }
        });
    } catch (const FileError &error) {
        qCWarning(lcStorage, "Cannot compare the folder of an older version with the data folder: %s", error.what());
        return false;
    }
    return good;
}

// Declared ahead because the move below needs them, while their bodies need State, which follows
// later.
AppPaths::TestHooks testHooks();
void setKeptLegacyFolder(const QString &folder);

// Decides which folder holds the data, moving it out of the legacy folder once. Problems on
// the way never fail start-up: the legacy folder stays in use until a later start succeeds.
//
// A folder that holds a vault is never copied over and never deleted: when both folders hold
// data, the current one stays in use and the legacy one is left as it is for the user to look
// at (keptLegacyFolder), unless it is merely what a finished move failed to delete.
QString moveFromLegacy(const QString &target)
{
    const QString legacy = AppPaths::legacyRoot();
    if (legacy.isEmpty() || legacy == target || !hasData(legacy))
        return target;

    if (hasData(target)) {
        // Marker and equal content together show that the old folder is a leftover. Once the vault
        // in use has changed since the move, the comparison fails and the old folder is kept.
        if (isMigrated(target) && copyIsGood(legacy, target)) {
            fileTree::removeTreeQuietly(legacy);
        } else {
            qCWarning(lcStorage, "Both the data folder and the folder of an older version hold a vault; "
                                 "the older one is left in place");
            setKeptLegacyFolder(legacy);
        }
        return target;
    }

    CopiedEntries copied;
    try {
        copyTree(legacy, target, copied);
        // testHooks() returns a copy, so the hook runs without the mutex held. It sits before the
        // comparison, which therefore sees whatever the hook does to the copy.
        if (const auto hook = testHooks().copied)
            hook(target);
        if (!copyIsGood(legacy, target))
            throw FileError(QStringLiteral("Cannot verify the copy of"), legacy, QStringLiteral("content differs"));
        // Written only after the comparison has passed, so a marker stands for a complete copy.
        writeFileAtomically(join(target, kMarkerName + QStringLiteral(".tmp")), join(target, kMarkerName),
                            kMarkerContent);
    } catch (const std::exception &error) {
        qCWarning(lcStorage, "Moving the data of an older version failed, trying again at the next start: %s",
                  error.what());
        // The error may have come after the marker was in place. The copy is then complete and is
        // used; undoing it would throw away a finished move.
        if (isMigrated(target) && hasData(target) && copyIsGood(legacy, target))
            return target;
        copied.undo();
        // Returning the old folder makes it the root for this run. The target has no data after
        // the undo, so the next start tries the move again.
        return hasData(legacy) ? legacy : target;
    }
    // Last step of the move. If anything of the old folder stays behind, the next start finds both
    // folders and takes the branch for that above.
    fileTree::removeTreeQuietly(legacy);
    return target;
}

// Must be called without the mutex held: the override, the hooks and the kept folder are each
// reached through functions that lock it, and std::mutex can't be locked twice by one thread.
QString resolveRoot()
{
    const QString target = AppPaths::currentRootPath();
    const QString folder = moveFromLegacy(target);
    if (!QFileInfo(folder).isDir())
        fileTree::makePrivatePath(folder);
    return folder;
}

// One run of resolveRoot(), shared between the thread doing it and those waiting. `error` and
// `root` are written without the lock, so others may read them only after seeing `done`, which is
// set under it.
struct Resolution
{
    std::exception_ptr error;
    QString root;
    bool done = false;
};

struct State
{
    std::mutex mutex;
    std::condition_variable finished;
    // Set only by a resolution that succeeded. A failure is not remembered, so the next call tries
    // again.
    std::optional<QString> root;
    std::optional<QString> rootOverride;
    std::shared_ptr<Resolution> pending;
    QString keptLegacy;
    int waiting = 0;
    AppPaths::TestHooks hooks;
};

// Built on first use, which C++ makes thread-safe, so no order of static initialization has to be
// kept.
State &state()
{
    static State instance;
    return instance;
}

std::optional<QString> rootOverride()
{
    State &s = state();
    std::lock_guard lock(s.mutex);
    return s.rootOverride;
}

void setKeptLegacyFolder(const QString &folder)
{
    State &s = state();
    std::lock_guard lock(s.mutex);
    s.keptLegacy = folder;
}

AppPaths::TestHooks testHooks()
{
    State &s = state();
    std::lock_guard lock(s.mutex);
    return s.hooks;
}

} // namespace

QString AppPaths::currentRootPath()
{
    // A chosen folder is used as it is, without the program's folder name added.
    if (auto folder = rootOverride())
        return *folder;
    const QString base = standardFolder(os::dataLocation());
    // join() with an empty base would give "/zevrin", a folder at the top of the file system.
    if (base.isEmpty())
        throw FileError(QStringLiteral("Cannot find"), QStringLiteral("the application data folder"),
                        QStringLiteral("the system names none"));
    return join(base, kFolderName);
}

QString AppPaths::legacyRoot()
{
    // A chosen folder has no older location to move from, and a wipe must stay inside it.
    if (rootOverride())
        return {};
    const QString documents = standardFolder(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QString() : join(documents, kFolderName);
}

QString AppPaths::root()
{
    State &s = state();
    std::unique_lock lock(s.mutex);
    if (s.root)
        return *s.root;

    // Keeps its own reference, so the result can still be read after wipeRoot() has reset
    // `pending`.
    if (const std::shared_ptr<Resolution> pending = s.pending) {
        ++s.waiting;
        // The wait releases the mutex. Its condition asks for this very resolution, so a wake-up
        // without cause or from another one sends the caller back to waiting.
        s.finished.wait(lock, [&] { return pending->done; });
        --s.waiting;
        if (pending->error)
            std::rethrow_exception(pending->error);
        return pending->root;
    }

    const auto resolution = std::make_shared<Resolution>();
    // Published before the mutex is released. A second caller would otherwise see neither a root
    // nor a pending run and start a move of its own beside this one.
    s.pending = resolution;
    const std::function<void()> started = s.hooks.resolutionStarted;
    lock.unlock();

    // No exception may leave from here: `done` would stay false and the waiting callers would
    // hang. It is stored and rethrown to them and to this caller.
    try {
        if (started)
            started();
        resolution->root = resolveRoot();
    } catch (...) {
        resolution->error = std::current_exception();
    }

    lock.lock();
    resolution->done = true;
    // A wipe while this ran forgot the resolution; its result must not come back as the root.
    if (s.pending == resolution) {
        s.pending.reset();
        if (!resolution->error)
            s.root = resolution->root;
    }
    s.finished.notify_all();
    if (resolution->error)
        std::rethrow_exception(resolution->error);
    return resolution->root;
}

// Filled in while root() resolves, so before that, or when no second vault was found, it is empty.
QString AppPaths::keptLegacyFolder()
{
    State &s = state();
    std::lock_guard lock(s.mutex);
    return s.keptLegacy;
}

// Like the other path functions that go through root(), this can trigger the move, wait for
// another thread's or throw.
QString AppPaths::vaultFile()
{
    return join(root(), kVaultFileName);
}

QString AppPaths::keyfile()
{
    return join(root(), kKeyfileName);
}

QString AppPaths::attachmentsDir()
{
    const QString folder = join(root(), QStringLiteral("attachments"));
    if (!QFileInfo(folder).isDir())
        fileTree::makePrivatePath(folder);
    return folder;
}

QString AppPaths::attachmentFile(const QString &id)
{
    // Comes before the path is built, because an id such as "../vault" would lead out of the
    // attachments folder.
    checkAttachmentId(id);
    return join(attachmentsDir(), id + QStringLiteral(".enc"));
}

bool AppPaths::isSafeAttachmentId(const QString &id)
{
    if (id.isEmpty() || id == QLatin1String(".") || id == QLatin1String(".."))
        return false;
    for (const QChar c : id) {
        // Separators would reach into other folders, and on Windows a colon marks a drive or a
        // stream within a file.
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 0x20 ||
            c.unicode() == 0x7f)
            return false;
    }
    // "<id>.tmp.enc" is where the file of <id> is written before its rename: an id ending in
    // ".tmp" would share it with another attachment (any case, for case-blind file systems).
    if (id.endsWith(QLatin1String(".tmp"), Qt::CaseInsensitive))
        return false;
    // Windows opens a device for these names whatever follows the first dot ("NUL.enc" too).
    static const QStringList kDeviceNames{
        QStringLiteral("CON"),  QStringLiteral("PRN"),  QStringLiteral("AUX"),    QStringLiteral("NUL"),
        QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3"),   QStringLiteral("COM4"),
        QStringLiteral("COM5"), QStringLiteral("COM6"), QStringLiteral("COM7"),   QStringLiteral("COM8"),
        QStringLiteral("COM9"), QStringLiteral("LPT1"), QStringLiteral("LPT2"),   QStringLiteral("LPT3"),
        QStringLiteral("LPT4"), QStringLiteral("LPT5"), QStringLiteral("LPT6"),   QStringLiteral("LPT7"),
        QStringLiteral("LPT8"), QStringLiteral("LPT9"), QStringLiteral("CONIN$"), QStringLiteral("CONOUT$")};
    // Only the part before the first dot counts: "nul.txt" gives "nul" and is refused, "con " is
    // trimmed and refused, "console" passes.
    const QString stem = id.section(QLatin1Char('.'), 0, 0).trimmed();
    return !kDeviceNames.contains(stem, Qt::CaseInsensitive);
}

void AppPaths::checkAttachmentId(const QString &id)
{
    if (!isSafeAttachmentId(id))
        throw FileError(QStringLiteral("Refusing attachment id"), id, QStringLiteral("not a plain file name"));
}

void AppPaths::wipeRoot()
{
    State &s = state();
    std::vector<QString> folders;
    std::exception_ptr failure;
    // The cached root is usually one of the other two folders; checking for duplicates keeps a
    // folder from being removed twice.
    auto add = [&](const QString &folder) {
        if (!folder.isEmpty() && std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(folder);
    };
    try {
        add(currentRootPath());
    } catch (...) {
        failure = std::current_exception();
    }
    add(legacyRoot());
    {
        // Locked only now, since currentRootPath() and legacyRoot() lock the same mutex. The
        // cached root is added because it can differ from both, for example after the override was
        // changed.
        std::lock_guard lock(s.mutex);
        if (s.root)
            add(*s.root);
    }

    for (const QString &folder : folders) {
        try {
            if (exists(folder))
                fileTree::removeTree(folder);
        } catch (...) {
            // Goes on to the next folder, so one that can't be deleted does not save the others.
            // The last failure is the one reported.
            failure = std::current_exception();
        }
    }

    {
        // Done even after a failure. Resetting `pending` also tells a resolution still running not
        // to store its result.
        std::lock_guard lock(s.mutex);
        s.root.reset();
        s.pending.reset();
        s.keptLegacy.clear();
    }
    if (failure)
        std::rethrow_exception(failure);
}

void AppPaths::setRootOverride(const QString &folder)
{
    State &s = state();
    std::lock_guard lock(s.mutex);
    if (folder.isEmpty())
        s.rootOverride.reset();
    else
        s.rootOverride = QDir::cleanPath(folder);
    // Without this, root() would go on returning the folder cached before the change.
    s.root.reset();
}

// Leaves the override and the hooks as they are; those have setters of their own.
void AppPaths::resetForTests()
{
    State &s = state();
    std::lock_guard lock(s.mutex);
    s.root.reset();
    s.pending.reset();
    s.keptLegacy.clear();
}

void AppPaths::setTestHooks(TestHooks hooks)
{
    State &s = state();
    std::lock_guard lock(s.mutex);
    s.hooks = std::move(hooks);
}

int AppPaths::waitingCallersForTests()
{
    State &s = state();
    // root() raises the count and starts its wait under one hold of the mutex, so a caller counted
    // here is already waiting or has been woken, not still on its way in.
    std::lock_guard lock(s.mutex);
    return s.waiting;
}

} // namespace zevrin
