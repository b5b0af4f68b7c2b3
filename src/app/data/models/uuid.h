#pragma once

#include <QString>

namespace zevrin {

// A new random version-4 UUID in the lower-case 36-character form (8-4-4-4-12 hex digits).
[[nodiscard]] QString newUuid();

} // namespace zevrin
