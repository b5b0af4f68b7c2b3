#pragma once

#include <QString>

#include <optional>

namespace zevrin::cli {

// Reads what the user types. Secrets are read from the terminal with echo switched off, or, when
// standard input is not a terminal (a pipe from a script), as one line each from standard input
// without a prompt. Secrets never come from the command line, where other users and the shell
// history could see them.
class Terminal
{
public:
    [[nodiscard]] static bool inputIsTerminal();

    // None at the end of the input.
    [[nodiscard]] static std::optional<QString> readSecret(const QString &prompt);
    [[nodiscard]] static std::optional<QString> readLine(const QString &prompt);

private:
    [[nodiscard]] static std::optional<QString> read(const QString &prompt, bool echo);
};

} // namespace zevrin::cli
