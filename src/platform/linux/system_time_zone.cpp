/*
 * Gives the system zone id from Qt as text.
 */
#include "platform/linux/system_time_zone.h"

#include <QTimeZone>

namespace zevrin::platform {

QString systemTimeZoneName()
{
    return QString::fromUtf8(QTimeZone::systemTimeZoneId());
}

} // namespace zevrin::platform
