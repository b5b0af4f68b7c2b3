// zevrin-reminders: shows Zevrin's reminders while the program is closed. Started at login by
// the desktop's autostart; it needs no master password, only the reminder file the program
// leaves in the data folder and that file's key in the secure store.
#include "base/async.h"
#include "base/log_categories.h"
#include "base/qt_single_shot_scheduler.h"
#include "core/notifications/reminder_agent.h"
#include "core/notifications/reminder_delivery_lock.h"
#include "core/notifications/reminder_file.h"
#include "core/storage/app_paths.h"
#include "core/util/clock.h"
#include "platform/linux/dbus_reminder_notifier.h"
#include "platform/linux/keychain_secure_store.h"
#include "platform/linux/process_reminder_agent.h"
#include "ports/process_hardening.h"
#include "zevrin_version.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QTextStream>

#include <exception>

namespace {

// The program beside this one when installed together, else the one on the PATH.
QString programPath()
{
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("zevrin"));
    return QFileInfo(beside).isExecutable() ? beside : QStringLiteral("zevrin");
}

} // namespace

int main(int argc, char *argv[])
{
    // Before anything holds a key: no core file, the time zone pinned, freed memory cleared.
    const zevrin::ProcessHardening hardening = zevrin::hardenProcess();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zevrin"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZEVRIN_VERSION_TEXT));
    if (!hardening.coreDumpProblem.isEmpty())
        qCWarning(zevrin::lcReminders, "Cannot disable core dumps: %s", qPrintable(hardening.coreDumpProblem));

    QString dataFolder;
    try {
        dataFolder = zevrin::AppPaths::currentRootPath();
    } catch (const std::exception &error) {
        QTextStream(stderr) << "zevrin-reminders: " << error.what() << '\n';
        return 1;
    }
    // One agent per user and data folder: a second one (the autostart of a second session) would
    // show every reminder twice.
    QLockFile agentLock(zevrin::platform::ProcessReminderAgent::lockPathFor(dataFolder));
    agentLock.setStaleLockTime(0);
    QDir().mkpath(QFileInfo(agentLock.fileName()).absolutePath());
    if (!agentLock.tryLock(0)) {
        if (agentLock.error() == QLockFile::LockFailedError)
            return 0; // another agent runs
        QTextStream(stderr) << "zevrin-reminders: cannot take the agent lock\n";
        return 1;
    }
    if (!QDBusConnection::sessionBus().isConnected()) {
        QTextStream(stderr) << "zevrin-reminders: no session bus\n";
        return 1;
    }

    zevrin::platform::KeychainSecureStore secureStore;
    zevrin::QtSingleShotScheduler scheduler;
    zevrin::ReminderDeliveryLock deliveryLock(zevrin::ReminderDeliveryLock::pathFor(dataFolder));
    zevrin::platform::DbusReminderNotifier notifier;
    zevrin::ReminderAgent agent({
        .secureStore = secureStore,
        .clock = zevrin::Clock::system(),
        .scheduler = scheduler,
        .lock = deliveryLock,
        .notifier = notifier,
        .filePath = QDir(dataFolder).filePath(zevrin::ReminderFile::kFileName),
    });
    // A click opens Zevrin; a running one comes to the front instead of starting twice.
    QObject::connect(&notifier, &zevrin::platform::DbusReminderNotifier::opened, &app, [](const QString &memoId) {
        if (!QProcess::startDetached(programPath(), {QStringLiteral("--memo"), memoId}))
            qCWarning(zevrin::lcReminders, "Zevrin could not be started");
    });
    zevrin::startDetached(agent.start(), zevrin::lcReminders(), "Starting the reminder agent");
    return QCoreApplication::exec();
}
