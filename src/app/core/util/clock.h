#pragma once

#include "data/models/timestamp.h"

#include <QDateTime>

namespace zevrin {

// Source of the current time. Everything that waits, counts down or compares against "now"
// takes a Clock so tests can move time by hand instead of sleeping.
class Clock
{
public:
    virtual ~Clock() = default;
    // Current local date-time, millisecond precision.
    [[nodiscard]] virtual QDateTime now() const = 0;
    // The current time as records store it; the wall clock adds microseconds where it has them.
    [[nodiscard]] virtual Timestamp timestamp() const { return Timestamp::fromDateTime(now()); }

    // The process-wide wall clock.
    static Clock &system();
};

// A clock that only moves when told to; for tests.
class ManualClock final : public Clock
{
public:
    explicit ManualClock(QDateTime start) : m_now(std::move(start)) {}
    [[nodiscard]] QDateTime now() const override { return m_now; }
    void set(QDateTime value) { m_now = std::move(value); }
    void advanceMs(qint64 ms) { m_now = m_now.addMSecs(ms); }
    void advanceSecs(qint64 secs) { m_now = m_now.addSecs(secs); }

private:
    QDateTime m_now;
};

} // namespace zevrin
