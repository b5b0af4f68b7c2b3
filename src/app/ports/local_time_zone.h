#pragma once

namespace zevrin {

// Reads the session's time zone once for the life of the process. Schedules and reminders turn
// thousands of dates into local time; where the C library would otherwise look at the zone file
// again for every conversion, that doubles their cost. The zone stays the one the process started
// in, as the reminders' own zone already does. Call at the start of main(), before any thread.
void pinLocalTimeZone();

} // namespace zevrin
