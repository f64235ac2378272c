#ifndef LOCKFILE_H
#define LOCKFILE_H

#include "lockrecord.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

// One look at a lock file as the file server has it.
struct LockSighting
{
    bool exists = false;
    QByteArray bytes;
    // By the file server's clock.
    QDateTime modified;

    // The same file in the same state: not renewed in between.
    bool operator==(const LockSighting &other) const
    {
        return exists == other.exists && bytes == other.bytes && modified == other.modified;
    }
    bool operator!=(const LockSighting &other) const { return !(*this == other); }
};

// The operations on the competition lock file. Nothing here relies on file
// locks (a network share does not pass them between its clients) nor on a
// comparison of clocks; a file that one station replaces while another acts on
// it is recognised by its contents and its time.
class LockFile
{
public:
    explicit LockFile(const QString &path);

    QString path() const { return m_path; }

    // Creates the file holding the record, only if there is none. A file that
    // was created but could not be written is removed again. False with the
    // system's reason.
    bool create(const LockRecord &record, QString *error) const;
    LockSighting look() const;
    // Takes the file seen out of the way, if it still is that file: it is
    // moved aside under a name of its own first, so a lock that another
    // station took over in the meantime is put back, not removed.
    bool takeOver(const LockSighting &seen, const QString &token) const;

    enum class Renewal { Renewed, Failed, Lost };
    // Writes the record again (with its count of renewals) into the file if
    // the file still holds the record's token; Lost when it does not.
    Renewal renew(const LockRecord &record, QString *error) const;
    // Removes the file if it still holds the token; false when it does not.
    bool release(const QString &token) const;

private:
    QString m_path;
};

#endif // LOCKFILE_H
