/*
 * Turns the failure count into a deadline on the injected clock. remaining compares that deadline
 * with the current time, so a wait ends by itself, while the count stays until reset.
 */
#include "core/util/unlock_throttle.h"

#include "core/util/unlock_backoff.h"

namespace zevrin {

UnlockThrottle::UnlockThrottle(const Clock &clock) : m_clock(clock) {}

UnlockThrottle &UnlockThrottle::shared()
{
    static UnlockThrottle throttle(Clock::system());
    return throttle;
}

void UnlockThrottle::recordFailure(Source source)
{
    ++m_failures;
    if (source == Source::browser)
        ++m_browserFailures;
    m_lastSource = source;
    // Failures without a delay leave the deadline as it is; the fifth in a row sets it 10 seconds
    // ahead, the sixth 20.
    if (const auto delay = UnlockBackoff::delayFor(m_failures))
        m_lockedUntil = m_clock.now().addMSecs(delay->count());
}

void UnlockThrottle::reset()
{
    m_failures = 0;
    m_browserFailures = 0;
    m_lastSource = Source::window;
    m_lockedUntil.reset();
}

std::optional<std::chrono::milliseconds> UnlockThrottle::remaining() const
{
    if (!m_lockedUntil)
        return std::nullopt;
    const qint64 left = m_clock.now().msecsTo(*m_lockedUntil);
    if (left <= 0)
        return std::nullopt;
    return std::chrono::milliseconds(left);
}

std::optional<int> UnlockThrottle::retryAfterSeconds() const
{
    const auto left = remaining();
    if (!left)
        return std::nullopt;
    // 9,500 ms gives 10, and exactly 9,000 ms gives 10 as well.
    return static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(*left).count()) + 1;
}

} // namespace zevrin
