#include "state/pasquet_vault_operations.h"

#include "core/crypto/key_manager.h"
#include "core/pasquet/pasquet_category.h"
#include "core/storage/app_paths.h"
#include "core/storage/attachment_store.h"
#include "core/util/operation_lock.h"
#include "state/state_error.h"
#include "state/vault_editing.h"
#include "state/vault_state.h"

#include <exception>

namespace zevrin {

PasquetVaultOperations::PasquetVaultOperations(VaultState &state, VaultEditing &editing)
    : m_state(state), m_editing(editing)
{}

PasquetVaultOperations::~PasquetVaultOperations() = default;

bool PasquetVaultOperations::programUnlocked() const
{
    const bool unlocked = m_state.status == AppStatus::unlocked && m_state.isOpen();
    // The open vault answers now; a reading kept from while the program was locked is stale.
    if (unlocked)
        m_editing.forgetFileReading();
    return unlocked;
}

SecretKey PasquetVaultOperations::keyForTurn(const PasquetKey &key) const
{
    const SecretKey sessionKey = key.require();
    if (m_state.status != AppStatus::locked && m_state.status != AppStatus::unlocked)
        throw StateError("There is no vault to open");
    // The data key never changes for a vault; a different one means the vault was reset and set
    // up anew since the browser unlocked, and the session must not reach the new one.
    if (programUnlocked() && !(m_state.requireKey() == sessionKey))
        throw StateError("The browser session belongs to another vault");
    return sessionKey;
}

QCoro::Task<std::optional<SecretKey>> PasquetVaultOperations::unlock(QString password)
{
    try {
        KeyManager keys(m_state.services.crypto, m_state.services.secureStore, AppPaths::keyfile());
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
    using Result = QList<PasswordEntry>;
    auto turn = m_state.operationLock.run<Result>([this, key]() -> QCoro::Task<Result> {
        const SecretKey sessionKey = keyForTurn(key);
        if (programUnlocked())
            co_return PasquetCategory::listed(m_state.vault);
        auto reading = m_editing.editVaultFile(sessionKey, [](Vault &) { return false; });
        const Vault copy = co_await std::move(reading);
        co_return PasquetCategory::listed(copy);
    });
    Result listed = co_await std::move(turn);
    co_return listed;
}

QCoro::Task<PasswordEntry> PasquetVaultOperations::pasquetCreate(PasquetKey key, PasswordEntry memo)
{
    auto turn = m_state.operationLock.run<PasswordEntry>([this, key, memo]() -> QCoro::Task<PasswordEntry> {
        const SecretKey sessionKey = keyForTurn(key);
        PasswordEntry stored = memo;
        if (programUnlocked()) {
            Vault &open = m_editing.openVault();
            stored.categoryId = PasquetCategory::ensurePasquetCategory(open);
            open.passwords.append(stored);
            auto saving = m_editing.save();
            co_await std::move(saving);
            auto syncing = m_editing.syncReminders();
            co_await std::move(syncing);
            co_return stored;
        }
        auto editing = m_editing.editVaultFile(sessionKey, [&stored](Vault &vault) {
            stored.categoryId = PasquetCategory::ensurePasquetCategory(vault);
            vault.passwords.append(stored);
            return true;
        });
        const Vault changed = co_await std::move(editing);
        auto syncing = m_editing.syncReminders(changed.passwords);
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
    auto turn = m_state.operationLock.run<Result>([this, key, id, change]() -> QCoro::Task<Result> {
        const SecretKey sessionKey = keyForTurn(key);
        if (programUnlocked()) {
            Vault &open = m_editing.openVault();
            const std::optional<PasswordEntry> stored = VaultEditing::entryIn(open, id);
            if (!stored)
                co_return std::nullopt;
            m_editing.applyUpsert(open.passwords, change(*stored));
            const Result updated = VaultEditing::entryIn(open, id);
            auto saving = m_editing.save();
            co_await std::move(saving);
            auto syncing = m_editing.syncReminders();
            co_await std::move(syncing);
            co_return updated;
        }
        Result result;
        auto editing = m_editing.editVaultFile(sessionKey, [this, &result, &id, &change](Vault &vault) {
            const std::optional<PasswordEntry> stored = VaultEditing::entryIn(vault, id);
            if (!stored)
                return false;
            m_editing.applyUpsert(vault.passwords, change(*stored));
            result = VaultEditing::entryIn(vault, id);
            return true;
        });
        const Vault changed = co_await std::move(editing);
        if (result) {
            auto syncing = m_editing.syncReminders(changed.passwords);
            co_await std::move(syncing);
        }
        co_return result;
    });
    Result updated = co_await std::move(turn);
    co_return updated;
}

QCoro::Task<bool> PasquetVaultOperations::pasquetDelete(PasquetKey key, QString id)
{
    auto turn = m_state.operationLock.run<bool>([this, key, id]() -> QCoro::Task<bool> {
        const SecretKey sessionKey = keyForTurn(key);
        if (programUnlocked()) {
            if (!VaultEditing::entryIn(m_state.vault, id))
                co_return false;
            auto deleting = m_editing.deletePassword(id);
            co_await std::move(deleting);
            co_return true;
        }
        QStringList attachmentIds;
        bool found = false;
        auto editing = m_editing.editVaultFile(sessionKey, [&](Vault &vault) {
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
            m_editing.attachmentStore().remove(attachmentId);
        auto syncing = m_editing.syncReminders(changed.passwords);
        co_await std::move(syncing);
        co_return true;
    });
    const bool removed = co_await std::move(turn);
    co_return removed;
}

QCoro::Task<std::optional<QString>> PasquetVaultOperations::pasquetReadPassword(PasquetKey key, QString id)
{
    using Result = std::optional<QString>;
    auto turn = m_state.operationLock.run<Result>([this, key, id]() -> QCoro::Task<Result> {
        const SecretKey sessionKey = keyForTurn(key);
        std::optional<PasswordEntry> memo;
        if (programUnlocked()) {
            memo = VaultEditing::entryIn(m_state.vault, id);
        } else {
            auto reading = m_editing.editVaultFile(sessionKey, [](Vault &) { return false; });
            const Vault copy = co_await std::move(reading);
            memo = VaultEditing::entryIn(copy, id);
        }
        Result password;
        if (memo)
            password = memo->password;
        co_return password;
    });
    Result password = co_await std::move(turn);
    co_return password;
}

void PasquetVaultOperations::pasquetSessionsEnded()
{
    m_editing.forgetFileReading();
}

} // namespace zevrin
