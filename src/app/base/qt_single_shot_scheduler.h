#pragma once

#include "base/single_shot_scheduler.h"

namespace zevrin {

// The event-loop timer of the running application.
class QtSingleShotScheduler final : public SingleShotScheduler
{
public:
    [[nodiscard]] std::unique_ptr<Handle> schedule(std::chrono::milliseconds delay,
                                                   std::function<void()> action) override;
};

} // namespace zevrin
