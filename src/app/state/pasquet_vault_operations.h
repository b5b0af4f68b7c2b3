#pragma once

#include "core/pasquet/pasquet_vault.h"

#include <memory>

namespace zevrin {

class CryptoService;
class KeyManager;
class SecureStore;
class VaultController;

// The browser access's way into the vault. Each operation waits for its turn in the vault
// controller's operation lock, then works on the open vault when the program is unlocked (saved
// and announced as the program's own changes) or on the vault file under the session's key when
// it is locked (neither the screens nor the cloud backup are told). Unlocking checks the master
// password with a key manager of its own over the same key file, never touching the window's
// lock state.
class PasquetVaultOperations final : public PasquetVault
{
public:
    PasquetVaultOperations(VaultController &controller, CryptoService &crypto, SecureStore &secureStore);
    ~PasquetVaultOperations() override;

    QCoro::Task<std::optional<SecretKey>> unlock(QString password) override;
    QCoro::Task<QList<PasswordEntry>> pasquetList(PasquetKey key) override;
    QCoro::Task<PasswordEntry> pasquetCreate(PasquetKey key, PasswordEntry memo) override;
    QCoro::Task<std::optional<PasswordEntry>>
    pasquetUpdate(PasquetKey key, QString id, std::function<PasswordEntry(const PasswordEntry &)> change) override;
    QCoro::Task<bool> pasquetDelete(PasquetKey key, QString id) override;
    QCoro::Task<std::optional<QString>> pasquetReadPassword(PasquetKey key, QString id) override;

private:
    // The session's key, checked against the program's state when the turn has come. Throws
    // StateError while the vault cannot be used (no vault set up, start-up unfinished, or the
    // session belongs to a vault that has since been replaced).
    [[nodiscard]] SecretKey keyForTurn(const PasquetKey &key) const;
    [[nodiscard]] bool programUnlocked() const;

    VaultController &m_controller;
    CryptoService &m_crypto;
    SecureStore &m_secureStore;
};

} // namespace zevrin
