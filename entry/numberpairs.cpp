/*
 * Guards the target-to-start-number map against re-pairing a strip, and parses typed numbers
 * without checking their range.
 */
#include "numberpairs.h"

#include "shooter.h"

bool insertNumberPair(NumberPairs &pairs, int startNumber, int targetNumber)
{
    // Keyed by target, so the arguments swap places; emplace leaves an existing entry untouched.
    return pairs.emplace(targetNumber, startNumber).second;
}

void mergeNumberPairs(NumberPairs &pairs, NumberPairs &added)
{
    // After a merge, pairs whose target was already taken stay behind in added.
    if (pairs.empty())
        pairs.swap(added);
    else
        pairs.merge(added);
}

std::optional<NumberPair> numberPairFromTexts(const QString &startText, const QString &targetText)
{
    bool startIsNumber = false;
    bool targetIsNumber = false;
    const NumberPair pair { startText.toInt(&startIsNumber, 10),
                            targetText.toInt(&targetIsNumber, 10) };
    // Empty or overflowing text fails here too, while 0 and negatives pass.
    if (!startIsNumber || !targetIsNumber)
        return std::nullopt;
    return pair;
}

std::optional<int> requestedTargetNumber(const QString &text, bool disagInputEnabled,
                                         const Shooter &onShow)
{
    bool isNumber = false;
    const int number = text.toInt(&isNumber, 10);
    if (isNumber)
        return number;
    // Start number 0 means no competitor is on show.
    if (text.isEmpty() && disagInputEnabled && onShow.startNumber() != 0)
        return onShow.targetNumber();
    return std::nullopt;
}
