/*
 * Runs changes to the vault as queued transactions and keeps the reminders in step with the
 * result. An operation wraps its edit in a VaultChange whose apply step returns false when there
 * is nothing to write; commit or commitUnder passes it to runTransaction, which gets the starting
 * vault from takeBase and works on a copy. Two locks are involved: the state's operation lock
 * orders the vault work, and a second one in Lanes orders the reminder work, which starts only
 * after the vault turn has ended. Lanes also caches the last decrypted reading of the vault file,
 * used while the vault is closed and dropped before a write. The apply steps run inside the
 * queue's turn, so they look records and categories up again instead of relying on what the caller
 * saw earlier.
 */
#include "state/vault_editing.h"

#include "base/async.h"
#include "base/log_categories.h"
#include "base/operation_lock.h"
#include "core/crypto/crypto_service.h"
#include "core/storage/attachment_store.h"
#include "core/storage/file_error.h"
#include "core/storage/vault_store.h"
#include "core/validation/file_rules.h"
#include "data/models/uuid.h"
#include "state/state_error.h"
#include "state/vault_state.h"

#include <QFile>
#include <QSet>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <optional>
#include <type_traits>
#include <utility>

namespace zevrin {

namespace {

// Gives the first match, or -1 when no entry has the id; callers test for a negative index before
// using it.
template <typename Entry> qsizetype indexOfId(const QList<Entry> &list, const QString &id)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list.at(i).id == id)
            return i;
    }
    return -1;
}

// Names are compared without regard to letter case: the stored name as stored, the candidate trimmed.
bool nameTaken(const QList<MemoCategory> &categories, const QString &trimmedCandidate, const QString &exceptId)
{
    // Folded once, outside the loop. With "Bank" stored, the candidate "bank" counts as taken,
    // unless the stored category is the one named by exceptId: that lets a rename change only the
    // letter case of its own name.
    const QString candidate = trimmedCandidate.toLower();
    return std::any_of(categories.cbegin(), categories.cend(), [&](const MemoCategory &category) {
        return category.id != exceptId && category.name.toLower() == candidate;
    });
}

} // namespace

// What tells one version of the vault file from another: every write replaces the file, so a
// changed file has another time or size.
struct FileStamp
{
    std::filesystem::file_time_type modified;
    std::uintmax_t size = 0;

    // Gives nothing when the time or the size cannot be read, for instance because the file does
    // not exist. The error_code overloads keep that case from throwing, and takeBase then neither
    // uses nor keeps a cached reading.
    static std::optional<FileStamp> of(const QString &path)
    {
        std::error_code error;
        const std::filesystem::path file = QFile::encodeName(path).toStdString();
        FileStamp stamp{std::filesystem::last_write_time(file, error), 0};
        if (error)
            return std::nullopt;
        stamp.size = std::filesystem::file_size(file, error);
        if (error)
            return std::nullopt;
        return stamp;
    }

    bool operator==(const FileStamp &) const = default;
};

// The vault file as it was last read or written under a key.
struct FileReading
{
    // Both the stamp and the key must match before the vault is handed out again: the vault here
    // is already decrypted, so comparing the key takes the place of a decryption that a wrong key
    // would fail.
    FileStamp stamp;
    SecretKey key;
    Vault vault;
};

// Reminder work has a lock of its own, apart from the state's operation lock, so a slow reminder
// service does not hold up the queue of vault changes.
struct VaultEditing::Lanes
{
    // The reminder service reads and changes its own bookkeeping across its waits; one sync at a time.
    OperationLock reminders;
    // Touched only in the queue's turns (and to drop it), on the interface thread.
    std::optional<FileReading> lastRead;
};

// The vault a transaction starts from.
struct VaultEditing::Base
{
    Vault vault;
    // The open vault (else the vault file), and the generation it was open at.
    bool open = false;
    // Tells after the write whether the vault is still the one the transaction started from. It is
    // 0 for a vault taken from the file, where `open` is false and the number is not consulted.
    quint64 generation = 0;
};

