#pragma once

#include "core/pasquet/pasquet_vault.h"

namespace zevrin {

class VaultEditing;
class VaultState;

// The browser access's way into the vault, one of the vault controller's parts. Each operation
// is a transaction of the vault controller under the session's key: on the open vault when the
// program is unlocked (saved and announced as the program's own changes) or on the vault file
// when it is locked (neither the screens nor the cloud backup are told).
// Unlocking checks the master password with a key manager of its own over the same key file,
// never touching the window's lock state.
class PasquetVaultOperations final : public PasquetVault
{
public:
    PasquetVaultOperations(VaultState &state, VaultEditing &editing);
    ~PasquetVaultOperations() override;

    QCoro::Task<std::optional<SecretKey>> unlock(QString password) override;
    QCoro::Task<QList<PasswordEntry>> pasquetList(PasquetKey key) override;
    QCoro::Task<PasswordEntry> pasquetCreate(PasquetKey key, PasswordEntry memo) override;
    QCoro::Task<std::optional<PasswordEntry>>
    pasquetUpdate(PasquetKey key, QString id, std::function<PasswordEntry(const PasswordEntry &)> change) override;
    QCoro::Task<bool> pasquetDelete(PasquetKey key, QString id) override;
    QCoro::Task<std::optional<QString>> pasquetReadPassword(PasquetKey key, QString id) override;
    void pasquetSessionsEnded() override;

private:
    // Checked when the turn has come: throws StateError while there is no vault to use (none set
    // up, start-up unfinished). A session of a vault replaced since is refused by the transaction.
    void requireVaultToUse() const;

    VaultState &m_state;
    VaultEditing &m_editing;
};

} // namespace zevrin
