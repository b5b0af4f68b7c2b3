#include "ports/local_time_zone.h"

namespace zevrin {

// The Windows C runtime reads the zone once already.
void pinLocalTimeZone() {}

} // namespace zevrin
