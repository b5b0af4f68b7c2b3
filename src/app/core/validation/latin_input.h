#pragma once

#include <QStringView>

namespace zevrin {

// True when the text holds anything but printable ASCII (code points 32 to 126): tabs, line
// breaks, accented letters, Hangul, emoji. Such a password may be hard to type on another device.
[[nodiscard]] bool hasNonLatinInput(QStringView text);

} // namespace zevrin
