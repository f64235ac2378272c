#ifndef SHOTTOTALS_H
#define SHOTTOTALS_H

#include "shot.h"

#include <QString>

#include <vector>

// A competitor's total as the scoring office reads it out: the sum of his
// shots under the scoring (0 whole points, 1 tenths), kept exactly in tenths.
int totalTenths(const std::vector<Shot> &shots, int scoring);

// How many of the shots carry the inner-ten flag. The flag is counted as the
// results file holds it, as the results list counts it: a shot keeps the flag
// it was written with when the threshold changes later.
int innerTenCount(const std::vector<Shot> &shots);

// "Celkem: 567 (12×)" under whole points, where ties are broken by the inner
// tens; "Celkem: 612.3" under tenths.
QString totalText(const std::vector<Shot> &shots, int scoring);

// A number of shots in Czech: "1 rána", "3 rány", "5 ran" (0 and 5 or more).
QString shotCountText(int count);

// "Finále: 101.4 (12 ran)": the final's total, always in tenths, and how
// many final shots it holds.
QString finalTotalText(const std::vector<Shot> &shots);

#endif // SHOTTOTALS_H
