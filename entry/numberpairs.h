#ifndef NUMBERPAIRS_H
#define NUMBERPAIRS_H

#include "numberpair.h"

#include <QString>

#include <map>
#include <optional>

class Shooter;

// Target-strip number -> start number. A strip belongs to at most one
// competitor; a competitor may shoot on any number of strips.
using NumberPairs = std::map<int, int>;

// Keeps the pair unless its target number is paired already (the first pair
// of a target number stays); returns whether it was kept.
bool insertNumberPair(NumberPairs &pairs, int startNumber, int targetNumber);

// Keeps the pairs of 'added' whose target numbers are not paired yet, as
// insertNumberPair would, moving them over without copying: at once when
// 'pairs' is empty (a competition's first start list).
void mergeNumberPairs(NumberPairs &pairs, NumberPairs &added);

// The pair typed into a pairing dialog, or nothing when either text is not a
// whole decimal number.
std::optional<NumberPair> numberPairFromTexts(const QString &startText, const QString &targetText);

// The target number that Enter in the result form's field asks for: the
// typed number; for an empty field, while the machine is connected, the
// target of the competitor on show, so his next strip is read; otherwise
// nothing.
std::optional<int> requestedTargetNumber(const QString &text, bool disagInputEnabled,
                                         const Shooter &onShow);

#endif // NUMBERPAIRS_H
