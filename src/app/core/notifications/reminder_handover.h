#pragma once

#include "base/operation_lock.h"
#include "base/single_shot_scheduler.h"
#include "core/notifications/pending_notifications.h"
#include "ports/notification_facility.h"

#include <QString>

#include <functional>
#include <memory>

namespace zevrin {

class Clock;
class SecretKey;
class SecureStore;

// The program's side of the reminder agent: a notification facility that passes everything on to
// the desktop's and keeps the reminder file in step with what is scheduled, so the agent can show
// the reminders while the program is closed. After every synchronisation the file holds exactly
// the scheduled reminders; with none it is removed. At start it schedules the coming reminders of
// the file, so they are shown also before the vault is first unlocked, and shows at once those that
// came due earlier the same day and nobody showed (the agent was not running). The program holds
// the delivery lock for its whole run, so every moment that passes while it runs is its own: the
// file records them as shown after each sync and at each moment, so neither the agent nor the
// next start shows one again. The file's failures are logged: the reminders of a running program
// never depend on it.
class ReminderHandover final : public NotificationFacility
{
public:
    // The longest single wait for the next moment; timers do not count suspended time.
    static constexpr qint64 kMaxWaitMs = 5 * 60 * 1000;

    // `filePath` is asked at each use: the data folder is known only once the start-up checks ran.
    // Without a scheduler it uses the Qt timer.
    ReminderHandover(NotificationFacility &desktop, SecureStore &secureStore, const Clock &clock,
                     std::function<QString()> filePath, SingleShotScheduler *scheduler = nullptr);
    ~ReminderHandover() override;

    QCoro::Task<void> initialize(NotificationAppInfo info) override;
    QCoro::Task<void> schedule(int id, QString title, QString body, QDateTime instant, QString payload) override;
    QCoro::Task<void> cancel(int id) override;
    QCoro::Task<void> cancelAll() override;
    QCoro::Task<void> syncFinished() override;

    [[nodiscard]] const PendingNotifications &scheduled() const { return m_scheduled; }

private:
    QCoro::Task<void> restoreFromFile();
    // Writes the file; one write at a time, as they share the temporary name.
    QCoro::Task<void> publish();
    QCoro::Task<void> publishNow(std::shared_ptr<bool> alive);
    void removeStaleFile();
    QCoro::Task<std::optional<SecretKey>> readKey();
    // Waits for the next scheduled moment after the one last recorded, to record it once passed.
    [[nodiscard]] std::optional<QDateTime> nextUnrecorded() const;
    void rearm();
    void onMoment();

    NotificationFacility &m_desktop;
    SecureStore &m_secureStore;
    const Clock &m_clock;
    std::function<QString()> m_filePath;
    std::unique_ptr<SingleShotScheduler> m_ownScheduler;
    SingleShotScheduler &m_scheduler;
    PendingNotifications m_scheduled;
    QDateTime m_recordedUpTo; // UTC; what the file last said was shown
    std::shared_ptr<OperationLock> m_writes = std::make_shared<OperationLock>();
    std::unique_ptr<SingleShotScheduler::Handle> m_timer;
    // Cleared when the handover goes away, so a detached write that finishes later does nothing more.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace zevrin
