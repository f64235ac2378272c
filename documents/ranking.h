#ifndef RANKING_H
#define RANKING_H

#include "categories.h"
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

constexpr int shotsPerSeries = 10;
// Series shown as columns at most; later shots still count.
constexpr int listedSeries = 6;

struct QualificationRow
{
    int rank = 0; // 0: no shots, listed last as "bez výsledku"
    int startNumber = 0;
    QString name;
    CompetitorDetails details;
    std::vector<int> seriesTenths; // every started series, the last one maybe partial
    int totalTenths = 0;
    int innerTens = 0; // counted in whole-point scoring only
    int shotCount = 0;
    // The count differs from the section's course of fire (without a
    // categories table, from the count most of the table have): a strip
    // missing or one too many.
    bool shotCountDiffers = false;
};

struct FinalRow
{
    int rank = 0;
    int startNumber = 0;
    QString name;
    CompetitorDetails details;
    int qualificationTenths = 0;
    int shotCount = 0;
    int totalTenths = 0; // the values of his final shots, in tenths
};

// The competitors of one category ranked among themselves.
struct CategoryRanking
{
    QString category;
    std::vector<QualificationRow> rows;
    QString title; // the categories table's text for its course, such as "vleže"
};

struct TeamMember
{
    int startNumber = 0;
    QString name;
    int totalTenths = 0;
    bool hasShots = false;
};

struct TeamRow
{
    int rank = 0; // 0: an incomplete team ("neúplné družstvo"), listed last
    QString team;
    QString club; // of its best-ranked member
    // Sums over the counted members; of an incomplete team over all its
    // members with shots.
    std::vector<int> seriesTenths;
    int totalTenths = 0;
    int innerTens = 0; // counted in whole-point scoring only
    int shotCount = 0;
    // Every member in the order of the individual ranking, those without
    // shots last; the first countedMembers are the counted ones.
    std::vector<TeamMember> members;
    int countedMembers = 0;
};

// The competitors of one discipline who shoot one course of fire.
struct ResultsSection
{
    competitionType discipline = pistol;
    int matchShots = defaultMatchShots;
    // The discipline has sections of other courses too, so the titles and
    // the CSV sections name the number of shots.
    bool severalCourses = false;
    int scoring = 0;
    std::vector<QualificationRow> qualification;
    // In the order the categories first appear in the shooters file; only
    // competitors with a category are in one.
    std::vector<CategoryRanking> categories;
    std::vector<FinalRow> final; // empty when nobody of the section has final shots
    std::vector<TeamRow> teams; // empty when nobody of the section has a team
};

struct ResultsLists
{
    // Air pistol first, then air rifle, each by its courses of fire, the
    // longest first; a discipline or a course without competitors has no
    // section.
    std::vector<ResultsSection> sections;
    // Lines of the shooters file with a discipline other than 0 and 1.
    std::vector<ShooterEntry> leftOut;
};

// Ranks the competitors of the shooters file. A start number listed twice
// counts by its first line of a known discipline, as the lookup finds it.
// Each competitor is ranked in the section of his discipline and his course
// of fire: the match shots the categories table gives his category, 60 when
// the table does not list it. Categories, the final and the teams are ranked
// within a section; a team name in two sections makes a team in each.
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
//
// Categories are ranked by the same rules among their members. Competitors of
// one section with the same team name form a team, counted by its best
// teamSize members by the individual ranking. Teams, until two differ: the
// higher sum of the counted totals; in whole-point scoring more inner tens;
// the higher sum of the counted members' last series, then the one before
// and so on. Still equal: the same rank, team names in Czech order. A team
// with fewer members with shots than teamSize follows unranked, incomplete
// teams in Czech order of their names.
ResultsLists rankResults(const std::vector<ShooterEntry> &entries, const DisciplineScoring &scoring,
                         int teamSize = 3, const std::vector<Category> &categories = {});

// The competitors of a section that have a rank.
int rankedCount(const ResultsSection &section);

#endif // RANKING_H
