#include "state/vault_controller.h"

#include "core/crypto/biometric_service.h"
#include "core/crypto/crypto_service.h"
#include "core/crypto/key_manager.h"
#include "core/storage/app_paths.h"
#include "core/storage/attachment_store.h"
#include "core/storage/temp_files.h"
#include "core/storage/vault_store.h"
#include "core/util/clock.h"
#include "core/util/event_occurrence.h"
#include "core/util/memo_filter.h"
#include "core/util/operation_lock.h"
#include "data/models/uuid.h"
#include "platform/preferences_store.h"
#include "platform/secure_store.h"
#include "state/state_error.h"

#include <QDir>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>
#include <QCoroTimer>

#include <algorithm>
#include <chrono>
#include <exception>
#include <variant>

namespace zevrin {

namespace {

template <typename T> using WorkerOutcome = std::variant<std::monostate, T, std::exception_ptr>;

// Starts `work` on a worker thread; its result or its exception comes back through the future.
// The work must only touch what it captured by value. (A plain function on purpose: moving a
// coroutine's own parameter into a lambda miscompiles with GCC 12.)
template <typename T, typename Work> QFuture<WorkerOutcome<T>> startOnWorker(Work work)
{
    return QtConcurrent::run([work = std::move(work)]() -> WorkerOutcome<T> {
        try {
            return WorkerOutcome<T>{std::in_place_index<1>, work()};
        } catch (...) {
            return WorkerOutcome<T>{std::in_place_index<2>, std::current_exception()};
        }
    });
}

// Waits for work started by startOnWorker, on the caller's thread, and rethrows its exception.
template <typename T> QCoro::Task<T> finished(QFuture<WorkerOutcome<T>> future)
{
    WorkerOutcome<T> outcome = co_await future;
    if (auto *error = std::get_if<std::exception_ptr>(&outcome))
        std::rethrow_exception(*error);
    co_return std::move(std::get<T>(outcome));
}

// Starts a task without waiting for it; whatever it throws is its own business (background work
// reports through its controller's status, never through the caller).
QCoro::Task<void> startDetached(QCoro::Task<void> task)
{
    try {
        co_await task;
    } catch (...) {
    }
}

// The folder the mobile versions exported into; removed by the factory reset.
void purgeExportFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty())
        return;
    QDir folder(documents + QStringLiteral("/ZevrinExports"));
    if (folder.exists())
        folder.removeRecursively();
}

template <typename Entry> qsizetype indexOfId(const QList<Entry> &list, const QString &id)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list.at(i).id == id)
            return i;
    }
    return -1;
}

template <typename Entry> std::optional<Entry> findById(const QList<Entry> &list, const QString &id)
{
    const qsizetype index = indexOfId(list, id);
    if (index < 0)
        return std::nullopt;
    return list.at(index);
}

} // namespace

struct VaultController::Private
{
    explicit Private(Services services) : s(services) {}

    Services s;
    CloudBackupHooks *cloud = nullptr;
    AutoBackupHooks *autoBackup = nullptr;
    ReminderHooks *reminders = nullptr;

    AppStatus status = AppStatus::loading;
    Vault vault;
    std::optional<SecretKey> key;
    bool biometricEnabled = false;
    QString errorText;

    // Made once the data folder is known; dropped by the factory reset, which removes the folder,
    // so that the next use resolves a fresh one.
    std::unique_ptr<KeyManager> keyManager;
    std::unique_ptr<VaultStore> vaultStore;
    std::unique_ptr<AttachmentStore> attachmentStore;

    OperationLock operationLock;
    // Every write of the vault file goes through here, so no two saves ever share "vault.enc.tmp"
    // and the file always ends as the newest in-memory vault.
    OperationLock saveLane;
    // The newest vault handed to persist() and not yet written, with the key to write it under.
    struct Unsaved
    {
        Vault vault;
        SecretKey key;
    };
    std::optional<Unsaved> unsaved;
    // The reminder service reads and changes its own bookkeeping across its waits; one sync at a time.
    OperationLock reminderLane;

    void ensureStorage()
    {
        if (keyManager)
            return;
        const QString root = AppPaths::root();
        auto keys = std::make_unique<KeyManager>(s.crypto, s.secureStore, AppPaths::keyfile());
        auto vaultFile = std::make_unique<VaultStore>(s.crypto, AppPaths::vaultFile());
        auto attachments = std::make_unique<AttachmentStore>(s.crypto, root + QStringLiteral("/attachments"));
        keyManager = std::move(keys);
        vaultStore = std::move(vaultFile);
        attachmentStore = std::move(attachments);
    }

