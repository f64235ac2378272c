#ifndef LOCKRULES_H
#define LOCKRULES_H

#include <QtGlobal>

#include <optional>

// When a competition lock that stands in a station's way is given up as
// abandoned. A live holder renews its lock every few seconds, so a lock is
// judged by what the waiting station has watched of it and by the file
// server's clock, never by the station's own clock: the clocks of the
// stations may be off by any amount.
namespace LockRules {
// How often the holder renews its lock.
constexpr int renewalMs = 2000;
// A lock of another computer is abandoned when the waiting station has seen
// it unrenewed for this long...
constexpr int unrenewedMs = 10000;
// ...and its time is at least this far behind the file server's present time.
constexpr int behindServerMs = 30000;
// An empty or unreadable lock older than this by the file server's clock was
// left by a station that died while writing it; a younger one may still be
// being written.
constexpr int leftoverMs = 2000;
} // namespace LockRules

struct LockEvidence
{
    // The file holds a whole record of its holder.
    bool readable = false;
    // The record was written on this computer by a process that no longer
    // runs, or in an earlier boot.
    bool holderGone = false;
    // How long the waiting station has seen the file unchanged (its own
    // monotonic time, across its attempts).
    qint64 unchangedMs = 0;
    // The file server's present time minus the file's time; empty when not
    // learned yet.
    std::optional<qint64> behindServerMs;
};

enum class LockVerdict { Live, Abandoned, NeedsServerTime };

LockVerdict judgeLock(const LockEvidence &evidence);

#endif // LOCKRULES_H
