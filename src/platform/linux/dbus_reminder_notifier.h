#pragma once

#include "core/notifications/reminder_agent.h"

#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <QString>

#include <algorithm>

namespace zevrin::platform {

// Shows the reminder agent's reminders through the freedesktop notification service and reports a
// click on one of them (the notification's default action) with the memo id it carries.
class DbusReminderNotifier final : public QObject, public ReminderNotifier
{
    Q_OBJECT
public:
    explicit DbusReminderNotifier(QDBusConnection bus = QDBusConnection::sessionBus(), QObject *parent = nullptr);

    void show(const PendingNotification &reminder) override;
    // The desktop has confirmed a notification of this memo, so a click on it is recognised.
    [[nodiscard]] bool isShowing(const QString &memoId) const
    {
        return std::find(m_memoOf.cbegin(), m_memoOf.cend(), memoId) != m_memoOf.cend();
    }

Q_SIGNALS:
    // The user clicked a notification we showed.
    void opened(const QString &memoId);

private Q_SLOTS:
    void onActionInvoked(uint id, const QString &actionKey);
    void onClosed(uint id, uint reason);

private:
    QDBusConnection m_bus;
    QHash<uint, QString> m_memoOf; // the server's notification id -> memo id, while shown
};

} // namespace zevrin::platform
