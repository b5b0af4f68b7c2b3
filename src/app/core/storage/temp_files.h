#pragma once

#include <QString>

namespace zevrin {

// Short-lived decrypted copies of attachments and backup files, handed to the system to open
// or share. They live in a private folder "zevrin_open" (only the user may enter it) under the
// user's runtime folder, or under the temporary folder when there is none; the folder is wiped
// at start-up, on every lock and on factory reset.
class TempFiles
{
public:
    TempFiles() = delete;

    // The path of `name` inside the private folder, which is created first. The file itself is
    // not created. Whatever `name` holds, the path stays inside the folder: it is reduced to one
    // safe file name ("file" when nothing usable is left). Throws FileError when the folder
    // cannot be made private (for instance another user owns it).
    [[nodiscard]] static QString file(const QString &name);
    // Deletes the private folder with everything in it; errors are ignored.
    static void wipe() noexcept;

    // Where the private folder is (not created).
    [[nodiscard]] static QString folder();
    // Where the program keeps it when no override is set: the command-line tool, which has its
    // own, still must not write a user's file where the program wipes.
    [[nodiscard]] static QString standardFolder();

    // Puts the private folder under `folder` instead of the runtime or temporary folder; empty
    // goes back. For a process that must not wipe the copies of the running program (the
    // command-line tool). Call before any other use.
    static void setParentOverride(const QString &folder);
};

} // namespace zevrin
