/*
 * Keeps a folder that the current user alone can enter. ensure() loops over inspect(), which sorts
 * what is at the path into four cases, and then accepts, refuses, clears or creates it. Failures
 * reach the caller as FileError, so a normal return means the last inspection found a private
 * folder.
 */
#include "core/storage/private_folders.h"

#include "core/storage/file_error.h"
#include "core/storage/file_tree.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace zevrin::privateFolders {

namespace {

enum class Found
{
    missing,
    privateFolder,
    ownedButUnsafe,
    foreign
};

// What is at `path` now, looked at without following a link.
Found inspect(const QByteArray &path, QString *reason)
{
    struct stat info
    {
    };
    if (::lstat(path.constData(), &info) < 0) {
        if (errno == ENOENT)
            return Found::missing;
        *reason = errnoText(errno);
        return Found::foreign;
    }
    // The owner is checked before kind and mode, because ensure() deletes what it finds
    // ownedButUnsafe and must refuse what belongs to others.
    if (info.st_uid != ::geteuid()) {
        *reason = QStringLiteral("owned by another user");
        return Found::foreign;
    }
    if (!S_ISDIR(info.st_mode)) {
        *reason = QStringLiteral("not a folder");
        return Found::ownedButUnsafe;
    }
    // Any group or other bit counts: 0755 & 077 leaves 055, so that folder is unsafe, while 0700
    // leaves 0.
    if ((info.st_mode & 077) != 0) {
        *reason = QStringLiteral("open to other users");
        return Found::ownedButUnsafe;
    }
    return Found::privateFolder;
}

} // namespace

void ensure(const QString &folder)
{
    const QByteArray path = QFile::encodeName(folder);
    QString reason;
    for (int attempt = 0; attempt < 2; ++attempt) {
        switch (inspect(path, &reason)) {
        case Found::privateFolder:
            return;
        case Found::foreign:
            throw FileError(QStringLiteral("Refusing temporary folder"), folder, reason);
        case Found::ownedButUnsafe:
            // Whatever is inside may have been planted or read; start again from nothing.
            fileTree::removeTree(folder);
            break;
        case Found::missing:
            break;
        }
        // EEXIST is let through because the next inspection judges whatever appeared there
        // meanwhile.
        if (::mkdir(path.constData(), 0700) < 0 && errno != EEXIST)
            throw FileError(QStringLiteral("Cannot create folder"), folder, errnoText(errno));
    }
    // Someone keeps putting something else there.
    if (inspect(path, &reason) != Found::privateFolder)
        throw FileError(QStringLiteral("Refusing temporary folder"), folder, reason);
}

// Compares the owner only, so a file or a link of the user's also passes; a missing path gives
// false.
bool isOurs(const QString &folder)
{
    struct stat info
    {
    };
    return ::lstat(QFile::encodeName(folder).constData(), &info) == 0 && info.st_uid == ::geteuid();
}

// Empty when the variable is unset or relative.
QString runtimeFolder()
{
    // The runtime folder is private to the user and lives in memory.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime))
        return QDir::cleanPath(runtime);
    return {};
}

} // namespace zevrin::privateFolders
