#pragma once

#include <QString>

namespace zevrin {

// The folders the program owns and may empty at any moment: the data folder (a factory reset
// deletes it, a restore replaces what is in it) and the private folder of decrypted copies
// (wiped at every lock). A file the user asks to keep must never be written into either.
class ProgramFolders
{
public:
    ProgramFolders() = delete;

    // True when a file written at `path` would land inside one of them. Links are resolved, and a
    // file that does not exist yet is placed where it would be written.
    [[nodiscard]] static bool holds(const QString &path);
};

} // namespace zevrin
