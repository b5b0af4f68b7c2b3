#pragma once

#include "data/models/password_entry.h"

namespace zevrin {

// Whether saving `draft` over `stored` changes anything the vault keeps for the user. The times
// and the password history are the save's own marks, not content: a save that changes nothing
// else must write nothing, or the memo's date moves and it jumps to the top of the list.
[[nodiscard]] bool memoDraftChanges(const PasswordEntry &stored, const PasswordEntry &draft);

} // namespace zevrin
