#pragma once

#include "data/models/password_entry.h"

namespace zevrin {

// Memos with an event date belong to the schedule; the memo list shows only the others.
[[nodiscard]] bool showsInMemoList(const PasswordEntry &memo);

} // namespace zevrin
