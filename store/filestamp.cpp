#include "filestamp.h"

#include <QFile>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/stat.h>
#endif

// QFileInfo gives a file time only as a local QDateTime, and making one
// consults the time zone: ten times the cost of the look itself, thousands of
// times in every look of the competitors window. Asked of the system
// directly, the time comes as it is kept, since the epoch.
FileStamp fileStamp(const QString &path)
{
#ifdef Q_OS_WIN
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(reinterpret_cast<const wchar_t *>(path.utf16()),
                              GetFileExInfoStandard, &data))
        return {};
    // 100 ns steps since 1601.
    const qint64 written = (qint64(data.ftLastWriteTime.dwHighDateTime) << 32)
            | data.ftLastWriteTime.dwLowDateTime;
    return { true, (qint64(data.nFileSizeHigh) << 32) | data.nFileSizeLow,
             (written - 116444736000000000LL) / 10000 };
#else
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return { true, qint64(status.st_size),
             qint64(status.st_mtim.tv_sec) * 1000 + status.st_mtim.tv_nsec / 1000000 };
#endif
}

namespace {

// A file time well before the latest one seen in the same look: its second was
// over before that look began, so a reading after the look sees all of it.
bool isWellBefore(const FileStamp &stamp, std::optional<qint64> latestModifiedMs)
{
    return latestModifiedMs && stamp.modifiedMs + stampSettleMs < *latestModifiedMs;
}

} // namespace

bool mustRead(WatchedFile &file, const FileStamp &now, qint64 elapsedMs,
              std::optional<qint64> latestModifiedMs)
{
    if (!file.read || now != file.stamp) {
        // A missing file has no second to wait for: its coming changes the stamp.
        file = { now, elapsedMs, true, !now.exists || isWellBefore(now, latestModifiedMs) };
        return true;
    }
    if (file.settled)
        return false;
    if (elapsedMs - file.seenMs < stampSettleMs && !isWellBefore(now, latestModifiedMs))
        return false;
    file.settled = true;
    return true;
}