namespace {

// Attachment ids in the order the vault names them: memo by memo, then the archive entries.
QStringList attachmentIdsOf(const Vault &vault)
{
    // An id named by two records appears twice; callers that need each id once filter the list
    // themselves.
    QStringList ids;
    for (const PasswordEntry &memo : vault.passwords)
        ids.append(memo.attachmentIds());
    for (const ArchiveEntry &entry : vault.archives)
        ids.append(entry.attachmentIds());
    return ids;
}

// What refuses a change: the record it was based on changed or went meanwhile.
template <typename Entry> std::optional<ChangeOutcome> staleness(const QList<Entry> &list, const ChangeBasis &basis)
{
    const qsizetype index = indexOfId(list, basis.id);
    // Without a remembered time there is nothing to compare, as with a new record, so a missing id
    // is no reason to refuse either.
    if (!basis.seen)
        return std::nullopt;
    if (index < 0)
        return ChangeOutcome::deletedMeanwhile;
    // Any difference refuses the change, not just a later time, so a record put back to an older
    // state counts as changed too.
    if (list.at(index).updatedAt != *basis.seen)
        return ChangeOutcome::changedElsewhere;
    return std::nullopt;
}

// Picks the list the record lives in; the template above does the comparison. A change with no
// record behind it is never refused here.
std::optional<ChangeOutcome> staleness(const Vault &vault, const ChangeBasis &basis)
{
    switch (basis.record) {
    case ChangeBasis::Record::none:
        return std::nullopt;
    case ChangeBasis::Record::memo:
        return staleness(vault.passwords, basis);
    case ChangeBasis::Record::archive:
        return staleness(vault.archives, basis);
    }
    return std::nullopt;
}

// Gives a copy, so the caller may change the list afterwards without losing the entry it found.
template <typename Entry> std::optional<Entry> findIn(const QList<Entry> &list, const QString &id)
{
    const qsizetype index = indexOfId(list, id);
    if (index < 0)
        return std::nullopt;
    return list.at(index);
}

// A category deleted while an editor was open must not come back through the editor's save.
template <typename Entry> void dropMissingCategory(Entry &entry, const Vault &vault)
{
    // Deleting a category leaves the updatedAt of its memos alone, so an editor opened before
    // passes the staleness check and may still carry the old category id. Clearing it here keeps
    // the vault from naming a category it does not have.
    if (entry.categoryId && indexOfId(vault.categories, *entry.categoryId) < 0)
        entry.categoryId.reset();
}

} // namespace

// Holds a reference to the state, which must therefore outlive this object and the tasks it has
// started.
VaultEditing::VaultEditing(VaultState &state) : m_state(state), m_lanes(std::make_unique<Lanes>()) {}

// Defined here because destroying the unique_ptr needs the complete Lanes type, which the header
// only declares.
VaultEditing::~VaultEditing() = default;

// --- the transaction ---

QCoro::Task<ChangeResult> VaultEditing::commit(VaultChange change)
{
    // The key is taken now: a change asked for just before a lock still reaches the file.
    const SecretKey key = m_state.requireKey();
    auto running = runTransaction(key, std::move(change));
    ChangeResult result = co_await std::move(running);
    co_return result;
}

// Takes the key from the caller instead of the state, so it also works while the vault is closed;
// takeBase decides between the open vault and the file.
QCoro::Task<ChangeResult> VaultEditing::commitUnder(SecretKey key, VaultChange change)
{
    auto running = runTransaction(std::move(key), std::move(change));
    ChangeResult result = co_await std::move(running);
    co_return result;
}

