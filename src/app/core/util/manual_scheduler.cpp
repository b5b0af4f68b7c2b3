/*
 * Pending actions sit in a map that schedule fills, a handle's destructor erases from and advance
 * drains, with the id from schedule tying them together. Actions run synchronously inside advance,
 * on the caller's stack.
 */
#include "core/util/manual_scheduler.h"

namespace zevrin {

namespace {
template <typename Pending> class ManualHandle final : public SingleShotScheduler::Handle
{
public:
    ManualHandle(std::weak_ptr<Pending> pending, quint64 id) : m_pending(std::move(pending)), m_id(id) {}
    ~ManualHandle() override
    {
        // Once the action has run its id is gone from the map and this erase does nothing.
        if (auto pending = m_pending.lock())
            pending->erase(m_id);
    }

private:
    std::weak_ptr<Pending> m_pending;
    quint64 m_id;
};
} // namespace

ManualScheduler::ManualScheduler(ManualClock &clock) : m_clock(clock) {}

ManualScheduler::~ManualScheduler() = default;

std::unique_ptr<SingleShotScheduler::Handle> ManualScheduler::schedule(std::chrono::milliseconds delay,
                                                                       std::function<void()> action)
{
    const quint64 id = m_nextId++;
    m_pending->emplace(id, Entry{m_clock.now().addMSecs(delay.count()), std::move(action)});
    return std::make_unique<ManualHandle<Pending>>(m_pending, id);
}

void ManualScheduler::advance(std::chrono::milliseconds by)
{
    const QDateTime target = m_clock.now().addMSecs(by.count());
    for (;;) {
        auto next = m_pending->end();
        // The search starts over after each action, because an action may schedule or cancel
        // others; the strict comparison keeps the lowest id among equal due times.
        for (auto it = m_pending->begin(); it != m_pending->end(); ++it) {
            if (it->second.due <= target && (next == m_pending->end() || it->second.due < next->second.due))
                next = it;
        }
        if (next == m_pending->end())
            break;
        if (next->second.due > m_clock.now())
            m_clock.set(next->second.due);
        // Moved out and erased before the call, so an action that destroys its own handle or
        // schedules another does not disturb the entry being run.
        auto action = std::move(next->second.action);
        m_pending->erase(next);
        action();
    }
    m_clock.set(target);
}

} // namespace zevrin
