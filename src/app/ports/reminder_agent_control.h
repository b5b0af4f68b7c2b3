#pragma once

namespace zevrin {

// The reminder agent as the program sees it: whether one runs for this user and data folder, and
// a way to start one that outlives the program.
class ReminderAgentControl
{
public:
    virtual ~ReminderAgentControl() = default;
    [[nodiscard]] virtual bool isRunning() = 0;
    // False when the agent could not be started (the reason is logged).
    [[nodiscard]] virtual bool start() = 0;
};

} // namespace zevrin
