#include "base/qt_single_shot_scheduler.h"

#include <QTimer>

namespace zevrin {

namespace {
class TimerHandle final : public SingleShotScheduler::Handle
{
public:
    TimerHandle(std::chrono::milliseconds delay, std::function<void()> action) : m_action(std::move(action))
    {
        m_timer.setSingleShot(true);
        // Precise: a clipboard that should be cleared after 45 s must not wait for a coarse timer.
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
            // The action may destroy this handle; QTimer has stopped itself before emitting and
            // touches nothing after the emission, and the action is moved out first.
            auto action = std::move(m_action);
            if (action)
                action();
        });
        m_timer.start(delay);
    }

private:
    std::function<void()> m_action;
    QTimer m_timer;
};
} // namespace

std::unique_ptr<SingleShotScheduler::Handle> QtSingleShotScheduler::schedule(std::chrono::milliseconds delay,
                                                                             std::function<void()> action)
{
    return std::make_unique<TimerHandle>(delay, std::move(action));
}

} // namespace zevrin
