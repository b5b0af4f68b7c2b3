/*
 * Runs the settings actions that take several steps as coroutines: changing the master password,
 * setting up the automatic backup, restoring, and keeping a backup before erasing. The steps call
 * the services in m_s, and most failures come back as a SettingsOutcome; disableAutoBackup() and
 * verifyBackupFile() let exceptions reach their caller instead. The order of steps matters: a step
 * that changes or erases something runs only after the checks it depends on. The automatic backup,
 * cloud and pasquet services may be null. This object and its services must outlive a running
 * coroutine, which reads m_s after it resumes.
 */
#include "state/settings_flows.h"

#include "base/async.h"
#include "base/error.h"
#include "base/log_categories.h"
#include "core/backup/backup_service.h"
#include "core/backup/backup_too_large_error.h"
#include "core/backup/invalid_backup_exception.h"
#include "core/cloud/cloud_file.h"
#include "core/crypto/crypto_service.h"
#include "core/crypto/decryption_exception.h"
#include "core/storage/program_folders.h"
#include "core/storage/temp_files.h"
#include "core/validation/validators.h"
#include "state/auto_backup_controller.h"
#include "state/cloud_controller.h"
#include "state/pasquet_service.h"
#include "state/vault_controller.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zevrin {

QString failureText(const std::exception &error)
{
    // A pointer cast gives null when the type does not match, so the tests run from the readable
    // messages down to what() as the last resort.
    if (const auto *own = dynamic_cast<const Error *>(&error))
        return own->message();
    // Its what() starts with the class name, which is no text for a person.
    if (const auto *backup = dynamic_cast<const InvalidBackupException *>(&error))
        return backup->message();
    return QString::fromUtf8(error.what());
}

SettingsFlows::SettingsFlows(Services services) : m_s(services) {}

// The texts are taken by value because the coroutine can suspend: references to the caller's
// arguments could dangle once it resumes.
QCoro::Task<SettingsOutcome> SettingsFlows::changeMasterPassword(QString current, QString next)
{
    // A new master password meets the set-up's rules: a weaker one is refused, nothing changes.
    if (!Validators::pwRules(next).allHold())
        co_return SettingsOutcome{.kind = SettingsOutcome::Kind::refused, .detail = {}};
    try {
        auto changing = m_s.vault.changeMasterPassword(current, next);
        co_await std::move(changing);
    } catch (const DecryptionException &) {
        // Handlers are tried in order, so this one stays ahead of the general one; otherwise a
        // wrong password could be shown as a plain failure.
        co_return SettingsOutcome{.kind = SettingsOutcome::Kind::wrongPassword, .detail = {}};
    } catch (const std::exception &error) {
        co_return SettingsOutcome{.kind = SettingsOutcome::Kind::failed, .detail = failureText(error)};
    }
    // Without an automatic backup there is no second copy of the password to update, so the change
    // is complete.
    if (!m_s.autoBackup)
        co_return SettingsOutcome{};
    try {
        // Runs only after the vault has accepted the new password. The other way round, a refused
        // change could leave the backup with a password the vault does not use.
        auto following = m_s.autoBackup->updatePassphraseIfEnabled(next);
        co_await std::move(following);
    } catch (const std::exception &error) {
        // The new master password is in force; only the automatic backup still holds the old one.
        qCWarning(lcFolderBackup) << "Could not store the new automatic-backup password";
        co_return SettingsOutcome{.kind = SettingsOutcome::Kind::partlyDone, .detail = failureText(error)};
    }
    co_return SettingsOutcome{};
}

