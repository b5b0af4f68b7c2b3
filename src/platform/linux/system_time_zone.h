#pragma once

#include <QString>

namespace zevrin::platform {

// IANA name of the zone the user's session runs in ("Asia/Seoul"), used to schedule reminders.
[[nodiscard]] QString systemTimeZoneName();

} // namespace zevrin::platform
