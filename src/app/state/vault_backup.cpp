/*
 * Writes the open vault into a password-encrypted backup, and restores one either over the open
 * vault or as a first set-up. Exports copy what they need from the state and then leave key
 * derivation and writing to a worker. A restore runs in a fixed order: stage and authenticate the
 * backup, write the key file if this is a set-up, give the staged attachments their names, save
 * the vault, sync the reminders. A set-up that fails after its key file was written ends in
 * abandonSetup(), which decides by the vault file on disk what may be removed.
 */
#include "state/vault_backup.h"

#include "base/async.h"
#include "base/log_categories.h"
#include "core/backup/attachment_file_reader.h"
#include "core/backup/backup_leftovers.h"
#include "core/backup/backup_service.h"
#include "core/backup/damaged_attachment_error.h"
#include "core/backup/staged_attachment_writer.h"
#include "core/crypto/crypto_service.h"
#include "core/crypto/decryption_exception.h"
#include "core/crypto/key_manager.h"
#include "core/storage/attachment_store.h"
#include "core/storage/file_error.h"
#include "core/storage/vault_store.h"
#include "core/util/clock.h"
#include "data/models/timestamp.h"
#include "ports/preferences_store.h"
#include "state/state_error.h"
#include "state/vault_editing.h"
#include "state/vault_session.h"
#include "state/vault_state.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSet>

#include <exception>
#include <memory>

namespace zevrin {

namespace {

// The fixed text of an export asked for while the vault is locked.
const char kLockedMessage[] = "볼트가 잠겨 있어 백업을 만들 수 없습니다";

// Guards observer(), which is read from worker threads as well as from the coroutines.
QMutex &observerMutex()
{
    static QMutex mutex;
    return mutex;
}

std::function<void(const QString &)> &observer()
{
    static std::function<void(const QString &)> value;
    return value;
}

// Calls a copy after releasing the lock. The mutex is not recursive, so an observer that replaced
// itself while the lock was held would deadlock.
void progress(const QString &step)
{
    std::function<void(const QString &)> copy;
    {
        QMutexLocker lock(&observerMutex());
        copy = observer();
    }
    if (copy)
        copy(step);
}

// What the reading of a backup leaves: its vault, and its attachments staged and flushed.
struct Staged
{
    Vault vault;
    // Shared because the staging worker hands it to the coroutine, which passes it on to a later
    // worker for the commit or the discard.
    std::shared_ptr<StagedAttachmentWriter> staged;
};

// Tells the progress observer of each attachment staged, on the way to the writer.
class ReportingSink final : public AttachmentSink
{
public:
    explicit ReportingSink(AttachmentSink &inner) : m_inner(inner) {}
    void begin(const QString &id) override { m_inner.begin(id); }
    void write(QByteArrayView bytes) override { m_inner.write(bytes); }
    void end() override
    {
        // Reported only after the inner writer has finished, so an attachment whose end() throws
        // is not announced.
        m_inner.end();
        progress(QStringLiteral("staged attachment"));
    }

private:
    AttachmentSink &m_inner;
};

} // namespace

// Where a backup is read from. It is copied into the worker, which opens the device there;
// `isFile` alone decides which of the two fields counts.
struct VaultBackup::Source
{
    QString path;
    QByteArray bytes;
    bool isFile = true;

    [[nodiscard]] static Source file(QString path)
    {
        return Source{.path = std::move(path), .bytes = {}, .isFile = true};
    }
    [[nodiscard]] static Source inMemory(QByteArray bytes)
    {
        return Source{.path = {}, .bytes = std::move(bytes), .isFile = false};
    }

