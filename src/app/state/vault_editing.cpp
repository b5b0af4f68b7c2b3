#include "state/vault_editing.h"

#include "core/crypto/crypto_service.h"
#include "core/storage/attachment_store.h"
#include "core/storage/vault_store.h"
#include "core/util/async.h"
#include "core/util/log_categories.h"
#include "core/util/operation_lock.h"
#include "data/models/uuid.h"
#include "state/state_error.h"
#include "state/vault_state.h"

#include <QFile>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <type_traits>
#include <utility>

namespace zevrin {

namespace {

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
    const QString candidate = trimmedCandidate.toLower();
    return std::any_of(categories.cbegin(), categories.cend(), [&](const MemoCategory &category) {
        return category.id != exceptId && category.name.toLower() == candidate;
    });
}

} // namespace

// The newest vault handed to save() and not yet written, with the key to write it under.
struct VaultEditing::Unsaved
{
    Vault vault;
    SecretKey key;
    // Left behind by a save that failed; its caller has already been told.
    bool failed = false;
};

// What tells one version of the vault file from another: every write replaces the file, so a
// changed file has another time or size.
struct FileStamp
{
    std::filesystem::file_time_type modified;
    std::uintmax_t size = 0;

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
    FileStamp stamp;
    SecretKey key;
    Vault vault;
};

struct VaultEditing::Lanes
{
    // Every write of the vault file goes through here, so no two saves ever share "vault.enc.tmp"
    // and the file always ends as the newest in-memory vault.
    OperationLock save;
    // The reminder service reads and changes its own bookkeeping across its waits; one sync at a time.
    OperationLock reminders;
    std::optional<Unsaved> unsaved;
    // Touched only in the save lane's turns (and to drop it), on the interface thread.
    std::optional<FileReading> lastRead;
};

VaultEditing::VaultEditing(VaultState &state) : m_state(state), m_lanes(std::make_unique<Lanes>()) {}

VaultEditing::~VaultEditing() = default;

// --- operations ---

QCoro::Task<void> VaultEditing::upsertPassword(PasswordEntry memo)
{
    Vault &vault = openVault();
    applyUpsert(vault.passwords, std::move(memo));
    co_await save();
    co_await syncReminders();
}

QCoro::Task<void> VaultEditing::deletePassword(QString id)
{
    deleteWithFiles(openVault().passwords, id);
    co_await save();
    co_await syncReminders();
}

QCoro::Task<void> VaultEditing::upsertArchive(ArchiveEntry entry)
{
    upsertInto(openVault().archives, std::move(entry), false);
    co_await save();
}

QCoro::Task<void> VaultEditing::deleteArchive(QString id)
{
    deleteWithFiles(openVault().archives, id);
    co_await save();
}

QCoro::Task<std::optional<MemoCategory>> VaultEditing::addCategory(QString name)
{
    Vault &vault = openVault();
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || nameTaken(vault.categories, trimmed, QString()))
        co_return std::nullopt;
    MemoCategory category{.id = newUuid(), .name = trimmed};
    vault.categories.append(category);
    co_await save();
    co_return category;
}

QCoro::Task<bool> VaultEditing::renameCategory(QString id, QString name)
{
    Vault &vault = openVault();
    const QString trimmed = name.trimmed();
    const qsizetype index = indexOfId(vault.categories, id);
    if (index < 0 || trimmed.isEmpty() || nameTaken(vault.categories, trimmed, id))
        co_return false;
    vault.categories[index].name = trimmed;
    co_await save();
    co_return true;
}

QCoro::Task<void> VaultEditing::deleteCategory(QString id)
{
    Vault &vault = openVault();
    vault.categories.removeIf([&](const MemoCategory &category) { return category.id == id; });
    for (PasswordEntry &memo : vault.passwords) {
        if (memo.categoryId == id)
            memo.categoryId.reset();
    }
    for (ArchiveEntry &entry : vault.archives) {
        if (entry.categoryId == id)
            entry.categoryId.reset();
    }
    co_await save();
}

QCoro::Task<void> VaultEditing::savePasswordRule(PasswordRule rule)
{
    openVault().passwordRule = std::move(rule);
    co_await save();
}

