#include "ports/os_conventions.h"

#include <QDir>

namespace zevrin::os {

QStandardPaths::StandardLocation dataLocation()
{
    return QStandardPaths::GenericDataLocation;
}

QString localServerName(const QString &folder, const QString &name)
{
    // A full path keeps the socket inside the user's private folder instead of the shared /tmp.
    return QDir(folder).filePath(name + QStringLiteral(".sock"));
}

} // namespace zevrin::os
