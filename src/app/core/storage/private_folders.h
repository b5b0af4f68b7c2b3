#pragma once

#include <QString>

// The private folders of the temporary files, as the operating system keeps them (one file per
// system, platform/<os>/private_folders.cpp, built into the core).
namespace zevrin::privateFolders {

// Makes `folder` a folder of this user's alone. Decrypted copies must never land where another user
// could read them or have planted a link, so a folder that is not ours alone is replaced when it is
// ours and refused (FileError) otherwise.
void ensure(const QString &folder);

// Whether `folder` belongs to this user (never following a link).
[[nodiscard]] bool isOurs(const QString &folder);

// A folder private to the user that lives in memory, where the system has one; empty otherwise.
[[nodiscard]] QString runtimeFolder();

} // namespace zevrin::privateFolders
