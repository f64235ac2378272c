#include "resultstables.h"

#include <algorithm>

namespace {

const QString noResult = QStringLiteral("bez výsledku");

QString sectionCode(competitionType discipline)
{
    return discipline == pistol ? QStringLiteral("VzPi") : QStringLiteral("VzPu");
}

QString shotCountText(int count)
{
    return QString::number(count) + QStringLiteral(" ran");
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
    return QString();
}

void setColumns(ListTable &table, const std::vector<ListColumn> &columns)
{
    table.columns = columns;
    int series = 0;
    for (const ListColumn column : columns) {
        table.headers << (column == ListColumn::Series ? QString::number(++series)
                                                       : headerOf(column));
    }
}

bool hasClubsOrYears(const ResultsSection &section)
{
    return std::any_of(section.qualification.begin(), section.qualification.end(),
                       [](const QualificationRow &row) {
                           return !row.details.club.isEmpty() || !row.details.birthYear.isEmpty();
                       });
}

std::vector<ListColumn> personColumns(bool withDetails)
{
    std::vector<ListColumn> columns { ListColumn::Rank, ListColumn::StartNumber, ListColumn::Name };
    if (withDetails)
        columns.insert(columns.end(), { ListColumn::Club, ListColumn::BirthYear });
    return columns;
}

void addSeriesColumns(std::vector<ListColumn> &columns)
{
    columns.insert(columns.end(), listedSeries, ListColumn::Series);
}

QStringList personCells(int rank, int startNumber, const QString &name,
                        const CompetitorDetails &details, bool withDetails)
{
    QStringList cells { rank > 0 ? QString::number(rank) : QString(), QString::number(startNumber),
                        name };
    if (withDetails)
        cells << details.club << details.birthYear;
    return cells;
}

ListTable qualificationTable(ListTable::Kind kind, const QString &title, const QString &csvSection,
                             const std::vector<QualificationRow> &rows, int scoring,
                             bool withDetails)
{
    ListTable table;
    table.kind = kind;
    table.title = title;
    table.csvSection = csvSection;
    table.scoring = scoring;
    std::vector<ListColumn> columns = personColumns(withDetails);
    addSeriesColumns(columns);
    columns.insert(columns.end(), { ListColumn::Total, ListColumn::InnerTens, ListColumn::Shots });
    setColumns(table, columns);

    for (const QualificationRow &qualified : rows) {
        ListTable::Row row;
        row.startNumber = qualified.startNumber;
        row.name = qualified.name;
        row.qualification = &qualified;
        row.cells = personCells(qualified.rank, qualified.startNumber, qualified.name,
                                qualified.details, withDetails);
        if (qualified.rank == 0) {
            row.noResult = true;
            row.cells << noResult;
            while (row.cells.size() < table.headers.size() - 1)
                row.cells << QString();
            row.cells << QString::number(qualified.shotCount);
        } else {
            row.cells << seriesCells(qualified.seriesTenths, scoring);
            row.countDiffers = qualified.shotCountDiffers;
            row.cells << tenthsText(qualified.totalTenths, scoring)
                      << (scoring == 0 ? QString::number(qualified.innerTens) : QString())
                      << (row.countDiffers ? shotCountText(qualified.shotCount)
                                           : QString::number(qualified.shotCount));
        }
        table.rows.push_back(row);
    }
    return table;
}

ListTable finalTable(const ResultsSection &section, bool withDetails)
{
    ListTable table;
    table.kind = ListTable::Final;
    table.title = QStringLiteral("Finále");
    table.csvSection = sectionCode(section.discipline) + QStringLiteral("-finale");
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
        if (member.hasShots)
            text += QLatin1Char(' ') + tenthsText(member.totalTenths, scoring);
        members << text;
    }
    const QString text = members.join(QStringLiteral(", "));
    return team.rank > 0 ? text : QStringLiteral("neúplné družstvo: ") + text;
}

ListTable teamsTable(const ResultsSection &section)
{
    ListTable table;
    table.kind = ListTable::Teams;
    table.title = disciplineTitle(section.discipline) + QStringLiteral(" – družstva");
    table.csvSection = sectionCode(section.discipline) + QStringLiteral("-druzstva");
    table.scoring = section.scoring;
    std::vector<ListColumn> columns { ListColumn::Rank, ListColumn::Team, ListColumn::Club };
    addSeriesColumns(columns);
    columns.insert(columns.end(), { ListColumn::Total, ListColumn::InnerTens });
    setColumns(table, columns);
    for (const TeamRow &team : section.teams) {
        ListTable::Row row;
        row.name = team.team;
        row.team = &team;
        row.cells << (team.rank > 0 ? QString::number(team.rank) : QString()) << team.team
                  << team.club << seriesCells(team.seriesTenths, section.scoring)
                  << tenthsText(team.totalTenths, section.scoring)
                  << (section.scoring == 0 ? QString::number(team.innerTens) : QString());
        row.note = membersText(team, section.scoring);
        table.rows.push_back(row);
    }
    return table;
}

} // namespace

QStringList seriesCells(const std::vector<int> &seriesTenths, int scoring)
{
    QStringList cells;
    for (int series = 0; series < listedSeries; ++series) {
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

int ListTable::columnOf(ListColumn column) const
{
    const auto found = std::find(columns.begin(), columns.end(), column);
    return found == columns.end() ? -1 : int(found - columns.begin());
}

std::vector<ListTable> sectionTables(const ResultsSection &section)
{
    const bool withDetails = hasClubsOrYears(section);
    const QString title = disciplineTitle(section.discipline);
    const QString code = sectionCode(section.discipline);
    std::vector<ListTable> tables;
    tables.push_back(qualificationTable(
            ListTable::Overall,
            section.categories.empty() ? QString() : title + QStringLiteral(" – celkové pořadí"),
            code, section.qualification, section.scoring, withDetails));
    for (const CategoryRanking &category : section.categories) {
        tables.push_back(qualificationTable(ListTable::Category,
                                            title + QStringLiteral(" – ") + category.category,
                                            code + QLatin1Char('/') + category.category,
                                            category.rows, section.scoring, withDetails));
    }
    if (!section.final.empty())
        tables.push_back(finalTable(section, withDetails));
    if (!section.teams.empty())
        tables.push_back(teamsTable(section));
    return tables;
}
