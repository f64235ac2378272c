/*
 * Adds up shots in integer tenths and words the totals for display. Both total texts pass the same
 * scoring to the sum and to its formatting, which keeps the two consistent.
 */
#include "shottotals.h"

#include "czechcount.h"
#include "finalgroups.h"

#include <algorithm>

int totalTenths(const std::vector<Shot> &shots, int scoring)
{
    int tenths = 0;
    // Tenths are dropped per shot, not from the sum: under whole points 9.7 and 9.6 give 180,
    // shown as 18, not 19.
    for (const Shot &shot : shots)
        tenths += scoreTenths(shot.value, scoring);
    return tenths;
}

int innerTenCount(const std::vector<Shot> &shots)
{
    return int(std::count_if(shots.begin(), shots.end(),
                             [](const Shot &shot) { return shot.innerTen; }));
}

QString totalText(const std::vector<Shot> &shots, int scoring)
{
    QString text = QStringLiteral("Celkem: ") + tenthsText(totalTenths(shots, scoring), scoring);
    if (scoring != 1)
        text += QStringLiteral(" (%1×)").arg(innerTenCount(shots));
    return text;
}

QString shotCountText(int count)
{
    return czechCountText(count, QStringLiteral("rána"), QStringLiteral("rány"),
                          QStringLiteral("ran"));
}

QString finalTotalText(const std::vector<Shot> &shots)
{
    return QStringLiteral("Finále: %1 (%2)")
            .arg(tenthsText(totalTenths(shots, finalScoring), finalScoring),
                 shotCountText(int(shots.size())));
}
