#ifndef RESULTSLIST_H
#define RESULTSLIST_H

#include "competitionsettings.h"
#include "ranking.h"

#include <QString>
#include <QStringList>

#include <vector>

// The texts of the results list (výsledková listina) made from ranked lists:
// the CSV file, the HTML page and the tables both the page and the PDF show.

// "Vzduchová pistole" or "Vzduchová puška".
QString disciplineTitle(competitionType discipline);

// One table of a section as the page and the PDF show it.
struct ListTable
{
    struct Row
    {
        int startNumber = 0;
        QString name;
        QStringList cells; // one per header; the name's cell holds the name
        bool noResult = false; // "bez výsledku" stands in the first column after the name
        bool countDiffers = false; // the last cell is a shot count to be noticed
    };

    QString title; // empty for the qualification, "Finále" for the final
    QStringList headers;
    std::vector<Row> rows;
};

// Columns of both tables: rank, start number, name, then their own.
constexpr int nameColumn = 2;

// The qualification: rank, start number, name, six series, total, inner tens,
// shots ("58 ran" when the count differs from the usual one).
ListTable qualificationTable(const ResultsSection &section);
// The final: rank, start number, name, qualification total, final shots,
// final total.
ListTable finalTable(const ResultsSection &section);

// vysledky.csv: a header line and one line per row of every table, the
// sections in order, each followed by its final.
QString resultsListCsv(const ResultsLists &lists);

// vysledky.html: a self-contained UTF-8 page. Names link to their result
// sheets in "pdf/"; refreshing pages reload themselves every 30 seconds.
QString resultsListHtml(const ResultsLists &lists, const CompetitionInfo &info, bool refreshing);

#endif // RESULTSLIST_H
