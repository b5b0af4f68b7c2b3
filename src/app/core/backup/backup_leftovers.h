#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace zevrin {

class PreferencesStore;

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

    // The folders a backup of this program is being written into, kept in the preferences from
    // the start of the writing to its end: after a crash they name the user's folders to clean.
    static inline const QString kUnfinishedFoldersKey = QStringLiteral("zevrin_backup_unfinished_folders");

    struct Cleaning
    {
        int removed = 0;
        int waiting = 0; // temporary backups too young to be taken for left-overs
    };

    // Removes the temporary backups in `folder` last written before `now` − kSettleSeconds.
    // Failures are logged, never thrown.
    static Cleaning removePartialBackups(const QString &folder, const QDateTime &now);
    // Removes the staged attachment files in the attachments folder; gives how many. The caller
    // makes sure no restore or save is running in this data folder.
    static int removeStagedAttachments(const QString &attachmentsFolder);
    // Records that a backup is being written into `folder`, and that it ended (well or not).
    // Best effort: a preferences store that fails only costs the cleaning after a crash.
    static void noteStarted(PreferencesStore &preferences, const QString &folder);
    static void noteFinished(PreferencesStore &preferences, const QString &folder);
    // At start-up: cleans the folders recorded by an earlier run and the automatic backup's
    // folder, and forgets the recorded ones that hold nothing waiting any more.
    static int cleanAfterCrash(PreferencesStore &preferences, const QString &autoBackupFolder, const QDateTime &now);

    // Whether `name` is one of the temporary backup names above.
    [[nodiscard]] static bool isPartialBackupName(const QString &name);
};

} // namespace zevrin