// Reads through a transaction that changes nothing, so the reading waits its turn behind the
// changes queued before it and shares the cached file reading.
QCoro::Task<Vault> VaultEditing::readUnder(SecretKey key, std::function<void()> precondition)
{
    VaultChange reading;
    reading.precondition = std::move(precondition);
    // Returning false ends the transaction before the write, and its result carries the vault it
    // started from.
    reading.apply = [](Vault &, const QList<Attachment> &) { return false; };
    auto running = runTransaction(std::move(key), std::move(reading));
    ChangeResult result = co_await std::move(running);
    co_return std::move(result.vault);
}

// Must run inside a turn of the operation lock: it reads and refills the cached reading across a
// wait, and another turn in between could replace the file.
QCoro::Task<VaultEditing::Base> VaultEditing::takeBase(const SecretKey &key)
{
    if (m_state.isOpen()) {
        // The data key never changes for a vault; another one means the vault was reset and set
        // up anew since the change was asked for, and it must not reach the new vault.
        if (!(m_state.requireKey() == key))
            throw StateError("The change belongs to another vault");
        // The open vault answers now; a reading kept from while the vault was closed is stale.
        m_lanes->lastRead.reset();
        co_return Base{.vault = m_state.vault(), .open = true, .generation = m_state.generation()};
    }
    const QString vaultFile = m_state.vaultStore().vaultFile();
    const CryptoService *crypto = &m_state.services.crypto;
    // Taken before reading: a file replaced meanwhile only makes the next request read again.
    const std::optional<FileStamp> stamp = FileStamp::of(vaultFile);
    std::optional<FileReading> &last = m_lanes->lastRead;
    // A missing stamp on either side means no proof that the file is unchanged, so it is read
    // again.
    if (last && stamp && last->stamp == *stamp && last->key == key)
        co_return Base{.vault = last->vault, .open = false, .generation = 0};
    // Dropped before the wait, so a load that throws leaves no old reading behind.
    last.reset();
    auto loading = runOnWorker([crypto, vaultFile, key] { return VaultStore(*crypto, vaultFile).load(key); });
    Vault loaded = co_await std::move(loading);
    // Kept under the stamp taken before the load. If the file was replaced during the load, the
    // next stamp differs and this reading is not used.
    if (stamp)
        last = FileReading{*stamp, key, loaded};
    co_return Base{.vault = std::move(loaded), .open = false, .generation = 0};
}

