/*
 * Carries the browser's operations into the vault. Reads go through readUnder() and changes
 * through commitUnder(), each with the session's key and a check that there is a vault to use. A
 * change is a function that edits the vault it is handed and reports whether it did anything;
 * results are passed out through variables of the waiting coroutine. unlock() stands apart, since
 * it only turns a password into a key.
 */
#include "state/pasquet_vault_operations.h"

#include "core/crypto/key_manager.h"
#include "core/pasquet/pasquet_category.h"
#include "core/storage/app_paths.h"
#include "state/state_error.h"
#include "state/vault_editing.h"
#include "state/vault_state.h"

#include <exception>

namespace zevrin {

PasquetVaultOperations::PasquetVaultOperations(VaultState &state, VaultEditing &editing)
    : m_state(state), m_editing(editing)
{}

PasquetVaultOperations::~PasquetVaultOperations() = default;

void PasquetVaultOperations::requireVaultToUse() const
{
    // Refuses loading and needsSetup. The operations pass this check along instead of calling it
    // at once, because the status may change while they wait.
    if (m_state.status() != AppStatus::locked && m_state.status() != AppStatus::unlocked)
        throw StateError("There is no vault to open");
}

QCoro::Task<std::optional<SecretKey>> PasquetVaultOperations::unlock(QString password)
{
    try {
        // Lives in the coroutine until the key has been unwrapped, and is gone when unlock() ends.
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
    const SecretKey sessionKey = key.require();
    auto reading = m_editing.readUnder(sessionKey, [this] { requireVaultToUse(); });
    // The whole vault is read, and only what listed() picks out of it reaches the caller.
    const Vault vault = co_await std::move(reading);
    co_return PasquetCategory::listed(vault);
}

QCoro::Task<PasswordEntry> PasquetVaultOperations::pasquetCreate(PasquetKey key, PasswordEntry memo)
{
    const SecretKey sessionKey = key.require();
    PasswordEntry stored = memo;
    VaultChange change;
    change.precondition = [this] { requireVaultToUse(); };
    change.memosChanged = true;
    // stored is captured by reference, which holds because this coroutine waits for the commit
    // before it ends. The category id set here is thereby also in the entry returned.
    change.apply = [&stored](Vault &vault, const QList<Attachment> &) {
        // Runs inside the change, so a category that has to be made is saved together with the
        // memo.
        stored.categoryId = PasquetCategory::ensurePasquetCategory(vault);
        vault.passwords.append(stored);
        return true;
    };
    auto committing = m_editing.commitUnder(sessionKey, std::move(change));
    co_await std::move(committing);
    co_return stored;
}

QCoro::Task<std::optional<PasswordEntry>>
PasquetVaultOperations::pasquetUpdate(PasquetKey key, QString id,
                                      std::function<PasswordEntry(const PasswordEntry &)> change)
{
    const SecretKey sessionKey = key.require();
    std::optional<PasswordEntry> updated;
    VaultChange updating;
    updating.precondition = [this] { requireVaultToUse(); };
    updating.memosChanged = true;
    // The caller's function gets the entry as the vault holds it when the change is applied, not a
    // copy read earlier, so edits made in the meantime are not overwritten by old values.
    updating.apply = [this, &updated, &id, &change](Vault &vault, const QList<Attachment> &) {
        const std::optional<PasswordEntry> stored = VaultEditing::entryIn(vault, id);
        // An unknown id changes nothing, and updated stays empty, which is what the caller
        // receives.
        if (!stored)
            return false;
        m_editing.applyUpsert(vault.passwords, change(*stored));
        // Read back after the upsert, so the caller gets the entry as it now stands in the vault.
        updated = VaultEditing::entryIn(vault, id);
        return true;
    };
    auto committing = m_editing.commitUnder(sessionKey, std::move(updating));
    co_await std::move(committing);
    co_return updated;
}

QCoro::Task<bool> PasquetVaultOperations::pasquetDelete(PasquetKey key, QString id)
{
    const SecretKey sessionKey = key.require();
    VaultChange change;
    change.precondition = [this] { requireVaultToUse(); };
    change.memosChanged = true;
    change.apply = [id](Vault &vault, const QList<Attachment> &) {
        // removeIf() returns how many entries went; with none, the change reports that it did
        // nothing.
        return vault.passwords.removeIf([&](const PasswordEntry &memo) { return memo.id == id; }) > 0;
    };
    auto committing = m_editing.commitUnder(sessionKey, std::move(change));
    const ChangeResult result = co_await std::move(committing);
    // True only when the removal was saved.
    co_return result.outcome == ChangeOutcome::saved;
}

QCoro::Task<std::optional<QString>> PasquetVaultOperations::pasquetReadPassword(PasquetKey key, QString id)
{
    const SecretKey sessionKey = key.require();
    auto reading = m_editing.readUnder(sessionKey, [this] { requireVaultToUse(); });
    const Vault vault = co_await std::move(reading);
    // Stays empty for an unknown id, which differs from a memo whose password is an empty text.
    std::optional<QString> password;
    if (const std::optional<PasswordEntry> memo = VaultEditing::entryIn(vault, id))
        password = memo->password;
    co_return password;
}

void PasquetVaultOperations::pasquetSessionsEnded()
{
    // Drops the kept reading of the vault file; the service clears the freed memory after this
    // call.
    m_editing.forgetFileReading();
}

} // namespace zevrin
