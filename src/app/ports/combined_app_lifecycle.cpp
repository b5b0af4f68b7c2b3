#include "ports/combined_app_lifecycle.h"

#include <algorithm>

namespace zevrin {

CombinedAppLifecycle::CombinedAppLifecycle(QObject *parent) : AppLifecycle(parent) {}

void CombinedAppLifecycle::addSource(AppLifecycle *source)
{
    m_sources.append(source);
    connect(source, &AppLifecycle::stateChanged, this, &CombinedAppLifecycle::recompute);
    connect(source, &QObject::destroyed, this, &CombinedAppLifecycle::recompute);
    recompute();
}

void CombinedAppLifecycle::recompute()
{
    // The states are declared from the most present to the least, so the furthest is the largest.
    auto combined = AppLifecycleState::resumed;
    for (const auto &source : std::as_const(m_sources)) {
        if (source)
            combined = std::max(combined, source->state());
    }
    setState(combined);
}

} // namespace zevrin
