#pragma once

#include "core/notifications/pending_notifications.h"
#include "ports/notification_facility.h"

#include <QString>

#include <functional>

namespace zevrin {

class Clock;
class SecretKey;
class SecureStore;

// The program's side of the reminder agent: a notification facility that passes everything on to
// the desktop's and keeps the reminder file in step with what is scheduled, so the agent can show
// the reminders while the program is closed. After every synchronisation the file holds exactly
// the scheduled reminders; with none it is removed. At start it schedules the coming reminders of
// the file, so they are shown also before the vault is first unlocked. The file's failures are
// logged: the reminders of a running program never depend on it.
class ReminderHandover final : public NotificationFacility
{
public:
    // `filePath` is asked at each use: the data folder is known only once the start-up checks ran.
    ReminderHandover(NotificationFacility &desktop, SecureStore &secureStore, const Clock &clock,
                     std::function<QString()> filePath);

    QCoro::Task<void> initialize(NotificationAppInfo info) override;
    QCoro::Task<void> schedule(int id, QString title, QString body, QDateTime instant, QString payload) override;
    QCoro::Task<void> cancel(int id) override;
    QCoro::Task<void> cancelAll() override;
    QCoro::Task<void> syncFinished() override;

    [[nodiscard]] const PendingNotifications &scheduled() const { return m_scheduled; }

private:
    QCoro::Task<void> restoreFromFile();
    QCoro::Task<void> publish();
    void removeStaleFile();
    QCoro::Task<std::optional<SecretKey>> readKey();

    NotificationFacility &m_desktop;
    SecureStore &m_secureStore;
    const Clock &m_clock;
    std::function<QString()> m_filePath;
    PendingNotifications m_scheduled;
};

} // namespace zevrin