    [[nodiscard]] Timestamp now() const { return Timestamp::fromDateTime(s.clock.now()); }

    // Changes of the vault are refused while it is locked, before anything changes in memory.
    void requireOpen() const
    {
        if (!key)
            throw StateError("The vault is locked");
    }
};

VaultController::VaultController(Services services, QObject *parent)
    : QObject(parent), d(std::make_unique<Private>(services))
{}

VaultController::~VaultController() = default;

void VaultController::setCloud(CloudBackupHooks *cloud)
{
    d->cloud = cloud;
}

void VaultController::setAutoBackup(AutoBackupHooks *autoBackup)
{
    d->autoBackup = autoBackup;
}

void VaultController::setReminders(ReminderHooks *reminders)
{
    d->reminders = reminders;
}

// --- state ---

AppStatus VaultController::status() const
{
    return d->status;
}

bool VaultController::biometricEnabled() const
{
    return d->biometricEnabled;
}

bool VaultController::isOpen() const
{
    return d->key.has_value();
}

const Vault &VaultController::vault() const
{
    return d->vault;
}

QString VaultController::errorText() const
{
    return d->errorText;
}

const SecretKey &VaultController::requireKey() const
{
    if (!d->key)
        throw StateError("The vault is locked");
    return *d->key;
}

OperationLock &VaultController::operationLock()
{
    return d->operationLock;
}

KeyManager &VaultController::keyManager()
{
    d->ensureStorage();
    return *d->keyManager;
}

VaultStore &VaultController::vaultStore()
{
    d->ensureStorage();
    return *d->vaultStore;
}

AttachmentStore &VaultController::attachmentStore()
{
    d->ensureStorage();
    return *d->attachmentStore;
}

// --- views ---

QList<PasswordEntry> VaultController::memosForList() const
{
    QList<PasswordEntry> memos;
    for (const PasswordEntry &memo : d->vault.passwords) {
        if (showsInMemoList(memo))
            memos.append(memo);
    }
    return memos;
}

QList<ArchiveEntry> VaultController::archives() const
{
    return d->vault.archives;
}

QList<MemoCategory> VaultController::categories() const
{
    QList<MemoCategory> sorted = d->vault.categories;
    // Lower-cased once per category rather than once per comparison.
    QList<std::pair<QString, MemoCategory>> keyed;
    keyed.reserve(sorted.size());
    for (const MemoCategory &category : sorted)
        keyed.append({category.name.toLower(), category});
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    sorted.clear();
    for (const auto &entry : keyed)
        sorted.append(entry.second);
    return sorted;
}

QList<ScheduleItem> VaultController::scheduleItems() const
{
    const QDateTime now = d->s.clock.now();
    QList<ScheduleItem> items;
    for (const PasswordEntry &memo : d->vault.passwords) {
        if (!memo.eventDate)
            continue;
        const EventDate &date = *memo.eventDate;
        items.append(ScheduleItem{
            .id = memo.id,
            .title = memo.title,
            .date = baseOccurrence(date, now),
            .kind = date.kind,
            .isLunar = date.calendar == CalendarType::lunar,
            .repeatYearly = date.repeatYearly,
        });
    }
    std::stable_sort(items.begin(), items.end(),
                     [](const ScheduleItem &a, const ScheduleItem &b) { return a.date < b.date; });
    return items;
}

QList<Attachment> VaultController::allAttachments() const
{
    QList<Attachment> all;
    for (const PasswordEntry &memo : d->vault.passwords)
        all.append(memo.attachments);
    for (const ArchiveEntry &entry : d->vault.archives)
        all.append(entry.attachments);
    return all;
}

std::optional<PasswordEntry> VaultController::passwordById(const QString &id) const
{
    return findById(d->vault.passwords, id);
}

std::optional<ArchiveEntry> VaultController::archiveById(const QString &id) const
{
    return findById(d->vault.archives, id);
}

std::optional<MemoCategory> VaultController::categoryById(const std::optional<QString> &id) const
{
    if (!id)
        return std::nullopt;
    return findById(d->vault.categories, *id);
}

QCoro::Task<std::optional<QByteArray>> VaultController::loadAttachment(QString attachmentId) const
{
    const SecretKey key = requireKey();
    d->ensureStorage();
    co_return d->attachmentStore->load(attachmentId, key);
}

