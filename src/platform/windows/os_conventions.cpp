#include "ports/os_conventions.h"

namespace zevrin::os {

QStandardPaths::StandardLocation dataLocation()
{
    return QStandardPaths::AppDataLocation;
}

QString localServerName(const QString &folder, const QString &name)
{
    // Named pipes live in one namespace for the machine; the name holds the user's profile path.
    (void)folder;
    return name;
}

} // namespace zevrin::os
