#include "ports/core_dumps.h"

#include <qt_windows.h>

namespace zevrin {

QString disableCoreDumps()
{
    // Windows has no core files; a crash dump comes from Windows Error Reporting, which asks
    // the user first through its fault dialog. Suppress that dialog so a crash ends the process
    // without offering its memory for a report. (Dumps an administrator forces through the
    // LocalDumps policy are beyond a program's reach.)
    SetErrorMode(GetErrorMode() | SEM_NOGPFAULTERRORBOX);
    return {};
}

} // namespace zevrin