// --- lifecycle ---

QCoro::Task<void> VaultController::bootstrap()
{
    try {
        d->ensureStorage();
    } catch (const std::exception &error) {
        // Without a data folder there is nothing to unlock or set up; the splash stays and says why.
        d->errorText = QString::fromUtf8(error.what());
        Q_EMIT changed();
        co_return;
    }
    d->errorText.clear();
    TempFiles::wipe();

    if (d->reminders) {
        try {
            co_await d->reminders->init();
        } catch (const std::exception &) {
            // Reminders are a convenience; a broken notification facility must not keep the vault shut.
        }
    }

    KeyManager &keys = *d->keyManager;
    // An unreachable secure store reads as "no entry": biometric unlock is then simply not offered.
    bool biometric = false;
    bool pattern = false;
    try {
        biometric = co_await keys.isBiometricEnabled();
    } catch (const std::exception &) {
    }
    try {
        pattern = co_await keys.isPatternEnabled();
    } catch (const std::exception &) {
    }
    const bool initialized = co_await keys.isInitialized();

    if (!initialized) {
        // Credentials left behind by an earlier installation would unlock nothing.
        if (pattern) {
            try {
                co_await keys.disablePattern();
            } catch (const std::exception &) {
            }
        }
        if (biometric) {
            try {
                co_await keys.disableBiometric();
            } catch (const std::exception &) {
            }
        }
        biometric = false;
    }
    d->biometricEnabled = biometric;
    d->status = initialized ? AppStatus::locked : AppStatus::needsSetup;
    Q_EMIT changed();
}

QCoro::Task<void> VaultController::setupMasterPassword(QString password, QString hint)
{
    // A second set-up would replace the key file and with it the only way into the existing vault.
    if (d->status != AppStatus::needsSetup)
        throw StateError("The vault is already set up");
    KeyManager &keys = keyManager();
    const SecretKey key = co_await keys.initialize(password, hint);
    d->key = key;
    try {
        const QString vaultFile = d->vaultStore->vaultFile();
        CryptoService *crypto = &d->s.crypto;
        auto loading =
            startOnWorker<Vault>([crypto, vaultFile, key] { return VaultStore(*crypto, vaultFile).load(key); });
        d->vault = co_await finished<Vault>(std::move(loading));
    } catch (...) {
        d->key.reset();
        throw;
    }
    d->status = AppStatus::unlocked;
    if (d->autoBackup)
        d->autoBackup->setBackupBuilder([this](QString passphrase) { return exportBackup(std::move(passphrase)); });
    Q_EMIT changed();
}

QCoro::Task<bool> VaultController::unlockWithPassword(QString password)
{
    std::optional<SecretKey> key;
    try {
        KeyManager &keys = keyManager();
        key = co_await keys.unlockWithPassword(password);
    } catch (const std::exception &) {
        co_return false;
    }
    d->key = *key;
    co_await openVault();
    co_return d->status == AppStatus::unlocked;
}

QCoro::Task<bool> VaultController::unlockWithBiometric(QString reason)
{
    if (!d->biometricEnabled)
        co_return false;
    // Awaited outside the condition: GCC 12 leaks the frame of a coroutine that awaits inside an if.
    const bool verified = co_await d->s.biometric.authenticate(reason);
    if (!verified)
        co_return false;
    std::optional<SecretKey> key;
    try {
        KeyManager &keys = keyManager();
        key = co_await keys.unlockWithBiometric();
    } catch (const std::exception &) {
        co_return false;
    }
    if (!key)
        co_return false;
    d->key = *key;
    co_await openVault();
    co_return d->status == AppStatus::unlocked;
}

QCoro::Task<void> VaultController::openVault()
{
    const SecretKey key = requireKey();
    const QString vaultFile = vaultStore().vaultFile();
    CryptoService *crypto = &d->s.crypto;
    bool opened = false;
    try {
        auto opening = d->operationLock.run<void>([this, crypto, vaultFile, key, &opened]() -> QCoro::Task<void> {
            auto loading =
                startOnWorker<Vault>([crypto, vaultFile, key] { return VaultStore(*crypto, vaultFile).load(key); });
            Vault loaded = co_await finished<Vault>(std::move(loading));
            // Locked (or reset) while the file was being read: the vault stays closed.
            if (!d->key || !(*d->key == key))
                co_return;
            d->vault = std::move(loaded);
            d->status = AppStatus::unlocked;
            opened = true;
        });
        co_await std::move(opening);
    } catch (...) {
        // A key that opened nothing stays no longer in memory; a later change while locked could
        // otherwise write an empty vault over the file that failed to read.
        if (d->status != AppStatus::unlocked)
            d->key.reset();
        throw;
    }
    if (!opened)
        co_return;

    co_await syncReminders();
    const BackupBuilder builder = [this](QString passphrase) { return exportBackup(std::move(passphrase)); };
    if (d->cloud) {
        d->cloud->setBackupBuilder(builder);
        startDetached(d->cloud->uploadNow());
    }
    if (d->autoBackup) {
        d->autoBackup->setBackupBuilder(builder);
        startDetached(d->autoBackup->maybeRunAfterUnlock());
    }
    Q_EMIT changed();
}

