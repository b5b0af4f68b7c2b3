/*
 * Derives the application's lifecycle state from one window's visibility and focus. An event
 * filter on the window calls update() after each relevant change, and update() reads the state
 * afresh from the window instead of from the event.
 */
#include "window_lifecycle.h"

#include <QEvent>
#include <QWidget>

namespace zevrin {

WindowLifecycle::WindowLifecycle(QWidget *window, QObject *parent) : AppLifecycle(parent), m_window(window)
{
    window->installEventFilter(this);
    // update() sets nothing once the window is gone, so this state is set directly.
    connect(window, &QObject::destroyed, this, [this] { setState(AppLifecycleState::detached); });
    update();
}

WindowLifecycle::~WindowLifecycle()
{
    if (m_window)
        m_window->removeEventFilter(this);
}

bool WindowLifecycle::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::WindowStateChange:
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
        case QEvent::ActivationChange:
            update();
            break;
        default:
            break;
        }
    }
    return AppLifecycle::eventFilter(watched, event);
}

void WindowLifecycle::update()
{
    if (!m_window)
        return;
    // Qt counts a minimised window as visible, hence the second test.
    if (!m_window->isVisible() || m_window->isMinimized())
        setState(AppLifecycleState::paused);
    else if (m_window->isActiveWindow())
        setState(AppLifecycleState::resumed);
    else
        setState(AppLifecycleState::inactive);
}

} // namespace zevrin
