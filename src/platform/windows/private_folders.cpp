#include "core/storage/private_folders.h"

#include "core/storage/file_tree.h"

namespace zevrin::privateFolders {

void ensure(const QString &folder)
{
    // The temporary folder on Windows is already per user.
    fileTree::makePath(folder);
}

bool isOurs(const QString &)
{
    return true;
}

QString runtimeFolder()
{
    return {};
}

} // namespace zevrin::privateFolders
