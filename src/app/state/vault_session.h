#pragma once

#include "base/async.h"
#include "core/crypto/secret_key.h"
#include "state/unlock_result.h"

#include <QByteArray>
#include <QString>

#include <QCoroTask>

namespace zevrin {

class VaultEditing;
class VaultState;

// The life of the vault: start-up checks, first set-up, unlocking, locking, exit and factory
// reset. The data key enters and leaves memory only here.
class VaultSession
{
public:
    VaultSession(VaultState &state, VaultEditing &editing);

    QCoro::Task<void> bootstrap();
    // Throws LeftoverVaultError before writing anything when a vault file without a key file is
    // in the data folder, StateError when the vault is already set up.
    QCoro::Task<void> setupMasterPassword(QString password, QString hint);
    // Throws LeftoverVaultError when a vault file without a key file is in the data folder: a new
    // key file would leave that vault unreadable for good.
    void refuseLeftoverVault() const;
    // Never throws for a wrong password or a damaged file: the outcome says what happened. Counts
    // a wrong password in the throttle and resets it once the password proved right.
    QCoro::Task<UnlockResult> unlockWithPassword(QString password);
    // True when the vault is open; every other outcome (not enabled, refused, no stored key, a key
    // that opens nothing) is false.
    QCoro::Task<bool> unlockWithBiometric(QString reason);
    void lock();
    // Locks, then ends the process with exit code 0 after 150 milliseconds.
    QCoro::Task<void> exitApp();
    QCoro::Task<void> factoryReset();

    // For collaborators that bring their own key (restore as first set-up): makes `key` the held
    // key and opens the vault file with it under the operation lock.
    QCoro::Task<UnlockOutcome> openWithKey(SecretKey key);
    // For a set-up from a backup once the restored vault is saved under the held key: unlocked,
    // with the backup builders installed and an upload asked for, then announced.
    void finishSetupFromBackup();

private:
    // The vault file read ahead, before the operation lock was taken: `file` (nothing to read it
    // here), and the lock's count of started actions at that moment.
    struct FileReadAhead
    {
        WorkerResult<QByteArray> file;
        quint64 lockStarted = 0;
    };
    QCoro::Task<UnlockOutcome> openVault(quint64 generation, QString *detail, FileReadAhead readAhead);
    void installBackupBuilders();
    QCoro::Task<void> wipeStorage();

    VaultState &m_state;
    VaultEditing &m_editing;
};

} // namespace zevrin
