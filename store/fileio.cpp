/*
 * Reads and writes the files of a competition: the shooters, the target pairs and the shots of
 * each competitor in match and final, and brings in start lists. Shooters, pairs and shots are
 * added or changed under a CompetitionLock, against the file as it is at that moment, and the lock
 * is let go before the operator is told of a failure. Free functions do the plain reading and path
 * building; fileIO adds the file names, locking, logging and signals. The results folder belongs
 * to Competition and reaches this class through its changed() signal. shootersChanged() and
 * shouldRefresh() announce that there may be something new to read.
 */
#include "fileio.h"

#include "competitionlock.h"
#include "appendfile.h"
#include "competition.h"
#include "configfile.h"
#include "disksync.h"
#include "formats.h"
#include "leftovercopies.h"
#include "logger.h"
#include "replacefile.h"
#include "startlistimport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QThread>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace {

// A results file that cannot be opened is tried again for about a second: a
// network folder or a USB stick may come back, and the operator waits anyway.
const int shotWriteAttempts = 5;
// Five attempts have four pauses between them: 4 × 250 ms make the second.
const unsigned long shotRetryDelayMs = 250;

// Opening for reading and writing creates a missing file and keeps an existing one.
void createIfMissing(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadWrite);
    file.close();
}

// Opened for reading and writing because syncing needs a handle that may write on Windows, while
// opening for writing alone would cut the copy to nothing.
bool syncFileToDisk(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && syncToDisk(file);
}

// Leaves an empty file rather than none, because writeShooterLine() refuses to add to a shooters
// file that is missing. Between the two steps there is no file, so the caller holds the lock.
void emptyFile(const QString &path)
{
    QFile::remove(path);
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Text);
    file.close();
}

// Appends under the competition lock: empty when done, else the operator's
// reason.
QString appendLocked(const QString &path, const QByteArray &bytes)
{
    const CompetitionLock lock;
    if (!lock.isLocked())
        return lock.refusal();
    if (!appendToFile(path, bytes))
        return QStringLiteral("Zkontrolujte soubor a místo na disku.");
    return QString();
}

// Hands every line of a text file to 'take' until it returns false; the file is
// closed before this returns. False when the file cannot be opened.
bool readLines(const QString &path, const std::function<bool(const QString &line)> &take)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    readTextLines(file, take);
    return true;
}

// A file that is missing or cannot be opened gives no lines, the same as an empty one. readShots()
// counts on it: a competitor who has not shot yet need not have a results file.
QStringList readAllLines(const QString &path)
{
    QStringList lines;
    readLines(path, [&](const QString &line) {
        lines << line;
        return true;
    });
    return lines;
}

// Pairs keep the order of the file and repeated ones stay, so that whoever searches them takes the
// first line of a target. Lines that do not decode are left out.
std::vector<NumberPair> readNumberPairs(const QString &path)
{
    std::vector<NumberPair> pairs;
    readLines(path, [&](const QString &line) {
        if (const std::optional<NumberPair> pair = decodeTargetLine(line))
            pairs.push_back(*pair);
        return true;
    });
    return pairs;
}

// The final-series files lie in a folder of their own inside the results
// folder.
const QString finalFolderName = QStringLiteral("f");

// Made inside an existing results folder only: a results folder that has gone
// must still make the write fail and be reported.
void makeFinalFolder(const QString &resultsFolder)
{
    QDir folder(resultsFolder.isEmpty() ? QStringLiteral(".") : resultsFolder);
    if (folder.exists() && !folder.exists(finalFolderName))
        folder.mkdir(finalFolderName);
}

// A file in a folder, joined by QDir: a folder typed without its final slash
// ("/data/zavod" in soutez.ini) is the folder all the same. No folder is the
// working directory.
QString inFolder(const QString &folder, const QString &fileName)
{
    return folder.isEmpty() ? fileName : QDir(folder).filePath(fileName);
}

// The one place that decides where shots lie, for reading, writing and correcting alike. Match and
// final files share their name and differ by folder only: with the results folder "vysledky/", the
// match file lies in "vysledky/" and the final one in "vysledky/f/".
QString shotsPath(const QString &resultsFolder, const Shooter &shooter, Stage stage)
{
    return inFolder(stage == Stage::Final ? inFolder(resultsFolder, finalFolderName)
                                          : resultsFolder,
                    shooter.resultFileName());
}

