#include "lockfile.h"

#include "logger.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace {

// Far above any record: a file this long is not a lock of ours.
const qint64 longestRecord = 4096;

LockSighting lookAt(const QString &path)
{
    LockSighting sighting;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        sighting.exists = true;
        sighting.bytes = file.read(longestRecord);
        file.close();
    } else {
        sighting.exists = QFileInfo::exists(path);
    }
    if (sighting.exists)
        sighting.modified = QFileInfo(path).lastModified().toUTC();
    return sighting;
}

bool holdsToken(const QByteArray &bytes, const QString &token)
{
    const std::optional<LockRecord> record = decodeLockRecord(bytes);
    return record && record->token == token;
}

// Windows refuses to remove a file that another station is reading at that
// moment: such a refusal passes within milliseconds.
bool removeFile(const QString &path)
{
    QDeadlineTimer deadline(1000);
    while (!QFile::remove(path)) {
        if (!QFileInfo::exists(path))
            return true;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(1);
    }
    return true;
}

// Writes the bytes at the file's position and closes it; false with the
// system's reason. A failed write is kept from the close, which would forget it.
bool writeWhole(QFile &file, const QByteArray &bytes, QString *error)
{
    const qint64 count = file.write(bytes);
    bool written = count == bytes.size() && file.flush();
    *error = file.errorString();
    // A full disk (or a size limit) may cut a write short without an error.
    if (count >= 0 && count < bytes.size() && file.error() == QFileDevice::NoError)
        *error = QStringLiteral("zapsáno jen %1 z %2 bajtů, je disk plný?")
                         .arg(count)
                         .arg(bytes.size());
    file.close();
    if (written && file.error() != QFileDevice::NoError) {
        written = false;
        *error = file.errorString();
    }
    return written;
}

} // namespace

LockFile::LockFile(const QString &path) : m_path(path) { }

bool LockFile::create(const LockRecord &record, QString *error) const
{
    QFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        *error = file.errorString();
        return false;
    }
    if (writeWhole(file, encodeLockRecord(record), error))
        return true;
    // Left behind, the empty file would keep every station waiting.
    removeFile(m_path);
    return false;
}

LockSighting LockFile::look() const
{
    return lookAt(m_path);
}

bool LockFile::takeOver(const LockSighting &seen, const QString &token) const
{
    const QString aside = m_path + QStringLiteral(".stale-") + token;
    if (!QFile::rename(m_path, aside))
        return false;
    if (lookAt(aside) == seen)
        return removeFile(aside);
    // Another station took the lock over and made its own after this one
    // looked: it is its lock.
    if (!QFile::rename(aside, m_path)) {
        Logger::log(QStringLiteral("Competition lock %1 of another station was moved to %2 and "
                                   "could not be put back")
                            .arg(m_path, aside),
                    ERROR);
    }
    return false;
}

LockFile::Renewal LockFile::renew(const LockRecord &record, QString *error) const
{
    // Opened once for both: on a file another station moved aside meanwhile,
    // the token is read from, and the record written to, that same file.
    QFile file(m_path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)) {
        *error = file.errorString();
        return QFileInfo::exists(m_path) ? Renewal::Failed : Renewal::Lost;
    }
    if (!holdsToken(file.read(longestRecord), record.token))
        return Renewal::Lost;
    // The same length as before: the file is never shorter than a record.
    if (!file.seek(0)) {
        *error = file.errorString();
        return Renewal::Failed;
    }
    return writeWhole(file, encodeLockRecord(record), error) ? Renewal::Renewed : Renewal::Failed;
}

bool LockFile::release(const QString &token) const
{
    if (!holdsToken(lookAt(m_path).bytes, token))
        return false;
    if (!removeFile(m_path)) {
        Logger::log(QStringLiteral("Competition lock %1 could not be removed").arg(m_path), ERROR);
    }
    return true;
}
