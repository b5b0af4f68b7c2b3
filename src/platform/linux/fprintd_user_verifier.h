#pragma once

#include "ports/user_verifier.h"

#include <QDBusConnection>

#include <chrono>

namespace zevrin::platform {

// Fingerprint verification through fprintd (net.reactivated.Fprint on the system bus), the
// service desktop Linux uses for fingerprint readers. Without a system bus, without fprintd,
// without a reader or without an enrolled finger, it reports "not available".
//
// fprintd has no prompt of its own, so `reason` is not shown by it; the screen that asks says why.
class FprintdUserVerifier final : public UserVerifier
{
public:
    // How long one step waits: a D-Bus call, or the user between two reader events.
    static constexpr std::chrono::milliseconds kDefaultTimeout{30'000};

    explicit FprintdUserVerifier(QDBusConnection bus = QDBusConnection::systemBus(),
                                 std::chrono::milliseconds timeout = kDefaultTimeout);

    [[nodiscard]] QCoro::Task<bool> isAvailable() override;
    [[nodiscard]] QCoro::Task<bool> verify(QString reason) override;

private:
    // The object path of the default reader, or an empty string when there is none.
    [[nodiscard]] QCoro::Task<QString> defaultDevice();

    QDBusConnection m_bus;
    std::chrono::milliseconds m_timeout;
};

} // namespace zevrin::platform