// Replaces the shots the shooter has instead of adding to them, so loading twice doubles nothing.
// The start number must be set beforehand: the file is found and its lines are decoded by it.
void readShots(Shooter &shooter, const QString &resultsFolder)
{
    const int startNumber = shooter.startNumber();
    shooter.clearShots();
    for (const QString &line : readAllLines(shotsPath(resultsFolder, shooter, Stage::Match))) {
        if (const std::optional<Shot> shot = decodeResultLine(line, startNumber))
            shooter.addShot(shot->value, shot->xPos, shot->yPos, shot->innerTen);
    }
    shooter.clearFinalShots();
    for (const QString &line : readAllLines(shotsPath(resultsFolder, shooter, Stage::Final))) {
        if (const std::optional<Shot> shot = decodeResultLine(line, startNumber))
            shooter.addFinalShot(shot->value, shot->xPos, shot->yPos, shot->innerTen);
    }
}

// Works from its two paths alone and needs no fileIO object, which lets shooterEntriesReader()
// hand it out. Every line that decodes gives an entry, also one with an unknown discipline or a
// start number met before; choosing among them is left to the caller.
std::vector<ShooterEntry> readShooterEntries(const QString &shooterFile,
                                             const QString &resultsFolder)
{
    // Every competitor's results files are read once the shooters file is closed.
    std::vector<std::pair<int, ShooterFields>> lines; // with their line numbers
    int lineNumber = 0;
    readLines(shooterFile, [&](const QString &line) {
        ++lineNumber;
        if (const std::optional<ShooterFields> fields = decodeShooterLine(line))
            lines.emplace_back(lineNumber, *fields);
        return true;
    });

    std::vector<ShooterEntry> entries;
    entries.reserve(lines.size());
    for (const auto &[number, fields] : lines) {
        Shooter shooter;
        shooter.setName(fields.name);
        shooter.setStartNumber(fields.startNumber);
        shooter.setDetails(fields.details);
        setShooterDiscipline(shooter, fields.discipline);
        readShots(shooter, resultsFolder);
        entries.push_back(
                { shooter, fields.discipline, isKnownDiscipline(fields.discipline), number });
    }
    return entries;
}

// For the operator's messages: with the working directory C:\zavod, "shooters.csv" is shown as
// "C:\zavod\shooters.csv". Log entries carry the path as the code uses it.
QString shownPath(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

} // namespace

fileIO::fileIO(QObject *parent) : QObject(parent)
{
    {
        ConfigFile config;
        shooterFileName =
                config.value(QStringLiteral("shooterFileName"), QStringLiteral("shooters.csv"))
                        .toString();
        targetFileName =
                config.value(QStringLiteral("targetFileName"), QStringLiteral("targets.csv"))
                        .toString();
    }
    // The results folder is the competition's, and follows its file.
    resultsFileFolder = Competition::instance().resultsFolder();
    // With this as the context object the connection ends when the fileIO is destroyed.
    // setResultsFolder() relies on the connection as well: it changes only the competition, and
    // the new folder arrives here.
    connect(&Competition::instance(), &Competition::changed, this,
            [this] { resultsFileFolder = Competition::instance().resultsFolder(); });
    // Before anything reads the folders.
    removeLeftoverCopies(
            competitionReplacedFiles(shooterFileName, targetFileName, resultsFileFolder));
    createIfMissing(shooterFileName);
    createIfMissing(targetFileName);
}

// Both names are written back even if they were defaults, so the settings file names them from
// then on. The results folder is left out, being the competition's.
fileIO::~fileIO()
{
    ConfigFile config;
    config.setValue(QStringLiteral("shooterFileName"), shooterFileName);
    config.setValue(QStringLiteral("targetFileName"), targetFileName);
}

// An empty folder is ignored and the present one stays. resultsFileFolder is not set here: a
// successful change comes back through the changed() signal, and after a failed one the member
// still holds the old folder, which the message names.
void fileIO::setResultsFolder(const QString &folder)
{
    if (folder.isEmpty())
        return;
    // A folder inside the competition folder is kept relative to it, so that
    // every station finds it wherever it has the competition folder mounted.
    const QString relative = QDir::current().relativeFilePath(folder);
    // In the working directory /data/zavod, /data/zavod/vysledky becomes "vysledky" and is inside;
    // /data/jine becomes "../jine" and is stored as it was given. A folder on another Windows
    // drive has no relative form and comes back absolute, hence the first test.
    const bool inside =
            !QDir::isAbsolutePath(relative) && !relative.startsWith(QLatin1String(".."));
    const QString stored = (inside ? relative : folder) + QLatin1Char('/');
    const QString failure = Competition::instance().change(
            [&stored](CompetitionValues &values) { values.resultsFolder = stored; });
    if (!failure.isEmpty())
        emit errorMessage(QStringLiteral("Hlavní adresář %1 se nepodařilo uložit do souboru "
                                         "závodu.\n\n%2\n\nPlatí dosavadní adresář %3.")
                                  .arg(shownPath(folder), failure, shownPath(resultsFileFolder)));
}