void VaultController::lock()
{
    d->key.reset();
    d->vault = Vault{};
    d->status = AppStatus::locked;
    if (d->cloud)
        d->cloud->detachBackupBuilder();
    if (d->autoBackup)
        d->autoBackup->detachBackupBuilder();
    TempFiles::wipe();
    Q_EMIT changed();
}

QCoro::Task<void> VaultController::exitApp()
{
    lock();
    co_await QCoro::sleepFor(std::chrono::milliseconds(150));
    Q_EMIT exitRequested(0);
}

QCoro::Task<void> VaultController::factoryReset()
{
    // Through the save lane: a save still in flight must not bring a vault file back after the wipe.
    auto wiping = d->saveLane.run<void>([this]() -> QCoro::Task<void> {
        bool wiped = true;
        try {
            AppPaths::wipeRoot();
        } catch (const std::exception &) {
            wiped = false;
        }
        if (!wiped) {
            // Remove what matters one by one, so a folder that refused to go holds no vault.
            if (d->attachmentStore) {
                try {
                    d->attachmentStore->deleteAll();
                } catch (const std::exception &) {
                }
            }
            if (d->vaultStore) {
                try {
                    d->vaultStore->deleteVault();
                } catch (const std::exception &) {
                }
            }
            if (d->keyManager) {
                try {
                    co_await d->keyManager->reset();
                } catch (const std::exception &) {
                }
            }
        }
        d->keyManager.reset();
        d->vaultStore.reset();
        d->attachmentStore.reset();
        d->unsaved.reset();
    });
    co_await std::move(wiping);

    try {
        co_await d->s.secureStore.removeAll();
    } catch (const std::exception &) {
    }
    try {
        d->s.preferences.clear();
    } catch (const std::exception &) {
    }
    try {
        purgeExportFolder();
    } catch (const std::exception &) {
    }
    if (d->reminders) {
        try {
            auto cancelling = d->reminderLane.run<void>([this] { return d->reminders->syncAll({}); });
            co_await std::move(cancelling);
        } catch (const std::exception &) {
        }
    }

    d->key.reset();
    d->vault = Vault{};
    d->biometricEnabled = false;
    if (d->cloud)
        d->cloud->detachBackupBuilder();
    if (d->autoBackup)
        d->autoBackup->reset();
    d->status = AppStatus::needsSetup;
    TempFiles::wipe();
    Q_EMIT changed();
}

// --- credentials ---

QCoro::Task<bool> VaultController::verifyMasterPassword(QString password)
{
    try {
        KeyManager &keys = keyManager();
        co_await keys.unlockWithPassword(password);
        co_return true;
    } catch (const std::exception &) {
        co_return false;
    }
}

QCoro::Task<void> VaultController::changeMasterPassword(QString current, QString next)
{
    co_await keyManager().changeMasterPassword(current, next);
}

QCoro::Task<std::optional<QString>> VaultController::readHint()
{
    co_return co_await keyManager().readHint();
}

QCoro::Task<void> VaultController::updateHint(QString hint)
{
    co_await keyManager().updateHint(hint);
}

QCoro::Task<bool> VaultController::biometricAvailable()
{
    co_return co_await d->s.biometric.isAvailable();
}

QCoro::Task<bool> VaultController::enableBiometric(QString reason)
{
    if (!d->key)
        co_return false;
    // Awaited outside the condition: GCC 12 leaks the frame of a coroutine that awaits inside an if.
    const bool verified = co_await d->s.biometric.authenticate(reason);
    if (!verified)
        co_return false;
    // The vault may have been locked while the user was being asked.
    if (!d->key)
        co_return false;
    co_await keyManager().enableBiometric(*d->key);
    d->biometricEnabled = true;
    Q_EMIT changed();
    co_return true;
}

