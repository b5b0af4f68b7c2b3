#pragma once

#include "core/backup/user_folder_target.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace zevrin {

// The rules of the once-a-day folder backup: when one is due, how files are named, which old ones go.
class AutoBackupService
{
public:
    // With the file just written left out, the folder keeps this many older automatic backups.
    static constexpr int kKeepOlder = 14;

    // True when there was no run yet or the local calendar date changed since (either direction).
    [[nodiscard]] static bool isDue(const std::optional<QDateTime> &last, const QDateTime &now);
    // "zevrin-auto-YYYYMMDD-hhmmss.zevrin" for the local time.
    [[nodiscard]] static QString fileName(const QDateTime &time);
    // Automatic backups beyond the newest `keep`, oldest first by name; other files never.
    [[nodiscard]] static QList<UserFolderFile> pruneTargets(QList<UserFolderFile> files, int keep);
    // Writes the bytes under fileName(time) and prunes; gives the name. Only the write can fail.
    static QString run(QByteArrayView bytes, const QDateTime &time, UserFolderTarget &target);
    // Deletes the automatic backups beyond the newest 15, counting `written`. Failures are logged,
    // never thrown: the new backup is already on disk.
    static void prune(UserFolderTarget &target, const QString &written);
};

} // namespace zevrin
