#ifndef LOCKRECORD_H
#define LOCKRECORD_H

#include <QByteArray>
#include <QString>

#include <optional>

// What the competition lock file says about the one who holds it. The file is
// written whole in one write and ends with the line "end": a file without it is
// being written, or was left half-written by a station that died, and names
// nobody. A renewal writes the same bytes again but for the count of renewals,
// whose width never changes, so a reader never sees a shorter file.
struct LockRecord
{
    // New for every taking of the lock: tells one holding from the next.
    QString token;
    QString station;
    QString host;
    QByteArray machineId;
    QByteArray bootId;
    qint64 pid = 0;
    QString program;
    quint32 renewals = 0;
};

// This process as the holder of a lock taken now, with a new token.
LockRecord recordOfThisProcess();

QByteArray encodeLockRecord(const LockRecord &record);
// Empty for anything but a whole record.
std::optional<LockRecord> decodeLockRecord(const QByteArray &bytes);

// Whether two records were written on one computer (its name and its machine
// id agree), and whether the first in an earlier boot of it than the second.
bool isSameComputer(const LockRecord &record, const LockRecord &other);
bool isOfEarlierBoot(const LockRecord &record, const LockRecord &other);

// The holder for the operator ("stanoviště B (počítač office-2)") and for the
// log ("station B (computer office-2)").
QString holderText(const LockRecord &record);
QString holderLogText(const LockRecord &record);

#endif // LOCKRECORD_H
