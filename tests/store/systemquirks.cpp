// Loaded into a child process with LD_PRELOAD, makes this Linux behave as the
// systems the program meets elsewhere do, each quirk switched on by a variable
// of the child's environment:
// - MARKSEL_QUIRK_WINDOWS_APPEND: a file opened for appending is opened without
//   O_APPEND, as Qt opens it on Windows, where only the seek to the end when it
//   is opened makes a write land at the end.
// - MARKSEL_QUIRK_CACHED_SIZE=NAME: the size of the file NAME stays the one
//   first seen, as a network client keeps it in its cache after another
//   computer replaced the file.
// - MARKSEL_QUIRK_CLOCK_OFFSET=SECONDS: this computer's clock is that far off;
//   the times of files stay those of the file system.
// - MARKSEL_QUIRK_NAMED_FILES_ONLY: no file can be made without a name
//   (O_TMPFILE), as on Windows and on network folders, so QSaveFile writes its
//   temporary copy under a name of its own beside the file it replaces.
// - MARKSEL_QUIRK_FLUSH_FAILS: nothing written can be brought to the disk
//   (fsync fails as a failing disk or a vanished network share makes it).

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

template<typename Function>
Function *next(const char *name)
{
    return reinterpret_cast<Function *>(dlsym(RTLD_NEXT, name));
}

long clockOffset()
{
    const char *offset = std::getenv("MARKSEL_QUIRK_CLOCK_OFFSET");
    return offset ? std::atol(offset) : 0;
}

bool namesFile(const std::string &path, const char *name)
{
    const std::string wanted = std::string("/") + name;
    return path == name
            || (path.size() > wanted.size()
                && path.compare(path.size() - wanted.size(), wanted.size(), wanted) == 0);
}

std::string pathOf(int descriptor)
{
    char path[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(descriptor);
    const ssize_t length = readlink(link.c_str(), path, sizeof path - 1);
    return length > 0 ? std::string(path, size_t(length)) : std::string();
}

} // namespace

extern "C" int open64(const char *path, int flags, ...)
{
    static const auto real = next<int(const char *, int, ...)>("open64");
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list arguments;
        va_start(arguments, flags);
        mode = va_arg(arguments, mode_t);
        va_end(arguments);
    }
    if (std::getenv("MARKSEL_QUIRK_WINDOWS_APPEND"))
        flags &= ~O_APPEND;
    if ((flags & O_TMPFILE) == O_TMPFILE && std::getenv("MARKSEL_QUIRK_NAMED_FILES_ONLY")) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return real(path, flags, mode);
}

extern "C" int statx(int directory, const char *path, int flags, unsigned int mask,
                     struct statx *buffer) noexcept
{
    static const auto real =
            next<int(int, const char *, int, unsigned int, struct statx *)>("statx");
    static bool seen = false;
    static std::uint64_t cachedSize = 0;
    const int result = real(directory, path, flags, mask, buffer);
    const char *cached = std::getenv("MARKSEL_QUIRK_CACHED_SIZE");
    if (result != 0 || !cached)
        return result;
    const std::string name = (flags & AT_EMPTY_PATH) && !*path ? pathOf(directory) : path;
    if (!namesFile(name, cached))
        return result;
    if (!seen) {
        seen = true;
        cachedSize = buffer->stx_size;
    }
    buffer->stx_size = cachedSize;
    return result;
}

extern "C" int fsync(int descriptor)
{
    static const auto real = next<int(int)>("fsync");
    if (!std::getenv("MARKSEL_QUIRK_FLUSH_FAILS"))
        return real(descriptor);
    errno = EIO;
    return -1;
}

extern "C" int fdatasync(int descriptor) noexcept
{
    static const auto real = next<int(int)>("fdatasync");
    if (!std::getenv("MARKSEL_QUIRK_FLUSH_FAILS"))
        return real(descriptor);
    errno = EIO;
    return -1;
}

extern "C" int clock_gettime(clockid_t clock, struct timespec *time) noexcept
{
    static const auto real = next<int(clockid_t, struct timespec *)>("clock_gettime");
    const int result = real(clock, time);
    if (result == 0 && (clock == CLOCK_REALTIME || clock == CLOCK_REALTIME_COARSE))
        time->tv_sec += clockOffset();
    return result;
}

extern "C" int gettimeofday(struct timeval *time, void *zone) noexcept
{
    static const auto real = next<int(struct timeval *, void *)>("gettimeofday");
    const int result = real(time, zone);
    if (result == 0)
        time->tv_sec += clockOffset();
    return result;
}
