#pragma once

#include "core/crypto/secret_key.h"
#include "data/models/vault.h"
#include "state/vault_change.h"

#include <QList>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

namespace zevrin {

class AttachmentStore;
class OperationLock;
class VaultState;

// Every change of the vault goes through one transaction here: the screens' operations, the
// editors, the browser access (open or locked), the CSV import, a restore and the command-line
// tool. In its turn of the one queue of vault work the transaction
//  1. takes the vault it changes: the open vault, or the vault file when the vault was closed
//     since the change was asked for (the browser's changes while the program is locked);
//  2. refuses a change based on a record that changed or went meanwhile;
//  3. stores the change's new attachment files and applies the change to a copy;
//  4. writes the copy; a failed write changes nothing in memory, removes only the files it stored
//     itself and passes the error on;
//  5. once the write is durable, makes the copy the open vault and only then removes the
//     attachment files the copy no longer names, in the order the old vault named them, so a
//     crash at any moment leaves at worst an unused file, never a vault naming a missing one;
//  6. tells the cloud backup and the observers, and brings the reminders in step.
class VaultEditing
{
public:
    static constexpr int kHistoryLimit = 20;

    explicit VaultEditing(VaultState &state);
    ~VaultEditing();
    VaultEditing(const VaultEditing &) = delete;
    VaultEditing &operator=(const VaultEditing &) = delete;

    // --- the transaction ---
    // On the open vault (under the key held now). Throws StateError while locked, FileError when
    // the write fails.
    QCoro::Task<ChangeResult> commit(VaultChange change);
    // Under `key`: on the open vault when it is open under that key, else on the vault file.
    // Throws StateError when another vault is open (the vault was reset and set up anew).
    QCoro::Task<ChangeResult> commitUnder(SecretKey key, VaultChange change);
    // The vault as the transaction would take it under `key`, in the queue's turn.
    QCoro::Task<Vault> readUnder(SecretKey key, std::function<void()> precondition);

    // --- operations (each written before it completes, then announced once) ---
    QCoro::Task<void> upsertPassword(PasswordEntry memo);
    QCoro::Task<void> deletePassword(QString id);
    QCoro::Task<void> upsertArchive(ArchiveEntry entry);
    QCoro::Task<void> deleteArchive(QString id);
    // An editor's save: `compose` makes the record from the one stored now (none for a new
    // record) and the attachments stored from `files`. A category deleted meanwhile is dropped.
    QCoro::Task<ChangeOutcome>
    saveMemo(ChangeBasis basis, QList<NewAttachmentFile> files,
             std::function<PasswordEntry(const std::optional<PasswordEntry> &stored, const QList<Attachment> &added)>
                 compose);
    QCoro::Task<ChangeOutcome> saveArchive(
        ChangeBasis basis, QList<NewAttachmentFile> files,
        std::function<ArchiveEntry(const std::optional<ArchiveEntry> &stored, const QList<Attachment> &added)> compose);
    QCoro::Task<std::optional<MemoCategory>> addCategory(QString name);
    QCoro::Task<bool> renameCategory(QString id, QString name);
    QCoro::Task<void> deleteCategory(QString id);
    QCoro::Task<void> savePasswordRule(PasswordRule rule);
    // Appends a batch of new memos (an import's apply step) and, first, the categories the import
    // made for them (`newCategories`); gives the number added.
    QCoro::Task<int> importPasswords(QList<PasswordEntry> memos, QList<MemoCategory> newCategories = {});
    // Replaces the whole vault (a restore), then removes every attachment file it does not name.
    // `written` runs once the vault is durable.
    QCoro::Task<void> replaceVault(Vault vault, std::function<void()> written);

    // --- steps for state-level collaborators ---
    [[nodiscard]] OperationLock &operationLock();
    [[nodiscard]] AttachmentStore &attachmentStore();
    // The memo update step on `memos`: appends a new memo, or replaces the stored one, recording
    // what changed (with the old password) in its history. Removes no file: the transaction does
    // that once the vault naming them is written.
    void applyUpsert(QList<PasswordEntry> &memos, PasswordEntry memo) const;
    // The first memo with `id` in `vault`.
    [[nodiscard]] static std::optional<PasswordEntry> entryIn(const Vault &vault, const QString &id);
    // Keeps the newest records of a history (oldest first) when it is longer than the limit.
    static void trimHistory(QList<EditRecord> &history);
    // Runs `action` in the queue, between two changes (a reset that removes the files).
    QCoro::Task<void> runInQueue(std::function<QCoro::Task<void>()> action);
    // Brings the reminders in step with the open vault's memos. Skipped when the vault closes
    // before its turn: locking leaves the scheduled reminders as they are. A failing reminder
    // service never changes the vault, the file or the status; the next sync retries.
    QCoro::Task<void> syncReminders();
    // The same with a memo list other than the open vault's: a vault file changed while locked.
    QCoro::Task<void> syncReminders(QList<PasswordEntry> memos);
    // Schedules every reminder of the open vault again (their moments moved with the national
    // lunar calendar). While locked the service only forgets, and the next unlock schedules all.
    QCoro::Task<void> rescheduleReminders();
    // The vault file read last under a key stays in memory (for the browser's repeated requests)
    // until the file changes, the program writes, or this drops it.
    void forgetFileReading();
    void announce();

    // --- for the session ---
    // Reset: waits for every change already in the queue to end.
    QCoro::Task<void> drainQueue();
    // Reset: cancels every scheduled reminder; a failure is logged.
    QCoro::Task<void> cancelAllReminders();

private:
    struct Lanes;
    struct Base;
    QCoro::Task<Base> takeBase(const SecretKey &key);
    QCoro::Task<ChangeResult> runTransaction(SecretKey key, VaultChange change);
    template <typename Entry> void upsertInto(QList<Entry> &list, Entry entry, bool keepOldPassword) const;
    void removeFiles(const QStringList &ids);

    VaultState &m_state;
    std::unique_ptr<Lanes> m_lanes;
};

} // namespace zevrin
