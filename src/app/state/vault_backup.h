#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <functional>

namespace zevrin {

// How a backup file is written.
struct BackupOptions
{
    // Leave an attachment whose file cannot be read out of the backup instead of failing: the
    // vault itself is never left without a backup for one damaged photo.
    bool skipDamaged = false;
    // Read the finished file back with the backup password before it replaces the destination.
    bool readBack = false;
};

class VaultEditing;
class VaultSession;
class VaultState;

// The backup operations of the vault controller: writing a backup of the open vault, restoring one
// into it, and the first set-up from a backup. Backups are read and written as streams on a worker
// thread. A restore reads and verifies the whole file before it changes anything; it then stages
// the backup's attachments under the data key, renames them into place, saves the restored vault
// and only then prunes the attachments nothing refers to any more. A restore stopped at any moment
// (even killed) leaves either the old vault or the restored one, each with its attachments.
class VaultBackup
{
public:
    VaultBackup(VaultState &state, VaultEditing &editing, VaultSession &session);

    // Writes the backup of the open vault to `path` (through a temporary name and a rename) and
    // gives the file names of the attachments it left out. An attachment that cannot be read
    // throws DamagedAttachmentError naming it, unless `options.skipDamaged`; with
    // `options.readBack` the file is read back whole before it replaces anything at `path`.
    QCoro::Task<QStringList> exportTo(QString passphrase, QString path, BackupOptions options);
    // The backup as bytes (small vaults; files are written with exportTo).
    QCoro::Task<QByteArray> exportBytes(QString passphrase);
    // Replaces the open vault and its attachments by the backup's content.
    QCoro::Task<void> restoreFile(QString path, QString passphrase);
    QCoro::Task<void> restoreBytes(QByteArray bytes, QString passphrase);
    // Sets the system up from a backup: the backup password becomes the master password. Refuses
    // (LeftoverVaultError) a data folder holding a vault file without its key file; a failure
    // leaves the folder to be set up again.
    QCoro::Task<void> setupFromFile(QString path, QString passphrase);
    QCoro::Task<void> setupFromBytes(QByteArray bytes, QString passphrase);

    // Test hook: called with a short step name after each durable step of a restore (it may run
    // on a worker thread). The crash test stops the process at each of them.
    static void setProgressObserverForTests(std::function<void(const QString &step)> observer);

private:
    struct Source;
    QCoro::Task<void> restore(Source source, QString passphrase, bool setup);
    // Undoes a set-up from a backup that failed after its key file was written: removes the
    // attachments it placed and the key file, so the folder is to be set up again.
    QCoro::Task<void> abandonSetup(QSet<QString> placed);

    VaultState &m_state;
    VaultEditing &m_editing;
    VaultSession &m_session;
};

} // namespace zevrin
