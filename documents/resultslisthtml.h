#ifndef RESULTSLISTHTML_H
#define RESULTSLISTHTML_H

#include "competitionsettings.h"
#include "ranking.h"

#include <QString>

// vysledky.html: a self-contained UTF-8 page with every table of the results
// list. Names link to their result sheets in "pdf/"; refreshing pages reload
// themselves every 30 seconds.
QString resultsListHtml(const ResultsLists &lists, const CompetitionInfo &info, bool refreshing);

#endif // RESULTSLISTHTML_H
