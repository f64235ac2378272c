#ifndef RANKING_H
#define RANKING_H

#include "shooterentry.h"
#include "shot.h"

#include <QString>

#include <vector>

// The results list of a competition: the competitors of each discipline
// ranked by their shots, and the order of the final. Pure: it reads the
// records it is given and nothing else.

// How each discipline scores its shots: 0 whole points, 1 tenths.
struct DisciplineScoring
{
    int pistolScoring = 0;
    int rifleScoring = 1;

    int of(competitionType discipline) const
    {
        return discipline == pistol ? pistolScoring : rifleScoring;
    }
};

// Series of ten shots shown as columns; later shots still count.
constexpr int listedSeries = 6;

struct QualificationRow
{
    int rank = 0; // 0: no shots, listed last as "bez výsledku"
    int startNumber = 0;
    QString name;
    std::vector<int> seriesTenths; // every started series, the last one maybe partial
    int totalTenths = 0;
    int innerTens = 0; // counted in whole-point scoring only
    int shotCount = 0;
    // The count differs from the usual one of the section: a strip missing
    // or one too many.
    bool shotCountDiffers = false;
};

struct FinalRow
{
    int rank = 0;
    int startNumber = 0;
    QString name;
    int qualificationTenths = 0;
    int shotCount = 0;
    int totalTenths = 0; // the values of his final shots, in tenths
};

struct ResultsSection
{
    competitionType discipline = pistol;
    int scoring = 0;
    std::vector<QualificationRow> qualification;
    std::vector<FinalRow> final; // empty when nobody of the section has final shots
};

struct ResultsLists
{
    // Air pistol first, then air rifle; a discipline without competitors has
    // no section.
    std::vector<ResultsSection> sections;
    // Lines of the shooters file with a discipline other than 0 and 1.
    std::vector<ShooterEntry> leftOut;
};

// Ranks the competitors of the shooters file. A start number listed twice
// counts by its first line of a known discipline, as the lookup finds it.
//
// Qualification, until two competitors differ: the higher total; in
// whole-point scoring more inner tens; the higher sum of the last series,
// then the one before and so on, counted from the highest series number
// either has; the higher score of single shots counted back from the last
// shot number either has (a missing series or shot counts 0). Still equal:
// the same rank, start numbers ascending, and the next rank skips. Those
// without shots follow without a rank.
//
// Final: more final shots first (the later eliminated), then the higher
// final total in tenths; equal ones share the rank the same way.
ResultsLists rankResults(const std::vector<ShooterEntry> &entries,
                         const DisciplineScoring &scoring);

// The competitors of a section that have a rank.
int rankedCount(const ResultsSection &section);

#endif // RANKING_H
