#ifndef COMPETITIONLOCK_H
#define COMPETITIONLOCK_H

#include <QString>

// The lock of the competition folder: "marksel.lock" in the working directory,
// a QLockFile shared by every station (process) working in that folder. Every
// change of a shared file is made while it is held, against the file as it is
// then, so no station overwrites what another one wrote meanwhile.
//
// Taken for the lifetime of the object. It is tried every millisecond for up to
// three seconds: QLockFile's own waiting backs off ever longer and lets a busy
// station starve the others. A lock left behind by a dead process on this
// computer is taken over at once; one of another computer once it is older
// than the longest write could take.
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

    bool isLocked() const { return locked; }
    // When the lock could not be taken: who held it, for the operator
    // ("stanoviště B na počítači kancelar").
    QString holder() const { return holderText; }
    // When the lock could not be taken: the first sentences of the operator's
    // box; the caller adds what was not stored.
    QString refusal() const;

    static const int waitMs = 3000;
    static QString fileName();

private:
    bool locked = false;
    QString holderText;
};

#endif // COMPETITIONLOCK_H
