#pragma once

#include "base/error.h"

#include <QString>

#include <cstring>

namespace zevrin {

// The system's reason for an errno value, in the user's locale.
inline QString errnoText(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// A file-system operation that failed: what was attempted, on which path, and the system's reason.
class FileError : public Error
{
public:
    FileError(const QString &operation, const QString &path, const QString &reason);
    [[nodiscard]] const QString &path() const { return m_path; }

private:
    QString m_path;
};

// The new content is in place (the rename happened) but the folder could not be flushed, so a
// power loss might still bring back the old file. The write took effect; only its durability is
// unconfirmed.
class UnconfirmedWriteError : public FileError
{
public:
    using FileError::FileError;
};

} // namespace zevrin
