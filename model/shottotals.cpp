/*
 * Adds shot scores as whole tenths, so no rounding error builds up over a match, and words the sum
 * for display.
 */
#include "shottotals.h"

#include <algorithm>

int totalTenths(const std::vector<Shot> &shots, int scoring)
{
    int tenths = 0;
    for (const Shot &shot : shots)
        tenths += scoreTenths(shot.value, scoring);
    return tenths;
}

int innerTenCount(const std::vector<Shot> &shots, competitionType discipline)
{
    return int(std::count_if(shots.begin(), shots.end(), [discipline](const Shot &shot) {
        return isInnerTen(shot.value, discipline);
    }));
}

QString totalText(const std::vector<Shot> &shots, int scoring, competitionType discipline)
{
    QString text = QStringLiteral("Celkem: ") + tenthsText(totalTenths(shots, scoring), scoring);
    // Each scoring value except 1 gets the bracket, even when the count is 0.
    if (scoring != 1)
        text += QStringLiteral(" (%1×)").arg(innerTenCount(shots, discipline));
    return text;
}
