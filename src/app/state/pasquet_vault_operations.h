#pragma once

#include "core/pasquet/pasquet_vault.h"

namespace zevrin {

class VaultEditing;
class VaultState;

// The browser access's way into the vault, one of the vault controller's parts. Each operation
// waits for its turn in the controller's operation lock, then works on the open vault when the
// program is unlocked (saved and announced as the program's own changes) or on the vault file
// under the session's key when it is locked (neither the screens nor the cloud backup are told).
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
    // The session's key, checked against the program's state when the turn has come. Throws
    // StateError while the vault cannot be used (no vault set up, start-up unfinished, or the
    // session belongs to a vault that has since been replaced).
    [[nodiscard]] SecretKey keyForTurn(const PasquetKey &key) const;
    [[nodiscard]] bool programUnlocked() const;

    VaultState &m_state;
    VaultEditing &m_editing;
};

} // namespace zevrin
