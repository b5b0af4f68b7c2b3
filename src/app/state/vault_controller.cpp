/*
 * Puts one object in front of the vault for the screens. Operations that unlock, lock or change
 * something are passed to the parts held in Private, which work on one shared VaultState. The list
 * and lookup views are worked out here from the vault in that state and returned as copies.
 * Announcements travel the other way: the state is given a callback that emits changed(). Backups
 * made without a user enter through a builder installed in the state, which leads back here so
 * that attachments left out can be reported.
 */
#include "state/vault_controller.h"

#include "base/async.h"
#include "core/backup/backup_service.h"
#include "core/storage/attachment_store.h"
#include "core/util/clock.h"
#include "core/util/event_occurrence.h"
#include "core/util/memo_filter.h"
#include "state/pasquet_vault_operations.h"
#include "state/vault_backup.h"
#include "state/vault_credentials.h"
#include "state/vault_editing.h"
#include "state/vault_session.h"

#include <algorithm>

namespace zevrin {

namespace {

// Scans from the front and gives a copy of the first entry with this id, so the result stays valid
// when the vault is replaced later. An empty list or an unknown id gives nullopt; of two entries
// with the same id only the earlier one is found.
template <typename Entry> std::optional<Entry> findById(const QList<Entry> &list, const QString &id)
{
    for (const Entry &entry : list) {
        if (entry.id == id)
            return entry;
    }
    return std::nullopt;
}

} // namespace

struct VaultController::Private
{
    // Runs while the controller is still being constructed and its `d` is not set yet, so both
    // callbacks only store `owner` here. Neither may be called before the constructor has
    // finished, because the builder's path goes through `d`.
    Private(Services services, VaultController *owner)
        : state(services, [owner] { Q_EMIT owner->changed(); }), editing(state), session(state, editing),
          credentials(state), backup(state, editing, session), pasquet(state, editing)
    {
        // Leads through the controller instead of straight to `backup`, since the controller's
        // method chooses the options and reports what was left out. The lambda is no coroutine
        // itself: it returns the task of a member coroutine that holds both strings in its own
        // frame.
        state.backupBuilder = [owner](QString passphrase, QString path) {
            return owner->buildBackupForControllers(std::move(passphrase), std::move(path));
        };
    }

