// A second program for the single-instance tests: takes part as one more start of the program on
// the given data and runtime folders, and reports on standard output what happened.
#include "core/util/single_instance.h"

#include <QCoreApplication>
#include <QTextStream>

using namespace zevrin;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return 64;
    QTextStream out(stdout);
    SingleInstance instance(args.at(1), args.at(2));
    switch (instance.start()) {
    case SingleInstance::Outcome::primary:
        QObject::connect(&instance, &SingleInstance::raiseRequested, &app, [&] {
            out << "raised" << Qt::endl;
            app.exit(0);
        });
        out << "primary" << Qt::endl;
        return app.exec();
    case SingleInstance::Outcome::raisedOther:
        out << "raisedOther" << Qt::endl;
        return 0;
    case SingleInstance::Outcome::otherUnreachable:
        out << "otherUnreachable" << Qt::endl;
        return 3;
    case SingleInstance::Outcome::failed:
        out << "failed" << Qt::endl;
        return 4;
    }
    return 5;
}
