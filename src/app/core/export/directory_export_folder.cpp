/*
 * Lists a directory and puts new files into it without replacing what is there. A write goes to a
 * hidden temporary file first, is flushed, and takes its final name by a rename that refuses an
 * existing target, so a taken name is an ordinary result while other failures throw. The helpers
 * in the file operations report success as an empty reason.
 */
#include "core/export/directory_export_folder.h"

#include "base/log_categories.h"
#include "core/storage/file_error.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace zevrin {

DirectoryExportFolder::DirectoryExportFolder(QString path, FileSystemOps &ops) : m_path(std::move(path)), m_ops(&ops) {}

std::optional<DirectoryExportFolder> DirectoryExportFolder::resolve(const QString &path, FileSystemOps &ops)
{
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return std::nullopt;
    // Cleaning drops a trailing slash, so joining a name with one more slash gives a plain path:
    // "out/" becomes "out", then "out/a.txt".
    return DirectoryExportFolder(QDir::cleanPath(path), ops);
}

QStringList DirectoryExportFolder::existingNames() const
{
    // Every entry counts, folders and links included: a file cannot take a name they hold.
    QStringList names;
    QDirIterator it(m_path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        names.append(it.fileName());
    }
    // A folder gone by now is only logged; the names read so far are still returned.
    if (!QFileInfo(m_path).isDir())
        qCWarning(lcExport) << "cannot list the export folder";
    return names;
}

ExportFolder::WriteResult DirectoryExportFolder::writeNew(const QString &name, QByteArrayView bytes)
{
    const QString target = m_path + QLatin1Char('/') + name;
    const QString temp = m_path + QStringLiteral("/.zevrin-export-") +
                         QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".part");
    // Removes the temporary file and always throws, so no caller runs on to the next step.
    auto fail = [&](const QString &operation, const QString &reason) {
        QFile::remove(temp);
        throw FileError(operation, target, reason);
    };
    if (QString reason = m_ops->writeAll(temp, bytes); !reason.isEmpty())
        fail(QStringLiteral("Cannot write"), reason);
    if (QString reason = m_ops->syncFile(temp); !reason.isEmpty())
        fail(QStringLiteral("Cannot flush"), reason);
    switch (renameWithoutReplacing(temp, target)) {
    case RenameOutcome::renamed:
        break;
    case RenameOutcome::targetExists:
        QFile::remove(temp);
        return WriteResult::nameTaken;
    case RenameOutcome::failed:
        fail(QStringLiteral("Cannot rename"), QStringLiteral("the system refused"));
    }
    // The file already has its final name here, so a failed directory flush is logged and the
    // write still counts.
    if (QString reason = m_ops->syncDirectory(m_path); !reason.isEmpty())
        qCWarning(lcExport) << "cannot flush the export folder:" << reason;
    return WriteResult::written;
}

} // namespace zevrin
