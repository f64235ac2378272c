#ifndef RESULTSLISTEXPORT_H
#define RESULTSLISTEXPORT_H

#include "competitionsettings.h"
#include "ranking.h"
#include "shooterentry.h"

#include <QStringList>

#include <vector>

class QWidget;

// The results list files in the working directory, beside terce.html:
// vysledky.pdf, vysledky.html and vysledky.csv. Each replaces its older file
// only once it is complete; a file that cannot be written leaves the older
// one, and a "Chyba" box on parent names it. The event log gets one line
// with the number of competitors ranked per section, and one WARNING line
// per competitor left out for an unknown discipline. The categories table
// gives each category its course of fire (empty: everyone shoots 60).

// The names of the files the export command writes.
QStringList resultsListFileNames();

// The export command: all three files.
void exportResultsLists(QWidget *parent, const std::vector<ShooterEntry> &entries,
                        const DisciplineScoring &scoring, const std::vector<Category> &categories,
                        const CompetitionInfo &info);

// The lists kept current during the competition: the page, which reloads
// itself in the browser, and the CSV file; the PDF waits for the export.
void writeLiveResultsLists(QWidget *parent, const std::vector<ShooterEntry> &entries,
                           const DisciplineScoring &scoring,
                           const std::vector<Category> &categories, const CompetitionInfo &info);

// The same two without a box, so any thread may write them: they return the
// text of the operator's box (naming the files that could not be written),
// empty when all went well, for reportUnwrittenLists on the window's thread.
QString writeResultsListFiles(const std::vector<ShooterEntry> &entries,
                              const DisciplineScoring &scoring,
                              const std::vector<Category> &categories, const CompetitionInfo &info);
QString writeLiveResultsFiles(const std::vector<ShooterEntry> &entries,
                              const DisciplineScoring &scoring,
                              const std::vector<Category> &categories, const CompetitionInfo &info);
void reportUnwrittenLists(QWidget *parent, const QString &failure);

#endif // RESULTSLISTEXPORT_H
