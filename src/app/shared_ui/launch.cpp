#include "shared_ui/launch.h"

#include "base/async.h"
#include "base/log_categories.h"

#include <QWidget>

namespace zevrin {

void launch(QWidget *screen, QCoro::Task<void> step)
{
    // A class name lives as long as the program, so it outlasts a screen closed during the step.
    startDetached(std::move(step), lcScreens(),
                  screen != nullptr ? screen->metaObject()->className() : "a screen step");
}

} // namespace zevrin
