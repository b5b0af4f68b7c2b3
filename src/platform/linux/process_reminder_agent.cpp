#include "platform/linux/process_reminder_agent.h"

#include "base/log_categories.h"
#include "core/util/single_instance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>

#include <exception>

namespace zevrin::platform {

namespace {

QString installedAgent()
{
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("zevrin-reminders"));
    return QFileInfo(beside).isExecutable() ? beside : QStringLiteral("zevrin-reminders");
}

} // namespace

QString ProcessReminderAgent::lockPathFor(const QString &dataFolder)
{
    return SingleInstance::runtimeFile(dataFolder, QStringLiteral(".reminder-agent.lock"));
}

ProcessReminderAgent::ProcessReminderAgent(std::function<QString()> dataFolder, QString program)
    : m_dataFolder(std::move(dataFolder)), m_program(program.isEmpty() ? installedAgent() : std::move(program))
{}

bool ProcessReminderAgent::isRunning()
{
    try {
        // Taken for a moment and let go: an agent that starts in that moment finds the lock taken
        // and ends, but then this answers "not running" and starts one, so one agent runs after all.
        QLockFile lock(lockPathFor(m_dataFolder()));
        lock.setStaleLockTime(0);
        if (lock.tryLock(0)) {
            lock.unlock();
            return false;
        }
        return lock.error() == QLockFile::LockFailedError;
    } catch (const std::exception &error) {
        qCWarning(lcReminders, "Cannot tell whether the reminder agent runs: %s", error.what());
        return false;
    }
}

bool ProcessReminderAgent::start()
{
    if (QProcess::startDetached(m_program, {}))
        return true;
    qCWarning(lcReminders, "Cannot start the reminder agent %s", qPrintable(m_program));
    return false;
}

} // namespace zevrin::platform
