/*
 * Turns the ranked rows of a section into tables of ready text cells, which writers can lay out
 * without knowing the scoring. sectionTables is the entry: it decides once whether club and year
 * are shown, then builds the overall table, the categories, the final and the teams through one
 * builder per kind. Each builder first fixes the columns and headers, then adds rows whose cells
 * must follow the same order. The rows also keep pointers to the ranked rows they came from.
 */
#include "resultstables.h"

#include "shottotals.h"

#include <algorithm>

namespace {

const QString noResult = QStringLiteral("bez výsledku");

// "Vzduchová puška", or "Vzduchová puška 40 ran" when the discipline has
// several courses of fire.
QString courseTitle(const ResultsSection &section)
{
    const QString title = disciplineTitle(section.discipline);
    if (!section.severalCourses)
        return title;
    return title + QLatin1Char(' ') + shotCountText(section.matchShots);
}

// The columns of the series of the course, as many as fit on the page.
int seriesColumns(const ResultsSection &section)
{
    // Rounds up, so a series begun gets a column: with ten shots to a series, 40 shots give 49 /
    // 10 = 4 and 45 give 54 / 10 = 5. Series past listedSeries get no column.
    return std::min((section.matchShots + shotsPerSeries - 1) / shotsPerSeries, listedSeries);
}

QString headerOf(ListColumn column)
{
    switch (column) {
    case ListColumn::Rank:
        return QStringLiteral("Poř.");
    case ListColumn::StartNumber:
        return QStringLiteral("St. č.");
    case ListColumn::Name:
        return QStringLiteral("Jméno");
    case ListColumn::Team:
        return QStringLiteral("Družstvo");
    case ListColumn::Club:
        return QStringLiteral("Oddíl");
    case ListColumn::BirthYear:
        return QStringLiteral("Ročník");
    case ListColumn::Series:
        // Empty because setColumns numbers the series columns itself.
        return QString();
    case ListColumn::Total:
        return QStringLiteral("Celkem");
    case ListColumn::InnerTens:
        return QStringLiteral("Vn. 10");
    case ListColumn::Shots:
        return QStringLiteral("Rány");
    case ListColumn::Qualification:
        return QStringLiteral("Kvalifikace");
    case ListColumn::FinalTotal:
        return QStringLiteral("Finále");
    }
    // Reached only by a value outside the enumeration. With no default case above, compilers can
    // warn when a new column is missing from the switch.
    return QString();
}

// Call it once on a fresh table: the columns are replaced but the headers are appended, so a
// second call would leave more headers than columns. The series are numbered from 1 in the order
// they occur.
void setColumns(ListTable &table, const std::vector<ListColumn> &columns)
{
    table.columns = columns;
    int series = 0;
    for (const ListColumn column : columns) {
        table.headers << (column == ListColumn::Series ? QString::number(++series)
                                                       : headerOf(column));
    }
}

// Asks the qualification rows only. sectionTables passes the one answer to the overall, category
// and final tables, so their person columns agree.
bool hasClubsOrYears(const ResultsSection &section)
{
    return std::any_of(section.qualification.begin(), section.qualification.end(),
                       [](const QualificationRow &row) {
                           return !row.details.club.isEmpty() || !row.details.birthYear.isEmpty();
                       });
}

// The order here must match personCells, and both must get the same withDetails; otherwise every
// later cell of the row stands under the wrong header.
std::vector<ListColumn> personColumns(bool withDetails)
{
    std::vector<ListColumn> columns { ListColumn::Rank, ListColumn::StartNumber, ListColumn::Name };
    if (withDetails)
        columns.insert(columns.end(), { ListColumn::Club, ListColumn::BirthYear });
    return columns;
}

void addSeriesColumns(std::vector<ListColumn> &columns, int series)
{
    columns.insert(columns.end(), series, ListColumn::Series);
}

QStringList personCells(int rank, int startNumber, const QString &name,
                        const CompetitorDetails &details, bool withDetails)
{
    // Rank 0 means unranked and leaves the cell empty, but the cell is still added to keep the
    // others in place.
    QStringList cells { rank > 0 ? QString::number(rank) : QString(), QString::number(startNumber),
                        name };
    if (withDetails)
        cells << details.club << details.birthYear;
    return cells;
}

// Serves both the overall ranking and the categories: only the rows, title and CSV code differ,
// while the series columns and scoring come from the section.
ListTable qualificationTable(ListTable::Kind kind, const QString &title, const QString &csvSection,
                             const std::vector<QualificationRow> &rows,
                             const ResultsSection &section, bool withDetails)
{
    const int scoring = section.scoring;
    const int series = seriesColumns(section);
    ListTable table;
    table.kind = kind;
    table.title = title;
    table.csvSection = csvSection;
    table.scoring = scoring;
    std::vector<ListColumn> columns = personColumns(withDetails);
    addSeriesColumns(columns, series);
    columns.insert(columns.end(), { ListColumn::Total, ListColumn::InnerTens, ListColumn::Shots });
    setColumns(table, columns);

    for (const QualificationRow &qualified : rows) {
        ListTable::Row row;
        row.startNumber = qualified.startNumber;
        row.name = qualified.name;
        // The address is that of the element in the section, since the loop variable is a
        // reference. With a copy it would dangle after the loop step.
        row.qualification = &qualified;
        row.cells = personCells(qualified.rank, qualified.startNumber, qualified.name,
                                qualified.details, withDetails);
        if (qualified.rank == 0) {
            row.noResult = true;
            row.cells << noResult;
            // Fills up to the last column, which takes the shot count. With four series and no
            // details there are 10 headers: three person cells and the text make 4, empty cells
            // bring them to 9 and the count is the tenth.
            while (row.cells.size() < table.headers.size() - 1)
                row.cells << QString();
            row.cells << QString::number(qualified.shotCount);
        } else {
            row.cells << seriesCells(qualified.seriesTenths, scoring, series);
            row.countDiffers = qualified.shotCountDiffers;
            // Inner tens are given only for scoring 0; otherwise an empty cell holds the column,
            // so that the shot count stays last. A differing count is written out by shotCountText
            // instead of as a bare number.
            row.cells << tenthsText(qualified.totalTenths, scoring)
                      << (scoring == 0 ? QString::number(qualified.innerTens) : QString())
                      << (row.countDiffers ? shotCountText(qualified.shotCount)
                                           : QString::number(qualified.shotCount));
        }
        table.rows.push_back(row);
    }
    return table;
}

// Has no series columns. The CSV code is the section's with "-finale" added, such as
// "VzPu40-finale" when the discipline has several courses.
ListTable finalTable(const ResultsSection &section, bool withDetails)
{
    ListTable table;
    table.kind = ListTable::Final;
    table.title = section.severalCourses ? courseTitle(section) + QStringLiteral(" – finále")
                                         : QStringLiteral("Finále");
    table.csvSection = sectionCode(section) + QStringLiteral("-finale");
    table.scoring = section.scoring;
    std::vector<ListColumn> columns = personColumns(withDetails);
    columns.insert(columns.end(),
                   { ListColumn::Qualification, ListColumn::Shots, ListColumn::FinalTotal });
    setColumns(table, columns);
    for (const FinalRow &final : section.final) {
        ListTable::Row row;
        row.startNumber = final.startNumber;
        row.name = final.name;
        row.final = &final;
        row.cells =
                personCells(final.rank, final.startNumber, final.name, final.details, withDetails);
        // The qualification total follows the section's scoring, but the final total is written
        // with scoring 1 whatever the section uses.
        row.cells << tenthsText(final.qualificationTenths, section.scoring)
                  << QString::number(final.shotCount) << tenthsText(final.totalTenths, 1);
        table.rows.push_back(row);
    }
    return table;
}

// "12 Novák Jan 567, 31 Dvořák Petr 560, 40 Malý Jan": the counted first.
QString membersText(const TeamRow &team, int scoring)
{
    QStringList members;
    for (const TeamMember &member : team.members) {
        QString text = QString::number(member.startNumber) + QLatin1Char(' ') + member.name;
        // A member without shots is listed by number and name alone, so that a missing result does
        // not read as a total of zero.
        if (member.hasShots)
            text += QLatin1Char(' ') + tenthsText(member.totalTenths, scoring);
        members << text;
    }
    const QString text = members.join(QStringLiteral(", "));
    // Rank 0 marks a team that is not ranked; its members are listed all the same, after the words
    // for an incomplete team.
    return team.rank > 0 ? text : QStringLiteral("neúplné družstvo: ") + text;
}

// Team rows leave startNumber at 0 and have no shots column: a 40-shot course gives 3 + 4 + 2 = 9
// cells. The club column is always there, whatever hasClubsOrYears says.
ListTable teamsTable(const ResultsSection &section)
{
    ListTable table;
    const int series = seriesColumns(section);
    table.kind = ListTable::Teams;
    table.title = courseTitle(section) + QStringLiteral(" – družstva");
    table.csvSection = sectionCode(section) + QStringLiteral("-druzstva");
    table.scoring = section.scoring;
    std::vector<ListColumn> columns { ListColumn::Rank, ListColumn::Team, ListColumn::Club };
    addSeriesColumns(columns, series);
    columns.insert(columns.end(), { ListColumn::Total, ListColumn::InnerTens });
    setColumns(table, columns);
    for (const TeamRow &team : section.teams) {
        ListTable::Row row;
        row.name = team.team;
        row.team = &team;
        row.cells << (team.rank > 0 ? QString::number(team.rank) : QString()) << team.team
                  << team.club << seriesCells(team.seriesTenths, section.scoring, series)
                  << tenthsText(team.totalTenths, section.scoring)
                  << (section.scoring == 0 ? QString::number(team.innerTens) : QString());
        // Kept outside the cells, so it needs no column and does not disturb their count.
        row.note = membersText(team, section.scoring);
        table.rows.push_back(row);
    }
    return table;
}

} // namespace

