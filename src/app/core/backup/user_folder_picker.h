#pragma once

#include "core/backup/directory_folder_target.h"
#include "core/backup/user_folder_target.h"

#include <QString>

#include <QCoroTask>

#include <memory>
#include <optional>

namespace zevrin {

class FileDialogs;

// Lets the user choose a folder for files the program writes, and finds it again later.
class UserFolderPicker
{
public:
    // The folder name proposed for exported attachments.
    static inline const QString kExportsFolderName = QStringLiteral("ZevrinExports");

    explicit UserFolderPicker(FileDialogs &dialogs);
    virtual ~UserFolderPicker() = default;

    // The system's folder dialog; none when cancelled. (The suggested name matters only where a
    // platform makes the folder itself; the desktop lets the user pick an existing one.)
    [[nodiscard]] virtual QCoro::Task<std::optional<UserFolder>> pick(QString title, QString suggestedName);
    // A target for the path when it is not empty and the directory exists.
    [[nodiscard]] static std::unique_ptr<DirectoryFolderTarget> resolve(const QString &path);

private:
    FileDialogs &m_dialogs;
};

// The folder picker of the automatic backup, which proposes "ZevrinBackups".
class AutoBackupFolderPicker
{
public:
    explicit AutoBackupFolderPicker(UserFolderPicker &picker) : m_picker(picker) {}
    [[nodiscard]] QCoro::Task<std::optional<UserFolder>> pick(QString title)
    {
        return m_picker.pick(std::move(title), QStringLiteral("ZevrinBackups"));
    }

private:
    UserFolderPicker &m_picker;
};

} // namespace zevrin
