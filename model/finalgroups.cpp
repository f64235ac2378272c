/*
 * Converts between final shot indexes and groups by arithmetic alone, the two series first, then
 * pairs without an upper limit.
 */
#include "finalgroups.h"

namespace {

constexpr int seriesCount = 2;
constexpr int pairSize = 2;

} // namespace

int finalSeriesLength(bool threeShotsFinal)
{
    return threeShotsFinal ? 3 : 5;
}

int finalGroup(int shotIndex, int seriesLength)
{
    // With seriesLength 5, index 9 gives group 1 and index 13 gives 2 + 3 / 2 = 3.
    const int seriesShots = seriesCount * seriesLength;
    if (shotIndex < seriesShots)
        return shotIndex / seriesLength;
    return seriesCount + (shotIndex - seriesShots) / pairSize;
}

int finalGroupStart(int group, int seriesLength)
{
    if (group < seriesCount)
        return group * seriesLength;
    return seriesCount * seriesLength + (group - seriesCount) * pairSize;
}

int finalGroupSize(int group, int seriesLength)
{
    return group < seriesCount ? seriesLength : pairSize;
}
