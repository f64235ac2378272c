/*
 * Keeps a held lock file fresh from a background thread until it is stopped or finds the lock
 * lost. Objects register in a shared set under runningMutex, so that one routine can stop them all
 * when the application object goes. Each object's own mutex and flag carry the stop request to its
 * thread.
 */
#include "lockrenewal.h"

#include "lockrules.h"
#include "logger.h"

#include <QCoreApplication>
#include <QThread>

#include <set>

namespace {

// The renewals running, stopped when the application object goes.
std::mutex runningMutex;
std::set<LockRenewal *> running;
bool stopAtExitAdded = false;

void stopAllRunning()
{
    // Held while the threads are waited for, so a destructor running meanwhile blocks at its erase
    // and the pointers stay valid. run() must therefore never take this mutex.
    const std::lock_guard<std::mutex> locker(runningMutex);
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
        const std::lock_guard<std::mutex> locker(runningMutex);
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
        const std::lock_guard<std::mutex> locker(runningMutex);
        running.erase(this);
    }
    stop();
}

void LockRenewal::stop()
{
    {
        const std::lock_guard<std::mutex> locker(m_mutex);
        m_stopping = true;
    }
    m_stopRequested.notify_all();
    // A renewal under way is finished first; after this the thread writes no more. A second stop()
    // returns at once.
    m_thread->wait();
}

void LockRenewal::run()
{
    std::unique_lock<std::mutex> locker(m_mutex);
    bool failing = false;
    while (!m_stopRequested.wait_for(locker, std::chrono::milliseconds(LockRules::renewalMs),
                                     [this] { return m_stopping; })) {
        // Counted even if the write then fails, so the count times renewalMs is the least time the
        // lock has been held: 5 means 10 s.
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
