/*
 * Answers the time zone port by asking systemTimeZoneName() afresh at each call.
 */
#include "platform/linux/system_time_zone_source.h"

#include "platform/linux/system_time_zone.h"

namespace zevrin::platform {

QString SystemTimeZoneSource::localTimeZoneName() const
{
    return systemTimeZoneName();
}

} // namespace zevrin::platform
