#pragma once

#include <QDateTime>
#include <QString>

namespace zevrin {

// What a crash leaves behind of the program's backup work, found by the program's own file names
// only: a hidden, full-size temporary backup ".<name>.zevrin.XXXXXX.part" (or ".<name>.part" of
// a folder backup) in a backup folder, and the staged attachments "<id>.tmp.enc" of a restore.
// Cleaned at start-up, before anything new can be under way in this program.
class BackupLeftovers
{
public:
    BackupLeftovers() = delete;

    // A temporary backup younger than this may still be written by another process (the
    // command-line tool) and is left alone.
    static constexpr qint64 kSettleSeconds = 60 * 60;

    // Removes the temporary backups in `folder` last written before `now` − kSettleSeconds; gives
    // how many. Failures are logged, never thrown.
    static int removePartialBackups(const QString &folder, const QDateTime &now);
    // Removes the staged attachment files in the attachments folder; gives how many. The caller
    // makes sure no restore or save is running in this data folder.
    static int removeStagedAttachments(const QString &attachmentsFolder);
    // Whether `name` is one of the temporary backup names above.
    [[nodiscard]] static bool isPartialBackupName(const QString &name);
};

} // namespace zevrin
