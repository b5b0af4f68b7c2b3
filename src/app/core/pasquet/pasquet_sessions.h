#pragma once

#include "base/single_shot_scheduler.h"
#include "core/crypto/secret_key.h"
#include "core/pasquet/pasquet_key.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>

#include <functional>

#include <memory>
#include <optional>

namespace zevrin {

class Clock;
class UnlockThrottle;

// The open browser sessions, each with its own copy of the data key, and the unlock throttle the
// browser shares with the program's unlock screen. With a scheduler, a session whose life is over
// ends (and its key goes) when its time comes, also when the browser never asks again.
class PasquetSessions
{
public:
    static constexpr qint64 kLifetimeSeconds = 300;

    struct Session
    {
        QByteArray id;
        PasquetKey key;
    };

    PasquetSessions(const Clock &clock, UnlockThrottle &throttle, SingleShotScheduler *scheduler = nullptr);
    ~PasquetSessions();
    PasquetSessions(const PasquetSessions &) = delete;
    PasquetSessions &operator=(const PasquetSessions &) = delete;

    // A successful unlock: resets the throttle and opens a session that lives 300 s from now.
    Session create(SecretKey key);
    // The session, its life extended to 300 s from now; none for a missing, unknown or expired id
    // (an expired one is ended on the spot).
    [[nodiscard]] std::optional<Session> validate(const std::optional<QByteArray> &id);
    // Whether `id` names a session that is still open; unlike validate() its life is not
    // extended (an expired one is ended on the spot).
    [[nodiscard]] bool isOpen(const std::optional<QByteArray> &id);
    // Ends a session and drops its key.
    void destroy(const QByteArray &id);
    // Ends every session (the server stops, the vault is reset).
    void destroyAll();
    // Ends every session whose life is over.
    void endExpired();
    // Called whenever the last open session has ended, however it ended.
    void setOnLastEnded(std::function<void()> action) { m_onLastEnded = std::move(action); }

    void recordFailure();
    [[nodiscard]] std::optional<int> retryAfterSeconds() const;

    [[nodiscard]] int count() const { return int(m_sessions.size()); }

private:
    struct Entry
    {
        std::shared_ptr<std::optional<SecretKey>> key;
        QDateTime expiry;
    };
    // The live entry for `id`, found without comparing the id early-out character by character.
    [[nodiscard]] QHash<QByteArray, Entry>::iterator find(const QByteArray &id);
    static void end(Entry &entry);
    // One timer for the earliest expiry; when it fires, what has expired ends and the next is set.
    void watchExpiry();
    void announceIfLastEnded(bool hadSessions);

    const Clock &m_clock;
    UnlockThrottle &m_throttle;
    QHash<QByteArray, Entry> m_sessions;
    SingleShotScheduler *m_scheduler;
    std::unique_ptr<SingleShotScheduler::Handle> m_expiryTimer;
    std::function<void()> m_onLastEnded;
};

} // namespace zevrin
