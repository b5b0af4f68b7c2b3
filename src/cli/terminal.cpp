/*
 * Reads one line from standard input, with the terminal's echo off for secrets. Both public
 * readers go through read(), which creates an EchoOff only for a secret typed at a terminal.
 * Outside Windows, EchoOff and the signal handler share the saved settings in file-level
 * variables, so no two of them may live at once.
 */
#include "terminal.h"

#include <openssl/crypto.h>

#include <csignal>
#include <cstdio>
#include <string>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <termios.h>
#include <unistd.h>
#endif

namespace zevrin::cli {

namespace {

#ifndef _WIN32
// Restored when the user breaks off while echo is off, so the shell is not left without echo.
struct termios g_savedTerminal;
volatile std::sig_atomic_t g_echoOff = 0;

extern "C" void restoreTerminalAndExit(int signal)
{
    if (g_echoOff)
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_savedTerminal);
    // With the default action back in place the signal is raised again, so the shell sees a
    // process ended by that signal and not a normal exit.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}
#endif

// Switches the echo of the terminal off for as long as it lives.
class EchoOff
{
public:
    EchoOff()
    {
#ifdef _WIN32
        m_handle = GetStdHandle(STD_INPUT_HANDLE);
        if (GetConsoleMode(m_handle, &m_mode))
            m_active = SetConsoleMode(m_handle, m_mode & ~DWORD(ENABLE_ECHO_INPUT));
#else
        if (tcgetattr(STDIN_FILENO, &g_savedTerminal) != 0)
            return;
        struct termios quiet = g_savedTerminal;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        // Still echoes the line break, so the cursor moves on after Enter. The Windows branch has
        // no such flag, and read() writes the break itself.
        quiet.c_lflag |= ECHONL;
        std::signal(SIGINT, restoreTerminalAndExit);
        std::signal(SIGTERM, restoreTerminalAndExit);
        std::signal(SIGHUP, restoreTerminalAndExit);
        // Set before the echo goes off, so a signal arriving in between still restores the
        // terminal.
        g_echoOff = 1;
        m_active = tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0;
#endif
    }
    ~EchoOff()
    {
#ifdef _WIN32
        if (m_active)
            SetConsoleMode(m_handle, m_mode);
#else
        if (m_active)
            tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_savedTerminal);
        g_echoOff = 0;
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
        std::signal(SIGHUP, SIG_DFL);
#endif
    }
    EchoOff(const EchoOff &) = delete;
    EchoOff &operator=(const EchoOff &) = delete;

private:
    bool m_active = false;
#ifdef _WIN32
    HANDLE m_handle = nullptr;
    DWORD m_mode = 0;
#endif
};

} // namespace

bool Terminal::inputIsTerminal()
{
#ifdef _WIN32
    return _isatty(_fileno(stdin));
#else
    return isatty(STDIN_FILENO);
#endif
}

std::optional<QString> Terminal::readSecret(const QString &prompt)
{
    return read(prompt, false);
}

std::optional<QString> Terminal::readLine(const QString &prompt)
{
    return read(prompt, true);
}

std::optional<QString> Terminal::read(const QString &prompt, bool echo)
{
    const bool interactive = inputIsTerminal();
    if (interactive) {
        std::fputs(prompt.toLocal8Bit().constData(), stderr);
        std::fflush(stderr);
    }
    std::optional<EchoOff> quiet;
    if (interactive && !echo)
        quiet.emplace();

    std::string line;
    line.reserve(1024); // fewer reallocations leaving copies of a secret behind
    // Tells an empty line from the end of the input: a lone line break gives an empty string, no
    // character at all gives none.
    bool any = false;
    for (int c = std::getc(stdin); c != EOF; c = std::getc(stdin)) {
        any = true;
        if (c == '\n')
            break;
        line.push_back(char(c));
    }
    quiet.reset();
#ifdef _WIN32
    if (interactive && !echo)
        std::fputs("\n", stderr);
#endif
    // Input with Windows line endings leaves a carriage return: "abc\r" becomes "abc".
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    std::optional<QString> result;
    if (any)
        result = QString::fromUtf8(line.data(), qsizetype(line.size()));
    // Unlike a plain memset, this is not removed by the optimizer.
    OPENSSL_cleanse(line.data(), line.size());
    return result;
}

} // namespace zevrin::cli
