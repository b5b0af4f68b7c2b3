/*
 * Decides by the mere presence of an event date, whatever its value.
 */
#include "core/util/memo_filter.h"

namespace zevrin {

bool showsInMemoList(const PasswordEntry &memo)
{
    return !memo.eventDate.has_value();
}

} // namespace zevrin
