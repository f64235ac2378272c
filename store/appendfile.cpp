#include "appendfile.h"

#include "disksync.h"

#include <QFile>

#include <algorithm>
#include <optional>

namespace {

// Where a file ends and whether it ends a line there.
struct FileEnd
{
    bool exists = false;
    qint64 size = 0;
    bool endsLine = true; // also for an empty file: nothing to end
};

// Read through a file of its own, to where reading stops: a size the system
// kept from earlier (a network client caches it) may be stale once another
// station replaced the file, and deciding from it added empty lines.
std::optional<FileEnd> readEnd(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.exists())
        return FileEnd {};
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    // Only the last bytes matter; the size only says where to begin looking.
    constexpr qint64 lookBack = 4096;
    qint64 from = std::max<qint64>(0, file.size() - lookBack);
    for (;;) {
        if (!file.seek(from)) {
            if (error)
                *error = file.errorString();
            return std::nullopt;
        }
        char buffer[lookBack];
        qint64 read = 0;
        char last = '\n';
        for (qint64 chunk; (chunk = file.read(buffer, lookBack)) > 0;) {
            read += chunk;
            last = buffer[chunk - 1];
        }
        if (read > 0 || from == 0)
            return FileEnd { true, from + read, last == '\n' };
        // Shorter than the size said: look from its start.
        from = 0;
    }
}

} // namespace

bool appendToFile(const QString &path, const QByteArray &lines, QString *error)
{
    const std::optional<FileEnd> end = readEnd(path, error);
    if (!end)
        return false;
    QByteArray bytes = lines;
    if (!end->endsLine)
        bytes.prepend(lines.endsWith("\r\n") ? "\r\n" : "\n");

    // One write right after opening, with no seek: on Windows Qt's Append
    // seeks to the end only when it opens, so a write after any other seek
    // would land inside the file (over its last line end).
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    QString failure;
    if (file.write(bytes) != bytes.size())
        failure = file.errorString();
    else if (!syncToDisk(file))
        failure = qt_error_string();
    else
        return true;
    if (error)
        *error = failure;
    // What is not known to be on the disk goes again: a write tried again
    // later must not find part of itself there.
    if (end->exists)
        file.resize(end->size);
    else
        file.remove();
    return false;
}
