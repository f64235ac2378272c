#ifndef FILEIO_H
#define FILEIO_H

#include "categoryassignment.h"
#include "shooter.h"
#include "shooterentry.h"
#include "shotcorrection.h"
#include "startlistimport.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// A shooters or targets file as the operator is shown it, with its lines.
struct TempFileSize
{
    QString path;
    int lines;
};

// Reads the competitors with their shots, as loadShooterEntries does, from
// files named when it was made; touches no fileIO, so any thread may call it.
using ShooterEntriesReader = std::function<std::vector<ShooterEntry>()>;

// The competition on disk: the shooters file, the targets file, the start list
// import and one results file per competitor. No file stays open between two
// operations, so other programs may edit or replace the files in between.
// Several stations may share the files: every change is made under the
// competition lock (CompetitionLock), against the file as it is at that moment,
// and is on the disk before it counts as stored. The files are written in UTF-8
// and read line by line as decodedLine() reads them.
// The names of the shooters and targets files are the station's, kept in
// config.ini: read here at construction and written back at destruction. The
// results folder is the competition's (Competition) and follows it.
class fileIO : public QObject
{
    Q_OBJECT

public:
    enum class PairOutcome { Stored, PairedBefore, Failed };
    enum class CorrectionOutcome { Applied, FileChanged, Failed };

    // Removes the temporary copies a stop left beside replaced files
    // (removeLeftoverCopies), then creates the shooters and targets files when
    // missing.
    explicit fileIO(QObject *parent = nullptr);
    ~fileIO() override;

    // An empty folder (a cancelled folder choice) keeps the current one; any
    // other gets a "/" appended.
    void setResultsFolder(const QString &folder);
    QString getResultsFolder() const;

    // Appends one line to the shooters file, which must exist already, and
    // announces the competitor's target number as a new pair when he has one.
    // A competitor who could not be stored is logged and reported (errorMessage).
    bool writeShooter(const Shooter &shooter);
    // Writes the competitor's name and details into his line of the shooters
    // file, the first of his start number that the lookup takes; every other
    // line stays as it is. The file is replaced only once the new one is
    // complete; a failure is logged and reported (errorMessage).
    bool updateShooter(const Shooter &shooter);

    // Gives everyone in the shooters file without a category the first of
    // 'categories' that fits his year of birth and sex, in one rewrite of the
    // file under the lock (assignCategories); emits shootersChanged() when
    // someone got one. A lock held elsewhere or a file that cannot be read or
    // written is told in a box (errorMessage), the file left as it was.
    CategoryAssignments assignCategories(const std::vector<Category> &categories,
                                         int competitionYear);

    // The columns the next import takes the competitors' details from.
    void setStartListColumns(const StartListColumns &columns);
    // What an import of the start list in the file needs, to run on any
    // thread (importStartList): the competition's files, the columns, its
    // categories and its year.
    StartListImportJob startListImportJob(const QString &fileName) const;
    // Imports the start list at once; an empty path (a cancelled file choice)
    // does nothing.
    StartListImport setStartListFileName(const QString &fileName);
    // Imports the start list named last, on this thread (importStartList),
    // then takes the outcome over (finishStartListImport). A line is left out
    // (and logged) when it is no competitor line, has no name, or a start
    // number that is no whole number from 1 to 99999, that the shooters file
    // holds already or that an earlier line of the list gave: importing twice
    // adds nobody.
    StartListImport parseStartList();
    // Takes over, on the window's thread, what an import did: the
    // competition's name and date when the list was read and the import not
    // cancelled, shootersChanged() when it added competitors, and a box
    // (errorMessage) for a list missing or unreadable, a lock refused or a
    // write that failed. The pairs it stored are the caller's to take.
    void finishStartListImport(const StartListImport &import);

    // 1: found and filled with his shots, 0: not in the shooters file (or with
    // an unknown discipline), 2: no readable shooters file.
    int findShooter(int startNumber, int targetNumber, Shooter &shooter);
    // The name and details of the first line of the start number whose
    // discipline is unknown (the start list import writes "2" when it cannot
    // tell), so that only the discipline has to be asked; nothing when the
    // file holds no such line.
    std::optional<Shooter> shooterOfUnknownDiscipline(int startNumber);
    std::vector<Shooter> loadAllShooters();
    // The same competitors, each with his line's discipline field as written.
    std::vector<ShooterEntry> loadShooterEntries();
    ShooterEntriesReader shooterEntriesReader() const;
    // The files a reader of its own follows (the competitors window): the
    // shooters file, and the results file of a start number as a function that
    // touches no fileIO, so any thread may call it.
    QString shootersFilePath() const;
    std::function<QString(int startNumber)> resultsFilePath() const;
    void loadShots(Shooter &shooter);
    // Appends one line to the file of the stage: the results file or, for the
    // final, the final-series file (its folder "f" is made when missing).
    bool writeShot(const Shooter &shooter, const Shot &shot, Stage stage = Stage::Match);

