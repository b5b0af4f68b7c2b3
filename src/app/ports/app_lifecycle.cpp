/*
 * Holds one lifecycle state and announces its changes; subclasses report through setState, and
 * CombinedAppLifecycle merges several such sources.
 */
#include "ports/app_lifecycle.h"

namespace zevrin {

AppLifecycle::AppLifecycle(QObject *parent) : QObject(parent) {}

AppLifecycle::~AppLifecycle() = default;

void AppLifecycle::setState(AppLifecycleState state)
{
    // A repeated state stays silent. The first state is resumed, so reporting resumed at start-up
    // emits nothing.
    if (state == m_state)
        return;
    // Stored before the signal, because directly connected slots such as
    // CombinedAppLifecycle::recompute read state() again and would otherwise merge the old value.
    m_state = state;
    Q_EMIT stateChanged(state);
}

} // namespace zevrin