    [[nodiscard]] std::unique_ptr<QIODevice> open() const
    {
        if (isFile) {
            auto file = std::make_unique<QFile>(path);
            if (!file->open(QIODevice::ReadOnly))
                throw FileError(QStringLiteral("Cannot read"), path, file->errorString());
            return file;
        }
        auto buffer = std::make_unique<QBuffer>();
        // The buffer keeps its own implicitly shared array, so the device stays valid without this
        // Source.
        buffer->setData(bytes);
        buffer->open(QIODevice::ReadOnly);
        return buffer;
    }
};

void VaultBackup::setProgressObserverForTests(std::function<void(const QString &step)> value)
{
    QMutexLocker lock(&observerMutex());
    observer() = std::move(value);
}

VaultBackup::VaultBackup(VaultState &state, VaultEditing &editing, VaultSession &session)
    : m_state(state), m_editing(editing), m_session(session)
{}

QCoro::Task<QStringList> VaultBackup::exportTo(QString passphrase, QString path, BackupOptions options)
{
    if (!m_state.isOpen())
        throw StateError(kLockedMessage);
    // Copies, because the vault can be edited or locked while the worker runs; the backup holds
    // the state at the time of the call.
    const Vault vault = m_state.vault();
    const SecretKey key = m_state.requireKey();
    const QStringList ids = BackupService::gatheringOrder(vault);
    QHash<QString, QString> files;
    // Maps attachment ids to file names, so that a damaged attachment is reported by the name the
    // user knows.
    QHash<QString, QString> names;
    for (const QString &id : ids)
        files.insert(id, m_state.attachmentStore().fileFor(id));
    for (const PasswordEntry &memo : vault.passwords) {
        for (const Attachment &attachment : memo.attachments)
            names.insert(attachment.id, attachment.fileName);
    }
    for (const ArchiveEntry &entry : vault.archives) {
        for (const Attachment &attachment : entry.attachments)
            names.insert(attachment.id, attachment.fileName);
    }
    const CryptoService *crypto = &m_state.services.crypto;
    const Timestamp now = m_state.services.clock.timestamp();
    // Until the writing ends, the folder is on record: a crash leaves its hidden temporary file
    // there, and the next start removes it.
    PreferencesStore &preferences = m_state.services.preferences;
    const QString folder = QFileInfo(path).absolutePath();
    BackupLeftovers::noteStarted(preferences, folder);
    // Captures values, not `this`. The crypto service is the exception: it is held by pointer and
    // has to outlive the worker.
    auto writing = runOnWorker([crypto, vault, key, ids, files, names, passphrase, path, now, options] {
        const BackupService service(*crypto);
        const QByteArray salt = crypto->newSalt();
        // Derived once, outside the loop below, so writing the file again does not repeat the slow
        // derivation.
        const SecretKey derived = crypto->deriveKeyBlocking(KdfParams{}, passphrase, salt);
        // Turns a decryption or file error into one that names the attachment, which the loop
        // below needs to know what to leave out. Other exceptions pass through and end the export.
        const BackupService::AttachmentReader reader =
            [&files, &names, &key](const QString &id, const std::function<void(QByteArrayView)> &emit) {
                try {
                    return AttachmentFileReader::read(files.value(id), key, emit);
                } catch (const DecryptionException &) {
                    throw DamagedAttachmentError(id, names.value(id), QStringLiteral("its file is damaged"));
                } catch (const FileError &error) {
                    throw DamagedAttachmentError(id, names.value(id), error.message());
                }
            };
        // Runs on the finished temporary file, before it takes its final name, so a throw here
        // keeps an unreadable backup from replacing an existing file.
        const auto check = [crypto, &passphrase, &options](const QString &temp) {
            progress(QStringLiteral("export written"));
            if (!options.readBack)
                return;
            QFile file(temp);
            if (!file.open(QIODevice::ReadOnly))
                throw FileError(QStringLiteral("Cannot read"), temp, file.errorString());
            const BackupService reading(*crypto);
            const BackupHeader header = reading.readHeader(file);
            // Derived again from the password and the header just read, not taken from `derived`:
            // this proves that the password opens the file with what the file itself records. The
            // payload is then read without a sink, so its attachments are checked but stored
            // nowhere.
            const SecretKey readKey = crypto->deriveKeyBlocking(header.kdf, passphrase, header.salt);
            (void)reading.readPayload(file, header, readKey, nullptr);
        };
        // A damaged attachment shows only once its last piece is read, when the ones before it are
        // already in the file: leaving it out means writing the file again without it.
        QStringList included = ids;
        QStringList leftOut;
        // Each damaged attachment costs one more pass. With ids a, b, c and b damaged, the first
        // pass throws at b, the second writes a and c, and the result lists b's file name. Only
        // `included` shrinks; the vault is passed unchanged each time.
        for (;;) {
            try {
                service.exportToFile(path, vault, included, reader, derived, salt, now, check);
                return leftOut;
            } catch (const DamagedAttachmentError &error) {
                if (!options.skipDamaged)
                    throw;
                qCWarning(lcBackup) << "Leaving a damaged attachment out of the backup:" << error.id();
                included.removeAll(error.id());
                leftOut.append(error.fileName());
            }
        }
    });
    QStringList leftOut;
    // Holds the error until the folder has been taken off the record, so that noteFinished() runs
    // after a failed export too.
    std::exception_ptr failure;
    try {
        leftOut = co_await std::move(writing);
    } catch (...) {
        failure = std::current_exception();
    }
    BackupLeftovers::noteFinished(preferences, folder);
    if (failure)
        std::rethrow_exception(failure);
    co_return leftOut;
}

// Builds the whole backup in memory, so its size is bounded by what a byte array can hold. No
// folder is recorded since no file is written, and there is no read-back; an attachment that
// cannot be read fails the export with the reader's own error.
QCoro::Task<QByteArray> VaultBackup::exportBytes(QString passphrase)
{
    if (!m_state.isOpen())
        throw StateError(kLockedMessage);
    const Vault vault = m_state.vault();
    const SecretKey key = m_state.requireKey();
    const QStringList ids = BackupService::gatheringOrder(vault);
    QHash<QString, QString> files;
    for (const QString &id : ids)
        files.insert(id, m_state.attachmentStore().fileFor(id));
    const CryptoService *crypto = &m_state.services.crypto;
    const Timestamp now = m_state.services.clock.timestamp();
    auto writing = runOnWorker([crypto, vault, key, ids, files, passphrase, now] {
        const BackupService service(*crypto);
        const QByteArray salt = crypto->newSalt();
        const SecretKey derived = crypto->deriveKeyBlocking(KdfParams{}, passphrase, salt);
        const BackupService::AttachmentReader reader = [&files, &key](const QString &id,
                                                                      const std::function<void(QByteArrayView)> &emit) {
            return AttachmentFileReader::read(files.value(id), key, emit);
        };
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        service.write(buffer, vault, ids, reader, derived, salt, now);
        buffer.close();
        return bytes;
    });
    co_return co_await std::move(writing);
}

// The four ways in hand the task over rather than awaiting it: nothing is built inside a co_await.
QCoro::Task<void> VaultBackup::restoreFile(QString path, QString passphrase)
{
    return restore(Source::file(std::move(path)), std::move(passphrase), false);
}

QCoro::Task<void> VaultBackup::restoreBytes(QByteArray bytes, QString passphrase)
{
    return restore(Source::inMemory(std::move(bytes)), std::move(passphrase), false);
}

QCoro::Task<void> VaultBackup::setupFromFile(QString path, QString passphrase)
{
    return restore(Source::file(std::move(path)), std::move(passphrase), true);
}

QCoro::Task<void> VaultBackup::setupFromBytes(QByteArray bytes, QString passphrase)
{
    return restore(Source::inMemory(std::move(bytes)), std::move(passphrase), true);
}

// The common path of the four entries. With `setup` the app must still be waiting for its first
// set-up, and a new data key is made; without it the open vault's key is used. Both set-up checks
// come before the backup is opened, so a refusal leaves the disk untouched.
QCoro::Task<void> VaultBackup::restore(Source source, QString passphrase, bool setup)
{
    if (setup && m_state.status() != AppStatus::needsSetup)
        throw StateError("The vault is already set up");
    if (setup)
        m_session.refuseLeftoverVault(); // the restored vault would be saved over it
    std::optional<SecretKey> openKey;
    // A restore over an open vault stages the attachments under the key already in use, so the key
    // file need not be rewritten.
    if (!setup)
        openKey = m_state.requireKey();
    const CryptoService *crypto = &m_state.services.crypto;
    const QString folder = m_state.attachmentStore().directory();
    // A set-up stages under a data key of its own, written to the key file only once the backup
    // proved authentic.
    const SecretKey dataKey = openKey ? *openKey : crypto->newDataKey();

    // 1. One reading of the file decrypts it, checks its tag and stages the attachments under
    //    private names. Nothing the vault refers to changes until the tag has been checked; when
    //    it fails, the staged files go and nothing else was touched.
    auto staging = runOnWorker([crypto, source, passphrase, dataKey, folder] {
        const BackupService service(*crypto);
        const std::unique_ptr<QIODevice> device = source.open();
        const BackupHeader header = service.readHeader(*device);
        // Uses the derivation parameters and salt stored in the backup, not the current defaults,
        // so a backup written with other parameters still opens.
        const SecretKey key = crypto->deriveKeyBlocking(header.kdf, passphrase, header.salt);
        auto staged = std::make_shared<StagedAttachmentWriter>(*crypto, folder, dataKey);
        ReportingSink reporting(*staged);
        Vault vault;
        try {
            vault = service.readPayload(*device, header, key, &reporting);
            // Inside the try, so that a failed flush discards the staged files just as a failed
            // tag check does.
            staged->flush();
        } catch (...) {
            staged->discard();
            throw;
        }
        return Staged{.vault = std::move(vault), .staged = std::move(staged)};
    });
    // A wrong password or a damaged file surfaces here, while a set-up has not yet written its key
    // file.
    Staged staged = co_await std::move(staging);
    progress(QStringLiteral("verified"));

    // Errors are carried out of the handlers in this variable, because C++ forbids co_await inside
    // a catch block and the clean-up has to be awaited.
    std::exception_ptr failure;
    if (setup) {
        try {
            // Comes before the vault is saved: an interruption in between leaves a key file
            // without a vault, not a vault that no stored key opens. The backup's password becomes
            // the master password, with an empty hint.
            auto initializing = m_state.keyManager().initializeWith(dataKey, passphrase, QString());
            co_await std::move(initializing);
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            auto discarding = runOnWorker([writer = staged.staged] { writer->discard(); });
            co_await std::move(discarding);
            std::rethrow_exception(failure);
        }
        progress(QStringLiteral("key file"));
    }

    // 2. The staged files take their names.
    auto placing = runOnWorker([writer = staged.staged] {
        try {
            writer->commit([](const QString &) { progress(QStringLiteral("attachment")); });
        } catch (...) {
            writer->discard();
            throw;
        }
    });
    try {
        co_await std::move(placing);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        if (setup) {
            // The empty set makes abandonSetup() remove no attachments itself; the worker above
            // has already called the writer's discard().
            auto abandoning = abandonSetup({});
            co_await std::move(abandoning);
        }
        std::rethrow_exception(failure);
    }

    // 3. Save the restored vault; only then drop what nothing refers to.
    if (setup) {
        m_state.holdKey(dataKey, {});
    } else if (!m_state.isOpen() || !(m_state.requireKey() == dataKey)) {
        throw StateError("The vault was locked during the restore");
    }
    // Collected before the vault is moved away below, because abandonSetup() needs these ids if
    // the save fails.
    QSet<QString> referenced;
    for (const QString &id : BackupService::gatheringOrder(staged.vault))
        referenced.insert(id);
    try {
        auto replacing = m_editing.replaceVault(std::move(staged.vault), [] { progress(QStringLiteral("saved")); });
        co_await std::move(replacing);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        if (setup) {
            auto abandoning = abandonSetup(referenced);
            co_await std::move(abandoning);
        }
        std::rethrow_exception(failure);
    }
    // The transaction removed every attachment file the restored vault does not name.
    progress(QStringLiteral("pruned"));

    // Reached only once the vault is saved, so a set-up is not declared finished while it can
    // still be abandoned.
    if (setup)
        m_session.finishSetupFromBackup();
    // Last on purpose: an error here reaches the caller, but the restored vault stays in place.
    co_await m_editing.syncReminders();
}

// Undoes a set-up whose key file already exists. `placed` holds the ids of attachments that have
// their final names. The key is dropped first, so whichever way this ends, the vault is not left
// open.
QCoro::Task<void> VaultBackup::abandonSetup(QSet<QString> placed)
{
    m_state.close(std::nullopt, {});
    // If the vault file exists, its key file and attachments must stay, since without them it
    // could not be opened or would lack its files. Otherwise nothing refers to them and they can
    // go.
    if (QFileInfo::exists(m_state.vaultStore().vaultFile())) {
        // The restored vault reached the disk after all: it opens with the backup password.
        qCWarning(lcBackup) << "The set-up from a backup failed after its vault was written; it stays locked";
        m_session.lock();
        co_return;
    }
    // Back to a folder without a vault: the attachments just placed and the new key file go.
    for (const QString &id : placed) {
        // Caught for each file, so one that cannot be removed stops neither the others nor the
        // removal of the key file.
        try {
            m_state.attachmentStore().remove(id);
        } catch (const std::exception &error) {
            qCWarning(lcBackup) << "Removing an attachment of an abandoned set-up failed:" << error.what();
        }
    }
    std::exception_ptr failure;
    try {
        auto resetting = m_state.keyManager().reset();
        co_await std::move(resetting);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // The key file stays: an unlock opens an empty vault, and a reset starts over.
        qCWarning(lcBackup) << "Removing the key file of an abandoned set-up failed";
        m_session.lock();
        co_return;
    }
    // Set only once the key file is gone. This is the status restore() demands for a set-up, so
    // the user can try again; it is in place before the announcement, so listeners read the new
    // value.
    m_state.setClosedStatus(AppStatus::needsSetup, {});
    m_state.announce();
}

} // namespace zevrin
