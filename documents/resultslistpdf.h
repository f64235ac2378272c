#ifndef RESULTSLISTPDF_H
#define RESULTSLISTPDF_H

#include "competitionsettings.h"
#include "ranking.h"

#include <QByteArray>

// vysledky.pdf, rendered in memory: A4 pages in the sheets' font, each headed
// by the competition's name and date and footed by "strana N/M". A table
// that goes on over a page break repeats its discipline's title, its own
// title and its header row at the top of the next page.
QByteArray resultsListPdf(const ResultsLists &lists, const CompetitionInfo &info);

#endif // RESULTSLISTPDF_H
