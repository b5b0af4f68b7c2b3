#include "first_frame_report.h"
#include "host_logic.h"
#include "host_process.h"
#include "host_window.h"

#include "base/log_categories.h"
#include "core/notifications/reminder_delivery_lock.h"
#include "core/storage/app_paths.h"
#include "core/util/single_instance.h"
#include "ports/process_hardening.h"
#include "ports/qsettings_preferences_store.h"
#include "shared_ui/vault_in_use_dialog.h"
#include "state/locale_controller.h"
#include "zevrin_version.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLocale>
#include <QMessageBox>
#include <QTextStream>
#include <QTimer>

#include <memory>

namespace {

// ZEVRIN_SCREENSHOT=<file.png>: once the window shows, save a picture of it and quit. Lets a
// developer check the real window on a virtual display without a screenshot tool. Only Zevrin's
// own window is captured, never the rest of the desktop.
void scheduleScreenshot(zevrin::host::HostWindow &window)
{
    const QString target = qEnvironmentVariable("ZEVRIN_SCREENSHOT");
    if (target.isEmpty())
        return;
    QTimer::singleShot(1500, &window, [target, &window] {
        window.grab().save(target);
        QCoreApplication::quit();
    });
}

// While the program runs it shows the reminders itself and the reminder agent stands aside. The
// agent holds the lock only for the moment of showing one, so a failed try is soon followed by
// a good one.
void holdReminderDelivery(zevrin::ReminderDeliveryLock &lock, int attemptsLeft = 50)
{
    if (lock.tryAcquire())
        return;
    if (attemptsLeft > 0 && lock.error() == QLockFile::LockFailedError) {
        QTimer::singleShot(200, qApp, [&lock, attemptsLeft] { holdReminderDelivery(lock, attemptsLeft - 1); });
        return;
    }
    qCWarning(zevrin::lcHost, "Cannot hold the reminder lock; the reminder agent may show reminders too");
}

} // namespace

int main(int argc, char *argv[])
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    // Before anything holds a key: no core file (a crash must not leave the data key in one), the
    // time zone pinned, freed memory cleared from here on (see SECURITY.md).
    const zevrin::ProcessHardening hardening = zevrin::hardenProcess();
    const QString &dumpProblem = hardening.coreDumpProblem;
    const zevrin::host::HostProcess process; // console and COM on Windows; nothing elsewhere
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zevrin"));
    QApplication::setApplicationVersion(QStringLiteral(ZEVRIN_VERSION_TEXT));
    QApplication::setDesktopFileName(QStringLiteral("zevrin"));
    if (!dumpProblem.isEmpty())
        qCWarning(zevrin::lcHost, "Cannot disable core dumps: %s", qPrintable(dumpProblem));

    // One program per user: a second start brings the running window forward instead of opening
    // the vault a second time (two writers would lose each other's changes).
    std::unique_ptr<zevrin::SingleInstance> instance;
    try {
        instance = std::make_unique<zevrin::SingleInstance>(zevrin::AppPaths::root());
    } catch (const std::exception &error) {
        // No data folder yet: the start-up checks report that on screen.
        qCWarning(zevrin::lcHost, "Cannot hold the one-program lock: %s", error.what());
    }
    // A click on a reminder of the reminder agent: open its memo once the vault is unlocked.
    QString memo = zevrin::host::memoToOpen(QApplication::arguments());
    if (!zevrin::SingleInstance::isPlausibleMemoId(memo))
        memo.clear();
    if (instance) {
        switch (instance->start(memo)) {
        case zevrin::SingleInstance::Outcome::raisedOther:
            return zevrin::host::exitOk;
        case zevrin::SingleInstance::Outcome::otherUnreachable: {
            QTextStream(stderr)
                << "zevrin: the vault is in use by zevrin-cli; start Zevrin again when it has finished\n";
            // Started from the desktop menu nobody reads standard error: say it in a window, in
            // the language the user chose for the program.
            zevrin::QSettingsPreferencesStore preferences;
            zevrin::LocaleController locale(preferences);
            locale.load();
            const std::unique_ptr<QMessageBox> dialog(zevrin::makeVaultInUseDialog(
                zevrin::LocaleController::resolveLanguage(locale.locale(), QLocale::system().name())));
            dialog->exec();
            return zevrin::host::exitStartFailed;
        }
        case zevrin::SingleInstance::Outcome::primary:
        case zevrin::SingleInstance::Outcome::failed:
            break;
        }
    }

    std::unique_ptr<zevrin::ReminderDeliveryLock> reminderLock;
    if (instance) {
        reminderLock = std::make_unique<zevrin::ReminderDeliveryLock>(
            zevrin::ReminderDeliveryLock::pathFor(zevrin::AppPaths::root()));
        holdReminderDelivery(*reminderLock);
    }

    zevrin::host::HostWindow window(zevrin::EngineProject{zevrin::host::entryArguments(QApplication::arguments())});
    if (!window.create(QStringLiteral("zevrin"), QPoint(10, 10), QSize(1280, 720)))
        return zevrin::host::exitStartFailed;
    if (instance) {
        QObject::connect(instance.get(), &zevrin::SingleInstance::raiseRequested, &window, [&window] {
            window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
            window.show();
            window.raise();
            window.activateWindow();
        });
        QObject::connect(instance.get(), &zevrin::SingleInstance::openMemoRequested, &window,
                         [&window](const QString &memoId) {
                             if (window.application())
                                 window.application()->openMemoWhenUnlocked(memoId);
                         });
    }
    if (!memo.isEmpty() && window.application())
        window.application()->openMemoWhenUnlocked(memo);
    scheduleScreenshot(window);
    if (zevrin::host::FirstFrameReport::requested())
        new zevrin::host::FirstFrameReport(window, sinceStart); // owned by the window
    const int code = QApplication::exec();
    return code == 0 ? zevrin::host::exitOk : code;
}
