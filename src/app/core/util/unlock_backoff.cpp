#include "core/util/unlock_backoff.h"

#include <algorithm>
#include <cstdint>

namespace zevrin {

std::optional<std::chrono::milliseconds> UnlockBackoff::delayFor(int failures)
{
    if (failures <= kFreeFailures)
        return std::nullopt;
    // The exponent is bounded before shifting so a counter that keeps growing cannot overflow.
    const int doublings = std::min(failures - kFreeFailures - 1, 10);
    return std::min(kFirstDelay * (std::int64_t{1} << doublings), kMaxDelay);
}

} // namespace zevrin
