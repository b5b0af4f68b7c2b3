#pragma once

#include "base/single_shot_scheduler.h"
#include "core/notifications/pending_notifications.h"

#include <QDateTime>
#include <QFileSystemWatcher>
#include <QList>
#include <QObject>
#include <QString>

#include <QCoroTask>

#include <memory>

namespace zevrin {

class Clock;
class DeliveryLock;
class SecureStore;

// Shows one reminder on the desktop now.
class ReminderNotifier
{
public:
    virtual ~ReminderNotifier() = default;
    virtual void show(const PendingNotification &reminder) = 0;
};

// The reminder agent's logic: shows the reminders the program left in its reminder file while the
// program is not running. It reads the file again whenever it changes, and sleeps until the next
// moment. A reminder is shown once, at its moment, by whoever holds the delivery lock then: the
// agent only when it can take the lock, the program otherwise. Moments that passed before the
// agent started, or while the program ran, are the program's or nobody's, so neither repeats one.
// A file it cannot read (damaged, another key, no key) is logged and shows nothing.
class ReminderAgent : public QObject
{
    Q_OBJECT
public:
    // The longest single sleep: the timer does not count time the machine spends suspended, so a
    // long wait is cut into pieces measured against the wall clock.
    static constexpr qint64 kMaxWaitMs = 5 * 60 * 1000;

    struct Services
    {
        SecureStore &secureStore;
        const Clock &clock;
        SingleShotScheduler &scheduler;
        DeliveryLock &lock;
        ReminderNotifier &notifier;
        QString filePath;
    };

    explicit ReminderAgent(Services services, QObject *parent = nullptr);
    ~ReminderAgent() override;

    // Reads the file, watches it for changes and arms the timer.
    QCoro::Task<void> start();
    // Reads the file again (the key from the secure store, then the file); a failure leaves
    // nothing to show. Calls that arrive while one runs are folded into one more read.
    QCoro::Task<void> reload();
    // Shows what has come due since the last check, if the lock can be taken, and sleeps again.
    void check();

    [[nodiscard]] const QList<PendingNotification> &reminders() const { return m_reminders; }
    [[nodiscard]] bool isWaiting() const { return m_timer != nullptr; }

Q_SIGNALS:
    // A read of the file finished (also one that failed).
    void reloaded();

private:
    void watch();
    void rearm();
    // The reminders of the file at `path`; none (logged) when it cannot be read.
    static QCoro::Task<QList<PendingNotification>> readFile(SecureStore &secureStore, QString path);

    Services m_s;
    QDateTime m_checkedUpTo; // UTC; moments at or before it are settled
    QList<PendingNotification> m_reminders;
    std::unique_ptr<SingleShotScheduler::Handle> m_timer;
    QFileSystemWatcher m_watcher;
    bool m_reading = false;
    bool m_readAgain = false;
};

} // namespace zevrin
