#pragma once

#include "ports/app_lifecycle.h"

#include <QDBusConnection>

#include <QCoroTask>

namespace zevrin {

// Sends the application to the background while the user's session is locked (screen locker or
// logind) and while the machine prepares to sleep, and back when that ends. Each service is
// followed where it exists: a desktop without a screen saver service or a machine without logind
// simply never reports from that side.
class SessionLifecycleMonitor final : public AppLifecycle
{
    Q_OBJECT
public:
    explicit SessionLifecycleMonitor(QDBusConnection sessionBus = QDBusConnection::sessionBus(),
                                     QDBusConnection systemBus = QDBusConnection::systemBus(),
                                     QObject *parent = nullptr);
    ~SessionLifecycleMonitor() override;

    // Finds this process's logind session and follows its lock state. Screen savers and sleep are
    // followed from construction on; this step only adds the session, and fails silently.
    QCoro::Task<void> followLoginSession();

private:
    void setSleeping(bool sleeping);
    void setSessionLocked(bool locked);
    void setScreenSaverActive(bool active);
    void update();

    QDBusConnection m_systemBus;
    bool m_sleeping = false;
    bool m_sessionLocked = false;
    bool m_screenSaverActive = false;
};

} // namespace zevrin
