#include "core/pasquet/pasquet_sessions.h"

#include "core/pasquet/pasquet_security.h"
#include "core/util/clock.h"
#include "core/util/unlock_throttle.h"

namespace zevrin {

PasquetSessions::PasquetSessions(const Clock &clock, UnlockThrottle &throttle, SingleShotScheduler *scheduler)
    : m_clock(clock), m_throttle(throttle), m_scheduler(scheduler)
{}

PasquetSessions::~PasquetSessions()
{
    destroyAll();
}

PasquetSessions::Session PasquetSessions::create(SecretKey key)
{
    m_throttle.reset();
    QByteArray id = PasquetSecurity::newToken();
    while (m_sessions.contains(id))
        id = PasquetSecurity::newToken();
    auto holder = std::make_shared<std::optional<SecretKey>>(std::move(key));
    m_sessions.insert(id, Entry{holder, m_clock.now().addSecs(kLifetimeSeconds)});
    watchExpiry();
    return Session{id, PasquetKey(holder)};
}

QHash<QByteArray, PasquetSessions::Entry>::iterator PasquetSessions::find(const QByteArray &id)
{
    // The hash lookup compares only ids whose hash matches; QHash's seed is random per process, so
    // a caller cannot steer which stored ids get compared. The final comparison is constant-time.
    const auto found = m_sessions.find(id);
    if (found == m_sessions.end() || !PasquetSecurity::constantTimeEquals(found.key(), id))
        return m_sessions.end();
    return found;
}

std::optional<PasquetSessions::Session> PasquetSessions::validate(const std::optional<QByteArray> &id)
{
    if (!id || id->isEmpty())
        return std::nullopt;
    const auto found = find(*id);
    if (found == m_sessions.end())
        return std::nullopt;
    const QDateTime now = m_clock.now();
    if (found->expiry < now) {
        end(*found);
        m_sessions.erase(found);
        announceIfLastEnded(true);
        return std::nullopt;
    }
    found->expiry = now.addSecs(kLifetimeSeconds);
    return Session{found.key(), PasquetKey(found->key)};
}

bool PasquetSessions::isOpen(const std::optional<QByteArray> &id)
{
    if (!id || id->isEmpty())
        return false;
    const auto found = find(*id);
    if (found == m_sessions.end())
        return false;
    if (found->expiry < m_clock.now()) {
        end(*found);
        m_sessions.erase(found);
        announceIfLastEnded(true);
        return false;
    }
    return true;
}

void PasquetSessions::destroy(const QByteArray &id)
{
    const auto found = find(id);
    if (found == m_sessions.end())
        return;
    end(*found);
    m_sessions.erase(found);
    announceIfLastEnded(true);
}

void PasquetSessions::destroyAll()
{
    const bool hadSessions = !m_sessions.isEmpty();
    for (Entry &entry : m_sessions)
        end(entry);
    m_sessions.clear();
    m_expiryTimer.reset();
    announceIfLastEnded(hadSessions);
}

void PasquetSessions::end(Entry &entry)
{
    // Dropping the session's copy wipes the key bytes once no running operation holds them; any
    // operation that has yet to take the key now fails instead.
    entry.key->reset();
}

void PasquetSessions::recordFailure()
{
    m_throttle.recordFailure(UnlockThrottle::Source::browser);
}

std::optional<int> PasquetSessions::retryAfterSeconds() const
{
    return m_throttle.retryAfterSeconds();
}

void PasquetSessions::endExpired()
{
    const bool hadSessions = !m_sessions.isEmpty();
    const QDateTime now = m_clock.now();
    for (auto it = m_sessions.begin(); it != m_sessions.end();) {
        if (it->expiry < now) {
            end(*it);
            it = m_sessions.erase(it);
        } else {
            ++it;
        }
    }
    announceIfLastEnded(hadSessions);
}

void PasquetSessions::announceIfLastEnded(bool hadSessions)
{
    if (hadSessions && m_sessions.isEmpty() && m_onLastEnded)
        m_onLastEnded();
}

void PasquetSessions::watchExpiry()
{
    // A timer already set fires no later than the earliest expiry (lives only get longer); it
    // then ends what has expired and sets itself for the next.
    if (!m_scheduler || m_expiryTimer || m_sessions.isEmpty())
        return;
    QDateTime earliest = m_sessions.begin()->expiry;
    for (const Entry &entry : std::as_const(m_sessions))
        earliest = std::min(earliest, entry.expiry);
    // Expired means past the expiry, so the check comes a moment after it.
    const qint64 wait = std::max<qint64>(0, m_clock.now().msecsTo(earliest)) + 1;
    m_expiryTimer = m_scheduler->schedule(std::chrono::milliseconds(wait), [this] {
        m_expiryTimer.reset();
        endExpired();
        watchExpiry();
    });
}

} // namespace zevrin
