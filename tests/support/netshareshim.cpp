// A preload library (LD_PRELOAD) that makes a process see its folders as a
// client of a network share sees them:
// - its file locks are its own: flock() and fcntl() record locks are granted at
//   once and shared with no other process, as a share passes no locks between
//   its clients;
// - when MARKSEL_REFUSE_CREATE names a file (a name without folder), an
//   exclusive create of a file of that name (open with O_CREAT | O_EXCL) is
//   refused with EACCES, as file servers sometimes answer instead of creating
//   it: the first MARKSEL_REFUSE_TIMES times (1 when unset, every time when
//   "all").

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace {

std::atomic<int> refusals { 0 };

bool refuses(const char *path, int flags)
{
    if ((flags & (O_CREAT | O_EXCL)) != (O_CREAT | O_EXCL))
        return false;
    const char *name = std::getenv("MARKSEL_REFUSE_CREATE");
    if (!name || !*name)
        return false;
    const char *slash = std::strrchr(path, '/');
    if (std::strcmp(slash ? slash + 1 : path, name) != 0)
        return false;
    const char *times = std::getenv("MARKSEL_REFUSE_TIMES");
    if (times && std::strcmp(times, "all") == 0)
        return true;
    return refusals++ < (times ? std::atoi(times) : 1);
}

template<typename Function>
Function next(const char *name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

using OpenFunction = int (*)(const char *, int, ...);
using FcntlFunction = int (*)(int, int, ...);

int openFile(const char *name, const char *path, int flags, mode_t mode)
{
    if (refuses(path, flags)) {
        errno = EACCES;
        return -1;
    }
    return next<OpenFunction>(name)(path, flags, mode);
}

int controlFile(const char *name, int fd, int command, void *argument)
{
    switch (command) {
    case F_SETLK:
    case F_SETLKW:
    case F_OFD_SETLK:
    case F_OFD_SETLKW:
        return 0;
    case F_GETLK:
    case F_OFD_GETLK:
        static_cast<struct flock *>(argument)->l_type = F_UNLCK;
        return 0;
    default:
        return next<FcntlFunction>(name)(fd, command, argument);
    }
}

} // namespace

extern "C" {

int open(const char *path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode =
            (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(arguments, mode_t) : 0;
    va_end(arguments);
    return openFile("open", path, flags, mode);
}

int open64(const char *path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode =
            (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(arguments, mode_t) : 0;
    va_end(arguments);
    return openFile("open64", path, flags, mode);
}

int flock(int, int) noexcept
{
    return 0;
}

int fcntl(int fd, int command, ...)
{
    va_list arguments;
    va_start(arguments, command);
    void *argument = va_arg(arguments, void *);
    va_end(arguments);
    return controlFile("fcntl", fd, command, argument);
}

int fcntl64(int fd, int command, ...)
{
    va_list arguments;
    va_start(arguments, command);
    void *argument = va_arg(arguments, void *);
    va_end(arguments);
    return controlFile("fcntl64", fd, command, argument);
}
}
