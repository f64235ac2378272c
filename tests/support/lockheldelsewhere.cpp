#include "lockheldelsewhere.h"

#include "competitionlock.h"

LockHeldElsewhere::LockHeldElsewhere(int holdMs)
    : m_thread([this, holdMs] {
          const CompetitionLock lock;
          m_taken.release();
          m_release.tryAcquire(1, holdMs);
      })
{
    m_taken.acquire();
}

LockHeldElsewhere::~LockHeldElsewhere()
{
    release();
    m_thread.join();
}
