#ifndef RESULTSTABLES_H
#define RESULTSTABLES_H

#include "ranking.h"

#include <QString>
#include <QStringList>

#include <vector>

// The tables of the results list (výsledková listina) made from ranked lists,
// one per overall ranking, category, final and team list. The PDF, the page
// and the CSV file each write from them, so all three list the same tables in
// the same order.

// "Vzduchová pistole" or "Vzduchová puška".
QString disciplineTitle(competitionType discipline);

// What a column shows; the writers choose widths, alignment and style by it.
enum class ListColumn {
    Rank,
    StartNumber,
    Name, // linked to the competitor's sheet
    Team,
    Club,
    BirthYear,
    Series,
    Total,
    InnerTens,
    Shots,
    Qualification,
    FinalTotal,
};

struct ListTable
{
    enum Kind { Overall, Category, Final, Teams };

    struct Row
    {
        int startNumber = 0;
        QString name;
        QStringList cells; // one per column
        bool noResult = false; // "bez výsledku" spans the columns from the first series
        bool countDiffers = false; // the last cell is a shot count to be noticed
        QString note; // a team's members, shown under its row
        // The ranked row the table row shows, for the CSV file's own fields.
        const QualificationRow *qualification = nullptr;
        const FinalRow *final = nullptr;
        const TeamRow *team = nullptr;
    };

    Kind kind = Overall;
    // Empty for the overall ranking of a section without categories, when
    // the discipline has one course of fire.
    QString title;
    // "VzPi", "VzPi/Ženy", "VzPi-finale", "VzPi-druzstva"…; with several
    // courses "VzPu40", "VzPu40/dorost"…
    QString csvSection;
    int scoring = 0;
    std::vector<ListColumn> columns;
    QStringList headers;
    std::vector<Row> rows;

    int columnOf(ListColumn column) const;
};

// "VzPi" or "VzPu"; with several courses of fire in the discipline, followed
// by the section's number of shots ("VzPu40").
QString sectionCode(const ResultsSection &section);

// Whether the list's section at index is the first of its discipline: the
// discipline's title stands once over the sections of all its courses.
bool opensDiscipline(const ResultsLists &lists, size_t index);

// The tables of a section in the order the list gives them: the overall
// ranking, each category, the final, the teams. The rows point into the
// section, which must outlive the tables. Club and year columns come after
// the name when anyone of the section has a club or a year. The series
// columns are those of the section's course of fire (a 40-shot course has
// four), at most listedSeries.
std::vector<ListTable> sectionTables(const ResultsSection &section);

// The series sums as the tables show them: one cell for each of the first
// count series, empty for a series not shot.
QStringList seriesCells(const std::vector<int> &seriesTenths, int scoring, int count);

#endif // RESULTSTABLES_H