QString fileIO::getResultsFolder() const
{
    return resultsFileFolder;
}

bool fileIO::writeShooter(const Shooter &shooter)
{
    const QString reason =
            writeShooterLine(shooter.startNumber(), shooter.name(), shooter.discipline(),
                             shooter.targetNumber(), shooter.details());
    if (reason.isEmpty())
        return true;
    Logger::log(QStringLiteral("Shooter %1 (%2) not saved to %3")
                        .arg(shooter.startNumber())
                        .arg(shooter.name(), shooterFileName),
                ERROR);
    emit errorMessage(QStringLiteral("Závodníka %1 (%2) se nepodařilo uložit do souboru %3.\n\n"
                                     "%4\n\nZávodník nebyl přidán, přidejte ho znovu.")
                              .arg(shooter.startNumber())
                              .arg(shooter.name(), shownPath(shooterFileName), reason));
    return false;
}

// Rewrites the whole shooters file with one line exchanged: the first one with this start number
// and a known discipline, which is the line findShooter() takes. All other lines are copied as
// read, also those that do not decode. True only when the line was found and the file replaced.
bool fileIO::updateShooter(const Shooter &shooter)
{
    const QString wanted = QString::number(shooter.startNumber());
    bool saved = false;
    QString refusal;
    {
        // Against the file as it is now, under the lock: another station or a
        // hand edit may have changed other lines since the window read it.
        const CompetitionLock lock;
        if (!lock.isLocked()) {
            refusal = lock.refusal() + QStringLiteral("\n\n");
        } else {
            QStringList lines;
            int found = -1;
            const bool opened = readLines(shooterFileName, [&](const QString &line) {
                const std::optional<ShooterFields> fields = decodeShooterLine(line);
                if (found < 0 && fields && fields->startNumber == shooter.startNumber()
                    && isKnownDiscipline(fields->discipline)) {
                    found = lines.size();
                    // Name and details come from the shooter, discipline and target number from
                    // the line in the file. The last character is chopped off because the join
                    // below puts in the line breaks itself.
                    lines << shooterLine(shooter.startNumber(), shooter.name(),
                                         fields->discipline.toInt(), fields->targetNumber.toInt(),
                                         shooter.details())
                                     .chopped(1);
                } else {
                    lines << line;
                }
                return true;
            });
            // Without a matching line nothing is written. The refusal then stays empty, and the
            // message below falls back to its general text.
            saved = opened && found >= 0
                    && replaceFile(shooterFileName,
                                   (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
        }
    }
    if (saved) {
        Logger::log(QStringLiteral("Shooter %1 changed: name %2, club %3, category %4, year %5, "
                                   "team %6")
                            .arg(wanted, shooter.name(), shooter.details().club,
                                 shooter.details().category, shooter.details().birthYear,
                                 shooter.details().team),
                    INFO);
        emit shootersChanged();
        return true;
    }
    Logger::log(QStringLiteral("Shooter %1 (%2) not changed in %3")
                        .arg(wanted, shooter.name(), shooterFileName),
                ERROR);
    emit errorMessage(QStringLiteral("Změnu závodníka %1 (%2) se nepodařilo uložit do souboru "
                                     "%3.\n\n%4Soubor zůstal beze změny.")
                              .arg(wanted, shooter.name(), shownPath(shooterFileName), refusal));
    return false;
}

CategoryAssignments fileIO::assignCategories(const std::vector<Category> &categories,
                                             int competitionYear)
{
    // The :: picks the free function; without it the name would mean this method.
    const CategoryAssignments assignments =
            ::assignCategories(shooterFileName, categories, competitionYear);
    const QString unchanged = QStringLiteral("Kategorie nebyly určeny, soubor %1 zůstal beze "
                                             "změny.")
                                      .arg(shownPath(shooterFileName));
    switch (assignments.result) {
    case CategoryAssignments::Result::Done:
        if (!assignments.assigned.empty())
            emit shootersChanged();
        break;
    case CategoryAssignments::Result::LockRefused:
        emit errorMessage(assignments.reason + QStringLiteral("\n\n") + unchanged);
        break;
    case CategoryAssignments::Result::Unreadable:
        emit errorMessage(QStringLiteral("Soubor závodníků %1 se nepodařilo přečíst.\n\n%2")
                                  .arg(shownPath(shooterFileName), unchanged));
        break;
    case CategoryAssignments::Result::WriteFailed:
        emit errorMessage(QStringLiteral("Soubor závodníků %1 se nepodařilo zapsat. Zkontrolujte "
                                         "soubor a místo na disku.\n\n%2")
                                  .arg(shownPath(shooterFileName), unchanged));
        break;
    }
    return assignments;
}

// Adds a competitor's line and returns an empty text on success, otherwise the reason for the
// operator. The log entry and the signals follow only after the line is stored, so no receiver
// reads a file that still lacks it.
QString fileIO::writeShooterLine(int startNumber, const QString &name, int discipline,
                                 int targetNumber, const CompetitorDetails &details)
{
    // Only the constructor and the cleaning create the shooters file.
    if (!QFile::exists(shooterFileName))
        return QStringLiteral("Soubor neexistuje.");
    const QString line = shooterLine(startNumber, name, discipline, targetNumber, details);
    const QString reason = appendLocked(shooterFileName, line.toUtf8());
    if (!reason.isEmpty())
        return reason;
    // One arg() call: a "%3" typed into a name must stay in the name.
    Logger::log(QStringLiteral("Shooter added: start number %1, name %2, discipline %3")
                        .arg(QString::number(startNumber), name, QString::number(discipline)),
                INFO);
    // 0 means no target. The pair is only announced here, not written to the target file; false
    // tells it from the pairs loadNumberPairs() reads there and sends with true.
    if (targetNumber != 0)
        emit addNumbersPair(startNumber, targetNumber, false);
    emit shootersChanged();
    return QString();
}

// Pairs a target with a start number unless the target is taken, with the check and the append
// under one hold of the lock so that two stations cannot both get it. If the file has target 40
// for number 7, then 7 with 40 is Stored without a second line, and 9 with 40 is PairedBefore with
// 7 in owner. Only the target is checked, so one number may have several targets. owner may be
// null and is left alone when the target had no line yet.
fileIO::PairOutcome fileIO::writeNumberPair(int startNumber, int targetNumber, int *owner)
{
    QString reason;
    {
        const CompetitionLock lock;
        if (!lock.isLocked()) {
            reason = lock.refusal();
        } else {
            // Another station may have paired the strip since this one read the file.
            for (const NumberPair &pair : readNumberPairs(targetFileName)) {
                if (pair.targetNumber != targetNumber)
                    continue;
                if (owner)
                    *owner = pair.startNumber;
                return pair.startNumber == startNumber ? PairOutcome::Stored
                                                       : PairOutcome::PairedBefore;
            }
            if (appendToFile(targetFileName, targetLine(startNumber, targetNumber).toUtf8()))
                return PairOutcome::Stored;
            reason = QStringLiteral("Zkontrolujte soubor a místo na disku.");
        }
    }
    Logger::log(QStringLiteral("Number pair of start number %1 and target %2 not saved to %3")
                        .arg(startNumber)
                        .arg(targetNumber)
                        .arg(targetFileName),
                ERROR);
    emit errorMessage(QStringLiteral("Dvojici startovní číslo %1 – terč %2 se nepodařilo uložit "
                                     "do souboru %3.\n\n%4\n\n"
                                     "Terč nebyl přiřazen, zadejte dvojici znovu.")
                              .arg(startNumber)
                              .arg(targetNumber)
                              .arg(shownPath(targetFileName), reason));
    return PairOutcome::Failed;
}

// The first line of the target decides, as in writeNumberPair(). Nothing comes back for a target
// without a line.
std::optional<int> fileIO::storedPair(int targetNumber)
{
    const CompetitionLock lock;
    for (const NumberPair &pair : readNumberPairs(targetFileName)) {
        if (pair.targetNumber == targetNumber)
            return pair.startNumber;
    }
    return std::nullopt;
}

void fileIO::loadNumberPairs()
{
    // Read under the lock, so no pair is read half written; announced once the
    // file is closed and the lock let go.
    std::vector<NumberPair> pairs;
    {
        const CompetitionLock lock;
        pairs = readNumberPairs(targetFileName);
    }
    for (const NumberPair &pair : pairs)
        emit addNumbersPair(pair.startNumber, pair.targetNumber, true);
}

// keepAndEmptyTempFiles() gets here with the lock already held by this thread; it is then only
// counted once more, so the refusal below cannot come up in the middle of that cleaning.
bool fileIO::emptyLocked(const QString &path)
{
    const CompetitionLock lock;
    if (!lock.isLocked()) {
        emit errorMessage(lock.refusal()
                          + QStringLiteral("\n\nSoubor %1 nebyl vyprázdněn.").arg(shownPath(path)));
        return false;
    }
    emptyFile(path);
    return true;
}

void fileIO::cleanShooterFile()
{
    if (!emptyLocked(shooterFileName))
        return;
    Logger::log(QStringLiteral("Shooter file cleaned"), INFO);
    emit shootersChanged();
}

void fileIO::cleanTargetFile()
{
    if (emptyLocked(targetFileName))
        Logger::log(QStringLiteral("Target file cleaned"), INFO);
}

std::vector<TempFileSize> fileIO::tempFileSizes() const
{
    std::vector<TempFileSize> sizes;
    for (const QString &path : { shooterFileName, targetFileName })
        sizes.push_back({ shownPath(path), int(readAllLines(path).size()) });
    return sizes;
}

// The names of the copies come back on success, and the list is empty when both files were;
// nothing comes back on failure. Callers must tell the two apart, as an empty list is no failure.
std::optional<QStringList> fileIO::cleanTempFiles()
{
    // One hold of the lock over the copies and the emptying: a line another
    // station writes meanwhile is in the copy or stays in the file. The box
    // waits until the lock is let go.
    QString failure;
    QStringList kept;
    {
        const CompetitionLock lock;
        failure = lock.isLocked() ? keepAndEmptyTempFiles(kept)
                                  : lock.refusal()
                        + QStringLiteral("\n\nSoubory %1 a %2 nebyly vyprázdněny.")
                                  .arg(shownPath(shooterFileName), shownPath(targetFileName));
    }
    if (failure.isEmpty())
        return kept;
    emit errorMessage(failure);
    return std::nullopt;
}

// Expects the caller to hold the lock. Both files are copied before either is emptied, so a copy
// that fails leaves both as they were, even if the first copy was already made. Returns an empty
// text when done, otherwise the operator's message.
QString fileIO::keepAndEmptyTempFiles(QStringList &kept)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const std::pair<QString, QString> files[] = { { shooterFileName, QStringLiteral("shooters") },
                                                  { targetFileName, QStringLiteral("targets") } };
    // A copy kept earlier in the same second is never overwritten: the copies
    // of this cleaning take the first counter that is free for both, so the
    // two that belong together keep one name ("shooters-…-2.csv",
    // "targets-…-2.csv").
    const auto copyOf = [&stamp](const QString &prefix, int counter) {
        const QString name = counter == 1
                ? QStringLiteral("%1-%2.csv").arg(prefix, stamp)
                : QStringLiteral("%1-%2-%3.csv").arg(prefix, stamp, QString::number(counter));
        return QDir::current().filePath(name);
    };
    int counter = 1;
    // If only the "targets" copy of this second exists, both files still move on to "-2". The lock
    // keeps another station's cleaning from taking the name between this test and the copy.
    while (std::any_of(std::begin(files), std::end(files), [&](const auto &file) {
        return QFileInfo::exists(copyOf(file.second, counter));
    }))
        ++counter;
    for (const auto &[path, prefix] : files) {
        // An empty or missing file has nothing to keep.
        if (QFileInfo(path).size() == 0)
            continue;
        const QString copy = copyOf(prefix, counter);
        // The copy is on the disk before the file is emptied.
        if (!QFile::copy(path, copy) || !syncFileToDisk(copy)) {
            // A copy cut short would be taken for the whole file.
            QFile::remove(copy);
            Logger::log(QStringLiteral("Temporary files not cleaned: %1 could not be copied to %2")
                                .arg(path, copy),
                        ERROR);
            return QStringLiteral("Kopii souboru %1 se nepodařilo uložit jako %2. Zkontrolujte "
                                  "místo na disku.\n\nSoubory %3 a %4 nebyly vyprázdněny.")
                    .arg(shownPath(path), shownPath(copy), shownPath(shooterFileName),
                         shownPath(targetFileName));
        }
        Logger::log(QStringLiteral("%1 kept as %2").arg(path, copy), INFO);
        kept << copy;
    }
    // Reached only when every copy that was needed is on the disk. shootersChanged() goes out from
    // here with the lock still held by cleanTempFiles().
    cleanShooterFile();
    cleanTargetFile();
    return QString();
}

QString fileIO::shotsFilePath(const Shooter &shooter, Stage stage) const
{
    return shotsPath(resultsFileFolder, shooter, stage);
}

void fileIO::loadShots(Shooter &shooter)
{
    readShots(shooter, resultsFileFolder);
}

// Returns 1 when found, 0 when no usable line has the number and 2 when the shooters file cannot
// be opened. The shooter is filled only for 1 and stays untouched otherwise. His target number is
// the one passed in, not the one in the line.
int fileIO::findShooter(int startNumber, int targetNumber, Shooter &shooter)
{
    std::optional<ShooterFields> found;
    // A line whose discipline is neither pistol nor rifle (the start list
    // import writes "2" when it cannot tell) cannot be used; it is passed over,
    // so that the line appended when the operator names the discipline decides
    // and the lookup does not ask the same questions again and again.
    const bool opened = readLines(shooterFileName, [&](const QString &line) {
        const std::optional<ShooterFields> fields = decodeShooterLine(line);
        if (fields && fields->startNumber == startNumber && isKnownDiscipline(fields->discipline))
            found = fields;
        // Stops reading at the first match: of several usable lines with the number the topmost
        // one counts.
        return !found;
    });
    if (!opened)
        return 2;
    if (!found)
        return 0;

    shooter.setStartNumber(startNumber);
    shooter.setTargetNumber(targetNumber);
    shooter.setName(found->name);
    shooter.setDetails(found->details);
    setShooterDiscipline(shooter, found->discipline);
    loadShots(shooter);
    return 1;
}

// The counterpart of findShooter() for the lines it passes over. The discipline is not set and no
// shots are loaded; whether another line of the number has a known discipline is not looked at.
std::optional<Shooter> fileIO::shooterOfUnknownDiscipline(int startNumber)
{
    std::optional<Shooter> found;
    readLines(shooterFileName, [&](const QString &line) {
        const std::optional<ShooterFields> fields = decodeShooterLine(line);
        if (fields && fields->startNumber == startNumber
            && !isKnownDiscipline(fields->discipline)) {
            found.emplace();
            found->setStartNumber(startNumber);
            found->setName(fields->name);
            found->setDetails(fields->details);
        }
        return !found;
    });
    return found;
}

std::vector<Shooter> fileIO::loadAllShooters()
{
    std::vector<Shooter> shooters;
    for (const ShooterEntry &entry : loadShooterEntries())
        shooters.push_back(entry.shooter);
    return shooters;
}

std::vector<ShooterEntry> fileIO::loadShooterEntries()
{
    return readShooterEntries(shooterFileName, resultsFileFolder);
}

// The function holds copies of both paths and no pointer to this object, so it does not depend on
// how long the fileIO lives. It keeps the folder of the moment it was made: after a change of the
// results folder a new one is needed.
ShooterEntriesReader fileIO::shooterEntriesReader() const
{
    return [shooters = shooterFileName, folder = resultsFileFolder] {
        return readShooterEntries(shooters, folder);
    };
}

// One try, without a message: the caller learns of a failure from the return value. An empty value
// is not stored and gives false. The refresh goes out in either case.
bool fileIO::writeShot(const Shooter &shooter, const Shot &shot, Stage stage)
{
    bool lockRefused = false;
    const bool written =
            !shot.value.isEmpty() && appendShots(shooter, { shot }, stage, &lockRefused).isEmpty();
    emit shouldRefresh();
    return written;
}

// Takes its arguments by value: the receivers of shouldRefresh() give the sender
// of the strip a fresh record.
void fileIO::writeShotVector(Shooter shooter, std::vector<Shot> shots, Stage stage)
{
    std::vector<Shot> toStore;
    for (const Shot &shot : shots) {
        if (!shot.value.isEmpty())
            toStore.push_back(shot);
    }
    if (toStore.empty())
        return;

    // A results file that cannot be written (or a lock held too long) is tried
    // again, without holding the lock in between. The strip is stored whole or
    // not at all, so trying again never stores a shot twice.
    QString reason;
    // appendShots() reports a refused lock apart from its text, because trying that again is
    // costly: each refusal can take 3 s, five of them 15 s.
    bool lockRefused = false;
    for (int attempt = 1; attempt <= shotWriteAttempts; ++attempt) {
        reason = appendShots(shooter, toStore, stage, &lockRefused);
        // A lock held for seconds already is not waited for again.
        if (reason.isEmpty() || lockRefused || attempt == shotWriteAttempts)
            break;
        QThread::msleep(shotRetryDelayMs);
    }
    if (reason.isEmpty()) {
        QStringList values;
        for (const Shot &shot : toStore)
            values << shot.value;
        Logger::log(
                QStringLiteral("Series stored%1: start number %2, target %3, %4 shots: %5")
                        .arg(stage == Stage::Final ? QStringLiteral(" in the final") : QString())
                        .arg(shooter.startNumber())
                        .arg(shooter.targetNumber())
                        .arg(values.size())
                        .arg(values.join(QStringLiteral(", "))),
                INFO);
    }
    // Sent before the report, so the receivers need not wait until the operator has closed the
    // box.
    emit shouldRefresh();
    if (!reason.isEmpty())
        reportUnsavedShots(shooter, toStore, stage, reason);
}

// Stores all shots with a single append under one hold of the lock and returns an empty text, or
// the reason for the operator. lockRefused must not be null; it is set on every call, so a value
// left from an earlier attempt does not count.
QString fileIO::appendShots(const Shooter &shooter, const std::vector<Shot> &shots, Stage stage,
                            bool *lockRefused)
{
    const CompetitionLock lock;
    *lockRefused = !lock.isLocked();
    if (*lockRefused)
        return lock.refusal() + QStringLiteral(" Tyto rány zadejte znovu.");
    if (stage == Stage::Final)
        makeFinalFolder(resultsFileFolder);
    QByteArray lines;
    for (const Shot &shot : shots)
        lines += resultLine(shooter.startNumber(), shot, shooter.discipline()).toUtf8();
    if (!appendToFile(shotsFilePath(shooter, stage), lines))
        return QStringLiteral("Zkontrolujte složku s výsledky a tyto rány zadejte znovu.");
    return QString();
}

// Nothing of a strip that failed is in the file; the operator gets every value
// to enter again.
void fileIO::reportUnsavedShots(const Shooter &shooter, const std::vector<Shot> &shots, Stage stage,
                                const QString &reason)
{
    const QString path = shotsFilePath(shooter, stage);
    QStringList values;
    for (const Shot &shot : shots) {
        values << shot.value;
        Logger::log(QStringLiteral("Shot of shooter %1 not saved to %2: %3;%4;%5")
                            .arg(shooter.startNumber())
                            .arg(path, shot.value, shot.xPos, shot.yPos),
                    ERROR);
    }
    emit errorMessage(QStringLiteral("Rány se nepodařilo uložit do souboru %1.\n\n"
                                     "Neuložené hodnoty: %2\n\n"
                                     "%3")
                              .arg(shownPath(path), values.join(QStringLiteral(", ")), reason));
}

// Changes shots already stored, on condition that the file still holds what the operator saw.
// shown must therefore carry the shots as displayed, without the correction. FileChanged comes
// back when the shots in the file differ or correctedLines() gives nothing; it is only logged, and
// telling the operator is left to the caller. Failed is reported from here.
fileIO::CorrectionOutcome fileIO::correctShots(const Shooter &shown,
                                               const ShotCorrection &correction, Stage stage)
{
    const QString path = shotsFilePath(shown, stage);
    CorrectionOutcome outcome = CorrectionOutcome::Applied;
    QString reason;
    {
        const CompetitionLock lock;
        if (!lock.isLocked()) {
            outcome = CorrectionOutcome::Failed;
            reason = lock.refusal();
        } else {
            if (stage == Stage::Final)
                makeFinalFolder(resultsFileFolder);
            // Read under the same hold of the lock as the rewriting, so no station can append a
            // shot between the comparison and the new file.
            const ResultsLines current = splitResultsLines(readAllLines(path), shown.startNumber());
            const std::optional<QStringList> lines = sameShots(current.shots, shown.shots(stage))
                    ? correctedLines(current, correction, shown.startNumber(), shown.discipline())
                    : std::nullopt;
            if (!lines) {
                outcome = CorrectionOutcome::FileChanged;
            } else if (lines->isEmpty() ? QFile::exists(path) && !QFile::remove(path)
                                        : !replaceFile(path,
                                                       (lines->join(QStringLiteral("\r\n"))
                                                        + QStringLiteral("\r\n"))
                                                               .toUtf8())) {
                // No lines means no file; otherwise the old file goes only when
                // the new one is complete.
                outcome = CorrectionOutcome::Failed;
                reason = QStringLiteral("Soubor zůstal beze změny.");
            }
        }
    }
    if (outcome == CorrectionOutcome::FileChanged) {
        Logger::log(QStringLiteral("Results file %1 of shooter %2 changed since it was shown, "
                                   "correction not made")
                            .arg(path)
                            .arg(shown.startNumber()),
                    WARNING);
    } else if (outcome == CorrectionOutcome::Failed) {
        Logger::log(QStringLiteral("Rewriting results file %1 of shooter %2 failed, the file "
                                   "is left unchanged")
                            .arg(path)
                            .arg(shown.startNumber()),
                    ERROR);
    }
    // Sent for every outcome: after FileChanged the receivers need the file's present contents as
    // much as after a correction.
    emit shouldRefresh();
    if (outcome == CorrectionOutcome::Failed)
        emit errorMessage(QStringLiteral("Změny ran se nepodařilo uložit do souboru %1.\n\n%2")
                                  .arg(shownPath(path), reason));
    return outcome;
}

void fileIO::setStartListColumns(const StartListColumns &columns)
{
    startListColumns = columns;
}

StartListImportJob fileIO::startListImportJob(const QString &fileName) const
{
    const Competition &competition = Competition::instance();
    return { fileName, shooterFileName,          targetFileName,    startListColumns,
             {},       competition.categories(), competition.year() };
}

StartListImport fileIO::setStartListFileName(const QString &fileName)
{
    if (fileName.isEmpty())
        return {};
    startListFileName = fileName;
    return parseStartList();
}

// Runs the import in one go. Whoever takes startListImportJob() and calls importStartList()
// himself must hand the result to finishStartListImport(), or the competition's name and date, the
// signal and the messages are left out.
StartListImport fileIO::parseStartList()
{
    const StartListImport import = importStartList(startListImportJob(startListFileName));
    finishStartListImport(import);
    return import;
}

void fileIO::finishStartListImport(const StartListImport &import)
{
    // Depends on the list having been read, not on the competitors having been stored: a result of
    // WriteFailed does not keep the name and date from being taken over.
    if (import.wasRead() && import.result != StartListImport::Result::Cancelled) {
        const QString failure =
                Competition::instance().change([&import](CompetitionValues &values) {
                    // The name replaces the old one in any case, the date only if the list gave
                    // one.
                    values.info.competitionName = import.competitionName;
                    if (import.competitionDate)
                        values.info.competitionDate = *import.competitionDate;
                });
        if (!failure.isEmpty())
            emit errorMessage(QStringLiteral("Název a datum soutěže ze startovní listiny se "
                                             "nepodařilo uložit do souboru závodu.\n\n%1")
                                      .arg(failure));
    }
    // Also after a failed write: the competitors may be stored while their pairs are not.
    if (import.added > 0)
        emit shootersChanged();
    reportUnfinishedImport(import);
}

void fileIO::reportUnfinishedImport(const StartListImport &import)
{
    const QString nothing = QStringLiteral("Nic nebylo importováno, soubory závodu zůstaly beze "
                                           "změny. Import opakujte, až bude zápis možný.");
    switch (import.result) {
    case StartListImport::Result::Imported:
    case StartListImport::Result::Cancelled:
        return;
    case StartListImport::Result::Missing:
        emit errorMessage(QStringLiteral("Váš specifikovaný soubor startovní listiny neexistuje - "
                                         "akci opakujte, nebo soubor znovu vygenerujte."));
        return;
    case StartListImport::Result::Unreadable:
        emit errorMessage(QStringLiteral("Soubor startovní listiny %1 se nepodařilo přečíst.\n\n"
                                         "Nic nebylo importováno.")
                                  .arg(shownPath(import.failedFile)));
        return;
    case StartListImport::Result::LockRefused:
        emit errorMessage(QStringLiteral("Startovní listinu se nepodařilo importovat.\n\n%1\n\n%2")
                                  .arg(import.reason, nothing));
        return;
    case StartListImport::Result::WriteFailed:
        break;
    }
    // With 0 added the import stored nothing; otherwise the competitors are in and the pairs are
    // missing, so each pair is listed for entering by hand, such as "12 – 40".
    if (import.added == 0) {
        emit errorMessage(QStringLiteral("Startovní listinu se nepodařilo zapsat do souboru "
                                         "%1.\n\n%2\n\n%3")
                                  .arg(shownPath(import.failedFile), import.reason, nothing));
        return;
    }
    QStringList pairs;
    for (const NumberPair &pair : import.pairsNotStored)
        pairs << QStringLiteral("%1 – %2").arg(pair.startNumber).arg(pair.targetNumber);
    emit errorMessage(QStringLiteral("Dvojice startovní číslo – terč ze startovní listiny se "
                                     "nepodařilo zapsat do souboru %1.\n\n%2\n\n"
                                     "Závodníci jsou přidáni (%3), jejich terče ne. Přiřaďte je "
                                     "ručně (Zapsat dvojice): %4")
                              .arg(shownPath(import.failedFile), import.reason)
                              .arg(import.added)
                              .arg(pairs.join(QStringLiteral(", "))));
}

QString fileIO::shootersFilePath() const
{
    return shooterFileName;
}

// Gives the path of the match file for a start number, in the form CompetitorsScan takes. The
// shooter made inside has nothing but his number set, so the file name must not come to depend on
// anything else. The folder is a copy: after a change of the results folder a new function is
// needed.
std::function<QString(int startNumber)> fileIO::resultsFilePath() const
{
    return [folder = resultsFileFolder](int startNumber) {
        Shooter shooter;
        shooter.setStartNumber(startNumber);
        return shotsPath(folder, shooter, Stage::Match);
    };
}