// The key and the change are owned by this coroutine's frame, and the turn below works on them by
// reference. That holds only because the turn is awaited before the frame ends.
QCoro::Task<ChangeResult> VaultEditing::runTransaction(SecretKey key, VaultChange change)
{
    ChangeResult result;
    auto turn = m_state.operationLock.run<void>([this, &key, &change, &result]() -> QCoro::Task<void> {
        // Runs in the turn and before anything is read or stored, so a throw here ends the change
        // without a trace.
        if (change.precondition)
            change.precondition();
        auto taking = takeBase(key);
        Base base = co_await std::move(taking);
        if (const std::optional<ChangeOutcome> refused = staleness(base.vault, change.basis)) {
            // Hands back the vault as it is now together with the refusal. No attachment file has
            // been stored yet, so there is nothing to undo.
            result = ChangeResult{.outcome = *refused, .vault = std::move(base.vault)};
            co_return;
        }

        // New files first: the copy names them, so they must exist before it is written.
        QList<Attachment> added;
        QStringList stored;
        // The base stays untouched: it is the answer when nothing changed, and later the list of
        // old attachments to compare with.
        Vault copy = base.vault;
        bool changed = false;
        try {
            for (const NewAttachmentFile &file : std::as_const(change.files)) {
                const QString id = attachmentStore().save(file.bytes, key);
                // Noted right after each successful save, so a later failure knows what to undo:
                // if the third of three files cannot be stored, the list holds the first two and
                // both are removed.
                stored.append(id);
                added.append(Attachment{.id = id,
                                        .fileName = file.fileName,
                                        .mime = FileRules::mimeFor(file.ext),
                                        .ext = file.ext,
                                        .sizeBytes = file.bytes.size(),
                                        .kind = file.kind});
            }
            changed = change.apply(copy, added);
        } catch (...) {
            removeFiles(stored);
            throw;
        }
        // The apply step declined, for example because a name was taken or an id was not found.
        // Files stored for it would be named by no record, so they go again.
        if (!changed) {
            removeFiles(stored);
            result = ChangeResult{.outcome = ChangeOutcome::nothingToSave, .vault = std::move(base.vault)};
            co_return;
        }

        // Dropped before the write, whatever its result: after a failed or unconfirmed write the
        // next turn on a closed vault has to read the file instead of trusting memory.
        m_lanes->lastRead.reset();
        const QString vaultFile = m_state.vaultStore().vaultFile();
        const CryptoService *crypto = &m_state.services.crypto;
        FileSystemOps *files = &m_state.services.files;
        std::exception_ptr failure;
        try {
            // The worker gets its own copies of the vault and the key, so the interface thread can
            // lock or change its state while the write runs.
            auto writing = runOnWorker(
                [crypto, files, vaultFile, copy, key] { VaultStore(*crypto, vaultFile, *files).save(copy, key); });
            co_await std::move(writing);
        } catch (const UnconfirmedWriteError &) {
            // The file may hold the copy already: its new files stay, as unused ones at worst.
            failure = std::current_exception();
            stored.clear();
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            // Nothing in memory names the files this turn stored; the vault it read stays as it was.
            removeFiles(stored);
            std::rethrow_exception(failure);
        }

        // Durable: the copy is the vault now.
        if (base.open && m_state.stillOpen(base.generation))
            m_state.replaceVault(copy, {});
        // Stamped after the write, so the next request on the closed vault can answer from memory.
        // A transaction that began on the open vault keeps no reading, even if the vault was
        // locked during the write.
        if (const std::optional<FileStamp> written = FileStamp::of(vaultFile); written && !base.open)
            m_lanes->lastRead = FileReading{*written, key, copy};
        // Runs once the new vault is on disk and before any old attachment file is removed.
        if (change.written)
            change.written();
        // A replaced vault may have nothing in common with the old one, so the whole store is
        // checked against the new names. An ordinary change only needs the difference between the
        // two vaults.
        if (change.pruneUnreferenced) {
            const QStringList named = attachmentIdsOf(copy);
            try {
                attachmentStore().pruneExcept(QSet<QString>(named.cbegin(), named.cend()));
            } catch (const std::exception &error) {
                // Only unused space stays behind until the next prune.
                qCWarning(lcVault, "Removing unused attachment files failed: %s", error.what());
            }
        } else {
            const QStringList named = attachmentIdsOf(copy);
            const QSet<QString> kept(named.cbegin(), named.cend());
            QStringList dropped;
            // With a, b, b, c in the old vault and only b in the new one, a and c are dropped,
            // once each. An id still named by another record is kept.
            for (const QString &id : attachmentIdsOf(base.vault)) {
                if (!kept.contains(id) && !dropped.contains(id))
                    dropped.append(id);
            }
            removeFiles(dropped);
        }
        // A change made to the file of a closed vault alters nothing the observers show, so it is
        // neither announced nor passed to the cloud backup here.
        if (base.open) {
            if (m_state.cloud)
                m_state.cloud->onDataChanged();
            announce();
        }
        result = ChangeResult{.outcome = ChangeOutcome::saved, .vault = std::move(copy)};
    });
    co_await std::move(turn);
    // Outside the turn, so the queue is free again while the reminder service works. Refused and
    // empty changes leave the reminders alone.
    if (result.outcome == ChangeOutcome::saved && change.memosChanged) {
        // The open vault when the change landed there, else the memos of the file written.
        if (m_state.isOpen() && m_state.requireKey() == key) {
            auto syncing = syncReminders();
            co_await std::move(syncing);
        } else {
            auto syncing = syncReminders(result.vault.passwords);
            co_await std::move(syncing);
        }
    }
    co_return result;
}

