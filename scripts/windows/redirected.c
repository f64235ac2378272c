/* Runs a Windows program with its standard input, output and error handed
 * over as a script or a console's redirection hands them (STARTF_USESTDHANDLES),
 * waits for it and ends with its exit code. Under Wine a program started from
 * Linux gets no such handles, so a GUI program would show a box instead.
 * Built by scripts/windows/wine-tests.sh: redirected.exe PROGRAM ARGUMENTS... */
#include <windows.h>
#include <wchar.h>

int wmain(void)
{
    /* The command line after this program's own name, quoted or not. */
    const wchar_t *line = GetCommandLineW();
    const wchar_t end = *line == L'"' ? L'"' : L' ';
    if (*line == L'"')
        ++line;
    while (*line && *line != end)
        ++line;
    if (*line == L'"')
        ++line;
    while (*line == L' ')
        ++line;
    wchar_t *command = _wcsdup(line);

    STARTUPINFOW startup = { sizeof startup };
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process;
    if (!command || !*command
        || !CreateProcessW(NULL, command, NULL, NULL, TRUE, 0, NULL, NULL, &startup, &process))
        return 255;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 255;
    GetExitCodeProcess(process.hProcess, &code);
    return (int)code;
}
