/*
 * Two early exits answer yes without a prompt, first on the vault's setting and then on the device
 * check; only the last step can refuse, passing on the authentication result.
 */
#include "features/notes/reveal_authorizer.h"

#include "core/crypto/biometric_service.h"
#include "state/vault_controller.h"

namespace zevrin {

RevealAuthorizer::RevealAuthorizer(VaultController &vault, BiometricService &biometric)
    : m_vault(vault), m_biometric(biometric)
{}

QCoro::Task<bool> RevealAuthorizer::authorize(QString reason)
{
    if (!m_vault.biometricEnabled())
        co_return true;
    const bool available = co_await m_biometric.isAvailable();
    if (!available)
        co_return true;
    const bool verified = co_await m_biometric.authenticate(reason);
    co_return verified;
}

} // namespace zevrin
