#include "state/pasquet_vault_operations.h"

#include "core/crypto/key_manager.h"
#include "core/pasquet/pasquet_category.h"
#include "core/storage/app_paths.h"
#include "core/storage/attachment_store.h"
#include "core/util/operation_lock.h"
#include "state/state_error.h"
#include "state/vault_controller.h"

#include <exception>

namespace zevrin {

PasquetVaultOperations::PasquetVaultOperations(VaultController &controller, CryptoService &crypto,
                                               SecureStore &secureStore)
    : m_controller(controller), m_crypto(crypto), m_secureStore(secureStore)
{}

PasquetVaultOperations::~PasquetVaultOperations() = default;

bool PasquetVaultOperations::programUnlocked() const
{
    return m_controller.status() == AppStatus::unlocked && m_controller.isOpen();
}

SecretKey PasquetVaultOperations::keyForTurn(const PasquetKey &key) const
{
    const SecretKey sessionKey = key.require();
    const AppStatus status = m_controller.status();
    if (status != AppStatus::locked && status != AppStatus::unlocked)
        throw StateError("There is no vault to open");
    // The data key never changes for a vault; a different one means the vault was reset and set
    // up anew since the browser unlocked, and the session must not reach the new one.
    if (programUnlocked() && !(m_controller.requireKey() == sessionKey))
        throw StateError("The browser session belongs to another vault");
    return sessionKey;
}

QCoro::Task<std::optional<SecretKey>> PasquetVaultOperations::unlock(QString password)
{
    try {
        KeyManager keys(m_crypto, m_secureStore, AppPaths::keyfile());
        auto unwrapping = keys.unlockWithPassword(password);
        SecretKey key = co_await std::move(unwrapping);
        co_return key;
    } catch (const std::exception &) {
        // Wrong password, missing or damaged key file: all the same to the browser.
    }
    co_return std::nullopt;
}

QCoro::Task<QList<PasswordEntry>> PasquetVaultOperations::pasquetList(PasquetKey key)
{
    auto turn =
        m_controller.operationLock().run<QList<PasswordEntry>>([this, key]() -> QCoro::Task<QList<PasswordEntry>> {
            const SecretKey sessionKey = keyForTurn(key);
            if (programUnlocked())
                co_return PasquetCategory::listed(m_controller.vault());
            auto reading = m_controller.editVaultFile(sessionKey, [](Vault &) { return false; });
            const Vault copy = co_await std::move(reading);
            co_return PasquetCategory::listed(copy);
        });
    QList<PasswordEntry> listed = co_await std::move(turn);
    co_return listed;
}

QCoro::Task<PasswordEntry> PasquetVaultOperations::pasquetCreate(PasquetKey key, PasswordEntry memo)
{
    auto turn = m_controller.operationLock().run<PasswordEntry>([this, key, memo]() -> QCoro::Task<PasswordEntry> {
        const SecretKey sessionKey = keyForTurn(key);
        PasswordEntry stored = memo;
        if (programUnlocked()) {
            Vault vault = m_controller.vault();
            stored.categoryId = PasquetCategory::ensurePasquetCategory(vault);
            if (vault.categories.size() != m_controller.vault().categories.size()) {
                auto adding = m_controller.addCategory(PasquetCategory::kKoreanName);
                const std::optional<MemoCategory> added = co_await std::move(adding);
                if (!added)
                    throw StateError("The Pasquet category could not be added");
                stored.categoryId = added->id;
            }
            auto saving = m_controller.upsertPassword(stored);
            co_await std::move(saving);
            co_return stored;
        }
        auto editing = m_controller.editVaultFile(sessionKey, [&stored](Vault &vault) {
            stored.categoryId = PasquetCategory::ensurePasquetCategory(vault);
            vault.passwords.append(stored);
            return true;
        });
        const Vault changed = co_await std::move(editing);
        auto syncing = m_controller.syncReminders(changed.passwords);
        co_await std::move(syncing);
        co_return stored;
    });
    PasswordEntry stored = co_await std::move(turn);
    co_return stored;
}

QCoro::Task<std::optional<PasswordEntry>>
PasquetVaultOperations::pasquetUpdate(PasquetKey key, QString id,
                                      std::function<PasswordEntry(const PasswordEntry &)> change)
{
    using Result = std::optional<PasswordEntry>;
    auto turn = m_controller.operationLock().run<Result>([this, key, id, change]() -> QCoro::Task<Result> {
        const SecretKey sessionKey = keyForTurn(key);
        if (programUnlocked()) {
            const std::optional<PasswordEntry> stored = VaultController::entryIn(m_controller.vault(), id);
            if (!stored)
                co_return std::nullopt;
            PasswordEntry next = change(*stored);
            auto saving = m_controller.upsertPassword(next);
            co_await std::move(saving);
            co_return VaultController::entryIn(m_controller.vault(), id);
        }
        Result result;
        auto editing = m_controller.editVaultFile(sessionKey, [this, &result, &id, &change](Vault &vault) {
            const std::optional<PasswordEntry> stored = VaultController::entryIn(vault, id);
            if (!stored)
                return false;
            m_controller.applyUpsert(vault.passwords, change(*stored));
            result = VaultController::entryIn(vault, id);
            return true;
        });
        const Vault changed = co_await std::move(editing);
        if (result) {
            auto syncing = m_controller.syncReminders(changed.passwords);
            co_await std::move(syncing);
        }
        co_return result;
    });
    Result updated = co_await std::move(turn);
    co_return updated;
}

QCoro::Task<bool> PasquetVaultOperations::pasquetDelete(PasquetKey key, QString id)
{
    auto turn = m_controller.operationLock().run<bool>([this, key, id]() -> QCoro::Task<bool> {
        const SecretKey sessionKey = keyForTurn(key);
        if (programUnlocked()) {
            if (!VaultController::entryIn(m_controller.vault(), id))
                co_return false;
            auto deleting = m_controller.deletePassword(id);
            co_await std::move(deleting);
            co_return true;
        }
        QStringList attachmentIds;
        bool found = false;
        auto editing = m_controller.editVaultFile(sessionKey, [&](Vault &vault) {
            vault.passwords.removeIf([&](const PasswordEntry &memo) {
                if (memo.id != id)
                    return false;
                if (!found)
                    attachmentIds = memo.attachmentIds();
                found = true;
                return true;
            });
            return found;
        });
        const Vault changed = co_await std::move(editing);
        if (!found)
            co_return false;
        // After the vault no longer names them, so a failure here leaves only unused files.
        for (const QString &attachmentId : std::as_const(attachmentIds))
            m_controller.attachmentStore().remove(attachmentId);
        auto syncing = m_controller.syncReminders(changed.passwords);
        co_await std::move(syncing);
        co_return true;
    });
    const bool removed = co_await std::move(turn);
    co_return removed;
}

QCoro::Task<std::optional<QString>> PasquetVaultOperations::pasquetReadPassword(PasquetKey key, QString id)
{
    using Result = std::optional<QString>;
    auto turn = m_controller.operationLock().run<Result>([this, key, id]() -> QCoro::Task<Result> {
        const SecretKey sessionKey = keyForTurn(key);
        if (programUnlocked()) {
            const std::optional<PasswordEntry> memo = VaultController::entryIn(m_controller.vault(), id);
            Result password;
            if (memo)
                password = memo->password;
            co_return password;
        }
        auto reading = m_controller.editVaultFile(sessionKey, [](Vault &) { return false; });
        const Vault copy = co_await std::move(reading);
        const std::optional<PasswordEntry> memo = VaultController::entryIn(copy, id);
        Result password;
        if (memo)
            password = memo->password;
        co_return password;
    });
    Result password = co_await std::move(turn);
    co_return password;
}

} // namespace zevrin
