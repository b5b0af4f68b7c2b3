#pragma once

#include <chrono>
#include <optional>

namespace zevrin {

// How long the user has to wait after a run of failed unlocks. The first few mistakes are free
// (typing errors happen); from the fifth one on, the wait doubles with every failure up to five
// minutes, which makes guessing the master password impractical without locking out a real user
// for long.
class UnlockBackoff
{
public:
    static constexpr int kFreeFailures = 4;
    static constexpr std::chrono::milliseconds kFirstDelay{10'000};
    static constexpr std::chrono::milliseconds kMaxDelay{300'000};

    // The wait that follows the `failures`-th consecutive failure, or none for the free ones.
    [[nodiscard]] static std::optional<std::chrono::milliseconds> delayFor(int failures);
};

} // namespace zevrin
