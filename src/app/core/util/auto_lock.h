#pragma once

#include <QDateTime>

#include <optional>

namespace zevrin {

// The rule that decides whether the open vault closes when the application comes back to the
// foreground after a period in the background.
class AutoLock
{
public:
    // Delay values with a meaning of their own; any other value is a number of minutes.
    static constexpr int kOff = -1;
    static constexpr int kImmediately = 0;

    AutoLock() = delete;

    // `minutes` is the user's delay, `pausedAt` the moment the application went to the background
    // (none when it has not been there since the last return).
    [[nodiscard]] static bool shouldLock(int minutes, const QDateTime &now, const std::optional<QDateTime> &pausedAt);
};

} // namespace zevrin
