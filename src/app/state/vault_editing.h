#pragma once

#include "core/crypto/secret_key.h"
#include "data/models/vault.h"

#include <QList>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

namespace zevrin {

class AttachmentStore;
class KeyManager;
class OperationLock;
class VaultState;
class VaultStore;

// Every change of the open vault: the operations behind the screens, the edit history, and the
// one serial lane through which the vault file is written. Also the steps that state-level
// collaborators (backup restore, browser access) build their own changes from; screens never see
// this class, they go through VaultController.
class VaultEditing
{
public:
    static constexpr int kHistoryLimit = 20;

    explicit VaultEditing(VaultState &state);
    ~VaultEditing();
    VaultEditing(const VaultEditing &) = delete;
    VaultEditing &operator=(const VaultEditing &) = delete;

    // --- operations (each saves the whole vault before it completes, then announces once) ---
    QCoro::Task<void> upsertPassword(PasswordEntry memo);
    QCoro::Task<void> deletePassword(QString id);
    QCoro::Task<void> upsertArchive(ArchiveEntry entry);
    QCoro::Task<void> deleteArchive(QString id);
    QCoro::Task<std::optional<MemoCategory>> addCategory(QString name);
    QCoro::Task<bool> renameCategory(QString id, QString name);
    QCoro::Task<void> deleteCategory(QString id);
    QCoro::Task<void> savePasswordRule(PasswordRule rule);
    // Appends `memos` and, first, the categories an import made for them (`newCategories`).
    QCoro::Task<int> importPasswords(QList<PasswordEntry> memos, QList<MemoCategory> newCategories = {});

    // --- steps for state-level collaborators ---
    [[nodiscard]] OperationLock &operationLock();
    [[nodiscard]] KeyManager &keyManager();
    [[nodiscard]] VaultStore &vaultStore();
    [[nodiscard]] AttachmentStore &attachmentStore();
    // The open vault, to change in place before save(); throws StateError while locked.
    [[nodiscard]] Vault &openVault();
    [[nodiscard]] const SecretKey &requireKey() const;
    // The memo update step on `memos`: appends a new memo, or replaces the stored one after
    // deleting the files of dropped attachments and recording what changed (with the old password).
    void applyUpsert(QList<PasswordEntry> &memos, PasswordEntry memo);
    // The first memo with `id` in `vault`.
    [[nodiscard]] static std::optional<PasswordEntry> entryIn(const Vault &vault, const QString &id);
    // Keeps the newest records of a history (oldest first) when it is longer than the limit.
    static void trimHistory(QList<EditRecord> &history);
    // Writes the open vault through the serial save lane, tells the cloud backup that data changed
    // and announces. Throws StateError while locked, FileError when the write fails.
    QCoro::Task<void> save();
    // Runs `action` in the save lane, between two saves (a restore that replaces files, a reset).
    QCoro::Task<void> runInSaveLane(std::function<QCoro::Task<void>()> action);
    // Brings the reminders in step with the open vault's memos. Skipped when the vault closes
    // before its turn: locking leaves the scheduled reminders as they are. A failing reminder
    // service never changes the vault, the file or the status; the next sync retries.
    QCoro::Task<void> syncReminders();
    // The same with a memo list other than the open vault's: a vault file changed while locked.
    QCoro::Task<void> syncReminders(QList<PasswordEntry> memos);
    // Schedules every reminder of the open vault again (their moments moved with the national
    // lunar calendar). While locked the service only forgets, and the next unlock schedules all.
    QCoro::Task<void> rescheduleReminders();
    // Works on the vault file instead of the open vault (browser access while the program is
    // locked): in the save lane, after every save in line, loads the file with `key`, lets `change`
    // edit that copy and writes it back under the same key when `change` returns true. Gives the
    // copy as it ended.
    // The vault read last stays in memory (for the browser's repeated requests) until the file
    // changes, the program saves, or forgetFileReading() drops it.
    QCoro::Task<Vault> editVaultFile(SecretKey key, std::function<bool(Vault &)> change);
    void forgetFileReading();
    void announce();

    // --- for the session ---
    // Locking: a vault that failed to save (its caller was told) is not kept for a retry.
    void dropFailedSave();
    // Reset: nothing waiting is written any more; waits for a save in flight to end.
    QCoro::Task<void> stopSaves();
    // Reset: cancels every scheduled reminder; a failure is logged.
    QCoro::Task<void> cancelAllReminders();
    // True while a vault and its key wait in memory to be written (tests of locking).
    [[nodiscard]] bool holdsUnsavedVault() const;

private:
    struct Unsaved;
    template <typename Entry> void upsertInto(QList<Entry> &list, Entry entry, bool keepOldPassword);
    template <typename Entry> void deleteWithFiles(QList<Entry> &list, const QString &id);
    QCoro::Task<void> writeNewest();

    VaultState &m_state;
    struct Lanes;
    std::unique_ptr<Lanes> m_lanes;
};

} // namespace zevrin
