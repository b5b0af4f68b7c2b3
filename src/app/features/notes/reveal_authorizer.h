#pragma once

#include <QString>

#include <QCoroTask>

namespace zevrin {

class BiometricService;
class VaultController;

// Decides whether a stored password may be shown, copied or edited. With biometric unlock on and
// a device that can verify the user, the user is asked; otherwise the answer is yes, since the
// vault is already open.
class RevealAuthorizer
{
public:
    RevealAuthorizer(VaultController &vault, BiometricService &biometric);

    [[nodiscard]] QCoro::Task<bool> authorize(QString reason);

private:
    VaultController &m_vault;
    BiometricService &m_biometric;
};

} // namespace zevrin
