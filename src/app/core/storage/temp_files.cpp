/*
 * Works out where decrypted copies are placed and wipes that place. The parent is the override if
 * one is set, else the runtime folder, else the system's temporary folder, and the private folder
 * sits below it under a fixed name. The location is worked out anew on each call, so changing the
 * override after file() has handed out a path makes wipe() look elsewhere.
 */
#include "core/storage/temp_files.h"

#include "base/log_categories.h"
#include "core/export/attachment_export_namer.h"
#include "core/storage/file_error.h"
#include "core/storage/file_tree.h"
#include "core/storage/private_folders.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace zevrin {

namespace {

const QString kOpenFolderName = QStringLiteral("zevrin_open");

// A local static is built on first use, so it does not depend on the order in which globals are
// initialised. No lock guards it.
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
    if (const QString runtime = privateFolders::runtimeFolder(); !runtime.isEmpty())
        return runtime;
    const QString temp = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    if (temp.isEmpty())
        throw FileError(QStringLiteral("Cannot find"), QStringLiteral("the temporary folder"),
                        QStringLiteral("the system names none"));
    return QDir::cleanPath(temp);
}

} // namespace

void TempFiles::setParentOverride(const QString &folder)
{
    // Cleaned so that appending "/" gives a single separator: "/x/" becomes "/x" and folder()
    // returns "/x/zevrin_open".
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
    // The parent is created with ordinary permissions; only the folder below it is made private,
    // by ensure(), which must run before a path is handed out.
    if (!QDir(parent).exists())
        fileTree::makePath(parent);
    privateFolders::ensure(dir);

    // Different names can reduce to the same safe name and then share one path.
    QString safeName = AttachmentExportNamer::truncate(AttachmentExportNamer::sanitize(name));
    if (safeName.isEmpty())
        safeName = QStringLiteral("file");
    return dir + QLatin1Char('/') + safeName;
}

// An exception leaving a noexcept function would end the program, and folder() throws when the
// system names no temporary folder, so everything is caught here.
void TempFiles::wipe() noexcept
{
    try {
        const QString dir = folder();
        // Another user's folder of that name is not ours to empty.
        if (privateFolders::isOurs(dir))
            fileTree::removeTreeQuietly(dir);
    } catch (const std::exception &error) {
        // Nothing to wipe when the folder cannot even be found; the next wipe tries again.
        qCWarning(lcStorage, "Cannot wipe the folder of opened attachments: %s", error.what());
    } catch (...) {
        qCWarning(lcStorage, "Cannot wipe the folder of opened attachments: unknown error");
    }
}

} // namespace zevrin
