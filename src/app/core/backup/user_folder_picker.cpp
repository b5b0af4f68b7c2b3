/*
 * Asks for a folder through the dialog port and, separately, turns a path into a write target
 * after checking that it names an existing directory.
 */
#include "core/backup/user_folder_picker.h"

#include "ports/file_dialogs.h"

#include <QFileInfo>

namespace zevrin {

UserFolderPicker::UserFolderPicker(FileDialogs &dialogs) : m_dialogs(dialogs) {}

QCoro::Task<std::optional<UserFolder>> UserFolderPicker::pick(QString title, QString suggestedName)
{
    Q_UNUSED(suggestedName);
    QCoro::Task<std::optional<QString>> choosing = m_dialogs.chooseFolder(std::move(title));
    const std::optional<QString> path = co_await std::move(choosing);
    // An empty path counts as a cancelled dialog, so a returned UserFolder holds a non-empty path.
    if (!path || path->isEmpty())
        co_return std::nullopt;
    co_return UserFolder{.path = *path, .label = *path};
}

std::unique_ptr<DirectoryFolderTarget> UserFolderPicker::resolve(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return nullptr;
    return std::make_unique<DirectoryFolderTarget>(path);
}

} // namespace zevrin