QCoro::Task<int> VaultEditing::importPasswords(QList<PasswordEntry> memos, QList<MemoCategory> newCategories)
{
    if (memos.isEmpty())
        co_return 0;
    const int count = static_cast<int>(memos.size());
    Vault &vault = openVault();
    // The import was planned on an earlier look at the vault: a category made meanwhile under the
    // same name is used instead of a second one, and one deleted meanwhile leaves its memos without.
    for (const MemoCategory &category : std::as_const(newCategories)) {
        const auto taken = std::find_if(vault.categories.cbegin(), vault.categories.cend(), [&](const MemoCategory &c) {
            return c.name.toLower() == category.name.trimmed().toLower();
        });
        if (taken == vault.categories.cend()) {
            vault.categories.append(category);
            continue;
        }
        for (PasswordEntry &memo : memos) {
            if (memo.categoryId == category.id)
                memo.categoryId = taken->id;
        }
    }
    for (PasswordEntry &memo : memos) {
        if (memo.categoryId && indexOfId(vault.categories, *memo.categoryId) < 0)
            memo.categoryId.reset();
    }
    vault.passwords.append(memos);
    co_await save();
    co_await syncReminders();
    co_return count;
}

// --- steps ---

OperationLock &VaultEditing::operationLock()
{
    return m_state.operationLock;
}

KeyManager &VaultEditing::keyManager()
{
    return m_state.keyManager();
}

VaultStore &VaultEditing::vaultStore()
{
    return m_state.vaultStore();
}

AttachmentStore &VaultEditing::attachmentStore()
{
    return m_state.attachmentStore();
}

Vault &VaultEditing::openVault()
{
    // Changes are refused while the vault is locked, before anything changes in memory.
    (void)m_state.requireKey();
    return m_state.vault;
}

const SecretKey &VaultEditing::requireKey() const
{
    return m_state.requireKey();
}

void VaultEditing::trimHistory(QList<EditRecord> &history)
{
    if (history.size() > kHistoryLimit)
        history.remove(0, history.size() - kHistoryLimit);
}

std::optional<PasswordEntry> VaultEditing::entryIn(const Vault &vault, const QString &id)
{
    const qsizetype index = indexOfId(vault.passwords, id);
    if (index < 0)
        return std::nullopt;
    return vault.passwords.at(index);
}

void VaultEditing::applyUpsert(QList<PasswordEntry> &memos, PasswordEntry memo)
{
    upsertInto(memos, std::move(memo), true);
}

template <typename Entry> void VaultEditing::upsertInto(QList<Entry> &list, Entry entry, bool keepOldPassword)
{
    const qsizetype index = indexOfId(list, entry.id);
    if (index < 0) {
        list.append(std::move(entry));
        return;
    }
    const Entry stored = list.at(index);
    const QStringList kept = entry.attachmentIds();
    for (const QString &id : stored.attachmentIds()) {
        if (!kept.contains(id))
            attachmentStore().remove(id);
    }
    const QStringList fields = stored.diffFields(entry);
    if (!fields.isEmpty()) {
        EditRecord record{.at = m_state.now(), .fields = fields, .oldPassword = std::nullopt};
        if constexpr (std::is_same_v<Entry, PasswordEntry>) {
            if (keepOldPassword && fields.contains(QLatin1String("password")))
                record.oldPassword = stored.password;
        }
        entry.history.append(std::move(record));
        trimHistory(entry.history);
    }
    list[index] = std::move(entry);
}

template <typename Entry> void VaultEditing::deleteWithFiles(QList<Entry> &list, const QString &id)
{
    QList<Entry> removed;
    list.removeIf([&](const Entry &entry) {
        if (entry.id != id)
            return false;
        removed.append(entry);
        return true;
    });
    for (const Entry &entry : removed) {
        for (const QString &attachmentId : entry.attachmentIds())
            attachmentStore().remove(attachmentId);
    }
}

QCoro::Task<void> VaultEditing::save()
{
    // The state to write is taken now, with its key: a lock between this call and the turn of the
    // save must not lose the change.
    m_lanes->unsaved = Unsaved{.vault = m_state.vault, .key = m_state.requireKey(), .failed = false};
    auto saving = m_lanes->save.run<void>([this]() { return writeNewest(); });
    co_await std::move(saving);
    if (m_state.cloud)
        m_state.cloud->onDataChanged();
    announce();
}

