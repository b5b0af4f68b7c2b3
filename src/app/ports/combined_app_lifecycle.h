#pragma once

#include "ports/app_lifecycle.h"

#include <QList>
#include <QPointer>

namespace zevrin {

// Merges several lifecycle sources into one: the application counts as far in the background as
// its furthest source, so a locked session or a suspending machine sends it to the background even
// while its window is on screen, and it is back in the foreground only when every source is.
class CombinedAppLifecycle final : public AppLifecycle
{
    Q_OBJECT
public:
    explicit CombinedAppLifecycle(QObject *parent = nullptr);

    // The source must outlive this object or be destroyed first (it is then forgotten).
    void addSource(AppLifecycle *source);

private:
    void recompute();

    QList<QPointer<AppLifecycle>> m_sources;
};

} // namespace zevrin
