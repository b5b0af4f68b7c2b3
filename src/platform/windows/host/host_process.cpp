#include "host_process.h"

#include <QtGlobal>

#include <windows.h>

#include <cstdio>
#include <io.h>
#include <iostream>
#include <objbase.h>

namespace zevrin::host {

namespace {

// Started from a command prompt the program writes its diagnostics there; started from the
// desktop it opens no console, except under a debugger, which gets a new one.
void attachConsole()
{
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        FILE *unused = nullptr;
        freopen_s(&unused, "CONOUT$", "w", stdout);
        freopen_s(&unused, "CONOUT$", "w", stderr);
        std::ios::sync_with_stdio();
        return;
    }
    if (!IsDebuggerPresent() || !AllocConsole())
        return;
    FILE *unused = nullptr;
    if (freopen_s(&unused, "CONOUT$", "w", stdout) != 0)
        _dup2(_fileno(stdout), 1);
    if (freopen_s(&unused, "CONOUT$", "w", stderr) != 0)
        _dup2(_fileno(stdout), 2);
    std::ios::sync_with_stdio();
}

} // namespace

HostProcess::HostProcess()
{
    attachConsole();
    m_comInitialised = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
}

HostProcess::~HostProcess()
{
    if (m_comInitialised)
        CoUninitialize();
}

} // namespace zevrin::host
