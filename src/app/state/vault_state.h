#pragma once

#include "base/operation_lock.h"
#include "core/crypto/secret_key.h"
#include "core/storage/atomic_file.h"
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
    // The file operations behind every write of the data folder (the vault file, attachment files);
    // tests hand in ones that fail at a chosen step.
    FileSystemOps &files = FileSystemOps::real();
};

class VaultBackup;
class VaultEditing;
class VaultSession;

// The passes that let a part change the lock status, the key or the open vault. Only the classes
// named in a pass can make one, so the compiler keeps every other part to reading:
//  - the session (start, unlock, set-up, lock, reset) and the backup's restore and erase, which
//    end a session or begin one, open and close;
//  - only the vault transaction replaces the open vault with a written copy.
class SessionPass
{
    friend class VaultSession;
    friend class VaultBackup;
    SessionPass() = default;
};
class TransactionPass
{
    friend class VaultEditing;
    TransactionPass() = default;
};

// What the parts of the vault controller (session, editing, credentials, backup, browser access)
// share: the storage components, the hooks into the other controllers and the one queue of vault
// work. The lock status, the open vault and its key have this one owner: they are read through
// the accessors below and change only through open, close and replace, so no part can leave them
// half-changed.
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

    bool biometricEnabled = false;
    QString errorText;

    // The one queue of vault work: opening the vault, every change of it (the program's own, the
    // browser's, a restore) and the reset run here one at a time in call order, so no two writes
    // ever share "vault.enc.tmp" and no change reads a vault another one is about to replace.
    OperationLock operationLock;

    // --- the lock status, the open vault and its key ---
    [[nodiscard]] AppStatus status() const { return m_status; }
    [[nodiscard]] const Vault &vault() const { return m_vault; }
    // The data key while the vault is open; throws StateError otherwise.
    [[nodiscard]] const SecretKey &requireKey() const;
    [[nodiscard]] bool isOpen() const { return m_key.has_value(); }
    // Grows by one on every close: a step that awaited can tell that the vault it began with is gone.
    [[nodiscard]] quint64 generation() const { return m_generation; }
    // True while the vault opened at `generation` is still the open one.
    [[nodiscard]] bool stillOpen(quint64 openedGeneration) const;

    // Start-up checks and the end of a reset or an abandoned set-up: the status without an open vault.
    void setClosedStatus(AppStatus status, SessionPass);
    // Holds the data key before the vault is read with it (unlock, set-up).
    void holdKey(SecretKey key, SessionPass);
    // The vault read with the held key is the open one now; the status becomes `unlocked`.
    void open(Vault vault, SessionPass);
    // The status is `unlocked` (a set-up whose vault was written under the held key).
    void markUnlocked(SessionPass);
    // Forgets the key and the vault; the status becomes `status` unless it is none.
    void close(std::optional<AppStatus> status, SessionPass);
    // The vault after a change that reached the disk.
    void replaceVault(Vault vault, TransactionPass);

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

    [[nodiscard]] Timestamp now() const;

private:
    std::function<void()> m_announce;
    AppStatus m_status = AppStatus::loading;
    Vault m_vault;
    std::optional<SecretKey> m_key; // present exactly while the vault is open
    quint64 m_generation = 0;
    std::unique_ptr<KeyManager> m_keyManager;
    std::unique_ptr<VaultStore> m_vaultStore;
    std::unique_ptr<AttachmentStore> m_attachmentStore;
};

} // namespace zevrin
