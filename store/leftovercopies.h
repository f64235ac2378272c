#ifndef LEFTOVERCOPIES_H
#define LEFTOVERCOPIES_H

#include <QString>
#include <QStringList>

#include <vector>

// A file Marksel replaces is written whole into a temporary copy beside it
// first, named after it with a dot and six random letters and digits
// ("shooters.csv.AbC123", the name QSaveFile gives it), which then takes the
// file's place. A stop in between leaves the copy there for ever, in the
// results folder the public one.

// One folder with the files Marksel replaces in it.
struct ReplacedFiles
{
    QString folder; // absolute and clean
    QStringList names; // the files of fixed names
    bool resultsFiles = false; // "12.CSV": results or final-series files
    bool sheets = false; // "12.pdf", "12-Novak_Jan.pdf", the final's "f12.pdf"
};

// The folders of a competition, each once with all that Marksel replaces in
// it: the shooters and the targets file in theirs; the competition file
// "soutez.ini", the results lists and the results page in the working
// directory; the results files in the results folder (no folder: the working
// directory) and in its "f"; the sheets in its "pdf".
std::vector<ReplacedFiles> competitionReplacedFiles(const QString &shootersFile,
                                                    const QString &targetsFile,
                                                    const QString &resultsFolder);

// Whether a file of that name in the folder is a temporary copy of a file
// replaced there.
bool isLeftoverCopy(const QString &fileName, const ReplacedFiles &files);

// Removes, and logs, each leftover copy in the folders older than a minute by
// the clock of the file system that holds it (see fileServerTime): a younger one
// may be the copy another station is writing now. Nothing else is touched.
void removeLeftoverCopies(const std::vector<ReplacedFiles> &folders);

#endif // LEFTOVERCOPIES_H
