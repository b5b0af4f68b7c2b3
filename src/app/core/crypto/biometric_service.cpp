#include "core/crypto/biometric_service.h"

#include "platform/user_verifier.h"

namespace zevrin {

BiometricService::BiometricService(UserVerifier &verifier) : m_verifier(verifier) {}

QCoro::Task<bool> BiometricService::isAvailable()
{
    try {
        co_return co_await m_verifier.isAvailable();
    } catch (...) {
        co_return false;
    }
}

QCoro::Task<bool> BiometricService::authenticate(QString reason)
{
    try {
        co_return co_await m_verifier.verify(std::move(reason));
    } catch (...) {
        co_return false;
    }
}

} // namespace zevrin
