#ifndef LOCKRENEWAL_H
#define LOCKRENEWAL_H

#include "lockfile.h"
#include "lockrecord.h"

#include <condition_variable>
#include <memory>
#include <mutex>

class QThread;

// Renews a held lock file every LockRules::renewalMs from a thread of its own,
// so a station whose working thread is busy still shows that it lives. The
// thread ends when the object is destroyed, or when the application object is
// (whichever comes first): no renewal outlives the application.
class LockRenewal
{
public:
    LockRenewal(const LockFile &file, const LockRecord &record);
    ~LockRenewal();
    LockRenewal(const LockRenewal &) = delete;
    LockRenewal &operator=(const LockRenewal &) = delete;

    void stop();

private:
    void run();

    const LockFile m_file;
    LockRecord m_record;
    // The standard ones, which the thread sanitizer sees through.
    std::mutex m_mutex;
    std::condition_variable m_stopRequested;
    bool m_stopping = false;
    std::unique_ptr<QThread> m_thread;
};

#endif // LOCKRENEWAL_H
