#include "core/storage/program_folders.h"

#include "base/log_categories.h"
#include "core/storage/app_paths.h"
#include "core/storage/temp_files.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <exception>

namespace zevrin {

namespace {

// The real location of `path`: its deepest existing ancestor with links resolved, and the rest
// appended, so a file that does not exist yet is placed where it would be written.
QString resolvedLocation(const QString &path)
{
    QFileInfo info(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    QStringList rest;
    while (!info.exists()) {
        const QString parent = info.absolutePath();
        rest.prepend(info.fileName());
        if (parent == info.absoluteFilePath())
            break;
        info = QFileInfo(parent);
    }
    QString base = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    for (const QString &part : rest)
        base += QLatin1Char('/') + part;
    return QDir::cleanPath(base);
}

bool isInside(const QString &location, const QString &folder)
{
    if (folder.isEmpty())
        return false;
    const QString root = resolvedLocation(folder);
    return location == root || location.startsWith(root + QLatin1Char('/'));
}

} // namespace

bool ProgramFolders::holds(const QString &path)
{
    const QString location = resolvedLocation(path);
    QString dataFolder;
    try {
        dataFolder = AppPaths::root();
    } catch (const std::exception &error) {
        // Without a data folder there is nothing a reset or restore could take with it.
        qCWarning(lcStorage) << "The data folder could not be resolved:" << error.what();
    }
    QStringList tempFolders;
    try {
        tempFolders = {TempFiles::folder(), TempFiles::standardFolder()};
    } catch (const std::exception &error) {
        qCWarning(lcStorage) << "The temporary folder could not be found:" << error.what();
    }
    return isInside(location, dataFolder) || std::any_of(tempFolders.cbegin(), tempFolders.cend(),
                                                         [&](const QString &f) { return isInside(location, f); });
}

} // namespace zevrin