QCoro::Task<SettingsOutcome> SettingsFlows::enableAutoBackup(QString masterPassword, QString folderTitle)
{
    if (!m_s.autoBackup)
        co_return SettingsOutcome{.kind = SettingsOutcome::Kind::failed, .detail = {}};
    AutoBackupController &backup = *m_s.autoBackup;
    try {
        // A typing error has to be caught here, because the same text is handed to setPassphrase()
        // below as the backup's password.
        auto verifying = m_s.vault.verifyMasterPassword(masterPassword);
        const bool right = co_await std::move(verifying);
        if (!right)
            co_return SettingsOutcome{.kind = SettingsOutcome::Kind::wrongPassword, .detail = {}};
    } catch (const std::exception &error) {
        co_return SettingsOutcome{.kind = SettingsOutcome::Kind::failed, .detail = failureText(error)};
    }
    // Asked after the password check and before the passphrase or the switch is touched, so giving
    // up in the dialog leaves both as they were.
    auto choosing = chooseAutoBackupFolder(folderTitle);
    const SettingsOutcome folder = co_await std::move(choosing);
    if (!folder.is(SettingsOutcome::Kind::done))
        co_return folder;
    // Carries the failure out of the catch block: C++ does not allow co_await inside a handler,
    // and the undo below has to wait for its task.
    std::optional<QString> failure;
    try {
        // The password goes first, so a failure to store it skips setEnabled(true).
        auto storing = backup.setPassphrase(masterPassword);
        co_await std::move(storing);
        auto enabling = backup.setEnabled(true);
        co_await std::move(enabling);
    } catch (const std::exception &error) {
        failure = failureText(error);
    }
    if (failure) {
        // Half switched on is worse than off: the switch would show on with no usable password.
        qCWarning(lcFolderBackup) << "Switching the automatic backup on failed; switching it off again";
        try {
            auto undoing = backup.setEnabled(false);
            co_await std::move(undoing);
        } catch (const std::exception &undoError) {
            qCWarning(lcFolderBackup) << "Switching the automatic backup off failed too:" << undoError.what();
        }
        // Reports the failure that stopped the set-up; a failing undo appears only in the log.
        co_return SettingsOutcome{.kind = SettingsOutcome::Kind::failed, .detail = *failure};
    }
    // Comes last because the password, the folder and the switch are all in place only now.
    auto running = backup.runNow();
    co_await std::move(running);
    co_return SettingsOutcome{};
}

QCoro::Task<void> SettingsFlows::disableAutoBackup()
{
    if (!m_s.autoBackup)
        co_return;
    auto disabling = m_s.autoBackup->setEnabled(false);
    co_await std::move(disabling);
}

QCoro::Task<SettingsOutcome> SettingsFlows::chooseAutoBackupFolder(QString title)
{
    if (!m_s.autoBackup)
        co_return SettingsOutcome{.kind = SettingsOutcome::Kind::noFolder, .detail = {}};
    // A dialog that throws leaves this false and ends as noFolder, just like one that returns
    // false; only the log tells them apart.
    bool chosen = false;
    try {
        auto choosing = m_s.autoBackup->chooseFolder(title);
        chosen = co_await std::move(choosing);
    } catch (const std::exception &error) {
        qCWarning(lcFolderBackup) << "The folder dialog failed:" << error.what();
    }
    if (!chosen)
        co_return SettingsOutcome{.kind = SettingsOutcome::Kind::noFolder, .detail = {}};
    co_return SettingsOutcome{};
}

QCoro::Task<SettingsOutcome> SettingsFlows::restore(QString path, QByteArray bytes, QString passphrase)
{
    try {
        // A path takes precedence and the bytes are then ignored. restoreFromCloud() relies on
        // this when it passes a path with empty bytes.
        if (!path.isEmpty()) {
            auto restoring = m_s.vault.restoreBackupFile(path, passphrase);
            co_await std::move(restoring);
        } else {
            auto restoring = m_s.vault.restoreBackup(std::move(bytes), passphrase);
            co_await std::move(restoring);
        }
    } catch (const DecryptionException &) {
        co_return SettingsOutcome{.kind = SettingsOutcome::Kind::wrongPassword, .detail = {}};
    } catch (const InvalidBackupException &error) {
        // The exception's text is the file format's fixed Korean text; the screen says it in the
        // user's language, as the unlock screen does for the same file.
        qCWarning(lcVault, "The picked file is not a backup: %s", error.what());
        co_return SettingsOutcome{.kind = SettingsOutcome::Kind::unreadableBackup, .detail = {}};
    } catch (const std::exception &error) {
        co_return SettingsOutcome{.kind = SettingsOutcome::Kind::failed, .detail = failureText(error)};
    }
    co_return SettingsOutcome{};
}

