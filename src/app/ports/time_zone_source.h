#pragma once

#include <QString>

namespace zevrin {

// The IANA name of the zone the user's session runs in ("Asia/Seoul").
class TimeZoneSource
{
public:
    virtual ~TimeZoneSource() = default;
    [[nodiscard]] virtual QString localTimeZoneName() const = 0;
};

} // namespace zevrin
