#pragma once

#include "ports/time_zone_source.h"

namespace zevrin::platform {

// The session's zone as the system reports it.
class SystemTimeZoneSource final : public TimeZoneSource
{
public:
    [[nodiscard]] QString localTimeZoneName() const override;
};

} // namespace zevrin::platform
