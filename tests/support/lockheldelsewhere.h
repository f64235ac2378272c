#ifndef LOCKHELDELSEWHERE_H
#define LOCKHELDELSEWHERE_H

#include <QSemaphore>

#include <thread>

// The competition lock held by a thread of its own, as another station would
// hold it: taken when the object is made, let go at release(), after holdMs,
// or when the object goes.
class LockHeldElsewhere
{
public:
    explicit LockHeldElsewhere(int holdMs = 10000);
    ~LockHeldElsewhere();
    LockHeldElsewhere(const LockHeldElsewhere &) = delete;
    LockHeldElsewhere &operator=(const LockHeldElsewhere &) = delete;

    void release() { m_release.release(); }

private:
    QSemaphore m_taken;
    QSemaphore m_release;
    std::thread m_thread;
};

#endif // LOCKHELDELSEWHERE_H
