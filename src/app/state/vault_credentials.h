#pragma once

#include <QString>

#include <QCoroTask>

#include <optional>

namespace zevrin {

class VaultState;

// The credentials around the data key: verifying and changing the master password, the hint, and
// biometric unlock. The key itself is never handed out.
class VaultCredentials
{
public:
    explicit VaultCredentials(VaultState &state);

    // True when the password unwraps the key file; false for a wrong password and for a key file
    // that cannot be read (logged).
    QCoro::Task<bool> verifyMasterPassword(QString password);
    // Errors pass to the caller: DecryptionException for a wrong current password.
    QCoro::Task<void> changeMasterPassword(QString current, QString next);
    QCoro::Task<std::optional<QString>> readHint();
    QCoro::Task<void> updateHint(QString hint);
    QCoro::Task<bool> biometricAvailable();
    // True when enabled: the vault is open and the operating system verified the user.
    QCoro::Task<bool> enableBiometric(QString reason);
    QCoro::Task<void> disableBiometric();

private:
    VaultState &m_state;
};

} // namespace zevrin