QCoro::Task<void> VaultController::disableBiometric()
{
    co_await keyManager().disableBiometric();
    d->biometricEnabled = false;
    Q_EMIT changed();
}

// --- backup ---

QCoro::Task<QByteArray> VaultController::exportBackup(QString passphrase)
{
    Q_UNUSED(passphrase);
    d->requireOpen();
    throw StateError("Backup files cannot be written by this build");
    co_return QByteArray();
}

// --- shared steps ---

QCoro::Task<void> VaultController::persist()
{
    // The state to write is taken now, with its key: a lock between this call and the turn of the
    // save must not lose the change.
    d->unsaved = Private::Unsaved{.vault = d->vault, .key = requireKey()};
    auto saving = d->saveLane.run<void>([this]() -> QCoro::Task<void> {
        // A save that got its turn earlier already wrote the newest state, this one included.
        if (!d->unsaved)
            co_return;
        Private::Unsaved taken = *std::exchange(d->unsaved, std::nullopt);
        const QString vaultFile = vaultStore().vaultFile();
        CryptoService *crypto = &d->s.crypto;
        try {
            auto writing = startOnWorker<bool>([crypto, vaultFile, taken] {
                VaultStore(*crypto, vaultFile).save(taken.vault, taken.key);
                return true;
            });
            co_await finished<bool>(std::move(writing));
        } catch (...) {
            // Left for the next save in line (unless a newer state is already waiting), so a
            // failed write never makes a later one report success without writing.
            if (!d->unsaved)
                d->unsaved = std::move(taken);
            throw;
        }
    });
    co_await std::move(saving);
    if (d->cloud)
        d->cloud->onDataChanged();
    Q_EMIT changed();
}

QCoro::Task<void> VaultController::syncReminders()
{
    if (!d->reminders)
        co_return;
    try {
        auto syncing = d->reminderLane.run<void>([this]() -> QCoro::Task<void> {
            // The memo list as it is when this sync gets its turn.
            co_await d->reminders->syncAll(d->vault.passwords);
        });
        co_await std::move(syncing);
    } catch (const std::exception &) {
        // The next sync (next change, next opening) tries again.
    }
}

QCoro::Task<void> VaultController::syncReminders(QList<PasswordEntry> memos)
{
    if (!d->reminders)
        co_return;
    try {
        auto syncing = d->reminderLane.run<void>([this, memos]() -> QCoro::Task<void> {
            co_await d->reminders->syncAll(memos);
        });
        co_await std::move(syncing);
    } catch (const std::exception &) {
        // The next sync (next change, next opening) tries again.
    }
}

QCoro::Task<Vault> VaultController::editVaultFile(SecretKey key, std::function<bool(Vault &)> change)
{
    const QString vaultFile = vaultStore().vaultFile();
    CryptoService *crypto = &d->s.crypto;
    Vault edited;
    auto editing = d->saveLane.run<void>([crypto, vaultFile, key, change, &edited]() -> QCoro::Task<void> {
        auto loading =
            startOnWorker<Vault>([crypto, vaultFile, key] { return VaultStore(*crypto, vaultFile).load(key); });
        Vault copy = co_await finished<Vault>(std::move(loading));
        const bool changed = change(copy);
        if (changed) {
            auto writing = startOnWorker<bool>([crypto, vaultFile, key, copy] {
                VaultStore(*crypto, vaultFile).save(copy, key);
                return true;
            });
            co_await finished<bool>(std::move(writing));
        }
        edited = std::move(copy);
    });
    co_await std::move(editing);
    co_return edited;
}

void VaultController::trimHistory(QList<EditRecord> &history)
{
    if (history.size() > kHistoryLimit)
        history.remove(0, history.size() - kHistoryLimit);
}

std::optional<PasswordEntry> VaultController::entryIn(const Vault &vault, const QString &id)
{
    return findById(vault.passwords, id);
}

namespace {

template <typename Entry>
void upsertInto(QList<Entry> &list, Entry entry, AttachmentStore &attachments, const Timestamp &now,
                bool keepOldPassword)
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
            attachments.remove(id);
    }
    const QStringList fields = stored.diffFields(entry);
    if (!fields.isEmpty()) {
        EditRecord record{.at = now, .fields = fields, .oldPassword = std::nullopt};
        if constexpr (std::is_same_v<Entry, PasswordEntry>) {
            if (keepOldPassword && fields.contains(QLatin1String("password")))
                record.oldPassword = stored.password;
        }
        entry.history.append(std::move(record));
        VaultController::trimHistory(entry.history);
    }
    list[index] = std::move(entry);
}

} // namespace

