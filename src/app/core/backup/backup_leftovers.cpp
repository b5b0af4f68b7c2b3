/*
 * Removes what interrupted backups and restores leave on disk. A backup's folder is noted in the
 * preferences when it starts and struck off when it ends, so an entry still there at clean-up
 * points to a run that never finished. Clean-up searches those folders and the automatic backup
 * folder for partial files, and keeps a folder on the list while it holds files too recent to
 * delete.
 */
#include "core/backup/backup_leftovers.h"

#include "base/log_categories.h"
#include "ports/preferences_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <exception>

namespace zevrin {

bool BackupLeftovers::isPartialBackupName(const QString &name)
{
    // ".<file>.zevrin.XXXXXX.part" from a backup written through a temporary file, and
    // ".zevrin-auto-YYYYMMDD-hhmmss.zevrin.part" from a folder backup written in one piece.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\..+\.zevrin\.[A-Za-z0-9]{6}\.part$|^\.zevrin-auto-\d{8}-\d{6}\.zevrin\.part$)"));
    return pattern.match(name).hasMatch();
}

BackupLeftovers::Cleaning BackupLeftovers::removePartialBackups(const QString &folder, const QDateTime &now)
{
    Cleaning cleaning;
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return cleaning;
    // Hidden files must be asked for, because the partial names start with a dot.
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (!isPartialBackupName(entry.fileName()))
            continue;
        // A recently changed file may belong to a backup still being written, so it is only
        // counted. A modification time in the future gives a negative age and also counts as
        // waiting.
        if (entry.lastModified().secsTo(now) < kSettleSeconds)
            ++cleaning.waiting;
        else if (QFile::remove(entry.absoluteFilePath()))
            ++cleaning.removed;
        else
            qCWarning(lcFolderBackup) << "A temporary backup left by an interrupted run could not be removed";
    }
    return cleaning;
}

namespace {

QStringList recordedFolders(const PreferencesStore &preferences)
{
    const QString text = preferences.getString(BackupLeftovers::kUnfinishedFoldersKey).value_or(QString());
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// A failure is logged and not passed on, so a backup does not fail because its folder could not be
// noted. An empty list removes the key.
void record(PreferencesStore &preferences, const QStringList &folders)
{
    try {
        if (folders.isEmpty())
            preferences.remove(BackupLeftovers::kUnfinishedFoldersKey);
        else
            preferences.setString(BackupLeftovers::kUnfinishedFoldersKey, folders.join(QLatin1Char('\n')));
    } catch (const std::exception &error) {
        qCWarning(lcFolderBackup) << "The folders of unfinished backups could not be recorded:" << error.what();
    }
}

} // namespace

void BackupLeftovers::noteStarted(PreferencesStore &preferences, const QString &folder)
{
    // One entry per backup under way: two at once into one folder stay recorded until both end.
    QStringList folders = recordedFolders(preferences);
    folders.append(folder);
    record(preferences, folders);
}

void BackupLeftovers::noteFinished(PreferencesStore &preferences, const QString &folder)
{
    QStringList folders = recordedFolders(preferences);
    // Takes out a single entry: with the same folder listed twice, one backup ending leaves the
    // other's entry in place.
    folders.removeOne(folder);
    record(preferences, folders);
}

int BackupLeftovers::cleanAfterCrash(PreferencesStore &preferences, const QString &autoBackupFolder,
                                     const QDateTime &now)
{
    QStringList folders = recordedFolders(preferences);
    // Two unfinished runs in one folder need only one search.
    folders.removeDuplicates();
    QStringList stillWaiting;
    int removed = 0;
    for (const QString &folder : std::as_const(folders)) {
        const Cleaning cleaning = removePartialBackups(folder, now);
        removed += cleaning.removed;
        if (cleaning.waiting > 0)
            stillWaiting.append(folder);
    }
    // This folder is searched even when no run was recorded for it, but not twice. Its waiting
    // files need no entry, since each call that names the folder searches it again.
    if (!autoBackupFolder.isEmpty() && !folders.contains(autoBackupFolder))
        removed += removePartialBackups(autoBackupFolder, now).removed;
    if (stillWaiting != folders)
        record(preferences, stillWaiting);
    return removed;
}

// Unlike the partial backups, these files are deleted whatever their age, so this must not run
// while a restore is staging attachments.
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
