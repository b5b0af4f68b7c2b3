/*
 * Keeps the open vault, its key and its status together, and builds the storage components when
 * one is first asked for. Unlocking goes in two steps: holdKey stores the key, then open or
 * markUnlocked sets the status, and both throw StateError while no key is held. close undoes this
 * and raises the generation, so work that saved the earlier number learns from stillOpen that its
 * vault is gone. None of these setters calls announce, so observers hear of a change only when a
 * caller announces it.
 */
#include "state/vault_state.h"

#include "core/crypto/key_manager.h"
#include "core/storage/app_paths.h"
#include "core/storage/attachment_store.h"
#include "core/storage/vault_store.h"
#include "core/util/clock.h"
#include "core/util/unlock_throttle.h"
#include "state/state_error.h"

namespace zevrin {

VaultState::VaultState(VaultServices services, std::function<void()> announce)
    : services(services), throttle(&UnlockThrottle::shared()), m_announce(std::move(announce))
{}

VaultState::~VaultState() = default;

void VaultState::announce() const
{
    if (m_announce)
        m_announce();
}

void VaultState::ensureStorage()
{
    if (m_keyManager)
        return;
    const QString root = AppPaths::root();
    // Built in locals and moved to the members only when all three exist: a throw halfway leaves
    // m_keyManager null, so the next call tries again and hasStorage() stays false.
    auto keys = std::make_unique<KeyManager>(services.crypto, services.secureStore, AppPaths::keyfile());
    auto vaultFile = std::make_unique<VaultStore>(services.crypto, AppPaths::vaultFile(), services.files);
    auto attachments =
        std::make_unique<AttachmentStore>(services.crypto, root + QStringLiteral("/attachments"), services.files);
    m_keyManager = std::move(keys);
    m_vaultStore = std::move(vaultFile);
    m_attachmentStore = std::move(attachments);
}

KeyManager &VaultState::keyManager()
{
    ensureStorage();
    return *m_keyManager;
}

VaultStore &VaultState::vaultStore()
{
    ensureStorage();
    return *m_vaultStore;
}

AttachmentStore &VaultState::attachmentStore()
{
    ensureStorage();
    return *m_attachmentStore;
}

void VaultState::dropStorage()
{
    // References got earlier from keyManager(), vaultStore() or attachmentStore() dangle from here
    // on.
    m_keyManager.reset();
    m_vaultStore.reset();
    m_attachmentStore.reset();
}

const SecretKey &VaultState::requireKey() const
{
    if (!m_key)
        throw StateError("The vault is locked");
    return *m_key;
}

bool VaultState::stillOpen(quint64 openedGeneration) const
{
    return m_key.has_value() && m_generation == openedGeneration;
}

void VaultState::setClosedStatus(AppStatus status, SessionPass)
{
    m_status = status;
}

void VaultState::holdKey(SecretKey key, SessionPass)
{
    m_key = std::move(key);
}

void VaultState::open(Vault vault, SessionPass)
{
    (void)requireKey();
    m_vault = std::move(vault);
    m_status = AppStatus::unlocked;
}

void VaultState::markUnlocked(SessionPass)
{
    (void)requireKey();
    m_status = AppStatus::unlocked;
}

void VaultState::close(std::optional<AppStatus> status, SessionPass)
{
    m_key.reset();
    m_vault = Vault{};
    ++m_generation;
    if (status)
        m_status = *status;
}

void VaultState::replaceVault(Vault vault, TransactionPass)
{
    (void)requireKey();
    m_vault = std::move(vault);
}

Timestamp VaultState::now() const
{
    return Timestamp::fromDateTime(services.clock.now());
}

} // namespace zevrin