void VaultController::applyUpsert(QList<PasswordEntry> &memos, PasswordEntry memo)
{
    upsertInto(memos, std::move(memo), attachmentStore(), d->now(), true);
}

void VaultController::applyUpsert(QList<ArchiveEntry> &entries, ArchiveEntry entry)
{
    upsertInto(entries, std::move(entry), attachmentStore(), d->now(), false);
}

// --- mutations ---

QCoro::Task<void> VaultController::upsertPassword(PasswordEntry memo)
{
    d->requireOpen();
    applyUpsert(d->vault.passwords, std::move(memo));
    co_await persist();
    co_await syncReminders();
}

QCoro::Task<void> VaultController::deletePassword(QString id)
{
    d->requireOpen();
    QList<PasswordEntry> removed;
    d->vault.passwords.removeIf([&](const PasswordEntry &memo) {
        if (memo.id != id)
            return false;
        removed.append(memo);
        return true;
    });
    for (const PasswordEntry &memo : removed) {
        for (const QString &attachmentId : memo.attachmentIds())
            attachmentStore().remove(attachmentId);
    }
    co_await persist();
    co_await syncReminders();
}

QCoro::Task<void> VaultController::upsertArchive(ArchiveEntry entry)
{
    d->requireOpen();
    applyUpsert(d->vault.archives, std::move(entry));
    co_await persist();
}

QCoro::Task<void> VaultController::deleteArchive(QString id)
{
    d->requireOpen();
    QList<ArchiveEntry> removed;
    d->vault.archives.removeIf([&](const ArchiveEntry &entry) {
        if (entry.id != id)
            return false;
        removed.append(entry);
        return true;
    });
    for (const ArchiveEntry &entry : removed) {
        for (const QString &attachmentId : entry.attachmentIds())
            attachmentStore().remove(attachmentId);
    }
    co_await persist();
}

namespace {
// Names are compared without regard to letter case: the stored name as stored, the candidate trimmed.
bool nameTaken(const QList<MemoCategory> &categories, const QString &trimmedCandidate, const QString &exceptId)
{
    const QString candidate = trimmedCandidate.toLower();
    return std::any_of(categories.cbegin(), categories.cend(), [&](const MemoCategory &category) {
        return category.id != exceptId && category.name.toLower() == candidate;
    });
}
} // namespace

QCoro::Task<std::optional<MemoCategory>> VaultController::addCategory(QString name)
{
    d->requireOpen();
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || nameTaken(d->vault.categories, trimmed, QString()))
        co_return std::nullopt;
    MemoCategory category{.id = newUuid(), .name = trimmed};
    d->vault.categories.append(category);
    co_await persist();
    Q_EMIT changed();
    co_return category;
}

QCoro::Task<bool> VaultController::renameCategory(QString id, QString name)
{
    d->requireOpen();
    const QString trimmed = name.trimmed();
    const qsizetype index = indexOfId(d->vault.categories, id);
    if (index < 0 || trimmed.isEmpty() || nameTaken(d->vault.categories, trimmed, id))
        co_return false;
    d->vault.categories[index].name = trimmed;
    co_await persist();
    Q_EMIT changed();
    co_return true;
}

QCoro::Task<void> VaultController::deleteCategory(QString id)
{
    d->requireOpen();
    d->vault.categories.removeIf([&](const MemoCategory &category) { return category.id == id; });
    for (PasswordEntry &memo : d->vault.passwords) {
        if (memo.categoryId == id)
            memo.categoryId.reset();
    }
    for (ArchiveEntry &entry : d->vault.archives) {
        if (entry.categoryId == id)
            entry.categoryId.reset();
    }
    co_await persist();
    Q_EMIT changed();
}

QCoro::Task<void> VaultController::savePasswordRule(PasswordRule rule)
{
    d->requireOpen();
    d->vault.passwordRule = std::move(rule);
    co_await persist();
    Q_EMIT changed();
}

QCoro::Task<int> VaultController::importPasswords(QList<PasswordEntry> memos)
{
    if (memos.isEmpty())
        co_return 0;
    d->requireOpen();
    const int count = static_cast<int>(memos.size());
    d->vault.passwords.append(memos);
    co_await persist();
    co_await syncReminders();
    co_return count;
}

} // namespace zevrin
