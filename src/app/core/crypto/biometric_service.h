#pragma once

#include <QString>

#include <QCoroTask>

namespace zevrin {

class UserVerifier;

// The application's view of the operating system's user verification. It never throws: a
// verifier that fails in any way (no service, no device, a broken connection) counts as "not
// available" or "not verified", because the only consequence is that the user types the
// master password instead.
class BiometricService
{
public:
    explicit BiometricService(UserVerifier &verifier);

    [[nodiscard]] QCoro::Task<bool> isAvailable();
    [[nodiscard]] QCoro::Task<bool> authenticate(QString reason);

private:
    UserVerifier &m_verifier;
};

} // namespace zevrin
