#ifndef FILESTAMP_H
#define FILESTAMP_H

#include <QString>

#include <optional>

// What a look at a file tells without reading it: whether it is there, its
// size and the time of its last change (by the clock of the computer that
// holds the file).
struct FileStamp
{
    bool exists = false;
    qint64 size = 0;
    qint64 modifiedMs = 0; // milliseconds since the epoch

    bool operator==(const FileStamp &other) const
    {
        return exists == other.exists && size == other.size && modifiedMs == other.modifiedMs;
    }
    bool operator!=(const FileStamp &other) const { return !(*this == other); }
};

FileStamp fileStamp(const QString &path);

// A file followed by its stamp. A file time counts in whole seconds on some
// folders (two on a FAT stick): a change right after a reading, of the same
// size and within the same second, leaves the stamp as it was. A stamp is
// therefore trusted only once the file was read when its second was surely
// over; until then the file is read again.
struct WatchedFile
{
    FileStamp stamp; // as it was when the file was last read
    qint64 seenMs = 0; // when that stamp was first seen, by the station's steady clock
    bool read = false; // read at all
    bool settled = false; // read late enough for the stamp to show every later change
};

// How long after its stamp was first seen a reading surely comes after the
// file time's second: longer than the coarsest file time, two seconds.
constexpr qint64 stampSettleMs = 3000;

// Whether the file must be read now, given its stamp now, the station's steady
// clock (taken after the stamp) and the latest file time seen beside it in the
// same look, which tells the file server's time without comparing it with the
// station's clock. Updates what is known of the file as if it is read.
bool mustRead(WatchedFile &file, const FileStamp &now, qint64 elapsedMs,
              std::optional<qint64> latestModifiedMs = std::nullopt);

#endif // FILESTAMP_H
