#ifndef COMPETITIONLOCK_H
#define COMPETITIONLOCK_H

#include "lockattempt.h"

#include <QString>

// The lock of the competition folder: "marksel.lock" in the working directory,
// shared by every station (process) working in that folder, on one computer or
// on several over a network folder. Every change of a shared file is made while
// it is held, against the file as it is then, so no station overwrites what
// another one wrote meanwhile.
//
// Taken for the lifetime of the object. It is tried every millisecond for up to
// three seconds: a waiting that backs off ever longer lets a busy station
// starve the others. Every failure is tried again within that time, a refused
// create as much as a held lock. While it is held, a thread of its own renews
// it every two seconds. A lock that stands in the way is taken over when its
// holder is gone: at once when it was held on this computer by a process that
// no longer runs; from another computer once this station has seen it
// unrenewed for ten seconds and its time is thirty seconds behind the file
// server's present time; an empty or half-written one once it is two seconds
// old by the file server's clock. No station's own clock decides anything.
//
// Within one process the lock may be taken again by the thread that holds it;
// other threads wait for it like other stations. Nothing here shows a widget:
// the caller tells the operator what could not be done (refusal()), and must
// not hold the lock while a box waits for him.
class CompetitionLock
{
public:
    CompetitionLock();
    ~CompetitionLock();
    CompetitionLock(const CompetitionLock &) = delete;
    CompetitionLock &operator=(const CompetitionLock &) = delete;

    bool isLocked() const { return m_locked; }
    // When a holder kept the lock: who, for the operator ("stanoviště B
    // (počítač kancelar)"); empty when something else stood in the way.
    QString holder() const { return m_obstacle.holder; }
    // When the lock could not be taken: the first sentences of the operator's
    // box, saying what stood in the way; the caller adds what was not stored.
    QString refusal() const;

    static constexpr int waitMs = 3000;
    static QString fileName();

private:
    bool m_locked = false;
    QString m_path;
    LockObstacle m_obstacle;
};

#endif // COMPETITIONLOCK_H
