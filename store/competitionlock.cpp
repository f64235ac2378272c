#include "competitionlock.h"

#include "logger.h"
#include "station.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QRecursiveMutex>
#include <QThread>

#include <memory>

namespace {

// A lock older than this is taken over even when its process cannot be checked
// (another computer on a network folder): far above the longest write made
// under it.
const int staleLockMs = 30000;

// Who holds the lock: QLockFile records the process and the computer, this file
// the station's name beside them.
const QString stationFileName = QStringLiteral("marksel.lock.station");

struct ProcessLock
{
    QRecursiveMutex mutex;
    int depth = 0;
    std::unique_ptr<QLockFile> file;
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

// Written only by a named station: without a name there is nothing to add to
// what the lock file says.
void writeStationFile()
{
    const QString name = stationName();
    if (name.isEmpty())
        return;
    QFile file(QDir::current().absoluteFilePath(stationFileName));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(QString::number(QCoreApplication::applicationPid()).toUtf8() + '\n'
                   + hostName().toUtf8() + '\n' + name.toUtf8() + '\n');
    }
}

// The station file is believed only when it names the process that holds the
// lock; an older one belongs to a station that has let go since.
QString stationOf(qint64 pid, const QString &host)
{
    QFile file(QDir::current().absoluteFilePath(stationFileName));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QList<QByteArray> lines = file.readAll().split('\n');
    if (lines.size() < 3 || lines.at(0).toLongLong() != pid
        || QString::fromUtf8(lines.at(1)) != host)
        return QString();
    return QString::fromUtf8(lines.at(2));
}

QString describeHolder(const QLockFile &lock)
{
    qint64 pid = 0;
    QString host;
    QString application;
    if (!lock.getLockInfo(&pid, &host, &application))
        return QStringLiteral("neznámé stanoviště");
    const QString station = stationOf(pid, host);
    if (!station.isEmpty())
        return QStringLiteral("stanoviště %1 na počítači %2").arg(station, host);
    return QStringLiteral("program %1 na počítači %2 (proces %3)").arg(application, host).arg(pid);
}

} // namespace

QString CompetitionLock::fileName()
{
    return QStringLiteral("marksel.lock");
}

CompetitionLock::CompetitionLock()
{
    ProcessLock &process = processLock();
    QDeadlineTimer deadline(waitMs);
    if (!process.mutex.tryLock(waitMs)) {
        holderText = QStringLiteral("jiná práce tohoto stanoviště");
    } else if (process.depth > 0) {
        locked = true;
    } else {
        auto file = std::make_unique<QLockFile>(lockPath());
        file->setStaleLockTime(staleLockMs);
        while (!(locked = file->tryLock(0))) {
            if (file->error() != QLockFile::LockFailedError || deadline.hasExpired())
                break;
            QThread::msleep(1);
        }
        if (locked) {
            writeStationFile();
            process.file = std::move(file);
        } else {
            holderText = file->error() == QLockFile::LockFailedError
                    ? describeHolder(*file)
                    : QStringLiteral("nikdo (zámek %1 nelze vytvořit)")
                              .arg(QDir::toNativeSeparators(lockPath()));
            process.mutex.unlock();
        }
    }
    if (locked) {
        ++process.depth;
    } else {
        Logger::log(QStringLiteral("Competition lock %1 not obtained within %2 ms, held by %3")
                            .arg(lockPath())
                            .arg(waitMs)
                            .arg(holderText),
                    ERROR);
    }
}

CompetitionLock::~CompetitionLock()
{
    if (!locked)
        return;
    ProcessLock &process = processLock();
    if (--process.depth == 0)
        process.file.reset();
    process.mutex.unlock();
}

QString CompetitionLock::refusal() const
{
    return QStringLiteral("Soubory závodu má zamčené %1 déle než %2 s (zámek %3).")
            .arg(holderText)
            .arg(waitMs / 1000)
            .arg(QDir::toNativeSeparators(lockPath()));
}
