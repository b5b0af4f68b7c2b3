#pragma once

#include "ports/freed_memory.h"

#include <QString>

#include <memory>

namespace zevrin {

// What each program (the window, zevrin-cli, the reminder agent) does first thing in main(), before
// anything holds a key or a thread starts; each operating system has its own (platform/<os>):
// - core dumps off: a crash must not leave the data key in a core file (on Linux the process is
//   also no longer "dumpable": no ptrace attach or /proc/<pid>/mem reading by the user's other
//   processes);
// - the local time zone read once and kept for the run (see pinLocalTimeZone);
// - freed memory cleared from here on, where the allocator can be told to.
struct ProcessHardening
{
    // Empty when core dumps are off, else what could not be done; the program runs on either way.
    QString coreDumpProblem;
    // The allocator's freed memory, for a release after a lock or at the end of the run.
    std::unique_ptr<FreedMemory> freedMemory;
};

[[nodiscard]] ProcessHardening hardenProcess();

} // namespace zevrin
