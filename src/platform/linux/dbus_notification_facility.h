#pragma once

#include "core/notifications/pending_notifications.h"
#include "ports/notification_facility.h"

#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <QTimer>

#include <functional>

namespace zevrin::platform {

// Shows reminders through the freedesktop notification service (org.freedesktop.Notifications) on
// the session bus. The desktop has no "show this later" call, so the waiting happens here, in
// process: one timer, re-armed for at most a minute at a time against the wall clock, which keeps
// the moments right across months-long waits, clock changes and suspend. What was waiting is gone
// when the program ends; the next start schedules the coming ones again, and hands over with a
// past moment (shown at once) what came due earlier that day while nobody showed it.
class DbusNotificationFacility final : public QObject, public NotificationFacility
{
    Q_OBJECT
public:
    static constexpr qint64 kMaxWaitMs = 60'000;

    explicit DbusNotificationFacility(QDBusConnection bus = QDBusConnection::sessionBus(),
                                      std::function<QDateTime()> utcNow = {}, QObject *parent = nullptr);

    QCoro::Task<void> initialize(NotificationAppInfo info) override;
    QCoro::Task<void> schedule(int id, QString title, QString body, QDateTime instant, QString payload) override;
    QCoro::Task<void> cancel(int id) override;
    QCoro::Task<void> cancelAll() override;

    [[nodiscard]] const PendingNotifications &pending() const { return m_pending; }
    // Whether the desktop has answered for reminder `id` with its own id, so a click on it is followed.
    [[nodiscard]] bool isOnScreen(int id) const { return m_shown.contains(id); }
    // Shows what is due now and re-arms the timer; the timer calls it, tests may too.
    void checkDue();

Q_SIGNALS:
    // The user clicked one of our reminders: the memo it is about (its payload) should open, as
    // when the reminder agent showed it.
    void opened(const QString &memoId);

private Q_SLOTS:
    void onActionInvoked(uint id, const QString &actionKey);
    void onClosed(uint id, uint reason);

private:
    void rearm();
    void notify(const PendingNotification &notification);

    QDBusConnection m_bus;
    std::function<QDateTime()> m_utcNow;
    QString m_appName = QStringLiteral("Zevrin");
    PendingNotifications m_pending;
    QHash<int, uint> m_shown;      // our id -> the server's id of the notification on screen
    QHash<uint, QString> m_memoOf; // the server's id -> the memo a click opens
    QTimer m_timer;
};

} // namespace zevrin::platform
