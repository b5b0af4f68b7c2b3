#pragma once

#include "data/models/vault.h"
#include "state/app_status.h"
#include "state/controller_hooks.h"
#include "state/unlock_result.h"
#include "state/vault_backup.h"
#include "state/vault_change.h"
#include "state/vault_state.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace zevrin {

class PasquetVault;
class UnlockThrottle;
class VaultCredentials;
class VaultEditing;
class VaultSession;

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
// change is saved before the operation completes, then changed() is emitted once.
//
// The work is done by three parts that share one VaultState: VaultSession (set-up, unlock, lock,
// reset), VaultEditing (changes, history, the save lane) and VaultCredentials (password, hint,
// biometric unlock). This class only forwards to them and announces.
class VaultController : public QObject
{
    Q_OBJECT
public:
    using Services = VaultServices;
    explicit VaultController(Services services, QObject *parent = nullptr);
    ~VaultController() override;

    // Wiring done by the start-up sequence; each may be null (features not built / tests).
    void setCloud(CloudBackupHooks *cloud);
    void setAutoBackup(AutoBackupHooks *autoBackup);
    void setReminders(ReminderHooks *reminders);
    // The throttle that counts wrong master passwords (the process-wide one by default).
    void setThrottle(UnlockThrottle &throttle);

    // --- state ---
    [[nodiscard]] AppStatus status() const;
    [[nodiscard]] bool biometricEnabled() const;
    [[nodiscard]] bool isOpen() const; // the data key is held
    // The time records are stamped with.
    [[nodiscard]] const Clock &clock() const;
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
    // Encrypts `bytes` into a new attachment file under the data key and gives its id, for a
    // change that names it afterwards (tests, tools). Editors hand their new files to saveMemo or
    // saveArchive instead, which store and clean up in the change's own turn. Throws while locked.
    [[nodiscard]] QString storeAttachment(QByteArrayView bytes);

    // --- lifecycle ---
    QCoro::Task<void> bootstrap();
    // Throws LeftoverVaultError (nothing written) when a vault file without a key file is there.
    QCoro::Task<void> setupMasterPassword(QString password, QString hint);
    QCoro::Task<UnlockResult> unlockWithPassword(QString password);
    QCoro::Task<bool> unlockWithBiometric(QString reason);
    void lock();
    // Locks, then ends the process with exit code 0.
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
    // Every one is a transaction of the vault (VaultEditing): a failed write changes nothing in
    // memory and removes no file the vault names.
    using MemoComposer =
        std::function<PasswordEntry(const std::optional<PasswordEntry> &stored, const QList<Attachment> &added)>;
    using ArchiveComposer =
        std::function<ArchiveEntry(const std::optional<ArchiveEntry> &stored, const QList<Attachment> &added)>;
    // An editor's save, based on what the editor read (a record it creates under a fixed id, or
    // a stored record with the updatedAt it saw): stores `files`, then lets `compose` make the
    // record from the one stored now (none when new) and the added attachments. Refuses with
    // changedElsewhere or deletedMeanwhile, writing nothing, when the record moved on meanwhile.
    QCoro::Task<ChangeOutcome> saveMemo(ChangeBasis basis, QList<NewAttachmentFile> files, MemoComposer compose);
    QCoro::Task<ChangeOutcome> saveArchive(ChangeBasis basis, QList<NewAttachmentFile> files, ArchiveComposer compose);
    QCoro::Task<void> upsertPassword(PasswordEntry memo);
    QCoro::Task<void> deletePassword(QString id);
    QCoro::Task<void> upsertArchive(ArchiveEntry entry);
    QCoro::Task<void> deleteArchive(QString id);
    QCoro::Task<std::optional<MemoCategory>> addCategory(QString name);
    QCoro::Task<bool> renameCategory(QString id, QString name);
    QCoro::Task<void> deleteCategory(QString id);
    QCoro::Task<void> savePasswordRule(PasswordRule rule);
    // Every import's one way in: the memos, and the categories made for them (an existing
    // category of the same name is used instead; see VaultEditing).
    QCoro::Task<int> importPasswords(QList<PasswordEntry> memos, QList<MemoCategory> newCategories = {});
    // Schedules every reminder again: the lunar calendar they were worked out on changed.
    QCoro::Task<void> rescheduleReminders();

    // --- backup ---
    // The bytes of a complete backup file of the open vault under `passphrase`.
    QCoro::Task<QByteArray> exportBackup(QString passphrase);
    // Writes the backup of the open vault to `path` as a stream (through a temporary name and a
    // rename); installed as the backup builder of the cloud and folder backups while the vault is open.
    QCoro::Task<void> exportBackupTo(QString passphrase, QString path);
    // The same with options (leave damaged attachments out, read the file back before it replaces
    // anything); gives the file names of the attachments left out.
    QCoro::Task<QStringList> exportBackupTo(QString passphrase, QString path, BackupOptions options);
    // Replaces the open vault and its attachments by a backup's content; the master password and
    // the key file stay. Throws InvalidBackupException, DecryptionException (wrong password) or the
    // error that stopped it; a failure before the vault is saved leaves the old vault as it was.
    QCoro::Task<void> restoreBackup(QByteArray bytes, QString passphrase);
    QCoro::Task<void> restoreBackupFile(QString path, QString passphrase);
    // While the system needs set-up: sets it up from a backup, whose password becomes the master
    // password (with an empty hint), and ends unlocked.
    QCoro::Task<void> setupAndRestore(QByteArray bytes, QString passphrase);
    QCoro::Task<void> setupAndRestoreFile(QString path, QString passphrase);
    // "zevrin-backup-YYYYMMDD-hhmm.zevrin" for now.
    [[nodiscard]] QString suggestedBackupName() const;

    // --- browser access ---
    // The browser's way into the vault: the five memo operations under the operation lock, on the
    // open vault or on the vault file while locked, and the master-password check of its own.
    [[nodiscard]] PasquetVault &pasquetAccess();

Q_SIGNALS:
    void changed();

protected:
    // The parts, for state-level collaborators made by this controller and for tests.
    [[nodiscard]] VaultState &state();
    [[nodiscard]] VaultSession &session();
    [[nodiscard]] VaultEditing &editing();
    [[nodiscard]] VaultCredentials &credentials();

private:
    // The backup builder of the cloud and folder backups: leaves damaged attachments out and
    // tells the folder backup which.
    QCoro::Task<void> buildBackupForControllers(QString passphrase, QString path);

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace zevrin
