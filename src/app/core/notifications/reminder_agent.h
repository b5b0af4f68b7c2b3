#pragma once

#include "base/single_shot_scheduler.h"
#include "core/crypto/secret_key.h"
#include "core/notifications/pending_notifications.h"
#include "core/notifications/reminder_file.h"

#include <QDateTime>
#include <QFileSystemWatcher>
#include <QList>
#include <QObject>
#include <QString>

#include <QCoroTask>

#include <memory>
#include <optional>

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
// agent only when it can take the lock, the program otherwise. At its start (the first file it can
// read) the agent also shows, late and once, what came due earlier the same day and was shown by
// nobody; moments of earlier days, and those that passed while the program ran, are not repeated.
// What it showed it records in the file (while it still holds the lock), so neither a restart nor
// the program shows one again. A file it cannot read (damaged, another key, no key) is logged and
// shows nothing.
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
    struct FileRead
    {
        ReminderFile::Content content;
        std::optional<SecretKey> key; // none when there was no file or it could not be read
    };
    // The reminders of the file at `path`; none (logged) when it cannot be read.
    static QCoro::Task<FileRead> readFile(SecureStore &secureStore, QString path);
    void recordShown(const QDateTime &moment);

    Services m_s;
    QDateTime m_checkedUpTo; // UTC; moments at or before it are settled
    bool m_caughtUp = false; // the first readable file has been checked for missed reminders
    QList<PendingNotification> m_reminders;
    std::optional<SecretKey> m_key; // of the last file read, to record what was shown
    std::unique_ptr<SingleShotScheduler::Handle> m_timer;
    QFileSystemWatcher m_watcher;
    bool m_reading = false;
    bool m_readAgain = false;
};

} // namespace zevrin
