#include "core/storage/temp_files.h"

#include "base/log_categories.h"
#include "core/export/attachment_export_namer.h"
#include "core/storage/file_error.h"
#include "core/storage/file_tree.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#ifndef Q_OS_WIN
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zevrin {

namespace {

const QString kOpenFolderName = QStringLiteral("zevrin_open");

#ifndef Q_OS_WIN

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
    if (info.st_uid != ::geteuid()) {
        *reason = QStringLiteral("owned by another user");
        return Found::foreign;
    }
    if (!S_ISDIR(info.st_mode)) {
        *reason = QStringLiteral("not a folder");
        return Found::ownedButUnsafe;
    }
    if ((info.st_mode & 077) != 0) {
        *reason = QStringLiteral("open to other users");
        return Found::ownedButUnsafe;
    }
    return Found::privateFolder;
}

// Decrypted copies must never land where another user could read them or have planted a link,
// so a folder that is not ours alone is replaced when it is ours and refused otherwise.
void ensurePrivateFolder(const QString &folder)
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
        if (::mkdir(path.constData(), 0700) < 0 && errno != EEXIST)
            throw FileError(QStringLiteral("Cannot create folder"), folder, errnoText(errno));
    }
    // Someone keeps putting something else there.
    if (inspect(path, &reason) != Found::privateFolder)
        throw FileError(QStringLiteral("Refusing temporary folder"), folder, reason);
}

bool isOurs(const QString &folder)
{
    struct stat info
    {
    };
    return ::lstat(QFile::encodeName(folder).constData(), &info) == 0 && info.st_uid == ::geteuid();
}

#else

void ensurePrivateFolder(const QString &folder)
{
    // The temporary folder on Windows is already per user.
    fileTree::makePath(folder);
}

bool isOurs(const QString &)
{
    return true;
}

#endif

QString &parentOverride()
{
    static QString folder;
    return folder;
}

QString standardParentFolder();

QString parentFolder()
{
    if (!parentOverride().isEmpty())
        return parentOverride();
    return standardParentFolder();
}

QString standardParentFolder()
{
#ifndef Q_OS_WIN
    // The runtime folder is private to the user and lives in memory.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime))
        return QDir::cleanPath(runtime);
#endif
    const QString temp = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    if (temp.isEmpty())
        throw FileError(QStringLiteral("Cannot find"), QStringLiteral("the temporary folder"),
                        QStringLiteral("the system names none"));
    return QDir::cleanPath(temp);
}

} // namespace

void TempFiles::setParentOverride(const QString &folder)
{
    parentOverride() = folder.isEmpty() ? QString() : QDir::cleanPath(folder);
}

QString TempFiles::folder()
{
    return parentFolder() + QLatin1Char('/') + kOpenFolderName;
}

QString TempFiles::standardFolder()
{
    return standardParentFolder() + QLatin1Char('/') + kOpenFolderName;
}

QString TempFiles::file(const QString &name)
{
    const QString parent = parentFolder();
    const QString dir = folder();
    if (!QDir(parent).exists())
        fileTree::makePath(parent);
    ensurePrivateFolder(dir);

    QString safeName = AttachmentExportNamer::truncate(AttachmentExportNamer::sanitize(name));
    if (safeName.isEmpty())
        safeName = QStringLiteral("file");
    return dir + QLatin1Char('/') + safeName;
}

void TempFiles::wipe() noexcept
{
    try {
        const QString dir = folder();
        // Another user's folder of that name is not ours to empty.
        if (isOurs(dir))
            fileTree::removeTreeQuietly(dir);
    } catch (const std::exception &error) {
        // Nothing to wipe when the folder cannot even be found; the next wipe tries again.
        qCWarning(lcStorage, "Cannot wipe the folder of opened attachments: %s", error.what());
    } catch (...) {
        qCWarning(lcStorage, "Cannot wipe the folder of opened attachments: unknown error");
    }
}

} // namespace zevrin
