#include "state/auto_lock_observer.h"

#include "core/util/auto_lock.h"
#include "core/util/clock.h"

namespace zevrin {

AutoLockObserver::AutoLockObserver(Target target, DelayMinutes delayMinutes, const Clock &clock,
                                   AppLifecycle &lifecycle, QObject *parent)
    : QObject(parent), m_target(std::move(target)), m_delayMinutes(std::move(delayMinutes)), m_clock(clock)
{
    connect(&lifecycle, &AppLifecycle::stateChanged, this, &AutoLockObserver::onStateChanged);
}

AutoLockObserver::~AutoLockObserver() = default;

void AutoLockObserver::onStateChanged(AppLifecycleState state)
{
    // A closed vault has nothing to protect. A background period that began before the vault was
    // closed is forgotten too: otherwise the first return to the foreground after the next unlock
    // would measure from that old moment and close the vault the user has just opened.
    if (m_target.status() != AppStatus::unlocked) {
        m_pausedAt.reset();
        return;
    }

    switch (state) {
    case AppLifecycleState::paused:
        m_pausedAt = m_clock.now();
        if (m_delayMinutes() == AutoLock::kImmediately) {
            m_pausedAt.reset();
            m_target.lock();
        }
        return;
    case AppLifecycleState::resumed: {
        const bool lock = AutoLock::shouldLock(m_delayMinutes(), m_clock.now(), m_pausedAt);
        m_pausedAt.reset();
        if (lock)
            m_target.lock();
        return;
    }
    case AppLifecycleState::inactive:
    case AppLifecycleState::hidden:
    case AppLifecycleState::detached:
        return;
    }
}

} // namespace zevrin
