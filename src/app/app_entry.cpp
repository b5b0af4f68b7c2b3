#include "app_entry.h"

#include <QApplication>
#include <QMainWindow>

namespace zevrin {

int runApplication(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("zevrin"));
    window.setGeometry(10, 10, 1280, 720);
    window.show();
    return app.exec();
}

} // namespace zevrin
