#pragma once

#include "core/backup/user_folder_target.h"

namespace zevrin {

// A folder of backups on a directory path.
class DirectoryFolderTarget : public UserFolderTarget
{
public:
    explicit DirectoryFolderTarget(QString path);

    // Empty when the directory does not exist; subdirectories are not entered, links not followed.
    [[nodiscard]] QList<UserFolderFile> list() const override;
    // Makes the directory (with missing parents) and writes through a temporary name, flushed,
    // and a rename. Throws FileError.
    void write(const QString &name, QByteArrayView bytes) override;
    // Makes the directory (with missing parents) and gives "<path>/<name>".
    [[nodiscard]] QString pathFor(const QString &name) override;
    void remove(const UserFolderFile &file) override;

    [[nodiscard]] const QString &path() const { return m_path; }

private:
    QString m_path;
};

} // namespace zevrin
