/*
 * Turns off core dumps, pins the time zone and enables clearing of freed memory, returning any
 * core dump problem and the clearing object.
 */
#include "ports/process_hardening.h"

#include "platform/linux/glibc_freed_memory.h"
#include "ports/core_dumps.h"
#include "ports/local_time_zone.h"

namespace zevrin {

ProcessHardening hardenProcess()
{
    ProcessHardening hardening;
    hardening.coreDumpProblem = disableCoreDumps();
    pinLocalTimeZone();
    hardening.freedMemory = std::make_unique<platform::GlibcFreedMemory>();
    hardening.freedMemory->clearOnFree();
    return hardening;
}

} // namespace zevrin
