#pragma once

#include <QDateTime>
#include <QString>

#include <QCoroTask>

namespace zevrin {

// Who we are to the desktop's notification service.
struct NotificationAppInfo
{
    QString displayName;    // shown as the sender, "Zevrin"
    QString appUserModelId; // Windows toast identity
    QString activatorGuid;  // Windows toast activator
};

// The desktop's notification facility: shows a notification at a given instant, cancels one by id
// or all of ours. Failures throw an Error with the reason.
class NotificationFacility
{
public:
    virtual ~NotificationFacility() = default;
    virtual QCoro::Task<void> initialize(NotificationAppInfo info) = 0;
    // `instant` must lie in the future; a new request with the same id replaces the old one.
    virtual QCoro::Task<void> schedule(int id, QString title, QString body, QDateTime instant, QString payload) = 0;
    virtual QCoro::Task<void> cancel(int id) = 0;
    virtual QCoro::Task<void> cancelAll() = 0;
    // A synchronisation of the reminders has ended: what is scheduled now is complete.
    virtual QCoro::Task<void> syncFinished() { co_return; }
};

} // namespace zevrin
