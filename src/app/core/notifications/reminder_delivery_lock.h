#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

namespace zevrin {

// Who shows the reminders right now. The running program holds this lock for its whole run and
// shows them itself; the reminder agent shows one only while it can take the lock, and lets it go
// again at once, so a program that starts meanwhile takes over within moments.
class DeliveryLock
{
public:
    virtual ~DeliveryLock() = default;
    [[nodiscard]] virtual bool tryAcquire() = 0;
    virtual void release() = 0;
};

// The lock as a file in the user's private runtime folder. A lock left behind by a process that
// died is taken over; its age alone never makes it stale (the program runs for days).
class ReminderDeliveryLock final : public DeliveryLock
{
public:
    static inline const QString kSuffix = QStringLiteral(".reminders.lock");

    explicit ReminderDeliveryLock(QString path);
    // The lock of the program that keeps `dataFolder`.
    [[nodiscard]] static QString pathFor(const QString &dataFolder, const QString &runtimeFolder = {});

    [[nodiscard]] bool tryAcquire() override;
    void release() override;
    [[nodiscard]] bool isHeld() const { return m_lock.isLocked(); }
    [[nodiscard]] QLockFile::LockError error() const { return m_lock.error(); }
    [[nodiscard]] const QString &path() const { return m_path; }

private:
    QString m_path;
    QLockFile m_lock;
};

} // namespace zevrin
