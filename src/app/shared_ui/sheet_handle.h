#pragma once

#include <QFrame>

namespace zevrin {

// The short rounded bar at the top of a sheet, which marks it as a sheet rather than a dialog.
[[nodiscard]] QFrame *makeSheetHandle(QWidget *parent);

} // namespace zevrin
