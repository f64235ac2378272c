/*
 * Asks the operating system about a process id, through a process handle on Windows and signal 0
 * elsewhere.
 */
#include "runningprocess.h"

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#endif

bool isProcessRunning(qint64 pid)
{
    // kill() takes 0 and negative ids for process groups, so they must not reach it.
    if (pid <= 0)
        return false;
#ifdef Q_OS_WIN
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(pid));
    // Access denied means that the process exists but may not be opened.
    if (!process)
        return GetLastError() == ERROR_ACCESS_DENIED;
    DWORD code = 0;
    const bool running = GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
    CloseHandle(process);
    return running;
#else
    // A process of another user cannot be signalled, but runs.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
#endif
}
