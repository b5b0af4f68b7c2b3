/*
 * Forwards both questions to the UserVerifier and turns a std::exception into a logged false.
 */
#include "core/crypto/biometric_service.h"

#include "base/log_categories.h"
#include "ports/user_verifier.h"

namespace zevrin {

// Only a reference is kept, so the verifier must outlive this service and its running tasks.
BiometricService::BiometricService(UserVerifier &verifier) : m_verifier(verifier) {}

QCoro::Task<bool> BiometricService::isAvailable()
{
    try {
        co_return co_await m_verifier.isAvailable();
    } catch (const std::exception &error) {
        qCWarning(lcCrypto, "Cannot tell whether user verification is available: %s", error.what());
        co_return false;
    }
}

QCoro::Task<bool> BiometricService::authenticate(QString reason)
{
    try {
        // Awaited inside the try: handing the task on unawaited would let its exception reach the
        // caller.
        co_return co_await m_verifier.verify(std::move(reason));
    } catch (const std::exception &error) {
        qCWarning(lcCrypto, "User verification failed: %s", error.what());
        co_return false;
    }
}

} // namespace zevrin
