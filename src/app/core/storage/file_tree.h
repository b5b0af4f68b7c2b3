#pragma once

#include <QString>

#include <filesystem>

namespace zevrin::fileTree {

// Folder operations of the data and temporary folders, reporting failures as FileError with the
// system's reason. Symbolic links are never followed: a link is removed, not its target.

[[nodiscard]] std::filesystem::path toFsPath(const QString &path);
[[nodiscard]] QString fromFsPath(const std::filesystem::path &path);

// Creates the folder and any missing parents.
void makePath(const QString &path);
// The same for a folder of the program's own (data, attachments): every folder it creates is
// open to the user alone (0700), as the files the program writes there are (0600).
void makePrivatePath(const QString &path);
// Deletes the folder (or file) and everything below it; nothing happens when it does not exist.
void removeTree(const QString &path);
// The same, ignoring every error.
void removeTreeQuietly(const QString &path) noexcept;

} // namespace zevrin::fileTree
