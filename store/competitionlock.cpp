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

struct ProcessLock
{
    QRecursiveMutex mutex;
    int depth = 0;
    // While held: the lock file, this holding's record and its renewal.
    std::unique_ptr<LockFile> file;
    QString token;
    std::unique_ptr<LockRenewal> renewal;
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

QString obstacleLogText(const LockObstacle &obstacle)
{
    switch (obstacle.kind) {
    case LockObstacle::ThisStation:
        return QStringLiteral("held by other work of this station");
    case LockObstacle::Holder:
        return QStringLiteral("held by %1 for %2 s")
                .arg(obstacle.holderLog)
                .arg(obstacle.heldMs / 1000);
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
    QDeadlineTimer deadline(waitMs);
    if (!process.mutex.tryLock(waitMs)) {
        m_obstacle.kind = LockObstacle::ThisStation;
        m_obstacle.holder = QStringLiteral("jiná práce tohoto stanoviště");
        m_obstacle.heldMs = waitMs;
    } else if (process.depth > 0) {
        m_locked = true;
    } else {
        const LockFile file(m_path);
        const LockRecord record = recordOfThisProcess();
        LockAttempt attempt(file, record, process.watches[m_path]);
        while (!(m_locked = attempt.tryOnce()) && !deadline.hasExpired())
            QThread::msleep(1);
        if (m_locked) {
            process.watches.remove(m_path);
            process.file = std::make_unique<LockFile>(file);
            process.token = record.token;
            process.renewal = std::make_unique<LockRenewal>(file, record);
            if (attempt.failedCreates() > 0) {
                Logger::log(QStringLiteral("Competition lock %1 obtained at attempt %2 to create "
                                           "it (last failure: %3)")
                                    .arg(m_path)
                                    .arg(attempt.failedCreates() + 1)
                                    .arg(attempt.lastCreateError()),
                            WARNING);
            }
        } else {
            m_obstacle = attempt.obstacle();
            process.mutex.unlock();
        }
    }
    if (m_locked) {
        ++process.depth;
    } else {
        Logger::log(QStringLiteral("Competition lock %1 not obtained within %2 ms: %3")
                            .arg(m_path)
                            .arg(waitMs)
                            .arg(obstacleLogText(m_obstacle)),
                    ERROR);
    }
}

CompetitionLock::~CompetitionLock()
{
    if (!m_locked)
        return;
    ProcessLock &process = processLock();
    if (--process.depth == 0) {
        process.renewal.reset();
        if (!process.file->release(process.token)) {
            Logger::log(QStringLiteral("Competition lock %1 was no longer this station's when "
                                       "it let go: another station took it over")
                                .arg(process.file->path()),
                        ERROR);
        }
        process.file.reset();
    }
    process.mutex.unlock();
}

QString CompetitionLock::refusal() const
{
    switch (m_obstacle.kind) {
    case LockObstacle::ThisStation:
    case LockObstacle::Holder:
        return QStringLiteral("Soubory závodu drží %1 už %2 s (zámek %3).")
                .arg(m_obstacle.holder)
                .arg(m_obstacle.heldMs / 1000)
                .arg(QDir::toNativeSeparators(m_path));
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