// Returns exactly count cells, which the builders rely on to keep the totals in their columns. Two
// sums with a count of 4 give two texts and two empty cells; sums past count are dropped.
QStringList seriesCells(const std::vector<int> &seriesTenths, int scoring, int count)
{
    QStringList cells;
    for (int series = 0; series < count; ++series) {
        cells << (series < int(seriesTenths.size()) ? tenthsText(seriesTenths[series], scoring)
                                                    : QString());
    }
    return cells;
}

QString disciplineTitle(competitionType discipline)
{
    return discipline == pistol ? QStringLiteral("Vzduchová pistole")
                                : QStringLiteral("Vzduchová puška");
}

// Gives -1 for a column the table does not have, so check before indexing cells. For Series it is
// the first of them: 3 without club and year, 5 with them.
int ListTable::columnOf(ListColumn column) const
{
    const auto found = std::find(columns.begin(), columns.end(), column);
    return found == columns.end() ? -1 : int(found - columns.begin());
}

QString sectionCode(const ResultsSection &section)
{
    const QString code =
            section.discipline == pistol ? QStringLiteral("VzPi") : QStringLiteral("VzPu");
    return section.severalCourses ? code + QString::number(section.matchShots) : code;
}

bool opensDiscipline(const ResultsLists &lists, size_t index)
{
    // The test for 0 must come first, as index - 1 would wrap round in size_t. Only the neighbour
    // before is compared, so sections of one discipline have to stand together. index must be
    // below the number of sections.
    return index == 0 || lists.sections[index - 1].discipline != lists.sections[index].discipline;
}

