/*
 * Turns the entries of a competition into ranked lists. rankResults() takes one entry per start
 * number, splits the competitors by discipline and course of fire, and has rankSection() fill a
 * section for each group. The qualification is ranked first there, since the teams take their
 * member order and the final its qualification totals from it. The compare functions return a
 * positive number when the first argument is better and 0 for a tie, and sortAndRank() relies on
 * this both for the order and for shared ranks. Rank 0 stays on competitors without shots and on
 * incomplete teams, which are appended after the ranked rows.
 */
#include "ranking.h"

#include "names.h"

#include <algorithm>
#include <functional>
#include <map>

namespace {

// A competitor's qualification row with the score of each of his shots,
// which the last tie rule compares.
struct ScoredRow
{
    QualificationRow row;
    // One entry per shot in the order fired. It is needed only while sorting, and
    // rankQualification() keeps just the row.
    std::vector<int> shotTenths;
};

ScoredRow scoreQualification(const Shooter &shooter, int scoring)
{
    ScoredRow scored;
    QualificationRow &row = scored.row;
    row.startNumber = shooter.startNumber();
    row.name = shooter.name();
    row.details = shooter.details();
    const std::vector<Shot> shots = shooter.shots();
    row.shotCount = int(shots.size());
    for (int i = 0; i < row.shotCount; ++i) {
        const int tenths = scoreTenths(shots[i].value, scoring);
        scored.shotTenths.push_back(tenths);
        // A new series is opened before its first shot is added, so back() always has an entry to
        // add to. With 25 shots, entries are opened at i = 0, 10 and 20, and the last one holds
        // five shots.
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
    // Gives only the sign, which the callers test for non-zero and sortAndRank() for above zero.
    return a == b ? 0 : (a > b ? 1 : -1);
}

// Compares two lists counted back from the highest position either has; a
// position one list does not reach counts 0. Positive when a is better.
int compareCountingBack(const std::vector<int> &a, const std::vector<int> &b)
{
    // The position runs from the longer length down to 1 and is used less one as the index, so the
    // unsigned counter does not pass below zero. For {95, 97} against {96, 96} the last entries
    // decide, 97 over 96, and the first list is better. For {95, 97} against {95, 97, 90} position
    // 3 compares 0 with 90, and the second list is better.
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
    // Each rule is reached only when all earlier ones tie. A result of 0 means that the single
    // shots agree too, and such competitors share a rank.
    if (const int order = compareNumbers(a.row.totalTenths, b.row.totalTenths))
        return order;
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
    // The shot count outweighs the total: 12 shots with 1000 tenths rank above 10 shots with 1050
    // tenths.
    if (const int order = compareNumbers(a.shotCount, b.shotCount))
        return order;
    return compareNumbers(a.totalTenths, b.totalTenths);
}

int compareTeams(const TeamRow &a, const TeamRow &b, int scoring)
{
    if (const int order = compareNumbers(a.totalTenths, b.totalTenths))
        return order;
    if (scoring == 0) {
        if (const int order = compareNumbers(a.innerTens, b.innerTens))
            return order;
    }
    // Teams have no rule on single shots, so equal series sums leave them tied.
    return compareCountingBack(a.seriesTenths, b.seriesTenths);
}

// Sorts best first (equal ones as 'listedBefore' has them) and gives ranks:
// equal neighbours share one, and the next rank skips as many as shared it.
template<typename Row, typename Compare, typename RowOf, typename ListedBefore>
void sortAndRank(std::vector<Row> &rows, Compare compare, RowOf rowOf, ListedBefore listedBefore)
{
    // 'listedBefore' settles only the order of tied rows, not their rank. 'rowOf' must return a
    // reference to the struct that holds the rank, as the loop below writes through it.
    std::stable_sort(rows.begin(), rows.end(), [&](const Row &a, const Row &b) {
        if (const int order = compare(a, b))
            return order > 0;
        return listedBefore(rowOf(a), rowOf(b));
    });
    // Goes upwards because a tied row copies the rank its predecessor has just been given. Totals
    // of 580, 575, 575 and 570, with no later rule to part the middle two, get the ranks 1, 2, 2
    // and 4.
    for (size_t i = 0; i < rows.size(); ++i) {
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
    // The map yields the counts in ascending order, so ">=" lets the higher of two equally common
    // counts win: three competitors with 40 shots and three with 60 give 60. Without ranked rows
    // the result is 0.
    for (const auto &[count, seen] : frequency) {
        if (seen >= mostSeen) {
            usual = count;
            mostSeen = seen;
        }
    }
    return usual;
}

template<typename Row>
bool byStartNumber(const Row &a, const Row &b)
{
    return a.startNumber < b.startNumber;
}

// Marks the counts that differ from courseShots, the course of fire; 0 when
// the competition names none (it has no categories table), and the count most
// of the table have stands in for it.
std::vector<QualificationRow> rankQualification(const std::vector<const Shooter *> &shooters,
                                                int scoring, int courseShots)
{
    std::vector<QualificationRow> rows;
    std::vector<ScoredRow> ranked;
    std::vector<QualificationRow> withoutShots;
    // The split goes by the number of shots, not by the total: a competitor with nothing but
    // misses is still ranked, with a total of 0.
    for (const Shooter *shooter : shooters) {
        ScoredRow scored = scoreQualification(*shooter, scoring);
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
            [](auto &scored) -> auto & { return scored.row; }, byStartNumber<QualificationRow>);
    std::stable_sort(withoutShots.begin(), withoutShots.end(), byStartNumber<QualificationRow>);
    for (ScoredRow &scored : ranked)
        rows.push_back(std::move(scored.row));
    const int expected = courseShots > 0 ? courseShots : usualShotCount(rows);
    // Runs before the rows without shots are appended, so those are not marked. With 60 expected,
    // a competitor with 59 or 61 shots is.
    for (QualificationRow &row : rows)
        row.shotCountDiffers = row.shotCount != expected;
    rows.insert(rows.end(), withoutShots.begin(), withoutShots.end());
    return rows;
}

std::vector<CategoryRanking> rankCategories(const std::vector<const Shooter *> &shooters,
                                            int scoring, int courseShots,
                                            const std::vector<Category> &table)
{
    // The map sorts by name, so this list remembers the order in which the categories first
    // appear.
    std::vector<QString> order;
    std::map<QString, std::vector<const Shooter *>> members;
    for (const Shooter *shooter : shooters) {
        const QString category = shooter->details().category;
        if (category.isEmpty())
            continue;
        // The lookup creates an empty list for a category met for the first time, and the empty
        // list is what tells that it still has to be added to the order.
        std::vector<const Shooter *> &of = members[category];
        if (of.empty())
            order.push_back(category);
        of.push_back(shooter);
    }
    std::vector<CategoryRanking> categories;
    for (const QString &category : order) {
        const Category *listed = categoryNamed(table, category);
        // The members are scored and ranked anew, so ranks start at 1 in each category. A category
        // that is not in the table gets an empty title.
        categories.push_back({ category, rankQualification(members[category], scoring, courseShots),
                               listed ? listed->title : QString() });
    }
    return categories;
}

void addSeries(std::vector<int> &sums, const std::vector<int> &series)
{
    // Members may have shot different numbers of series: adding {940, 930} to {950} gives {1890,
    // 930}.
    if (sums.size() < series.size())
        sums.resize(series.size(), 0);
    for (size_t i = 0; i < series.size(); ++i)
        sums[i] += series[i];
}

// The members of each team in the order of the individual ranking, which
// lists those without shots last.
std::vector<TeamRow> rankTeams(const std::vector<QualificationRow> &qualification, int scoring,
                               int teamSize)
{
    std::vector<QString> order;
    // The pointers lead into 'qualification', which must not change while the teams are put
    // together.
    std::map<QString, std::vector<const QualificationRow *>> members;
    for (const QualificationRow &row : qualification) {
        const QString team = row.details.team;
        if (team.isEmpty())
            continue;
        std::vector<const QualificationRow *> &of = members[team];
        if (of.empty())
            order.push_back(team);
        of.push_back(&row);
    }
    std::vector<TeamRow> complete;
    std::vector<TeamRow> incomplete;
    for (const QString &name : order) {
        TeamRow team;
        team.team = name;
        const std::vector<const QualificationRow *> &of = members[name];
        // A team has at least one row, as it is created from one, and the first row is its
        // best-ranked member.
        team.club = of.front()->details.club;
        const int withShots = int(
                std::count_if(of.begin(), of.end(), [](const auto *row) { return row->rank > 0; }));
        // Ranked rows come first in 'qualification', so the first countedMembers rows of a team
        // all have shots. With a team size of 3, four members with shots give 3 counted ones, and
        // two give 2 and an incomplete team.
        team.countedMembers = std::min(withShots, teamSize);
        for (const QualificationRow *row : of) {
            // Must be read before the member is added, while the size is still this member's
            // index. Members past the limit are listed but add nothing to the sums.
            const bool counted = int(team.members.size()) < team.countedMembers;
            team.members.push_back(
                    { row->startNumber, row->name, row->totalTenths, row->rank > 0 });
            if (!counted)
                continue;
            addSeries(team.seriesTenths, row->seriesTenths);
            team.totalTenths += row->totalTenths;
            team.innerTens += row->innerTens;
            team.shotCount += row->shotCount;
        }
        (withShots >= teamSize ? complete : incomplete).push_back(std::move(team));
    }
    const auto byName = [](const TeamRow &a, const TeamRow &b) {
        return czechLessThan(a.team, b.team);
    };
    sortAndRank(
            complete,
            [scoring](const TeamRow &a, const TeamRow &b) { return compareTeams(a, b, scoring); },
            [](auto &row) -> auto & { return row; }, byName);
    // These teams do not go through sortAndRank(), so their rank stays 0.
    std::stable_sort(incomplete.begin(), incomplete.end(), byName);
    complete.insert(complete.end(), incomplete.begin(), incomplete.end());
    return complete;
}

// Fills the section whose discipline, course and scoring are set.
void rankSection(ResultsSection &section, const std::vector<const Shooter *> &shooters,
                 int teamSize, const std::vector<Category> &table)
{
    const int scoring = section.scoring;
    const int courseShots = table.empty() ? 0 : section.matchShots;
    section.qualification = rankQualification(shooters, scoring, courseShots);
    section.categories = rankCategories(shooters, scoring, courseShots, table);
    section.teams = rankTeams(section.qualification, scoring, teamSize);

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
        row.details = shooter->details();
        // Every competitor of the section has a qualification row, with a total of 0 if he has no
        // shots, so the lookup finds an entry.
        row.qualificationTenths = qualificationTotals[row.startNumber];
        row.shotCount = int(finalShots.size());
        // Final shots count by valueTenths() whatever the section's scoring is.
        for (const Shot &shot : finalShots)
            row.totalTenths += valueTenths(shot.value);
        section.final.push_back(row);
    }
    sortAndRank(
            section.final, compareFinal, [](auto &row) -> auto & { return row; },
            byStartNumber<FinalRow>);
}

} // namespace

ResultsLists rankResults(const std::vector<ShooterEntry> &entries, const DisciplineScoring &scoring,
                         int teamSize, const std::vector<Category> &categories)
{
    ResultsLists lists;
    // One competitor per start number, as the lookup finds him: a line of
    // unknown discipline is left out only when no line of his has a known one.
    const std::vector<ShooterEntry> competitors = competitorPerStartNumber(entries);
    // The competitors of each discipline by their course of fire, the longest first.
    using Courses = std::map<int, std::vector<const Shooter *>, std::greater<int>>;
    // Both maps hold pointers into 'competitors', which stays unchanged until the function
    // returns. The sections copy what they need, so no pointer leaves with the result.
    Courses pistols;
    Courses rifles;
    for (const ShooterEntry &entry : competitors) {
        if (!entry.knownDiscipline) {
            lists.leftOut.push_back(entry);
            continue;
        }
        const Shooter &shooter = entry.shooter;
        const competitionType discipline = shooter.discipline();
        const int shots = matchShotsOf(categories, shooter.details().category, discipline);
        (discipline == rifle ? rifles : pistols)[shots].push_back(&shooter);
    }
    for (const auto &[discipline, courses] :
         { std::pair(pistol, &pistols), std::pair(rifle, &rifles) }) {
        for (const auto &[shots, shooters] : *courses) {
            // The reference is good only until the next section is added, which may move the
            // earlier ones, so the section is filled completely first.
            ResultsSection &section = lists.sections.emplace_back();
            section.discipline = discipline;
            section.matchShots = shots;
            section.severalCourses = courses->size() > 1;
            section.scoring = scoring.of(discipline);
            rankSection(section, shooters, teamSize, categories);
        }
    }
    return lists;
}

int rankedCount(const ResultsSection &section)
{
    // Rows without shots have rank 0 and are left out of the count.
    return int(std::count_if(section.qualification.begin(), section.qualification.end(),
                             [](const QualificationRow &row) { return row.rank > 0; }));
}
