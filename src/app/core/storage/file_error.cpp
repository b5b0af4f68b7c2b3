#include "core/storage/file_error.h"

namespace zevrin {

namespace {

std::string describe(const QString &operation, const QString &path, const QString &reason)
{
    return QString(operation + QStringLiteral(" \"") + path + QStringLiteral("\": ") + reason).toStdString();
}

} // namespace

FileError::FileError(const QString &operation, const QString &path, const QString &reason)
    : std::runtime_error(describe(operation, path, reason)), m_path(path)
{}

} // namespace zevrin
