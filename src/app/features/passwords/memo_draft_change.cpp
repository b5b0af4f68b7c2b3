/*
 * Compares two versions of an entry by giving a copy of the draft the stored history and times, so
 * that equality rests on the remaining fields.
 */
#include "features/passwords/memo_draft_change.h"

namespace zevrin {

bool memoDraftChanges(const PasswordEntry &stored, const PasswordEntry &draft)
{
    PasswordEntry content = draft;
    content.history = stored.history;
    content.createdAt = stored.createdAt;
    content.updatedAt = stored.updatedAt;
    return !(content == stored);
}

} // namespace zevrin
