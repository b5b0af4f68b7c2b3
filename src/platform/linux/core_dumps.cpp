/*
 * Switches off core dumps in two independent steps and returns what went wrong as text, empty when
 * both worked.
 */
#include "ports/core_dumps.h"

#include <cerrno>
#include <cstring>
#include <sys/prctl.h>
#include <sys/resource.h>

namespace zevrin {

QString disableCoreDumps()
{
    QString problems;
    const rlimit none{0, 0};
    if (::setrlimit(RLIMIT_CORE, &none) != 0)
        problems += QStringLiteral("core file size limit: ") + QString::fromLocal8Bit(std::strerror(errno));
    // Linux does not hold cores piped to a helper program to the size limit, so the flag is
    // cleared as well.
    if (::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) != 0) {
        if (!problems.isEmpty())
            problems += QStringLiteral("; ");
        problems += QStringLiteral("dumpable flag: ") + QString::fromLocal8Bit(std::strerror(errno));
    }
    return problems;
}

} // namespace zevrin