QCoro::Task<SettingsOutcome> SettingsFlows::restoreFromCloud(CloudFile file, QString passphrase)
{
    if (!m_s.cloud)
        co_return SettingsOutcome{.kind = SettingsOutcome::Kind::failed, .detail = {}};
    QString path;
    // Filled at first only by a failed download; while it is empty the restore may run. Collecting
    // the result here, instead of returning from the handler, takes both cases through the
    // deletion below.
    std::optional<SettingsOutcome> outcome;
    try {
        path = TempFiles::file(QStringLiteral("cloud-restore.zevrin"));
        auto downloading = m_s.cloud->downloadBackup(file, path);
        co_await std::move(downloading);
    } catch (const std::exception &error) {
        outcome = SettingsOutcome{.kind = SettingsOutcome::Kind::failed, .detail = failureText(error)};
    }
    if (!outcome) {
        // restore() turns standard exceptions into outcomes, so a wrong password or a damaged
        // backup still leads on to the deletion.
        auto restoring = restore(path, {}, passphrase);
        outcome = co_await std::move(restoring);
    }
    // The path is empty when making it threw, and a failed download may have left no file, so both
    // are checked first. A file that cannot be deleted is logged and does not change the outcome.
    if (!path.isEmpty() && QFile::exists(path) && !QFile::remove(path))
        qCWarning(lcCloud) << "Could not delete the downloaded backup from the temporary folder";
    co_return *outcome;
}

bool SettingsFlows::isInsideErasedFolders(const QString &path)
{
    return ProgramFolders::holds(path);
}

// Success is a plain return. A file that does not open, or whatever the header, key or payload
// step throws, reaches the caller through co_await.
QCoro::Task<void> SettingsFlows::verifyBackupFile(QString path, QString passphrase)
{
    // Reading and deriving the key can take long, so they run on a worker. The lambda copies the
    // path and the passphrase because it runs apart from this coroutine's own steps.
    auto reading = runOnWorker([path, passphrase] {
        const CryptoService &crypto = CryptoService::instance();
        const BackupService service(crypto);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw Error(file.errorString());
        // The header comes first because it holds the key derivation settings and the salt;
        // without them the passphrase gives no key. The payload is then read only to see that it
        // can be, and its content is dropped.
        const BackupHeader header = service.readHeader(file);
        const SecretKey key = crypto.deriveKeyBlocking(header.kdf, passphrase, header.salt);
        (void)service.readPayload(file, header, key, nullptr);
    });
    co_await std::move(reading);
}

QCoro::Task<SettingsOutcome> SettingsFlows::keepDataAndErase(QString masterPassword, QString path)
{
    // Refused before the password is checked or a file is written: a backup inside the folders to
    // be erased would not be kept.
    if (path.isEmpty() || isInsideErasedFolders(path))
        co_return SettingsOutcome{.kind = SettingsOutcome::Kind::refused, .detail = {}};
    try {
        auto verifying = m_s.vault.verifyMasterPassword(masterPassword);
        const bool right = co_await std::move(verifying);
        if (!right)
            co_return SettingsOutcome{.kind = SettingsOutcome::Kind::wrongPassword, .detail = {}};
    } catch (const std::exception &error) {
        co_return SettingsOutcome{.kind = SettingsOutcome::Kind::failed, .detail = failureText(error)};
    }
    try {
        // Read back before the rename: a file the user chose to replace stays theirs until the new
        // backup has opened with the password, and a backup that does not open is no backup.
        auto writing = m_s.vault.exportBackupTo(masterPassword, path, BackupOptions{.readBack = true});
        (void)co_await std::move(writing);
    } catch (const BackupTooLargeError &) {
        // Has its own outcome, so the screen can tell a size limit from other write failures. As
        // after those, nothing has been erased.
        co_return SettingsOutcome{.kind = SettingsOutcome::Kind::tooLarge, .detail = {}};
    } catch (const std::exception &error) {
        qCWarning(lcVault) << "The kept backup could not be written or did not read back; nothing is erased";
        co_return SettingsOutcome{.kind = SettingsOutcome::Kind::failed, .detail = failureText(error)};
    }
    try {
        // The step that cannot be taken back runs last: every earlier failure has returned by now,
        // and the backup at the chosen path has been read back. If the reset itself throws, that
        // backup stays where it was written.
        auto erasing = m_s.vault.factoryReset();
        co_await std::move(erasing);
    } catch (const std::exception &error) {
        co_return SettingsOutcome{.kind = SettingsOutcome::Kind::failed, .detail = failureText(error)};
    }
    co_return SettingsOutcome{};
}

bool SettingsFlows::startBrowserAccess()
{
    // The null check comes first, so an absent service gives false without a call, the same answer
    // as a start that fails.
    return m_s.pasquet && m_s.pasquet->start();
}

} // namespace zevrin
