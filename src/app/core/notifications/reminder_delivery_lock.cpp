/*
 * Takes and frees a lock file that one process at a time can hold, without waiting for it.
 */
#include "core/notifications/reminder_delivery_lock.h"

#include "core/util/single_instance.h"

#include <QDir>
#include <QFileInfo>

namespace zevrin {

ReminderDeliveryLock::ReminderDeliveryLock(QString path) : m_path(std::move(path)), m_lock(m_path)
{
    m_lock.setStaleLockTime(0);
}

QString ReminderDeliveryLock::pathFor(const QString &dataFolder, const QString &runtimeFolder)
{
    return SingleInstance::runtimeFile(dataFolder, kSuffix, runtimeFolder);
}

bool ReminderDeliveryLock::tryAcquire()
{
    // QLockFile must not be locked again by its holder, so a repeated call just answers true.
    if (m_lock.isLocked())
        return true;
    // QLockFile does not create missing folders.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    return m_lock.tryLock(0);
}

void ReminderDeliveryLock::release()
{
    if (m_lock.isLocked())
        m_lock.unlock();
}

} // namespace zevrin
