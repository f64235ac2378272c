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
    QString title; // empty for the overall ranking of a section without categories
    QString csvSection; // "VzPi", "VzPi/Ženy", "VzPi-finale", "VzPi-druzstva"…
    int scoring = 0;
    std::vector<ListColumn> columns;
    QStringList headers;
    std::vector<Row> rows;

    int columnOf(ListColumn column) const;
};

// The tables of a section in the order the list gives them: the overall
// ranking, each category, the final, the teams. The rows point into the
// section, which must outlive the tables. Club and year columns come after
// the name when anyone of the section has a club or a year.
std::vector<ListTable> sectionTables(const ResultsSection &section);

// The series sums as the tables show them: one cell for each listed series, empty
// for a series not shot.
QStringList seriesCells(const std::vector<int> &seriesTenths, int scoring);

#endif // RESULTSTABLES_H
