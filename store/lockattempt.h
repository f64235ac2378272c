#ifndef LOCKATTEMPT_H
#define LOCKATTEMPT_H

#include "lockfile.h"
#include "lockrecord.h"

#include <QElapsedTimer>
#include <QString>

// What stood in the way of a station that did not get the lock.
struct LockObstacle
{
    enum Kind {
        None,
        // Another thread of this station held it.
        ThisStation,
        // A holder that lives (or may still be writing its lock).
        Holder,
        // Nothing can be written into the folder: a full disk, a read-only
        // folder.
        FolderNotWritable,
        // Another failure, with the system's reason.
        Failure,
    };
    Kind kind = None;
    // For a holder: who, for the operator, and for how long he held it at
    // least, by the time this station watched him or by his renewals.
    QString holder;
    QString holderLog;
    qint64 heldMs = 0;
    QString error;
};

// What a station has seen of a lock file in its way, remembered across its
// attempts (on its monotonic clock): since when it has been unchanged, since
// when its holder has held it, and how far behind the file server's time it
// was when the server was last asked.
struct LockWatch
{
    LockSighting seen;
    QElapsedTimer unchanged;
    QString token;
    QElapsedTimer tokenSeen;
    QElapsedTimer serverAsked;
    qint64 behindServerMs = 0;
};

// The attempts of one station to take the lock file, one at a time: each
// creates the file, or looks at the one in the way, judges it by LockRules and
// takes it over when it is abandoned.
class LockAttempt
{
public:
    LockAttempt(const LockFile &file, const LockRecord &record, LockWatch &watch);

    // True when the file is now this station's.
    bool tryOnce();
    // After the last attempt failed: what stands in the way.
    LockObstacle obstacle() const;
    // How many attempts failed to create the file with no other in its way,
    // and the system's reason of the last one.
    int failedCreates() const { return m_failedCreates; }
    QString lastCreateError() const { return m_lastCreateError; }

private:
    bool takeOverIfAbandoned(const LockSighting &seen);
    void noteHolder(const std::optional<LockRecord> &record);
    void noteFailedCreate(const QString &error);

    const LockFile m_file;
    const LockRecord m_record;
    LockWatch &m_watch;
    LockObstacle m_obstacle;
    int m_failedCreates = 0;
    QString m_lastCreateError;
};

#endif // LOCKATTEMPT_H
