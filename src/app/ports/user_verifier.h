#pragma once

#include <QString>

#include <QCoroTask>

namespace zevrin {

// The operating system's verification of the present user (fingerprint, face, or the device's
// own credential). Implementations may throw on any failure; BiometricService turns every
// failure into "not verified".
class UserVerifier
{
public:
    virtual ~UserVerifier() = default;
    // Whether the device can verify the user and the user has enrolled something to verify with.
    [[nodiscard]] virtual QCoro::Task<bool> isAvailable() = 0;
    // Asks the user to verify; `reason` is shown where the system shows one. True only on success;
    // false when verification failed or was cancelled.
    [[nodiscard]] virtual QCoro::Task<bool> verify(QString reason) = 0;
};

} // namespace zevrin
