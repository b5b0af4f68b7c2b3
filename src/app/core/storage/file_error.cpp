/*
 * Builds the message of a FileError, for example: Cannot read "/d/a.enc": Permission denied.
 */
#include "core/storage/file_error.h"

namespace zevrin {

FileError::FileError(const QString &operation, const QString &path, const QString &reason)
    : Error(operation + QStringLiteral(" \"") + path + QStringLiteral("\": ") + reason), m_path(path)
{}

} // namespace zevrin
