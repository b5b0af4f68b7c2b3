#pragma once

#include "base/single_shot_scheduler.h"
#include "core/util/clock.h"

#include <QDateTime>

#include <map>
#include <memory>

namespace zevrin {

// A scheduler driven by a ManualClock, for tests: advancing it moves the clock and runs, in order
// of their due times, the actions that have come due.
class ManualScheduler final : public SingleShotScheduler
{
public:
    explicit ManualScheduler(ManualClock &clock);
    ~ManualScheduler() override;

    [[nodiscard]] std::unique_ptr<Handle> schedule(std::chrono::milliseconds delay,
                                                   std::function<void()> action) override;

    // Moves the clock forward, stopping at each due time on the way to run what is due.
    void advance(std::chrono::milliseconds by);
    [[nodiscard]] int pendingCount() const { return int(m_pending->size()); }

private:
    struct Entry
    {
        QDateTime due;
        std::function<void()> action;
    };
    // Keyed by a running number so that actions due at the same moment run in scheduling order.
    using Pending = std::map<quint64, Entry>;

    ManualClock &m_clock;
    // Shared with the handles so a handle destroyed after the scheduler does no harm.
    std::shared_ptr<Pending> m_pending = std::make_shared<Pending>();
    quint64 m_nextId = 0;
};

} // namespace zevrin
