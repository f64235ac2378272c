#include "lockattempt.h"

#include "fileservertime.h"
#include "lockrules.h"
#include "logger.h"
#include "runningprocess.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// How long a time learned from the file server serves before the server is
// asked again: a lock then looks less far behind than it is, never farther.
const int serverTimeServesMs = 250;

// A holder on this computer is gone when its process is, or when the computer
// has restarted since.
bool isHolderGone(const LockRecord &holder, const LockRecord &mine)
{
    if (!isSameComputer(holder, mine))
        return false;
    if (isOfEarlierBoot(holder, mine))
        return true;
    // While this process tries to take the lock it holds none: a lock in its
    // name is one it failed to remove.
    return holder.pid == mine.pid || !isProcessRunning(holder.pid);
}

LockObstacle failure(const QString &error)
{
    LockObstacle obstacle;
    obstacle.kind = LockObstacle::Failure;
    obstacle.error = error;
    return obstacle;
}

QString seconds(qint64 ms)
{
    return QString::number(ms / 1000);
}

// Why an abandoned lock was taken over, for the log.
QString takeOverReason(const std::optional<LockRecord> &holder, const LockEvidence &evidence)
{
    if (!holder) {
        return QStringLiteral("empty or unreadable, %1 s old by the file server's time")
                .arg(seconds(*evidence.behindServerMs));
    }
    if (evidence.holderGone)
        return QStringLiteral("%1 no longer runs on this computer").arg(holderLogText(*holder));
    return QStringLiteral("%1 unrenewed for %2 s, %3 s behind the file server's time")
            .arg(holderLogText(*holder), seconds(evidence.unchangedMs),
                 seconds(*evidence.behindServerMs));
}

} // namespace

LockAttempt::LockAttempt(const LockFile &file, const LockRecord &record, LockWatch &watch)
    : m_file(file), m_record(record), m_watch(watch)
{
}

bool LockAttempt::tryOnce()
{
    QString error;
    if (m_file.create(m_record, &error))
        return true;
    const LockSighting seen = m_file.look();
    if (seen.exists)
        return takeOverIfAbandoned(seen);
    noteFailedCreate(error);
    return false;
}

bool LockAttempt::takeOverIfAbandoned(const LockSighting &seen)
{
    if (!m_watch.unchanged.isValid() || seen != m_watch.seen) {
        m_watch.seen = seen;
        m_watch.unchanged.start();
        m_watch.serverAsked.invalidate();
    }
    const std::optional<LockRecord> holder = decodeLockRecord(seen.bytes);
    if (holder && (!m_watch.tokenSeen.isValid() || holder->token != m_watch.token)) {
        m_watch.token = holder->token;
        m_watch.tokenSeen.start();
    }
    LockEvidence evidence;
    evidence.readable = holder.has_value();
    evidence.holderGone = holder && isHolderGone(*holder, m_record);
    evidence.unchangedMs = m_watch.unchanged.elapsed();
    if (m_watch.serverAsked.isValid() && !m_watch.serverAsked.hasExpired(serverTimeServesMs))
        evidence.behindServerMs = m_watch.behindServerMs;
    LockVerdict verdict = judgeLock(evidence);
    if (verdict == LockVerdict::NeedsServerTime) {
        QString error;
        const std::optional<QDateTime> now =
                fileServerTime(QFileInfo(m_file.path()).absolutePath(), &error);
        if (!now) {
            m_obstacle = failure(error);
            return false;
        }
        m_watch.behindServerMs = seen.modified.msecsTo(*now);
        m_watch.serverAsked.start();
        evidence.behindServerMs = m_watch.behindServerMs;
        verdict = judgeLock(evidence);
    }
    if (verdict != LockVerdict::Abandoned || !m_file.takeOver(seen, m_record.token)) {
        noteHolder(holder);
        return false;
    }

    Logger::log(QStringLiteral("Competition lock %1 taken over: %2")
                        .arg(m_file.path(), takeOverReason(holder, evidence)),
                WARNING);
    m_watch = LockWatch();
    QString error;
    if (m_file.create(m_record, &error))
        return true;
    noteFailedCreate(error);
    return false;
}

void LockAttempt::noteFailedCreate(const QString &error)
{
    ++m_failedCreates;
    m_lastCreateError = error;
    m_obstacle = failure(error);
}

void LockAttempt::noteHolder(const std::optional<LockRecord> &holder)
{
    if (holder) {
        const qint64 renewedMs = qint64(holder->renewals) * LockRules::renewalMs;
        m_obstacle = LockObstacle { LockObstacle::Holder,
                                    holderText(*holder),
                                    holderLogText(*holder),
                                    std::max(m_watch.tokenSeen.elapsed(), renewedMs),
                                    {} };
    } else {
        m_obstacle = LockObstacle { LockObstacle::Holder,
                                    QStringLiteral("neznámé stanoviště"),
                                    QStringLiteral("an unknown station"),
                                    m_watch.unchanged.elapsed(),
                                    {} };
    }
}

LockObstacle LockAttempt::obstacle() const
{
    if (m_obstacle.kind != LockObstacle::Failure)
        return m_obstacle;
    // A folder that takes no file at all is full or read-only; one that takes
    // other files but not the lock fails for a reason only the system names.
    const QString folder = QFileInfo(m_file.path()).absolutePath();
    if (!QFileInfo(folder).isDir() || fileServerTime(folder))
        return m_obstacle;
    LockObstacle obstacle = m_obstacle;
    obstacle.kind = LockObstacle::FolderNotWritable;
    return obstacle;
}