// Each file is tried on its own, so one that cannot be removed does not keep the rest or fail a
// change that is already written.
void VaultEditing::removeFiles(const QStringList &ids)
{
    for (const QString &id : ids) {
        try {
            attachmentStore().remove(id);
        } catch (const std::exception &error) {
            // The vault no longer names the file: it is unused space, never a broken reference.
            qCWarning(lcVault, "An attachment file could not be removed: %s", error.what());
        }
    }
}

// --- operations ---

QCoro::Task<void> VaultEditing::upsertPassword(PasswordEntry memo)
{
    VaultChange change;
    change.memosChanged = true;
    // Returns true even when the memo equals the stored one, so the file is written in either
    // case.
    change.apply = [this, memo](Vault &vault, const QList<Attachment> &) {
        applyUpsert(vault.passwords, memo);
        return true;
    };
    auto committing = commit(std::move(change));
    co_await std::move(committing);
}

QCoro::Task<void> VaultEditing::deletePassword(QString id)
{
    VaultChange change;
    change.memosChanged = true;
    change.apply = [id](Vault &vault, const QList<Attachment> &) {
        // An unknown id removes nothing and gives false: no write and no reminder sync follow. The
        // memo's attachment files need no handling here, as the transaction removes those the new
        // vault no longer names.
        return vault.passwords.removeIf([&](const PasswordEntry &memo) { return memo.id == id; }) > 0;
    };
    auto committing = commit(std::move(change));
    co_await std::move(committing);
}

QCoro::Task<void> VaultEditing::upsertArchive(ArchiveEntry entry)
{
    VaultChange change;
    change.apply = [this, entry](Vault &vault, const QList<Attachment> &) {
        // Archive entries get a history record like memos, but no old password is kept in it.
        upsertInto(vault.archives, entry, false);
        return true;
    };
    auto committing = commit(std::move(change));
    co_await std::move(committing);
}

QCoro::Task<void> VaultEditing::deleteArchive(QString id)
{
    VaultChange change;
    change.apply = [id](Vault &vault, const QList<Attachment> &) {
        return vault.archives.removeIf([&](const ArchiveEntry &entry) { return entry.id == id; }) > 0;
    };
    auto committing = commit(std::move(change));
    co_await std::move(committing);
}

QCoro::Task<ChangeOutcome> VaultEditing::saveMemo(
    ChangeBasis basis, QList<NewAttachmentFile> files,
    std::function<PasswordEntry(const std::optional<PasswordEntry> &, const QList<Attachment> &)> compose)
{
    // Set here whatever the caller passed, so the staleness check looks in the memo list.
    basis.record = ChangeBasis::Record::memo;
    VaultChange change;
    change.memosChanged = true;
    change.files = std::move(files);
    // Copied before the basis is moved into the change; the apply step needs it to find the stored
    // memo.
    const QString id = basis.id;
    change.basis = std::move(basis);
    change.apply = [this, id, compose](Vault &vault, const QList<Attachment> &added) {
        // Composed in the turn from the memo stored at that moment, so edits made while this save
        // was queued are seen. The upsert goes by the id of the composed memo, not by the id of
        // the basis.
        PasswordEntry memo = compose(findIn(vault.passwords, id), added);
        // Before the upsert, so the history compares the stored memo with what will really be
        // saved.
        dropMissingCategory(memo, vault);
        applyUpsert(vault.passwords, std::move(memo));
        return true;
    };
    auto committing = commit(std::move(change));
    const ChangeResult result = co_await std::move(committing);
    co_return result.outcome;
}

