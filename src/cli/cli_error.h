#pragma once

#include "base/error.h"

#include <QString>

namespace zevrin::cli {

// The exit codes scripts can rely on; zevrin-cli --help lists them.
enum class ExitCode : int
{
    ok = 0,
    usage = 1,
    wrongPassword = 2,
    noVault = 3,
    damaged = 4,
    other = 5,
    inUse = 6,
    notFound = 7,
};

// A failure that ends the command with its exit code and a one-line message on standard error.
class CliError : public Error
{
public:
    CliError(ExitCode code, const QString &message) : Error(message), m_code(code) {}
    [[nodiscard]] ExitCode code() const { return m_code; }

private:
    ExitCode m_code;
};

} // namespace zevrin::cli
