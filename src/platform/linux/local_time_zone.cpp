#include "ports/local_time_zone.h"

#include <cstdlib>
#include <ctime>

namespace zevrin {

void pinLocalTimeZone()
{
    // With TZ unset, glibc checks /etc/localtime at every mktime() and tzset(), and Qt calls
    // tzset() before each local-time conversion. Naming the file makes it read once. A zone the
    // user chose through TZ is kept as it is.
    if (std::getenv("TZ") == nullptr)
        ::setenv("TZ", ":/etc/localtime", 0);
    ::tzset();
}

} // namespace zevrin
