/*
 * Ranks competitors within their discipline, first the qualification and then the final.
 * rankResults splits the entries into pistols and rifles, and rankSection scores each group, sorts
 * it and builds its final. Both lists go through sortAndRank, which needs a comparison that is
 * positive when its first argument is better and 0 for a tie. A rank of 0 marks a row without
 * shots, and later steps rely on that.
 */
#include "ranking.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

constexpr int shotsPerSeries = 10;

// A competitor's qualification row with the score of each of his shots,
// which the last tie rule compares.
struct ScoredRow
{
    QualificationRow row;
    std::vector<int> shotTenths;
};

ScoredRow scoreQualification(const Shooter &shooter, int scoring)
{
    ScoredRow scored;
    QualificationRow &row = scored.row;
    row.startNumber = shooter.startNumber();
    row.name = shooter.name();
    const std::vector<Shot> shots = shooter.shots();
    row.shotCount = int(shots.size());
    for (int i = 0; i < row.shotCount; ++i) {
        const int tenths = scoreTenths(shots[i].value, scoring);
        scored.shotTenths.push_back(tenths);
        // Every tenth shot opens a new series, the first one at i = 0, so back() below has an
        // element to add to. With 23 shots the series open at 0, 10 and 20, and the last holds
        // three shots.
        if (i % shotsPerSeries == 0)
            row.seriesTenths.push_back(0);
        row.seriesTenths.back() += tenths;
        row.totalTenths += tenths;
        if (scoring == 0 && shots[i].innerTen)
            ++row.innerTens;
    }
    return scored;
}

int compareNumbers(int a, int b)
{
    return a == b ? 0 : (a > b ? 1 : -1);
}

// Compares two lists counted back from the highest position either has; a
// position one list does not reach counts 0. Positive when a is better.
int compareCountingBack(const std::vector<int> &a, const std::vector<int> &b)
{
    // Positions count from 1, so the unsigned counter can stop at 0 without wrapping. For {950,
    // 970} against {960, 960} the last position decides for a, although both add up to 1920. For
    // {900} against {900, 10} the missing second series counts 0 and b is better.
    for (size_t position = std::max(a.size(), b.size()); position > 0; --position) {
        const int x = position <= a.size() ? a[position - 1] : 0;
        const int y = position <= b.size() ? b[position - 1] : 0;
        if (const int order = compareNumbers(x, y))
            return order;
    }
    return 0;
}

int compareQualification(const ScoredRow &a, const ScoredRow &b, int scoring)
{
    if (const int order = compareNumbers(a.row.totalTenths, b.row.totalTenths))
        return order;
    // In tenths scoring the inner tens are left at 0 for everyone, so the tie goes straight on to
    // the series.
    if (scoring == 0) {
        if (const int order = compareNumbers(a.row.innerTens, b.row.innerTens))
            return order;
    }
    if (const int order = compareCountingBack(a.row.seriesTenths, b.row.seriesTenths))
        return order;
    return compareCountingBack(a.shotTenths, b.shotTenths);
}

int compareFinal(const FinalRow &a, const FinalRow &b)
{
    if (const int order = compareNumbers(a.shotCount, b.shotCount))
        return order;
    return compareNumbers(a.totalTenths, b.totalTenths);
}

// Sorts best first (equal ones by start number) and gives ranks: equal
// neighbours share one, and the next rank skips as many as shared it.
template<typename Row, typename Compare, typename RowOf>
void sortAndRank(std::vector<Row> &rows, Compare compare, RowOf rowOf)
{
    std::stable_sort(rows.begin(), rows.end(), [&](const Row &a, const Row &b) {
        if (const int order = compare(a, b))
            return order > 0;
        // The start number settles only the order of equal rows. The tie test below uses compare
        // alone, so it has no influence on the rank.
        return rowOf(a).startNumber < rowOf(b).startNumber;
    });
    for (size_t i = 0; i < rows.size(); ++i) {
        // The rank of the row before is already set when it is copied, so the loop must run from
        // the front. If the second and third rows are equal, four rows get the ranks 1, 2, 2 and
        // 4.
        const bool tied = i > 0 && compare(rows[i - 1], rows[i]) == 0;
        rowOf(rows[i]).rank = tied ? rowOf(rows[i - 1]).rank : int(i) + 1;
    }
}