QCoro::Task<void> VaultEditing::writeNewest()
{
    // A save that got its turn earlier already wrote the newest state, this one included.
    if (!m_lanes->unsaved)
        co_return;
    Unsaved taken = *std::exchange(m_lanes->unsaved, std::nullopt);
    m_lanes->lastRead.reset();
    const QString vaultFile = vaultStore().vaultFile();
    const CryptoService *crypto = &m_state.services.crypto;
    const Vault vault = taken.vault;
    const SecretKey key = taken.key;
    try {
        auto writing =
            runOnWorker([crypto, vaultFile, vault, key] { VaultStore(*crypto, vaultFile).save(vault, key); });
        co_await std::move(writing);
    } catch (...) {
        // Left for the next save in line (unless a newer state is already waiting), so a failed
        // write never makes a later one report success without writing.
        if (!m_lanes->unsaved) {
            taken.failed = true;
            m_lanes->unsaved = std::move(taken);
        }
        throw;
    }
}

QCoro::Task<void> VaultEditing::runInSaveLane(std::function<QCoro::Task<void>()> action)
{
    Lanes *lanes = m_lanes.get();
    const std::function<QCoro::Task<void>()> replacing = [lanes, action]() -> QCoro::Task<void> {
        // A restore or reset replaces the file; nothing read before it may answer after it.
        lanes->lastRead.reset();
        auto acting = action();
        co_await std::move(acting);
    };
    auto running = m_lanes->save.run<void>(replacing);
    co_await std::move(running);
}

void VaultEditing::forgetFileReading()
{
    m_lanes->lastRead.reset();
}

QCoro::Task<void> VaultEditing::syncReminders()
{
    if (!m_state.reminders || !m_state.isOpen())
        co_return;
    const quint64 generation = m_state.generation;
    try {
        auto syncing = m_lanes->reminders.run<void>([this, generation]() -> QCoro::Task<void> {
            // Locked before this sync got its turn: the reminders stay as they are, not emptied.
            if (!m_state.stillOpen(generation))
                co_return;
            // The memo list as it is when this sync gets its turn.
            co_await m_state.reminders->syncAll(m_state.vault.passwords);
        });
        co_await std::move(syncing);
    } catch (const std::exception &error) {
        qCWarning(lcReminders, "Reminder sync failed; the next change retries: %s", error.what());
    }
}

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

QCoro::Task<Vault> VaultEditing::editVaultFile(SecretKey key, std::function<bool(Vault &)> change)
{
    const QString vaultFile = vaultStore().vaultFile();
    const CryptoService *crypto = &m_state.services.crypto;
    Lanes *lanes = m_lanes.get();
    Vault edited;
    auto editing = m_lanes->save.run<void>([crypto, vaultFile, key, change, lanes, &edited]() -> QCoro::Task<void> {
        Vault copy;
        // Taken before reading: a file replaced meanwhile only makes the next request read again.
        const std::optional<FileStamp> stamp = FileStamp::of(vaultFile);
        std::optional<FileReading> &last = lanes->lastRead;
        if (last && stamp && last->stamp == *stamp && last->key == key) {
            copy = last->vault;
        } else {
            last.reset();
            auto loading = runOnWorker([crypto, vaultFile, key] { return VaultStore(*crypto, vaultFile).load(key); });
            copy = co_await std::move(loading);
            if (stamp)
                last = FileReading{*stamp, key, copy};
        }
        if (change(copy)) {
            last.reset();
            auto writing =
                runOnWorker([crypto, vaultFile, key, copy] { VaultStore(*crypto, vaultFile).save(copy, key); });
            co_await std::move(writing);
            if (const std::optional<FileStamp> written = FileStamp::of(vaultFile))
                last = FileReading{*written, key, copy};
        }
        edited = std::move(copy);
    });
    co_await std::move(editing);
    co_return edited;
}

QCoro::Task<void> VaultEditing::cancelAllReminders()
{
    if (!m_state.reminders)
        co_return;
    try {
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

void VaultEditing::dropFailedSave()
{
    if (m_lanes->unsaved && m_lanes->unsaved->failed)
        m_lanes->unsaved.reset();
}

QCoro::Task<void> VaultEditing::stopSaves()
{
    m_lanes->unsaved.reset();
    // Waits for the turn after every save already in the lane.
    auto draining = m_lanes->save.run<void>([]() -> QCoro::Task<void> { co_return; });
    co_await std::move(draining);
}

bool VaultEditing::holdsUnsavedVault() const
{
    return m_lanes->unsaved.has_value();
}

} // namespace zevrin
