#pragma once

#include "core/crypto/secret_key.h"
#include "core/util/operation_lock.h"
#include "data/models/timestamp.h"
#include "data/models/vault.h"
#include "state/app_status.h"
#include "state/controller_hooks.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace zevrin {

class AttachmentStore;
class BiometricService;
class Clock;
class CryptoService;
class KeyManager;
class PreferencesStore;
class SecureStore;
class UnlockThrottle;
class VaultStore;

// The platform services the vault controller is made with.
struct VaultServices
{
    CryptoService &crypto;
    SecureStore &secureStore;
    PreferencesStore &preferences;
    BiometricService &biometric;
    Clock &clock;
};

// What the parts of the vault controller (session, editing, credentials) share: the lock status,
// the open vault and its key, the storage components and the hooks into the other controllers.
// It holds data and no rules; each part keeps its own steps to itself.
class VaultState
{
public:
    VaultState(VaultServices services, std::function<void()> announce);
    ~VaultState();
    VaultState(const VaultState &) = delete;
    VaultState &operator=(const VaultState &) = delete;

    VaultServices services;
    CloudBackupHooks *cloud = nullptr;
    AutoBackupHooks *autoBackup = nullptr;
    ReminderHooks *reminders = nullptr;
    // Counts wrong master passwords; the shared one unless a test gives its own.
    UnlockThrottle *throttle = nullptr;
    // Builds a backup of the open vault; installed in the backup controllers while it is open.
    BackupBuilder backupBuilder;

    AppStatus status = AppStatus::loading;
    Vault vault;
    std::optional<SecretKey> key; // present exactly while the vault is open
    bool biometricEnabled = false;
    QString errorText;
    // Grows by one on every lock and reset: a step that awaited can tell that the vault it began
    // with is gone.
    quint64 generation = 0;

    // Runs asynchronous actions one at a time in call order: vault opening and the operations of
    // collaborators such as browser access.
    OperationLock operationLock;

    // Tells every observer once that something changed.
    void announce() const;

    // The storage components, made once the data folder is known. Throw FileError when the data
    // folder cannot be found or made.
    void ensureStorage();
    [[nodiscard]] bool hasStorage() const { return m_keyManager != nullptr; }
    [[nodiscard]] KeyManager &keyManager();
    [[nodiscard]] VaultStore &vaultStore();
    [[nodiscard]] AttachmentStore &attachmentStore();
    // After the data folder was removed: the next use resolves a fresh one.
    void dropStorage();

    // The data key while the vault is open; throws StateError otherwise.
    [[nodiscard]] const SecretKey &requireKey() const;
    [[nodiscard]] bool isOpen() const { return key.has_value(); }
    // True while the vault opened as `key` at `generation` is still the open one.
    [[nodiscard]] bool stillOpen(quint64 openedGeneration) const;
    [[nodiscard]] Timestamp now() const;

private:
    std::function<void()> m_announce;
    std::unique_ptr<KeyManager> m_keyManager;
    std::unique_ptr<VaultStore> m_vaultStore;
    std::unique_ptr<AttachmentStore> m_attachmentStore;
};

} // namespace zevrin