// The shot count most ranked competitors have; of equally common counts the
// highest, the full programme being the likelier one.
int usualShotCount(const std::vector<QualificationRow> &rows)
{
    std::map<int, int> frequency;
    for (const QualificationRow &row : rows) {
        if (row.rank > 0)
            ++frequency[row.shotCount];
    }
    int usual = 0;
    int mostSeen = 0;
    for (const auto &[count, seen] : frequency) {
        // The map runs through the counts in ascending order, so ">=" lets the higher of two
        // equally common counts win: two competitors with 58 shots and two with 60 give 60.
        if (seen >= mostSeen) {
            usual = count;
            mostSeen = seen;
        }
    }
    return usual;
}

ResultsSection rankSection(competitionType discipline, int scoring,
                           const std::vector<const Shooter *> &shooters)
{
    ResultsSection section;
    section.discipline = discipline;
    section.scoring = scoring;

    std::vector<ScoredRow> ranked;
    std::vector<QualificationRow> withoutShots;
    for (const Shooter *shooter : shooters) {
        ScoredRow scored = scoreQualification(*shooter, scoring);
        // Rows without shots are kept out of the ranking, otherwise sortAndRank would give them a
        // rank as well.
        if (scored.row.shotCount > 0)
            ranked.push_back(std::move(scored));
        else
            withoutShots.push_back(scored.row);
    }
    sortAndRank(
            ranked,
            [scoring](const ScoredRow &a, const ScoredRow &b) {
                return compareQualification(a, b, scoring);
            },
            [](auto &scored) -> auto & { return scored.row; });
    std::stable_sort(withoutShots.begin(), withoutShots.end(),
                     [](const QualificationRow &a, const QualificationRow &b) {
                         return a.startNumber < b.startNumber;
                     });
    for (ScoredRow &scored : ranked)
        section.qualification.push_back(std::move(scored.row));
    // This needs the ranks set above, as only ranked rows are counted. It also comes before the
    // rows without shots are appended, so those keep shotCountDiffers false.
    const int usual = usualShotCount(section.qualification);
    for (QualificationRow &row : section.qualification)
        row.shotCountDiffers = row.shotCount != usual;
    section.qualification.insert(section.qualification.end(), withoutShots.begin(),
                                 withoutShots.end());

    std::map<int, int> qualificationTotals;
    for (const QualificationRow &row : section.qualification)
        qualificationTotals.emplace(row.startNumber, row.totalTenths);
    for (const Shooter *shooter : shooters) {
        const std::vector<Shot> finalShots = shooter->finalShots();
        if (finalShots.empty())
            continue;
        FinalRow row;
        row.startNumber = shooter->startNumber();
        row.name = shooter->name();
        // Every competitor of the section has a qualification row, so the number is found; a
        // finalist without qualification shots gets 0.
        row.qualificationTenths = qualificationTotals[row.startNumber];
        row.shotCount = int(finalShots.size());
        // The final is added up in tenths even when the section's qualification is scored in whole
        // points.
        for (const Shot &shot : finalShots)
            row.totalTenths += valueTenths(shot.value);
        section.final.push_back(row);
    }
    sortAndRank(
            section.final, compareFinal, [](auto &row) -> auto & { return row; });
    return section;
}

} // namespace

ResultsLists rankResults(const std::vector<ShooterEntry> &entries, const DisciplineScoring &scoring)
{
    ResultsLists lists;
    std::set<int> listed;
    std::vector<const Shooter *> pistols;
    std::vector<const Shooter *> rifles;
    // The lists below keep pointers to the shooters inside entries, so the loop variable has to
    // stay a reference. A copy would be gone after each pass.
    for (const ShooterEntry &entry : entries) {
        // This test comes before the start number is noted, so a line with an unknown discipline
        // does not keep a later valid line with the same number off the list.
        if (!entry.knownDiscipline) {
            lists.leftOut.push_back(entry);
            continue;
        }
        // One set serves both disciplines: a number first listed as a pistol is skipped if it
        // comes again as a rifle.
        if (!listed.insert(entry.shooter.startNumber()).second)
            continue;
        (entry.shooter.discipline() == rifle ? rifles : pistols).push_back(&entry.shooter);
    }
    if (!pistols.empty())
        lists.sections.push_back(rankSection(pistol, scoring.of(pistol), pistols));
    if (!rifles.empty())
        lists.sections.push_back(rankSection(rifle, scoring.of(rifle), rifles));
    return lists;
}

int rankedCount(const ResultsSection &section)
{
    return int(std::count_if(section.qualification.begin(), section.qualification.end(),
                             [](const QualificationRow &row) { return row.rank > 0; }));
}
