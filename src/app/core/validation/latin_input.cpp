#include "core/validation/latin_input.h"

#include <algorithm>

namespace zevrin {

bool hasNonLatinInput(QStringView text)
{
    // Every code point above 126 is stored with UTF-16 units above 126 (surrogates included), so
    // looking at the units is enough.
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 32 || c.unicode() > 126; });
}

} // namespace zevrin
