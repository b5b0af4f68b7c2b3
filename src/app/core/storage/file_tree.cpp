/*
 * Runs folder operations through std::filesystem on paths converted from QString. The calls take
 * an error_code instead of throwing, and a failure is turned into a FileError carrying its
 * message; only removeTreeQuietly() drops it.
 */
#include "core/storage/file_tree.h"

#include "core/storage/file_error.h"

#include <system_error>
#include <vector>

namespace zevrin::fileTree {

namespace {

QString reasonOf(const std::error_code &error)
{
    return QString::fromStdString(error.message());
}

} // namespace

std::filesystem::path toFsPath(const QString &path)
{
    // Goes through UTF-16 because a narrow string would be read in the local code page on Windows
    // and could lose characters.
    return std::filesystem::path(path.toStdU16String());
}

QString fromFsPath(const std::filesystem::path &path)
{
    return QString::fromStdU16String(path.generic_u16string());
}

void makePath(const QString &path)
{
    std::error_code error;
    std::filesystem::create_directories(toFsPath(path), error);
    if (error)
        throw FileError(QStringLiteral("Cannot create folder"), path, reasonOf(error));
}

void makePrivatePath(const QString &path)
{
    namespace fs = std::filesystem;
    const fs::path target = toFsPath(path);
    std::vector<fs::path> missing;
    std::error_code error;
    // Climbs to the deepest existing ancestor, noting what is missing. With only "/d" present,
    // "/d/a/b" gives "/d/a/b", "/d/a"; the loop below runs backwards so that parents are created
    // first.
    for (fs::path at = target; !at.empty() && !fs::exists(at, error); at = at.parent_path()) {
        missing.push_back(at);
        // A root is its own parent, so without this stop a missing root would loop forever.
        if (at.parent_path() == at)
            break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        fs::create_directory(*it, error);
        // Set explicitly because the mode of a new folder depends on the umask. Ancestors that
        // already existed are not in `missing` and keep their permissions.
        if (!error)
            fs::permissions(*it, fs::perms::owner_all, fs::perm_options::replace, error);
        if (error)
            throw FileError(QStringLiteral("Cannot create folder"), fromFsPath(*it), reasonOf(error));
    }
    // Catches a plain file already at `path`: nothing was missing then, so the loop above did not
    // run.
    if (!fs::is_directory(target, error))
        throw FileError(QStringLiteral("Cannot create folder"), path, QStringLiteral("not a folder"));
}

void removeTree(const QString &path)
{
    std::error_code error;
    std::filesystem::remove_all(toFsPath(path), error);
    if (error)
        throw FileError(QStringLiteral("Cannot delete"), path, reasonOf(error));
}

void removeTreeQuietly(const QString &path) noexcept
{
    std::error_code error;
    std::filesystem::remove_all(toFsPath(path), error);
}

} // namespace zevrin::fileTree