QCoro::Task<ChangeOutcome> VaultEditing::saveArchive(
    ChangeBasis basis, QList<NewAttachmentFile> files,
    std::function<ArchiveEntry(const std::optional<ArchiveEntry> &, const QList<Attachment> &)> compose)
{
    // Makes the staleness check look in the archive list; otherwise this follows the same steps as
    // saveMemo, without a reminder sync.
    basis.record = ChangeBasis::Record::archive;
    VaultChange change;
    change.files = std::move(files);
    const QString id = basis.id;
    change.basis = std::move(basis);
    change.apply = [this, id, compose](Vault &vault, const QList<Attachment> &added) {
        ArchiveEntry entry = compose(findIn(vault.archives, id), added);
        dropMissingCategory(entry, vault);
        upsertInto(vault.archives, std::move(entry), false);
        return true;
    };
    auto committing = commit(std::move(change));
    const ChangeResult result = co_await std::move(committing);
    co_return result.outcome;
}

QCoro::Task<std::optional<MemoCategory>> VaultEditing::addCategory(QString name)
{
    const QString trimmed = name.trimmed();
    // Filled by the apply step through a reference, which stays valid because this coroutine waits
    // for the commit. It stays empty for a blank or taken name, and a failed write throws before
    // it is returned.
    std::optional<MemoCategory> added;
    VaultChange change;
    change.apply = [&added, trimmed](Vault &vault, const QList<Attachment> &) {
        // Checked in the turn, so of two requests for the same name the second sees the category
        // the first one added.
        if (trimmed.isEmpty() || nameTaken(vault.categories, trimmed, QString()))
            return false;
        added = MemoCategory{.id = newUuid(), .name = trimmed};
        vault.categories.append(*added);
        return true;
    };
    auto committing = commit(std::move(change));
    co_await std::move(committing);
    co_return added;
}

QCoro::Task<bool> VaultEditing::renameCategory(QString id, QString name)
{
    const QString trimmed = name.trimmed();
    VaultChange change;
    change.apply = [id, trimmed](Vault &vault, const QList<Attachment> &) {
        const qsizetype index = indexOfId(vault.categories, id);
        // False for an unknown id, a blank name or a name used by another category; the caller
        // gets one answer for all three. The category itself is left out of the comparison, so
        // "work" can become "Work".
        if (index < 0 || trimmed.isEmpty() || nameTaken(vault.categories, trimmed, id))
            return false;
        vault.categories[index].name = trimmed;
        return true;
    };
    auto committing = commit(std::move(change));
    const ChangeResult result = co_await std::move(committing);
    co_return result.outcome == ChangeOutcome::saved;
}

QCoro::Task<void> VaultEditing::deleteCategory(QString id)
{
    VaultChange change;
    change.apply = [id](Vault &vault, const QList<Attachment> &) {
        // The category and the references to it go in the same copy, so no written vault holds a
        // memo or archive entry that points at the removed category. No history record is made for
        // the entries.
        vault.categories.removeIf([&](const MemoCategory &category) { return category.id == id; });
        for (PasswordEntry &memo : vault.passwords) {
            if (memo.categoryId == id)
                memo.categoryId.reset();
        }
        for (ArchiveEntry &entry : vault.archives) {
            if (entry.categoryId == id)
                entry.categoryId.reset();
        }
        return true;
    };
    auto committing = commit(std::move(change));
    co_await std::move(committing);
}

QCoro::Task<void> VaultEditing::savePasswordRule(PasswordRule rule)
{
    VaultChange change;
    change.apply = [rule](Vault &vault, const QList<Attachment> &) {
        vault.passwordRule = rule;
        return true;
    };
    auto committing = commit(std::move(change));
    co_await std::move(committing);
}

