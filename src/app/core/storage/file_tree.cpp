#include "core/storage/file_tree.h"

#include "core/storage/file_error.h"

#include <system_error>

namespace zevrin::fileTree {

namespace {

QString reasonOf(const std::error_code &error)
{
    return QString::fromStdString(error.message());
}

} // namespace

std::filesystem::path toFsPath(const QString &path)
{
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
