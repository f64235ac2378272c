/*
 * Gives one process at a time the right to change the competition folder's files, by holding a
 * lock file for as long as a CompetitionLock object lives. A recursive mutex and a depth counter,
 * shared by the whole process, come first: the outermost object takes the lock file, nested
 * objects of the same thread are only counted, and other threads wait at the mutex. The
 * constructor tries within one time limit and keeps the obstacle when it fails; it does not throw,
 * so callers must ask isLocked() before they change anything.
 */
#include "competitionlock.h"

#include "lockrenewal.h"
#include "logger.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRecursiveMutex>
#include <QThread>

#include <memory>

namespace {

// The lock file while this process holds it, and its renewal.
struct Holding
{
    Holding(const LockFile &file, const LockRecord &record)
        : file(file), token(record.token), renewal(file, record)
    {
    }

    const LockFile file;
    const QString token;
    LockRenewal renewal;
};

// All members but the mutex are read and changed only by the thread that holds it.
struct ProcessLock
{
    QRecursiveMutex mutex;
    int depth = 0;
    std::unique_ptr<Holding> holding;
    // What this station watched of the locks in its way, by lock path.
    QHash<QString, LockWatch> watches;
};

ProcessLock &processLock()
{
    static ProcessLock lock;
    return lock;
}

QString lockPath()
{
    return QDir::current().absoluteFilePath(CompetitionLock::fileName());
}

// To the nearest second: the waiting station saw the holder from its first
// look, a moment after its wait began.
QString heldSeconds(const LockObstacle &obstacle)
{
    // 2600 ms give 3 s, 2400 ms give 2 s.
    return QString::number((obstacle.heldMs + 500) / 1000);
}

QString obstacleLogText(const LockObstacle &obstacle)
{
    switch (obstacle.kind) {
    case LockObstacle::ThisStation:
        return QStringLiteral("held by other work of this station");
    case LockObstacle::Holder:
        return QStringLiteral("held by %1 for %2 s").arg(obstacle.holderLog, heldSeconds(obstacle));
    case LockObstacle::FolderNotWritable:
        return QStringLiteral("the folder cannot be written (%1)").arg(obstacle.error);
    case LockObstacle::Failure:
    case LockObstacle::None:
        break;
    }
    return QStringLiteral("it cannot be created (%1)").arg(obstacle.error);
}

} // namespace

QString CompetitionLock::fileName()
{
    return QStringLiteral("marksel.lock");
}

CompetitionLock::CompetitionLock() : m_path(lockPath())
{
    ProcessLock &process = processLock();
    // Started before the wait for the mutex, so both waits share the 3000 ms: 2900 ms spent on the
    // mutex leave 100 ms for the lock file.
    QDeadlineTimer deadline(waitMs);
    if (!process.mutex.tryLock(waitMs)) {
        m_obstacle.kind = LockObstacle::ThisStation;
        m_obstacle.holder = QStringLiteral("jiná práce tohoto stanoviště");
        m_obstacle.heldMs = waitMs;
    } else if (process.depth > 0) {
        // The mutex is recursive, so a depth above 0 here means this very thread holds the lock
        // file already.
        m_locked = true;
    } else {
        const LockFile file(m_path);
        const LockRecord record = recordOfThisProcess();
        // The watch outlives a failed object: a lock of another computer needs ten seconds of
        // watching, while one object waits three at most.
        LockAttempt attempt(file, record, process.watches[m_path]);
        while (!(m_locked = attempt.tryOnce()) && !deadline.hasExpired())
            QThread::msleep(1);
        if (m_locked) {
            process.watches.remove(m_path);
            process.holding = std::make_unique<Holding>(file, record);
            if (attempt.failedCreates() > 0) {
                Logger::log(QStringLiteral("Competition lock %1 obtained at attempt %2 to create "
                                           "it (last failure: %3)")
                                    .arg(m_path, QString::number(attempt.failedCreates() + 1),
                                         attempt.lastCreateError()),
                            WARNING);
            }
        } else {
            m_obstacle = attempt.obstacle();
            // The destructor leaves at once for an object that is not locked, so the mutex is
            // given back here.
            process.mutex.unlock();
        }
    }
    if (m_locked) {
        ++process.depth;
    } else {
        Logger::log(QStringLiteral("Competition lock %1 not obtained within %2 ms: %3")
                            .arg(m_path, QString::number(waitMs), obstacleLogText(m_obstacle)),
                    ERROR);
    }
}

CompetitionLock::~CompetitionLock()
{
    if (!m_locked)
        return;
    ProcessLock &process = processLock();
    if (--process.depth == 0) {
        // Stopped before the release, so that no renewal works on a lock file already let go.
        process.holding->renewal.stop();
        if (!process.holding->file.release(process.holding->token)) {
            Logger::log(QStringLiteral("Competition lock %1 was no longer this station's when "
                                       "it let go: another station took it over")
                                .arg(m_path),
                        ERROR);
        }
        process.holding.reset();
    }
    // Last, so the next thread finds depth 0 and no holding.
    process.mutex.unlock();
}

QString CompetitionLock::refusal() const
{
    switch (m_obstacle.kind) {
    case LockObstacle::ThisStation:
    case LockObstacle::Holder:
        return QStringLiteral("Soubory závodu drží %1 už %2 s (zámek %3).")
                .arg(m_obstacle.holder, heldSeconds(m_obstacle), QDir::toNativeSeparators(m_path));
    case LockObstacle::FolderNotWritable:
        return QStringLiteral("Do složky %1 nelze zapisovat – je plný disk, nebo je jen pro čtení?")
                .arg(QDir::toNativeSeparators(QFileInfo(m_path).absolutePath()));
    case LockObstacle::Failure:
    case LockObstacle::None:
        break;
    }
    return QStringLiteral("Zámek %1 nelze vytvořit: %2.")
            .arg(QDir::toNativeSeparators(m_path), m_obstacle.error);
}
