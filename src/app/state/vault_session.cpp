#include "state/vault_session.h"

#include "base/async.h"
#include "base/log_categories.h"
#include "core/crypto/biometric_service.h"
#include "core/crypto/crypto_service.h"
#include "core/crypto/decryption_exception.h"
#include "core/crypto/key_manager.h"
#include "core/storage/app_paths.h"
#include "core/storage/attachment_store.h"
#include "core/storage/file_error.h"
#include "core/storage/temp_files.h"
#include "core/storage/vault_store.h"
#include "core/util/unlock_throttle.h"
#include "ports/preferences_store.h"
#include "ports/secure_store.h"
#include "state/leftover_vault_error.h"
#include "state/state_error.h"
#include "state/vault_editing.h"
#include "state/vault_state.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <QCoroTimer>

#include <chrono>
#include <exception>

namespace zevrin {

namespace {

QString reasonOf(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

} // namespace

VaultSession::VaultSession(VaultState &state, VaultEditing &editing) : m_state(state), m_editing(editing) {}

QCoro::Task<void> VaultSession::bootstrap()
{
    try {
        m_state.ensureStorage();
    } catch (const std::exception &error) {
        // Without a data folder there is nothing to unlock or set up; the splash stays and says why.
        m_state.errorText = reasonOf(error);
        m_state.announce();
        co_return;
    }
    m_state.errorText.clear();
    TempFiles::wipe();

    if (m_state.reminders) {
        try {
            co_await m_state.reminders->init();
        } catch (const std::exception &error) {
            // Reminders are a convenience; a broken notification facility must not keep the vault shut.
            qCWarning(lcReminders, "The notification facility did not start: %s", error.what());
        }
    }

    KeyManager &keys = m_state.keyManager();
    // An unreachable secure store reads as "no entry": biometric unlock is then simply not offered.
    bool biometric = false;
    bool pattern = false;
    try {
        biometric = co_await keys.isBiometricEnabled();
    } catch (const std::exception &error) {
        qCWarning(lcCredentials, "The secure store could not be asked for biometric unlock: %s", error.what());
    }
    try {
        pattern = co_await keys.isPatternEnabled();
    } catch (const std::exception &error) {
        qCWarning(lcCredentials, "The secure store could not be asked for an unlock pattern: %s", error.what());
    }
    const bool initialized = co_await keys.isInitialized();

    if (!initialized) {
        // Credentials left behind by an earlier installation would unlock nothing.
        if (pattern) {
            try {
                co_await keys.disablePattern();
            } catch (const std::exception &error) {
                qCWarning(lcCredentials, "A left-over unlock pattern could not be removed: %s", error.what());
            }
        }
        if (biometric) {
            try {
                co_await keys.disableBiometric();
            } catch (const std::exception &error) {
                qCWarning(lcCredentials, "A left-over biometric key could not be removed: %s", error.what());
            }
        }
        biometric = false;
    }
    m_state.biometricEnabled = biometric;
    m_state.setClosedStatus(initialized ? AppStatus::locked : AppStatus::needsSetup, {});
    m_state.announce();
}

QCoro::Task<void> VaultSession::setupMasterPassword(QString password, QString hint)
{
    // A second set-up would replace the key file and with it the only way into the existing vault.
    if (m_state.status() != AppStatus::needsSetup)
        throw StateError("The vault is already set up");
    KeyManager &keys = m_state.keyManager();
    refuseLeftoverVault();
    const SecretKey key = co_await keys.initialize(std::move(password), std::move(hint));
    m_state.holdKey(key, {});
    m_state.open(Vault{}, {});
    if (m_state.autoBackup)
        m_state.autoBackup->setBackupBuilder(m_state.backupBuilder);
    m_state.announce();
}

void VaultSession::refuseLeftoverVault() const
{
    const QFileInfo vaultFile(m_state.vaultStore().vaultFile());
    if (vaultFile.exists() && vaultFile.size() > 0)
        throw LeftoverVaultError(QStringLiteral("%1 holds a vault file without its key file; move it away before "
                                                "creating a new vault")
                                     .arg(QDir::toNativeSeparators(vaultFile.absolutePath()))
                                     .toStdString());
}

QCoro::Task<UnlockResult> VaultSession::unlockWithPassword(QString password)
{
    UnlockThrottle &throttle = *m_state.throttle;
    if (const auto remaining = throttle.remaining())
        co_return UnlockResult{.outcome = UnlockOutcome::throttled, .retryAfter = remaining, .detail = {}};

    const quint64 generation = m_state.generation();
    QString keyfilePath;
    std::optional<SecretKey> key;
    FileReadAhead readAhead;
    try {
        KeyManager &keys = m_state.keyManager();
        keyfilePath = keys.keyfilePath();
        if (!QFileInfo::exists(keyfilePath))
            co_return UnlockResult{.outcome = UnlockOutcome::keyFileMissing, .retryAfter = {}, .detail = keyfilePath};
        // Reading the vault file needs no key, and the derivation keeps one core busy: the file is
        // read on another worker meanwhile, unless an operation is under way that may still write
        // it. After a wrong password the read ends and is dropped.
        if (!m_state.operationLock.busy()) {
            readAhead.lockStarted = m_state.operationLock.started();
            readAhead.file =
                startOnWorker([crypto = &m_state.services.crypto, vaultFile = m_state.vaultStore().vaultFile()] {
                    return VaultStore(*crypto, vaultFile).readFile();
                });
        }
        key = co_await keys.unlockWithPassword(std::move(password));
    } catch (const DecryptionException &) {
        throttle.recordFailure();
        co_return UnlockResult{
            .outcome = UnlockOutcome::wrongPassword, .retryAfter = throttle.remaining(), .detail = {}};
    } catch (const std::exception &error) {
        // The password was never checked: nothing counts toward the throttle.
        const bool missing = !keyfilePath.isEmpty() && !QFileInfo::exists(keyfilePath);
        qCWarning(lcCredentials, "The key file could not be used: %s", error.what());
        co_return UnlockResult{.outcome = missing ? UnlockOutcome::keyFileMissing : UnlockOutcome::keyFileDamaged,
                               .retryAfter = {},
                               .detail = reasonOf(error)};
    }
    // The password is right, whatever happens to the vault file next.
    throttle.reset();
    if (m_state.generation() != generation)
        co_return UnlockResult{.outcome = UnlockOutcome::interrupted, .retryAfter = {}, .detail = {}};
    m_state.holdKey(*key, {});
    QString detail;
    const UnlockOutcome outcome = co_await openVault(generation, &detail, readAhead);
    co_return UnlockResult{.outcome = outcome, .retryAfter = {}, .detail = detail};
}

QCoro::Task<bool> VaultSession::unlockWithBiometric(QString reason)
{
    if (!m_state.biometricEnabled)
        co_return false;
    const quint64 generation = m_state.generation();
    std::optional<SecretKey> key;
    try {
        // Awaited outside a condition: GCC 12 leaks the frame of a coroutine that awaits inside an if.
        const bool verified = co_await m_state.services.biometric.authenticate(std::move(reason));
        if (!verified)
            co_return false;
        KeyManager &keys = m_state.keyManager();
        key = co_await keys.unlockWithBiometric();
    } catch (const std::exception &error) {
        qCWarning(lcCredentials, "Biometric unlock failed: %s", error.what());
        co_return false;
    }
    if (!key || m_state.generation() != generation)
        co_return false;
    m_state.holdKey(*key, {});
    QString detail;
    const UnlockOutcome outcome = co_await openVault(generation, &detail, FileReadAhead{});
    if (outcome == UnlockOutcome::vaultDamaged)
        qCWarning(lcVault, "The key kept for biometric unlock opens no vault: %s", qUtf8Printable(detail));
    co_return outcome == UnlockOutcome::opened;
}

QCoro::Task<UnlockOutcome> VaultSession::openWithKey(SecretKey key)
{
    const quint64 generation = m_state.generation();
    m_state.holdKey(std::move(key), {});
    QString detail;
    const UnlockOutcome outcome = co_await openVault(generation, &detail, FileReadAhead{});
    co_return outcome;
}

QCoro::Task<UnlockOutcome> VaultSession::openVault(quint64 generation, QString *detail, FileReadAhead readAhead)
{
    const SecretKey key = m_state.requireKey();
    const QString vaultFile = m_state.vaultStore().vaultFile();
    const CryptoService *crypto = &m_state.services.crypto;
    bool opened = false;
    try {
        auto opening = m_state.operationLock.run<bool>(
            [this, crypto, vaultFile, key, generation, readAhead]() -> QCoro::Task<bool> {
                // The file read ahead is what this turn would read, unless another action (a
                // restore, a reset) has run since: only this turn started after the read did.
                WorkerResult<QByteArray> file;
                if (m_state.operationLock.started() == readAhead.lockStarted + 1)
                    file = readAhead.file;
                auto loading = runOnWorker([crypto, vaultFile, key, file]() mutable {
                    const VaultStore store(*crypto, vaultFile);
                    return store.open(file.started() ? file.take() : store.readFile(), key);
                });
                Vault loaded = co_await std::move(loading);
                // Locked (or reset) while the file was being read: the vault stays closed.
                if (!m_state.stillOpen(generation))
                    co_return false;
                m_state.open(std::move(loaded), {});
                co_return true;
            });
        opened = co_await std::move(opening);
    } catch (const std::exception &error) {
        // A key that opened nothing stays no longer in memory; a later change while locked could
        // otherwise write an empty vault over the file that failed to read.
        if (m_state.generation() == generation && m_state.status() != AppStatus::unlocked)
            m_state.close(std::nullopt, {});
        qCWarning(lcVault, "The vault file could not be opened: %s", error.what());
        if (detail)
            *detail = reasonOf(error);
        co_return UnlockOutcome::vaultDamaged;
    }
    if (!opened)
        co_return UnlockOutcome::interrupted;

    co_await m_editing.syncReminders();
    // Locked while the reminders were synchronised: no builder may stay installed while locked.
    if (!m_state.stillOpen(generation))
        co_return UnlockOutcome::interrupted;
    installBackupBuilders();
    m_state.announce();
    co_return UnlockOutcome::opened;
}

void VaultSession::finishSetupFromBackup()
{
    m_state.markUnlocked({});
    // Like a first set-up: the folder backup gets its builder but no check right away.
    if (m_state.cloud) {
        m_state.cloud->setBackupBuilder(m_state.backupBuilder);
        startDetached(m_state.cloud->uploadNow(), lcVault(), "The cloud upload after a set-up from a backup");
    }
    if (m_state.autoBackup)
        m_state.autoBackup->setBackupBuilder(m_state.backupBuilder);
    m_state.announce();
}

void VaultSession::installBackupBuilders()
{
    if (m_state.cloud) {
        m_state.cloud->setBackupBuilder(m_state.backupBuilder);
        startDetached(m_state.cloud->uploadNow(), lcVault(), "The cloud upload after unlocking");
    }
    if (m_state.autoBackup) {
        m_state.autoBackup->setBackupBuilder(m_state.backupBuilder);
        startDetached(m_state.autoBackup->maybeRunAfterUnlock(), lcVault(), "The folder backup check after unlocking");
    }
}

void VaultSession::lock()
{
    m_state.close(AppStatus::locked, {});
    if (m_state.cloud)
        m_state.cloud->detachBackupBuilder();
    if (m_state.autoBackup)
        m_state.autoBackup->detachBackupBuilder();
    TempFiles::wipe();
    m_state.announce();
}

QCoro::Task<void> VaultSession::exitApp()
{
    lock();
    co_await QCoro::sleepFor(std::chrono::milliseconds(150));
    QCoreApplication::exit(0);
}

QCoro::Task<void> VaultSession::wipeStorage()
{
    bool wiped = true;
    try {
        AppPaths::wipeRoot();
    } catch (const std::exception &error) {
        qCWarning(lcStorage, "The data folders could not be removed: %s", error.what());
        wiped = false;
    }
    if (!wiped && m_state.hasStorage()) {
        // Remove what matters one by one, so a folder that refused to go holds no vault.
        try {
            m_state.attachmentStore().deleteAll();
        } catch (const std::exception &error) {
            qCWarning(lcStorage, "The attachment folder could not be removed: %s", error.what());
        }
        try {
            m_state.vaultStore().deleteVault();
        } catch (const std::exception &error) {
            qCWarning(lcStorage, "The vault file could not be removed: %s", error.what());
        }
        try {
            KeyManager &keys = m_state.keyManager();
            co_await keys.reset();
        } catch (const std::exception &error) {
            qCWarning(lcCredentials, "The credentials could not be removed: %s", error.what());
        }
    }
    m_state.dropStorage();
}

QCoro::Task<void> VaultSession::factoryReset()
{
    // The key goes first: a change arriving during the reset is refused instead of bringing back a
    // vault file under the old key. Changes already in the queue end before the files go.
    m_state.close(std::nullopt, {});
    if (m_state.cloud)
        m_state.cloud->detachBackupBuilder();
    if (m_state.autoBackup)
        m_state.autoBackup->detachBackupBuilder();
    co_await m_editing.drainQueue();

    auto wiping = m_editing.runInQueue([this] { return wipeStorage(); });
    co_await std::move(wiping);

    try {
        co_await m_state.services.secureStore.removeAll();
    } catch (const std::exception &error) {
        qCWarning(lcCredentials, "The secure store could not be cleared: %s", error.what());
    }
    try {
        m_state.services.preferences.clear();
    } catch (const std::exception &error) {
        qCWarning(lcVault, "The preferences could not be cleared: %s", error.what());
    }
    co_await m_editing.cancelAllReminders();

    m_state.close(std::nullopt, {});
    m_state.biometricEnabled = false;
    if (m_state.autoBackup)
        m_state.autoBackup->reset();
    if (m_state.cloud)
        m_state.cloud->reset();
    m_state.setClosedStatus(AppStatus::needsSetup, {});
    TempFiles::wipe();
    m_state.announce();
}

} // namespace zevrin
