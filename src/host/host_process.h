#pragma once

namespace zevrin::host {

// What the process needs from the operating system before the window exists, held for the
// whole run. On Windows: the parent's console (or a new one under a debugger) for diagnostic
// output, and COM initialised as a single-threaded apartment on the main thread, which the
// system's text recognition resumes on. Elsewhere nothing.
class HostProcess
{
public:
    HostProcess();
    ~HostProcess();
    HostProcess(const HostProcess &) = delete;
    HostProcess &operator=(const HostProcess &) = delete;

private:
    bool m_comInitialised = false;
};

} // namespace zevrin::host
