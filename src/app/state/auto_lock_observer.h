#pragma once

#include "ports/app_lifecycle.h"
#include "state/app_status.h"
#include "state/vault_controller.h"

#include <QDateTime>
#include <QObject>

#include <functional>
#include <optional>

namespace zevrin {

class Clock;

// Closes the open vault when the application returns from the background after longer than the
// user's auto-lock delay, or at once on going to the background when the delay is "immediately".
// Lives as long as the application root and follows one lifecycle source for all that time.
class AutoLockObserver : public QObject
{
    Q_OBJECT
public:
    // What the observer needs of the vault: whether it is open, and a way to close it.
    struct Target
    {
        std::function<AppStatus()> status;
        std::function<void()> lock;
    };
    // Gives the current delay in minutes; read at every lifecycle change so that a new setting
    // applies to the next period in the background.
    using DelayMinutes = std::function<int()>;

    AutoLockObserver(Target target, DelayMinutes delayMinutes, const Clock &clock, AppLifecycle &lifecycle,
                     QObject *parent = nullptr);
    AutoLockObserver(VaultController &vault, DelayMinutes delayMinutes, const Clock &clock, AppLifecycle &lifecycle,
                     QObject *parent = nullptr)
        : AutoLockObserver(Target{[&vault] { return vault.status(); }, [&vault] { vault.lock(); }},
                           std::move(delayMinutes), clock, lifecycle, parent)
    {}
    ~AutoLockObserver() override;

    // When the application was last sent to the background; none while it is in the foreground.
    [[nodiscard]] std::optional<QDateTime> pausedAt() const { return m_pausedAt; }

private:
    void onStateChanged(AppLifecycleState state);

    Target m_target;
    DelayMinutes m_delayMinutes;
    const Clock &m_clock;
    std::optional<QDateTime> m_pausedAt;
};

} // namespace zevrin
