/*
 * Keeps files flat in one directory: write() gets the final path from pathFor(), which creates the
 * directory when it is missing, and goes through a temporary file beside it, while remove() takes
 * entries as list() gives them.
 */
#include "core/backup/directory_folder_target.h"

#include "core/storage/atomic_file.h"
#include "core/storage/file_error.h"
#include "core/storage/file_tree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zevrin {

DirectoryFolderTarget::DirectoryFolderTarget(QString path) : m_path(std::move(path)) {}

QList<UserFolderFile> DirectoryFolderTarget::list() const
{
    QList<UserFolderFile> files;
    const QDir dir(m_path);
    if (!dir.exists())
        return files;
    // Hidden files are listed too, in name order, so a leftover ".part" file would show up under
    // its temporary name.
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo &entry : entries)
        files.append(UserFolderFile{.path = entry.absoluteFilePath(), .name = entry.fileName()});
    return files;
}

QString DirectoryFolderTarget::pathFor(const QString &name)
{
    if (!QFileInfo(m_path).isDir())
        fileTree::makePath(m_path);
    return m_path + QLatin1Char('/') + name;
}

void DirectoryFolderTarget::write(const QString &name, QByteArrayView bytes)
{
    const QString target = pathFor(name);
    // The temporary name ends differently, so a listing never takes it for a backup.
    writeFileAtomically(m_path + QStringLiteral("/.") + name + QStringLiteral(".part"), target, bytes);
}

void DirectoryFolderTarget::remove(const UserFolderFile &file)
{
    QFile entry(file.path);
    // A file already gone counts as removed; only one that exists and stays is an error.
    if (entry.exists() && !entry.remove())
        throw FileError(QStringLiteral("Cannot delete"), file.path, entry.errorString());
}

} // namespace zevrin
