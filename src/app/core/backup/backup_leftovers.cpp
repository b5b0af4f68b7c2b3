#include "core/backup/backup_leftovers.h"

#include "core/util/log_categories.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace zevrin {

bool BackupLeftovers::isPartialBackupName(const QString &name)
{
    // ".<file>.zevrin.XXXXXX.part" from a backup written through a temporary file, and
    // ".zevrin-auto-YYYYMMDD-hhmmss.zevrin.part" from a folder backup written in one piece.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\..+\.zevrin\.[A-Za-z0-9]{6}\.part$|^\.zevrin-auto-\d{8}-\d{6}\.zevrin\.part$)"));
    return pattern.match(name).hasMatch();
}

int BackupLeftovers::removePartialBackups(const QString &folder, const QDateTime &now)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return 0;
    int removed = 0;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (!isPartialBackupName(entry.fileName()))
            continue;
        if (entry.lastModified().secsTo(now) < kSettleSeconds)
            continue;
        if (QFile::remove(entry.absoluteFilePath()))
            ++removed;
        else
            qCWarning(lcFolderBackup) << "A temporary backup left by an interrupted run could not be removed";
    }
    return removed;
}

int BackupLeftovers::removeStagedAttachments(const QString &attachmentsFolder)
{
    if (attachmentsFolder.isEmpty() || !QFileInfo(attachmentsFolder).isDir())
        return 0;
    int removed = 0;
    const QStringList names =
        QDir(attachmentsFolder).entryList({QStringLiteral("*.tmp.enc")}, QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QString &name : names) {
        if (QFile::remove(attachmentsFolder + QLatin1Char('/') + name))
            ++removed;
        else
            qCWarning(lcStorage) << "A staged attachment left by an interrupted restore could not be removed";
    }
    return removed;
}

} // namespace zevrin