    // Must stay the first member: the parts below take references to it, and to `editing` and
    // `session`, in their constructors. Members are built in the order they are declared and
    // destroyed in reverse, so the state outlives every part that refers to it.
    VaultState state;
    VaultEditing editing;
    VaultSession session;
    VaultCredentials credentials;
    VaultBackup backup;
    PasquetVaultOperations pasquet;
};

VaultController::VaultController(Services services, QObject *parent)
    : QObject(parent), d(std::make_unique<Private>(services, this))
{}

// Defined here, where Private is complete; the unique_ptr in the header could not delete the
// incomplete type.
VaultController::~VaultController() = default;

void VaultController::setCloud(CloudBackupHooks *cloud)
{
    d->state.cloud = cloud;
}

// With null, buildBackupForControllers still writes its backup and just reports no left-out
// attachments.
void VaultController::setAutoBackup(AutoBackupHooks *autoBackup)
{
    d->state.autoBackup = autoBackup;
}

void VaultController::setReminders(ReminderHooks *reminders)
{
    d->state.reminders = reminders;
}

// Taken by reference, so unlike the hooks it cannot be null. Only its address is kept: the
// throttle has to live as long as the state may use it.
void VaultController::setThrottle(UnlockThrottle &throttle)
{
    d->state.throttle = &throttle;
}

PasquetVault &VaultController::pasquetAccess()
{
    return d->pasquet;
}

VaultState &VaultController::state()
{
    return d->state;
}

VaultSession &VaultController::session()
{
    return d->session;
}

VaultEditing &VaultController::editing()
{
    return d->editing;
}

VaultCredentials &VaultController::credentials()
{
    return d->credentials;
}

// --- state ---

AppStatus VaultController::status() const
{
    return d->state.status();
}

bool VaultController::biometricEnabled() const
{
    return d->state.biometricEnabled;
}

const Clock &VaultController::clock() const
{
    return d->state.services.clock;
}

bool VaultController::isOpen() const
{
    return d->state.isOpen();
}

// Gives a reference into the state, where the list views below return copies.
const Vault &VaultController::vault() const
{
    return d->state.vault();
}

QString VaultController::errorText() const
{
    return d->state.errorText;
}

// --- views ---

QList<PasswordEntry> VaultController::memosForList() const
{
    QList<PasswordEntry> memos;
    for (const PasswordEntry &memo : d->state.vault().passwords) {
        if (showsInMemoList(memo))
            memos.append(memo);
    }
    return memos;
}

// Qt's lists share their data until one side is written to, so this copy is cheap and later
// changes of the vault do not show in it.
QList<ArchiveEntry> VaultController::archives() const
{
    return d->state.vault().archives;
}

QList<MemoCategory> VaultController::categories() const
{
    // Lower-cased once per category rather than once per comparison.
    QList<std::pair<QString, MemoCategory>> keyed;
    keyed.reserve(d->state.vault().categories.size());
    for (const MemoCategory &category : d->state.vault().categories)
        keyed.append({category.name.toLower(), category});
    // Compares the lower-cased names by character code, not by the rules of a language: "éclair"
    // comes after "zoo". Names that differ only in case keep their stored order, so "Work",
    // "bank", "BANK" becomes "bank", "BANK", "Work".
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<MemoCategory> sorted;
    sorted.reserve(keyed.size());
    for (const auto &entry : keyed)
        sorted.append(entry.second);
    return sorted;
}

// Goes through all memos that have an event date without asking showsInMemoList, so a memo missing
// from memosForList can still have a row here. Each row carries the memo's id, with which
// passwordById finds the memo again.
QList<ScheduleItem> VaultController::scheduleItems() const
{
    // Read once, so that all rows are worked out against the same moment even when midnight passes
    // during the loop.
    const QDateTime now = d->state.services.clock.now();
    QList<ScheduleItem> items;
    for (const PasswordEntry &memo : d->state.vault().passwords) {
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
    // Earliest first; memos on the same date keep their order in the vault.
    std::stable_sort(items.begin(), items.end(),
                     [](const ScheduleItem &a, const ScheduleItem &b) { return a.date < b.date; });
    return items;
}

// Memo attachments come first, then those of the archives. Nothing is merged: an attachment named
// by two records appears twice.
QList<Attachment> VaultController::allAttachments() const
{
    QList<Attachment> all;
    for (const PasswordEntry &memo : d->state.vault().passwords)
        all.append(memo.attachments);
    for (const ArchiveEntry &entry : d->state.vault().archives)
        all.append(entry.attachments);
    return all;
}

std::optional<PasswordEntry> VaultController::passwordById(const QString &id) const
{
    return findById(d->state.vault().passwords, id);
}

std::optional<ArchiveEntry> VaultController::archiveById(const QString &id) const
{
    return findById(d->state.vault().archives, id);
}

// No id and an id that no category has give the same answer, nullopt.
std::optional<MemoCategory> VaultController::categoryById(const std::optional<QString> &id) const
{
    if (!id)
        return std::nullopt;
    return findById(d->state.vault().categories, *id);
}

// A coroutine, so the error requireKey throws without a key reaches the caller when it awaits the
// task, not at the call.
QCoro::Task<std::optional<QByteArray>> VaultController::loadAttachment(QString attachmentId) const
{
    // Read and decrypted on a worker: a large scan would hold up the window, and a bulk export
    // decrypts one attachment after another.
    const SecretKey key = d->state.requireKey();
    // The worker gets the service by address but its own copies of key, folder and id, and builds
    // its own AttachmentStore from them. A lock during the read therefore does not take the key
    // away from it; the crypto service must live until the read ends.
    const CryptoService *crypto = &d->state.services.crypto;
    const QString folder = d->state.attachmentStore().directory();
    const QString id = attachmentId;
    auto loading = runOnWorker([crypto, folder, key, id] { return AttachmentStore(*crypto, folder).load(id, key); });
    co_return co_await std::move(loading);
}

// Encrypts and writes on the calling thread, unlike loadAttachment. Until a saved change names the
// returned id, the file belongs to no record, and a change with `pruneUnreferenced` would remove
// it.
QString VaultController::storeAttachment(QByteArrayView bytes)
{
    const SecretKey &key = d->state.requireKey();
    return d->state.attachmentStore().save(bytes, key);
}

// --- lifecycle ---

QCoro::Task<void> VaultController::bootstrap()
{
    return d->session.bootstrap();
}

// Like the other plain forwarders, this returns the part's task without awaiting it and so needs
// no coroutine frame here. The arguments are taken by value and moved on, which leaves nothing
// that refers to the caller's strings.
QCoro::Task<void> VaultController::setupMasterPassword(QString password, QString hint)
{
    return d->session.setupMasterPassword(std::move(password), std::move(hint));
}

QCoro::Task<UnlockResult> VaultController::unlockWithPassword(QString password)
{
    return d->session.unlockWithPassword(std::move(password));
}

QCoro::Task<bool> VaultController::unlockWithBiometric(QString reason)
{
    return d->session.unlockWithBiometric(std::move(reason));
}

void VaultController::lock()
{
    d->session.lock();
}

QCoro::Task<void> VaultController::exitApp()
{
    return d->session.exitApp();
}

QCoro::Task<void> VaultController::factoryReset()
{
    return d->session.factoryReset();
}

// --- credentials ---

QCoro::Task<bool> VaultController::verifyMasterPassword(QString password)
{
    return d->credentials.verifyMasterPassword(std::move(password));
}

QCoro::Task<void> VaultController::changeMasterPassword(QString current, QString next)
{
    return d->credentials.changeMasterPassword(std::move(current), std::move(next));
}

QCoro::Task<std::optional<QString>> VaultController::readHint()
{
    return d->credentials.readHint();
}

QCoro::Task<void> VaultController::updateHint(QString hint)
{
    return d->credentials.updateHint(std::move(hint));
}

QCoro::Task<bool> VaultController::biometricAvailable()
{
    return d->credentials.biometricAvailable();
}

QCoro::Task<bool> VaultController::enableBiometric(QString reason)
{
    return d->credentials.enableBiometric(std::move(reason));
}

QCoro::Task<void> VaultController::disableBiometric()
{
    return d->credentials.disableBiometric();
}

// --- mutations ---

QCoro::Task<void> VaultController::upsertPassword(PasswordEntry memo)
{
    return d->editing.upsertPassword(std::move(memo));
}

QCoro::Task<void> VaultController::deletePassword(QString id)
{
    return d->editing.deletePassword(std::move(id));
}

// `compose` is called in the change's turn, which may come after this call has returned, so
// whatever it captures must live until the task ends.
QCoro::Task<ChangeOutcome> VaultController::saveMemo(ChangeBasis basis, QList<NewAttachmentFile> files,
                                                     MemoComposer compose)
{
    return d->editing.saveMemo(std::move(basis), std::move(files), std::move(compose));
}

QCoro::Task<ChangeOutcome> VaultController::saveArchive(ChangeBasis basis, QList<NewAttachmentFile> files,
                                                        ArchiveComposer compose)
{
    return d->editing.saveArchive(std::move(basis), std::move(files), std::move(compose));
}

QCoro::Task<void> VaultController::upsertArchive(ArchiveEntry entry)
{
    return d->editing.upsertArchive(std::move(entry));
}

QCoro::Task<void> VaultController::deleteArchive(QString id)
{
    return d->editing.deleteArchive(std::move(id));
}

QCoro::Task<std::optional<MemoCategory>> VaultController::addCategory(QString name)
{
    return d->editing.addCategory(std::move(name));
}

QCoro::Task<bool> VaultController::renameCategory(QString id, QString name)
{
    return d->editing.renameCategory(std::move(id), std::move(name));
}

QCoro::Task<void> VaultController::deleteCategory(QString id)
{
    return d->editing.deleteCategory(std::move(id));
}

QCoro::Task<void> VaultController::savePasswordRule(PasswordRule rule)
{
    return d->editing.savePasswordRule(std::move(rule));
}

QCoro::Task<int> VaultController::importPasswords(QList<PasswordEntry> memos, QList<MemoCategory> newCategories)
{
    return d->editing.importPasswords(std::move(memos), std::move(newCategories));
}

QCoro::Task<void> VaultController::rescheduleReminders()
{
    return d->editing.rescheduleReminders();
}

// --- backup ---

QCoro::Task<QByteArray> VaultController::exportBackup(QString passphrase)
{
    return d->backup.exportBytes(std::move(passphrase));
}

QCoro::Task<void> VaultController::exportBackupTo(QString passphrase, QString path)
{
    // With the default options a damaged attachment throws instead of being skipped. The list of
    // left-out names is then empty and can be dropped.
    auto writing = d->backup.exportTo(std::move(passphrase), std::move(path), BackupOptions{});
    (void)co_await std::move(writing);
}

QCoro::Task<QStringList> VaultController::exportBackupTo(QString passphrase, QString path, BackupOptions options)
{
    return d->backup.exportTo(std::move(passphrase), std::move(path), options);
}

QCoro::Task<void> VaultController::buildBackupForControllers(QString passphrase, QString path)
{
    // Nobody is there to ask: a damaged attachment is left out, and the vault is still backed up.
    auto writing = d->backup.exportTo(std::move(passphrase), path, BackupOptions{.skipDamaged = true});
    // A failed export throws here and skips the report. `path` was copied into the export, not
    // moved, because it is needed again below.
    const QStringList leftOut = co_await std::move(writing);
    // The hook is looked up after the export, so the one set at that moment gets the report.
    if (!leftOut.isEmpty() && d->state.autoBackup)
        d->state.autoBackup->noteLeftOutAttachments(path, leftOut);
}

QCoro::Task<void> VaultController::restoreBackup(QByteArray bytes, QString passphrase)
{
    return d->backup.restoreBytes(std::move(bytes), std::move(passphrase));
}

QCoro::Task<void> VaultController::restoreBackupFile(QString path, QString passphrase)
{
    return d->backup.restoreFile(std::move(path), std::move(passphrase));
}

QCoro::Task<void> VaultController::setupAndRestore(QByteArray bytes, QString passphrase)
{
    return d->backup.setupFromBytes(std::move(bytes), std::move(passphrase));
}

QCoro::Task<void> VaultController::setupAndRestoreFile(QString path, QString passphrase)
{
    return d->backup.setupFromFile(std::move(path), std::move(passphrase));
}

// The name comes from the vault's own clock and goes down to the minute: at 14:05:10 and at
// 14:05:50 it ends in the same "-1405". Two exports within a minute to the same folder under this
// name leave only the second file.
QString VaultController::suggestedBackupName() const
{
    return BackupService::suggestedFileName(d->state.services.clock.now());
}

} // namespace zevrin
