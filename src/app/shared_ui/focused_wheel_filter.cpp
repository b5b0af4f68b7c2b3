#include "shared_ui/focused_wheel_filter.h"

#include <QEvent>
#include <QWidget>

namespace zevrin {

FocusedWheelFilter::FocusedWheelFilter(QObject *parent) : QObject(parent) {}

void FocusedWheelFilter::install(QWidget *control)
{
    control->setFocusPolicy(Qt::StrongFocus);
    control->installEventFilter(new FocusedWheelFilter(control));
}

bool FocusedWheelFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Wheel)
        return false;
    const auto *control = qobject_cast<QWidget *>(watched);
    if (!control || control->hasFocus())
        return false;
    // Ignored and filtered out: the application hands the wheel on to the parent widgets, so the
    // scroll area around the drop-down moves.
    event->ignore();
    return true;
}

} // namespace zevrin
