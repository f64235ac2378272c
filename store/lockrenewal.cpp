#include "lockrenewal.h"

#include "lockrules.h"
#include "logger.h"

#include <QCoreApplication>
#include <QThread>

#include <set>

namespace {

// The renewals running, stopped when the application object goes.
QMutex runningMutex;
std::set<LockRenewal *> running;
bool stopAtExitAdded = false;

void stopAllRunning()
{
    const QMutexLocker locker(&runningMutex);
    for (LockRenewal *renewal : running)
        renewal->stop();
    // The application object calls each of its routines once.
    stopAtExitAdded = false;
}

} // namespace

LockRenewal::LockRenewal(const LockFile &file, const LockRecord &record)
    : m_file(file), m_record(record)
{
    {
        const QMutexLocker locker(&runningMutex);
        running.insert(this);
        if (!stopAtExitAdded && QCoreApplication::instance()) {
            qAddPostRoutine(stopAllRunning);
            stopAtExitAdded = true;
        }
    }
    m_thread.reset(QThread::create([this] { run(); }));
    m_thread->start();
}

LockRenewal::~LockRenewal()
{
    {
        const QMutexLocker locker(&runningMutex);
        running.erase(this);
    }
    stop();
}

void LockRenewal::stop()
{
    {
        const QMutexLocker locker(&m_mutex);
        m_stopping = true;
        m_stopRequested.wakeAll();
    }
    m_thread->wait();
}

void LockRenewal::run()
{
    const QMutexLocker locker(&m_mutex);
    bool failing = false;
    while (!m_stopping) {
        if (m_stopRequested.wait(&m_mutex, LockRules::renewalMs) || m_stopping)
            continue;
        ++m_record.renewals;
        QString error;
        switch (m_file.renew(m_record, &error)) {
        case LockFile::Renewal::Renewed:
            failing = false;
            break;
        case LockFile::Renewal::Failed:
            // Tried again at the next renewal; logged once for a row of them.
            if (!failing) {
                Logger::log(QStringLiteral("Competition lock %1 could not be renewed: %2")
                                    .arg(m_file.path(), error),
                            WARNING);
            }
            failing = true;
            break;
        case LockFile::Renewal::Lost:
            Logger::log(QStringLiteral("Competition lock %1 is no longer this station's: another "
                                       "station took it over")
                                .arg(m_file.path()),
                        ERROR);
            return;
        }
    }
}