    // Makes a correction of the shots of the stage on show ('shown': the record
    // as the operator sees it) to the file they were read from, under the lock and only
    // when the file still holds exactly those shots: FileChanged (logged) when
    // another station or a hand edit changed it meanwhile, and nothing is
    // written. Lines the correction does not touch stay as they are, inner-ten
    // flag included. Failed when the file could not be written or locked (the
    // operator is told). Emits shouldRefresh() once in every case, so the
    // receiver shows the file as it is now.
    CorrectionOutcome correctShots(const Shooter &shown, const ShotCorrection &correction,
                                   Stage stage = Stage::Match);

    // Stores a pair unless the targets file pairs the strip already: then
    // PairedBefore, with the start number of its first pair in 'owner' (the
    // same pair counts as Stored, nothing is written twice). Failed, after the
    // operator was told, when it could not be stored.
    PairOutcome writeNumberPair(int startNumber, int targetNumber, int *owner = nullptr);
    // The start number the targets file pairs with the strip (its first pair), read now.
    std::optional<int> storedPair(int targetNumber);

    void cleanShooterFile();
    void cleanTargetFile();
    // The shooters file, then the targets file, with their lines now.
    std::vector<TempFileSize> tempFileSizes() const;

signals:
    void shouldRefresh();
    // Competitors were added to, changed in or removed from the shooters file.
    void shootersChanged();
    void addNumbersPair(int startNumber, int targetNumber, bool stored);
    // Carries the Czech text of a box the operator must see before the operation
    // goes on: a missing start list, shots that could not be saved (with the file
    // and the values to enter again), a rewrite of shots that failed, a
    // competitor, a number pair or part of a start list that could not be
    // written (naming the file and what is missing). The store
    // shows no widgets itself; its owner connects this signal directly to a slot
    // that shows QMessageBox::critical without parent, title "Chyba", this text
    // and the single button OK, so the operation waits until the box is closed.
    void errorMessage(const QString &text);

public slots:
    // Appends the strip's shots to the file of the stage under one hold of the
    // lock, in one write that is on the disk before this emits shouldRefresh()
    // once: the file holds the whole strip or none of it.
    void writeShotVector(Shooter shooter, std::vector<Shot> shots, Stage stage = Stage::Match);
    void loadNumberPairs();
    // Keeps each non-empty shooters and targets file as a dated copy in the
    // working directory ("shooters-20260412-093015.csv", the same for
    // "targets"; after copies of the same second "shooters-20260412-093015-2.csv"),
    // then empties both, under one hold of the lock, and returns
    // the copies kept. Nothing, after telling the operator, when the lock is
    // held elsewhere or a copy cannot be written: then nothing is emptied.
    std::optional<QStringList> cleanTempFiles();

private:
    // Empties a shared file under the lock; false, after telling the operator, when the
    // lock is held elsewhere.
    bool emptyLocked(const QString &path);
    // The work of cleanTempFiles under its lock: empty when done (the copies
    // kept in 'kept'), else the operator's text.
    QString keepAndEmptyTempFiles(QStringList &kept);
    QString shotsFilePath(const Shooter &shooter, Stage stage) const;
    // Empty when the line was stored, else why not (for the operator).
    QString writeShooterLine(int startNumber, const QString &name, int discipline, int targetNumber,
                             const CompetitorDetails &details = {});
    // Appends the lines of the shots in one write under the lock: a stop at any
    // moment leaves all of them or none. Empty when stored, else the
    // operator's reason.
    QString appendShots(const Shooter &shooter, const std::vector<Shot> &shots, Stage stage,
                        bool *lockRefused);
    void reportUnsavedShots(const Shooter &shooter, const std::vector<Shot> &shots, Stage stage,
                            const QString &reason);
    void reportUnfinishedImport(const StartListImport &import);

    QString startListFileName;
    StartListColumns startListColumns;
    QString shooterFileName;
    QString targetFileName;
    QString resultsFileFolder;
};

#endif // FILEIO_H
