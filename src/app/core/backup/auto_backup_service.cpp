/*
 * Decides by local calendar day whether a folder backup is due, writes it under a name built from
 * its time, then thins out the older ones. The name is the only record of age: pruning sorts and
 * selects by it and never looks at file dates. Writing comes before pruning, so a failed write
 * throws before an old backup is deleted.
 */
#include "core/backup/auto_backup_service.h"
#include "base/log_categories.h"

#include <algorithm>
#include <exception>

namespace zevrin {

bool AutoBackupService::isDue(const std::optional<QDateTime> &last, const QDateTime &now)
{
    return !last || last->toLocalTime().date() != now.toLocalTime().date();
}

QString AutoBackupService::fileName(const QDateTime &time)
{
    const QDateTime local = time.toLocalTime();
    return QStringLiteral("zevrin-auto-") + QString::number(local.date().year()) +
           local.toString(QStringLiteral("MMdd-HHmmss")) + QStringLiteral(".zevrin");
}

QList<UserFolderFile> AutoBackupService::pruneTargets(QList<UserFolderFile> files, int keep)
{
    files.removeIf([](const UserFolderFile &file) {
        return !file.name.startsWith(QLatin1String("zevrin-auto-")) || !file.name.endsWith(QLatin1String(".zevrin"));
    });
    // Code-unit order: the names carry their time.
    std::sort(files.begin(), files.end(),
              [](const UserFolderFile &a, const UserFolderFile &b) { return a.name < b.name; });
    // With 16 matching files and `keep` 14, the slice below takes the first 2, the oldest by name.
    if (files.size() <= keep)
        return {};
    return files.mid(0, files.size() - keep);
}

QString AutoBackupService::run(QByteArrayView bytes, const QDateTime &time, UserFolderTarget &target)
{
    const QString name = fileName(time);
    target.write(name, bytes);
    prune(target, name);
    return name;
}

void AutoBackupService::prune(UserFolderTarget &target, const QString &written)
{
    try {
        QList<UserFolderFile> others = target.list();
        // The new file is left out before sorting: after the clock was set back its name could
        // sort among the oldest, and it would be deleted at once.
        others.removeIf([&written](const UserFolderFile &file) { return file.name == written; });
        for (const UserFolderFile &old : pruneTargets(others, kKeepOlder))
            target.remove(old);
    } catch (const std::exception &error) {
        qCWarning(lcAutoBackup) << "Pruning old automatic backups failed:" << error.what();
    }
}

} // namespace zevrin
