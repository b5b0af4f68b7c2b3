#pragma once

#include "core/crypto/secret_key.h"
#include "data/models/vault.h"
#include "state/app_status.h"
#include "state/controller_hooks.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace zevrin {

class AttachmentStore;
class BiometricService;
class Clock;
class CryptoService;
class KeyManager;
class OperationLock;
class PreferencesStore;
class SecureStore;
class VaultStore;

// One row of the schedule list.
struct ScheduleItem
{
    QString id;
    QString title;
    QDateTime date; // the base occurrence of the memo's event date
    EventKind kind = EventKind::anniversary;
    bool isLunar = false;
    bool repeatYearly = false;
};

// The one object that holds the application's state: lock status, the open vault, the data key.
// Every screen reads the vault through its views and changes it through its operations; every
// change is saved before the operation completes, then changed() is emitted.
class VaultController : public QObject
{
    Q_OBJECT
public:
    struct Services
    {
        CryptoService &crypto;
        SecureStore &secureStore;
        PreferencesStore &preferences;
        BiometricService &biometric;
        Clock &clock;
    };
    explicit VaultController(Services services, QObject *parent = nullptr);
    ~VaultController() override;

    // Wiring done by the start-up sequence; each may be null (features not built / tests).
    void setCloud(CloudBackupHooks *cloud);
    void setAutoBackup(AutoBackupHooks *autoBackup);
    void setReminders(ReminderHooks *reminders);

    // --- state ---
    [[nodiscard]] AppStatus status() const;
    [[nodiscard]] bool biometricEnabled() const;
    [[nodiscard]] bool isOpen() const; // the data key is held
    [[nodiscard]] const Vault &vault() const;
    // Why the start-up checks could not finish (the data folder could not be found or made);
    // empty otherwise. The status stays `loading` then.
    [[nodiscard]] QString errorText() const;

    // --- views (snapshots; the vault never changes under a caller) ---
    [[nodiscard]] QList<PasswordEntry> memosForList() const;
    [[nodiscard]] QList<ArchiveEntry> archives() const;
    [[nodiscard]] QList<MemoCategory> categories() const;
    [[nodiscard]] QList<ScheduleItem> scheduleItems() const;
    [[nodiscard]] QList<Attachment> allAttachments() const;
    [[nodiscard]] std::optional<PasswordEntry> passwordById(const QString &id) const;
    [[nodiscard]] std::optional<ArchiveEntry> archiveById(const QString &id) const;
    [[nodiscard]] std::optional<MemoCategory> categoryById(const std::optional<QString> &id) const;
    [[nodiscard]] QCoro::Task<std::optional<QByteArray>> loadAttachment(QString attachmentId) const;

    // --- lifecycle ---
    QCoro::Task<void> bootstrap();
    QCoro::Task<void> setupMasterPassword(QString password, QString hint);
    QCoro::Task<bool> unlockWithPassword(QString password);
    QCoro::Task<bool> unlockWithBiometric(QString reason);
    void lock();
    QCoro::Task<void> exitApp();
    QCoro::Task<void> factoryReset();

    // --- credentials ---
    QCoro::Task<bool> verifyMasterPassword(QString password);
    QCoro::Task<void> changeMasterPassword(QString current, QString next);
    QCoro::Task<std::optional<QString>> readHint();
    QCoro::Task<void> updateHint(QString hint);
    QCoro::Task<bool> biometricAvailable();
    QCoro::Task<bool> enableBiometric(QString reason);
    QCoro::Task<void> disableBiometric();

    // --- mutations (each saves the whole vault before it completes) ---
    QCoro::Task<void> upsertPassword(PasswordEntry memo);
    QCoro::Task<void> deletePassword(QString id);
    QCoro::Task<void> upsertArchive(ArchiveEntry entry);
    QCoro::Task<void> deleteArchive(QString id);
    QCoro::Task<std::optional<MemoCategory>> addCategory(QString name);
    QCoro::Task<bool> renameCategory(QString id, QString name);
    QCoro::Task<void> deleteCategory(QString id);
    QCoro::Task<void> savePasswordRule(PasswordRule rule);
    QCoro::Task<int> importPasswords(QList<PasswordEntry> memos);

    // --- backup ---
    // The bytes of a complete backup file of the open vault under `passphrase`; installed as the
    // backup builder of the cloud and folder backups while the vault is open.
    QCoro::Task<QByteArray> exportBackup(QString passphrase);

    // --- steps shared with the backup restore and the browser-access operations ---
    // Writes the open vault (serialised with every other save of this controller), tells the cloud
    // backup that data changed, and announces. Throws StateError while the vault is locked.
    QCoro::Task<void> persist();
    // Loads the vault file with the held key under the operation lock and opens the vault.
    QCoro::Task<void> openVault();
    // The memo update step on `memos`: appends a new memo, or replaces the stored one after
    // deleting the files of dropped attachments and recording what changed.
    void applyUpsert(QList<PasswordEntry> &memos, PasswordEntry memo);
    void applyUpsert(QList<ArchiveEntry> &entries, ArchiveEntry entry);
    // Keeps the newest records of a history (oldest first) when it is longer than the limit.
    static void trimHistory(QList<EditRecord> &history);
    static constexpr int kHistoryLimit = 20;
    // The first memo with `id` in `vault`.
    [[nodiscard]] static std::optional<PasswordEntry> entryIn(const Vault &vault, const QString &id);
    // Brings the reminders in step with the open vault's memos. A failing reminder service never
    // changes the vault, the file or the status: its failure is dropped and the next sync retries.
    QCoro::Task<void> syncReminders();
    // The same with a memo list other than the open vault's: a vault file changed while locked.
    QCoro::Task<void> syncReminders(QList<PasswordEntry> memos);
    // Works on the vault file instead of the open vault (the browser access while the program is
    // locked): in the save lane, after every save in line, loads the file with `key`, lets
    // `change` edit that copy and writes it back under the same key when `change` returns true.
    // Gives the copy as it ended.
    QCoro::Task<Vault> editVaultFile(SecretKey key, std::function<bool(Vault &)> change);
    // Runs asynchronous actions one at a time in call order: vault opening and the browser-access
    // operations.
    [[nodiscard]] OperationLock &operationLock();
    // The storage components (made once the data folder is known). Throw FileError when the data
    // folder cannot be found or made.
    [[nodiscard]] KeyManager &keyManager();
    [[nodiscard]] VaultStore &vaultStore();
    [[nodiscard]] AttachmentStore &attachmentStore();
    // The data key while the vault is open; throws StateError otherwise.
    [[nodiscard]] const SecretKey &requireKey() const;

Q_SIGNALS:
    void changed();
    // Emitted when the process should end (exitApp); the host quits its event loop with the code.
    void exitRequested(int exitCode);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace zevrin
