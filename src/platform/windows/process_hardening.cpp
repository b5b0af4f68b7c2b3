#include "ports/process_hardening.h"

#include "ports/core_dumps.h"
#include "ports/local_time_zone.h"

namespace zevrin {

ProcessHardening hardenProcess()
{
    ProcessHardening hardening;
    hardening.coreDumpProblem = disableCoreDumps();
    pinLocalTimeZone();
    // The Windows heap has no switch for clearing freed blocks.
    hardening.freedMemory = std::make_unique<UncontrolledFreedMemory>();
    return hardening;
}

} // namespace zevrin
