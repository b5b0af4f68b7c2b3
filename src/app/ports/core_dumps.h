#pragma once

#include <QString>

namespace zevrin {

// Keeps the data key and the decrypted vault out of crash dumps: the process writes no core
// file, and on Linux it is no longer "dumpable" (no core, no ptrace attach or /proc/<pid>/mem
// reading by the user's other processes). Both programs call it first thing in main(). Gives an
// empty text on success, else what could not be done; the program runs on either way.
[[nodiscard]] QString disableCoreDumps();

} // namespace zevrin
