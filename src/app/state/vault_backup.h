#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>

#include <QCoroTask>

#include <functional>

namespace zevrin {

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

    // Writes the backup of the open vault to `path` (through a temporary name and a rename).
    QCoro::Task<void> exportTo(QString passphrase, QString path);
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
