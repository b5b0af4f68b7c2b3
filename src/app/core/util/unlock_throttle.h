#pragma once

#include "core/util/clock.h"

#include <QDateTime>

#include <chrono>
#include <optional>

namespace zevrin {

// Counts consecutive failed master-password attempts and refuses further attempts until the
// wait of UnlockBackoff has passed. Every place that checks the master password (the unlock
// screen and the browser login) must count into the same instance, otherwise an attacker could
// alternate between them and halve the waiting time. Kept in memory only: a restart clears it.
// Used from the user-interface thread only.
class UnlockThrottle
{
public:
    explicit UnlockThrottle(const Clock &clock);

    UnlockThrottle(const UnlockThrottle &) = delete;
    UnlockThrottle &operator=(const UnlockThrottle &) = delete;

    // The one instance of the process, on the system clock.
    [[nodiscard]] static UnlockThrottle &shared();

    // Where a failed attempt was made: the count is one, but the window tells the user which
    // failures came through the browser page (a local script may be trying passwords there).
    enum class Source
    {
        window,
        browser,
    };

    // Counts one more failure and, when that count has a wait, starts it from now (replacing any
    // wait still running).
    void recordFailure(Source source = Source::window);
    // After a successful unlock: no failures, no wait.
    void reset();

    [[nodiscard]] int failures() const { return m_failures; }
    // Of failures(), those made through the browser page.
    [[nodiscard]] int browserFailures() const { return m_browserFailures; }
    // A wait is running and the failure that started it came through the browser page.
    [[nodiscard]] bool browserCausedWait() const { return m_lastSource == Source::browser && remaining().has_value(); }
    [[nodiscard]] std::optional<QDateTime> lockedUntil() const { return m_lockedUntil; }

    // Time left until attempts are accepted again; none when there is no wait or it has passed.
    [[nodiscard]] std::optional<std::chrono::milliseconds> remaining() const;
    // Whole seconds of remaining() rounded up the way HTTP's Retry-After expects (truncated plus
    // one), so a client that waits that long is never refused again.
    [[nodiscard]] std::optional<int> retryAfterSeconds() const;

private:
    const Clock &m_clock;
    int m_failures = 0;
    int m_browserFailures = 0;
    Source m_lastSource = Source::window;
    std::optional<QDateTime> m_lockedUntil;
};

} // namespace zevrin
