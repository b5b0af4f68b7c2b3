#pragma once

#include <QString>

#include <QCoroTask>

namespace zevrin {

// The operating system's verification of the present user (fingerprint, face, device PIN).
class UserVerifier
{
public:
    virtual ~UserVerifier() = default;
    [[nodiscard]] virtual QCoro::Task<bool> isAvailable() = 0;
    // Shows the system prompt with `reason`; true only when the user was verified.
    [[nodiscard]] virtual QCoro::Task<bool> verify(QString reason) = 0;
};

} // namespace zevrin