std::vector<ListTable> sectionTables(const ResultsSection &section)
{
    const bool withDetails = hasClubsOrYears(section);
    const QString title = courseTitle(section);
    const QString code = sectionCode(section);
    std::vector<ListTable> tables;
    // The overall table is added even when it has no rows, so the result is never empty and starts
    // with it.
    tables.push_back(qualificationTable(ListTable::Overall,
                                        section.categories.empty() && !section.severalCourses
                                                ? QString()
                                                : title + QStringLiteral(" – celkové pořadí"),
                                        code, section.qualification, section, withDetails));
    for (const CategoryRanking &category : section.categories) {
        // The course's own text ("vleže") follows its number.
        const QString courseText = section.severalCourses && !category.title.isEmpty()
                ? QLatin1Char(' ') + category.title
                : QString();
        // With several courses, a 40-shot rifle category whose own title is "vleže" is headed
        // "Vzduchová puška 40 ran vleže – " and the category's name. With one course that text is
        // left out.
        tables.push_back(qualificationTable(
                ListTable::Category, title + courseText + QStringLiteral(" – ") + category.category,
                code + QLatin1Char('/') + category.category, category.rows, section, withDetails));
    }
    if (!section.final.empty())
        tables.push_back(finalTable(section, withDetails));
    if (!section.teams.empty())
        tables.push_back(teamsTable(section));
    return tables;
}
