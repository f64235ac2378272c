#ifndef RESULTSLISTCSV_H
#define RESULTSLISTCSV_H

#include "ranking.h"

#include <QString>

// vysledky.csv: a byte-order mark, a header line and one line per row of
// every table of the results list, in the list's order. Fields are separated
// by ";" and numbers have a decimal comma, as a Czech spreadsheet reads them;
// every field reads back as the text it holds.
QString resultsListCsv(const ResultsLists &lists);

#endif // RESULTSLISTCSV_H
