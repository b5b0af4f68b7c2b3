/*
 * Handles the secrets around the data key, leaving the key file to the KeyManager it gets from
 * VaultState. Checking a password turns failures into false, while the other operations let errors
 * through to the caller. Switching biometric unlock on or off updates the flag in the shared state
 * and announces it, in that order and only after the key manager has succeeded.
 */
#include "state/vault_credentials.h"

#include "base/log_categories.h"
#include "core/crypto/biometric_service.h"
#include "core/crypto/decryption_exception.h"
#include "core/crypto/key_manager.h"
#include "state/vault_state.h"

#include <exception>

namespace zevrin {

VaultCredentials::VaultCredentials(VaultState &state) : m_state(state) {}

// Tries a real unlock and drops the result, so the check does not open a locked vault.
QCoro::Task<bool> VaultCredentials::verifyMasterPassword(QString password)
{
    try {
        KeyManager &keys = m_state.keyManager();
        co_await keys.unlockWithPassword(std::move(password));
        co_return true;
    } catch (const DecryptionException &) {
        // A wrong password is an ordinary answer and is not logged, unlike the failures below.
        co_return false;
    } catch (const std::exception &error) {
        qCWarning(lcCredentials, "The key file could not be checked: %s", error.what());
        co_return false;
    }
}

QCoro::Task<void> VaultCredentials::changeMasterPassword(QString current, QString next)
{
    KeyManager &keys = m_state.keyManager();
    co_await keys.changeMasterPassword(std::move(current), std::move(next));
}

QCoro::Task<std::optional<QString>> VaultCredentials::readHint()
{
    KeyManager &keys = m_state.keyManager();
    co_return co_await keys.readHint();
}

QCoro::Task<void> VaultCredentials::updateHint(QString hint)
{
    KeyManager &keys = m_state.keyManager();
    co_await keys.updateHint(std::move(hint));
}

QCoro::Task<bool> VaultCredentials::biometricAvailable()
{
    co_return co_await m_state.services.biometric.isAvailable();
}

QCoro::Task<bool> VaultCredentials::enableBiometric(QString reason)
{
    if (!m_state.isOpen())
        co_return false;
    // Taken before the prompt: after a lock and a new unlock isOpen() would be true again, but the
    // vault would no longer be the one this request began with.
    const quint64 generation = m_state.generation();
    // Awaited outside the condition: GCC 12 leaks the frame of a coroutine that awaits inside an if.
    const bool verified = co_await m_state.services.biometric.authenticate(std::move(reason));
    if (!verified)
        co_return false;
    // The vault may have been locked while the user was being asked.
    if (!m_state.stillOpen(generation))
        co_return false;
    KeyManager &keys = m_state.keyManager();
    // The key is fetched only now, so it is not held while the prompt waits.
    co_await keys.enableBiometric(m_state.requireKey());
    m_state.biometricEnabled = true;
    m_state.announce();
    co_return true;
}

QCoro::Task<void> VaultCredentials::disableBiometric()
{
    KeyManager &keys = m_state.keyManager();
    co_await keys.disableBiometric();
    // Reached only when the key manager did not throw; after a failure the flag stays as it was
    // and nothing is announced.
    m_state.biometricEnabled = false;
    m_state.announce();
}

} // namespace zevrin
