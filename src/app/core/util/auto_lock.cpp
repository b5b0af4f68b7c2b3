#include "core/util/auto_lock.h"

namespace zevrin {

bool AutoLock::shouldLock(int minutes, const QDateTime &now, const std::optional<QDateTime> &pausedAt)
{
    if (minutes == kOff)
        return false;
    if (!pausedAt)
        return false;
    if (minutes == kImmediately)
        return true;
    // Milliseconds rather than seconds so that 4:59.999 in the background still counts as short.
    return pausedAt->msecsTo(now) >= qint64(minutes) * 60 * 1000;
}

} // namespace zevrin