QCoro::Task<int> VaultEditing::importPasswords(QList<PasswordEntry> memos, QList<MemoCategory> newCategories)
{
    // An empty batch takes no turn and writes nothing, not even the new categories.
    if (memos.isEmpty())
        co_return 0;
    const int count = static_cast<int>(memos.size());
    VaultChange change;
    change.memosChanged = true;
    // Mutable because the step rewrites the category ids in its own copy of the memos before
    // appending them.
    change.apply = [memos, newCategories](Vault &vault, const QList<Attachment> &) mutable {
        // The import was planned on an earlier look at the vault: a category made meanwhile under
        // the same name is used instead of a second one, and one deleted meanwhile leaves its memos
        // without.
        for (const MemoCategory &category : std::as_const(newCategories)) {
            const auto taken =
                std::find_if(vault.categories.cbegin(), vault.categories.cend(), [&](const MemoCategory &c) {
                    return c.name.toLower() == category.name.trimmed().toLower();
                });
            // A new name brings its category along under the id the memos already use. As it is
            // appended at once, a second new category with the same name finds it and is merged
            // into it.
            if (taken == vault.categories.cend()) {
                vault.categories.append(category);
                continue;
            }
            // If the import made "Bank" with id n1 and the vault has "bank" with id v7, the memos
            // under n1 move to v7 and n1 is not added.
            for (PasswordEntry &memo : memos) {
                if (memo.categoryId == category.id)
                    memo.categoryId = taken->id;
            }
        }
        for (PasswordEntry &memo : memos) {
            if (memo.categoryId && indexOfId(vault.categories, *memo.categoryId) < 0)
                memo.categoryId.reset();
        }
        // Appended as they are, without looking for memos with the same id and without history
        // records; the batch has to consist of new memos.
        vault.passwords.append(memos);
        return true;
    };
    auto committing = commit(std::move(change));
    co_await std::move(committing);
    co_return count;
}

QCoro::Task<void> VaultEditing::replaceVault(Vault replacement, std::function<void()> written)
{
    VaultChange change;
    change.pruneUnreferenced = true;
    change.written = std::move(written);
    // Ignores the vault it is given: unlike the other operations, this one keeps nothing of
    // changes queued before it.
    change.apply = [replacement](Vault &vault, const QList<Attachment> &) {
        vault = replacement;
        return true;
    };
    auto committing = commit(std::move(change));
    co_await std::move(committing);
}

// --- steps ---

OperationLock &VaultEditing::operationLock()
{
    return m_state.operationLock;
}

AttachmentStore &VaultEditing::attachmentStore()
{
    return m_state.attachmentStore();
}

void VaultEditing::trimHistory(QList<EditRecord> &history)
{
    // The oldest records stand first, so the surplus is cut from the front: with 23 records and a
    // limit of 20, the first 3 go.
    if (history.size() > kHistoryLimit)
        history.remove(0, history.size() - kHistoryLimit);
}

std::optional<PasswordEntry> VaultEditing::entryIn(const Vault &vault, const QString &id)
{
    return findIn(vault.passwords, id);
}

void VaultEditing::applyUpsert(QList<PasswordEntry> &memos, PasswordEntry memo) const
{
    upsertInto(memos, std::move(memo), true);
}

// Shared by memos and archive entries. The stored entry is replaced whole and its history is not
// merged in, so the caller's entry must carry the earlier history or it is lost.
template <typename Entry> void VaultEditing::upsertInto(QList<Entry> &list, Entry entry, bool keepOldPassword) const
{
    const qsizetype index = indexOfId(list, entry.id);
    if (index < 0) {
        list.append(std::move(entry));
        return;
    }
    const Entry stored = list.at(index);
    const QStringList fields = stored.diffFields(entry);
    // An entry without differences is still stored, but adds no empty record to its history.
    if (!fields.isEmpty()) {
        EditRecord record{.at = m_state.now(), .fields = fields, .oldPassword = std::nullopt};
        // Decided at compile time, so only the memo version refers to the password member.
        if constexpr (std::is_same_v<Entry, PasswordEntry>) {
            if (keepOldPassword && fields.contains(QLatin1String("password")))
                record.oldPassword = stored.password;
        }
        entry.history.append(std::move(record));
        trimHistory(entry.history);
    }
    list[index] = std::move(entry);
}

