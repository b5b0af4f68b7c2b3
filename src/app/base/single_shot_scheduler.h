#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace zevrin {

// Runs an action once after a delay on the calling thread's event loop. The application uses the
// Qt timer behind it; tests use ManualScheduler and move time by hand instead of waiting.
class SingleShotScheduler
{
public:
    // A pending action; destroying the handle cancels it (harmless after it has run).
    class Handle
    {
    public:
        virtual ~Handle() = default;
    };

    virtual ~SingleShotScheduler() = default;

    // The scheduler must outlive the handles it gives out.
    [[nodiscard]] virtual std::unique_ptr<Handle> schedule(std::chrono::milliseconds delay,
                                                           std::function<void()> action) = 0;
};

} // namespace zevrin
