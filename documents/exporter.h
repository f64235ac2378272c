#ifndef EXPORTER_H
#define EXPORTER_H

#include "shooter.h"
#include "shooterentry.h"

#include <QString>

#include <functional>
#include <vector>

class QWidget;

// The export commands of the result form. Dialogs and message boxes open on
// parent. The lines of the shooters file are read through loadAllShooters
// when the command needs them; a start number on several lines is one
// competitor, the one the lookup finds, and each command logs a warning
// naming the lines of every such number. Each command returns the line the
// status bar shows: what was written where, or why nothing was.

using ShooterLoader = std::function<std::vector<ShooterEntry>()>;

// Writes the result sheet, and the final sheet when there is a final, of the
// competitor on show into a folder the operator confirms.
QString exportShooterSheets(QWidget *parent, const QString &resultsFolder, const Shooter &shooter,
                            int orientation);

// Writes the sheets of every competitor into a folder the operator confirms.
QString exportAllSheets(QWidget *parent, const QString &resultsFolder,
                        const ShooterLoader &loadAllShooters);

// What writeAllSheets did.
struct SheetsWritten
{
    int sheets = 0; // written
    int failed = 0; // painted but not written
    int competitors = 0; // whose sheets were written or tried
    bool cancelled = false;
};

// Writes the sheets of the competitors that have shots (or a final) into
// folder, ending with "/", with a progress dialog on parent. The sheets are
// painted on threads (one per core when threads is 0) and written, logged
// and counted in the competitors' order, as one after the other would be.
// Cancel stops the export once the sheets already being painted are written.
SheetsWritten writeAllSheets(QWidget *parent, const QString &folder,
                             const std::vector<Shooter> &shooters, int threads = 0);

// Adds a block of every competitor to the results page "terce.html" in the
// working directory, after asking whether to start the page anew, and asks
// whether to close it.
QString exportResultsPage(QWidget *parent, const ShooterLoader &loadAllShooters);

#endif // EXPORTER_H
