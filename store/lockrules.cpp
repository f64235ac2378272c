#include "lockrules.h"

LockVerdict judgeLock(const LockEvidence &evidence)
{
    if (evidence.readable && evidence.holderGone)
        return LockVerdict::Abandoned;
    // The server's time is asked only when it can decide: writing a file for
    // it costs more than looking at the lock.
    if (evidence.readable && evidence.unchangedMs < LockRules::unrenewedMs)
        return LockVerdict::Live;
    if (!evidence.behindServerMs)
        return LockVerdict::NeedsServerTime;
    const bool abandoned = evidence.readable ? *evidence.behindServerMs >= LockRules::behindServerMs
                                             : *evidence.behindServerMs > LockRules::leftoverMs;
    return abandoned ? LockVerdict::Abandoned : LockVerdict::Live;
}
