#include "host_logic.h"
#include "host_window.h"
#include "host_process.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTimer>

namespace {

// ZEVRIN_SCREENSHOT=<file.png>: once the window shows, save a picture of the whole screen and
// quit. Lets a developer check the real window on a virtual display without a screenshot tool.
void scheduleScreenshot(zevrin::host::HostWindow &window)
{
    const QString target = qEnvironmentVariable("ZEVRIN_SCREENSHOT");
    if (target.isEmpty())
        return;
    QTimer::singleShot(1500, &window, [target, &window] {
        QScreen *screen = window.screen();
        screen->grabWindow(0).save(target);
        QCoreApplication::quit();
    });
}

} // namespace

int main(int argc, char *argv[])
{
    const zevrin::host::HostProcess process; // console and COM on Windows; nothing elsewhere
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zevrin"));
    QApplication::setApplicationVersion(QStringLiteral("1.6.4+16"));
    QApplication::setDesktopFileName(QStringLiteral("zevrin"));

    zevrin::host::HostWindow window(zevrin::EngineProject{zevrin::host::entryArguments(QApplication::arguments())});
    if (!window.create(QStringLiteral("zevrin"), QPoint(10, 10), QSize(1280, 720)))
        return zevrin::host::exitStartFailed;
    scheduleScreenshot(window);
    const int code = QApplication::exec();
    return code == 0 ? zevrin::host::exitOk : code;
}