QCoro::Task<void> VaultEditing::runInQueue(std::function<QCoro::Task<void>()> action)
{
    // The reading is dropped when the action's turn begins, not when it is asked for: a turn
    // queued earlier could fill it again in between.
    Lanes *lanes = m_lanes.get();
    const std::function<QCoro::Task<void>()> replacing = [lanes, action]() -> QCoro::Task<void> {
        // A reset replaces the files; nothing read before it may answer after it.
        lanes->lastRead.reset();
        auto acting = action();
        co_await std::move(acting);
    };
    auto running = m_state.operationLock.run<void>(replacing);
    co_await std::move(running);
}

void VaultEditing::forgetFileReading()
{
    m_lanes->lastRead.reset();
}

QCoro::Task<void> VaultEditing::syncReminders()
{
    // With the vault closed there is no memo list to go by, and an empty one would cancel what is
    // scheduled.
    if (!m_state.reminders || !m_state.isOpen())
        co_return;
    // Taken before queueing, so the turn can tell whether the vault it was asked for is still
    // open.
    const quint64 generation = m_state.generation();
    try {
        auto syncing = m_lanes->reminders.run<void>([this, generation]() -> QCoro::Task<void> {
            // Locked before this sync got its turn: the reminders stay as they are, not emptied.
            if (!m_state.stillOpen(generation))
                co_return;
            // The memo list as it is when this sync gets its turn.
            co_await m_state.reminders->syncAll(m_state.vault().passwords);
        });
        co_await std::move(syncing);
    } catch (const std::exception &error) {
        qCWarning(lcReminders, "Reminder sync failed; the next change retries: %s", error.what());
    }
}

// Works without an open vault. The memos are those given at the call, not looked up again when the
// turn comes.
QCoro::Task<void> VaultEditing::syncReminders(QList<PasswordEntry> memos)
{
    if (!m_state.reminders)
        co_return;
    try {
        auto syncing = m_lanes->reminders.run<void>(
            [this, memos]() -> QCoro::Task<void> { co_await m_state.reminders->syncAll(memos); });
        co_await std::move(syncing);
    } catch (const std::exception &error) {
        qCWarning(lcReminders, "Reminder sync failed; the next change retries: %s", error.what());
    }
}

// Forgetting and scheduling are two turns of the reminder lock, one after the other. If forgetting
// fails, the sync still runs; while the vault is locked, the sync returns at once.
QCoro::Task<void> VaultEditing::rescheduleReminders()
{
    if (!m_state.reminders)
        co_return;
    try {
        auto forgetting = m_lanes->reminders.run<void>([this]() -> QCoro::Task<void> {
            m_state.reminders->forgetScheduled();
            co_return;
        });
        co_await std::move(forgetting);
    } catch (const std::exception &error) {
        qCWarning(lcReminders, "Forgetting the scheduled reminders failed: %s", error.what());
    }
    co_await syncReminders();
}

QCoro::Task<void> VaultEditing::cancelAllReminders()
{
    if (!m_state.reminders)
        co_return;
    try {
        // Syncing with an empty memo list leaves no memo to remind of, which is how everything
        // scheduled is cancelled.
        auto cancelling = m_lanes->reminders.run<void>([this] { return m_state.reminders->syncAll({}); });
        co_await std::move(cancelling);
    } catch (const std::exception &error) {
        qCWarning(lcReminders, "Cancelling the reminders failed: %s", error.what());
    }
}

void VaultEditing::announce()
{
    m_state.announce();
}

// Changes asked for after this call line up behind it and are not waited for. The reset therefore
// closes the vault first, so that commit refuses new ones.
QCoro::Task<void> VaultEditing::drainQueue()
{
    // Waits for the turn after every change already in the queue.
    auto draining = m_state.operationLock.run<void>([]() -> QCoro::Task<void> { co_return; });
    co_await std::move(draining);
}

} // namespace zevrin
