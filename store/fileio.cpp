#include "fileio.h"

#include "competitionsettings.h"
#include "configfile.h"
#include "formats.h"
#include "logger.h"
#include "replacefile.h"
#include "startlist.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTextStream>
#include <QThread>

#include <functional>

namespace {

// A results file that cannot be opened is tried again for about a second: a
// network folder or a USB stick may come back, and the operator waits anyway.
const int shotWriteAttempts = 5;
const unsigned long shotRetryDelayMs = 250;

// Opening for reading and writing creates a missing file and keeps an existing one.
void createIfMissing(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadWrite);
    file.close();
}

void emptyFile(const QString &path)
{
    QFile::remove(path);
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Text);
    file.close();
}

// Appends to a file, creating it when missing. A write that fails half way (disk
// full, size limit) is cut off again, so the file never ends in half a line.
bool appendToFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return false;
    const qint64 oldSize = file.size();
    if (file.write(bytes) == bytes.size())
        return true;
    file.resize(oldSize);
    return false;
}

// Hands every line of a text file to 'take' until it returns false; the file is
// closed before this returns. False when the file cannot be opened.
bool readLines(const QString &path, const std::function<bool(const QString &line)> &take)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    readTextLines(file, take);
    return true;
}

std::vector<Shot> readResultsFile(const QString &path, const QString &startNumber)
{
    std::vector<Shot> shots;
    readLines(path, [&](const QString &line) {
        if (const std::optional<Shot> shot = decodeResultLine(line, startNumber))
            shots.push_back(*shot);
        return true;
    });
    return shots;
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

QString shotsPath(const QString &resultsFolder, const Shooter &shooter, Stage stage)
{
    return resultsFolder + (stage == Stage::Final ? finalFolderName + QLatin1Char('/') : QString())
            + shooter.resultFileName();
}

void readShots(Shooter &shooter, const QString &resultsFolder)
{
    const QString startNumber = QString::number(shooter.startNumber());
    shooter.clearShots();
    for (const Shot &shot :
         readResultsFile(shotsPath(resultsFolder, shooter, Stage::Match), startNumber))
        shooter.addShot(shot.value, shot.xPos, shot.yPos, shot.innerTen);
    shooter.clearFinalShots();
    for (const Shot &shot :
         readResultsFile(shotsPath(resultsFolder, shooter, Stage::Final), startNumber))
        shooter.addFinalShot(shot.value, shot.xPos, shot.yPos, shot.innerTen);
}

std::vector<ShooterEntry> readShooterEntries(const QString &shooterFile,
                                             const QString &resultsFolder)
{
    // Every competitor's results files are read once the shooters file is closed.
    std::vector<ShooterFields> lines;
    readLines(shooterFile, [&](const QString &line) {
        if (const std::optional<ShooterFields> fields = decodeShooterLine(line))
            lines.push_back(*fields);
        return true;
    });

    std::vector<ShooterEntry> entries;
    entries.reserve(lines.size());
    for (const ShooterFields &fields : lines) {
        Shooter shooter;
        shooter.setName(fields.name);
        shooter.setStartNumber(fields.startNumber.toInt());
        shooter.setDetails(fields.details);
        setShooterDiscipline(shooter, fields.discipline);
        readShots(shooter, resultsFolder);
        entries.push_back({ shooter, fields.discipline, isKnownDiscipline(fields.discipline) });
    }
    return entries;
}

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
        resultsFileFolder = config.value(QStringLiteral("resultsFileFolder"), QString()).toString();
    }
    createIfMissing(shooterFileName);
    createIfMissing(targetFileName);
}

fileIO::~fileIO()
{
    ConfigFile config;
    config.setValue(QStringLiteral("shooterFileName"), shooterFileName);
    config.setValue(QStringLiteral("targetFileName"), targetFileName);
    config.setValue(QStringLiteral("resultsFileFolder"), resultsFileFolder);
}

void fileIO::setResultsFolder(const QString &folder)
{
    if (folder.isEmpty())
        return;
    resultsFileFolder = folder + QLatin1Char('/');
}

QString fileIO::getResultsFolder() const
{
    return resultsFileFolder;
}

bool fileIO::writeShooter(const Shooter &shooter)
{
    if (writeShooterLine(shooter.startNumber(), shooter.name(), shooter.discipline(),
                         shooter.targetNumber(), shooter.details()))
        return true;
    Logger::log(QStringLiteral("Shooter %1 (%2) not saved to %3")
                        .arg(shooter.startNumber())
                        .arg(shooter.name(), shooterFileName),
                ERROR);
    emit errorMessage(
            QStringLiteral("Závodníka %1 (%2) se nepodařilo uložit do souboru %3.\n\n"
                           "Závodník nebyl přidán. Zkontrolujte soubor a místo na disku a "
                           "přidejte ho znovu.")
                    .arg(shooter.startNumber())
                    .arg(shooter.name(), shownPath(shooterFileName)));
    return false;
}

bool fileIO::updateShooter(const Shooter &shooter)
{
    const QString wanted = QString::number(shooter.startNumber());
    QStringList lines;
    int found = -1;
    const bool opened = readLines(shooterFileName, [&](const QString &line) {
        const std::optional<ShooterFields> fields = decodeShooterLine(line);
        if (found < 0 && fields && fields->startNumber == wanted
            && isKnownDiscipline(fields->discipline)) {
            found = lines.size();
            lines << shooterLine(shooter.startNumber(), shooter.name(), fields->discipline.toInt(),
                                 fields->targetNumber.toInt(), shooter.details())
                             .chopped(1);
        } else {
            lines << line;
        }
        return true;
    });
    if (opened && found >= 0
        && replaceFile(shooterFileName,
                       (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toLocal8Bit())) {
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
                                     "%3.\n\nSoubor zůstal beze změny.")
                              .arg(wanted, shooter.name(), shownPath(shooterFileName)));
    return false;
}

bool fileIO::writeShooterLine(int startNumber, const QString &name, int discipline,
                              int targetNumber, const CompetitorDetails &details)
{
    // Only the constructor and the cleaning create the shooters file.
    if (!QFile::exists(shooterFileName))
        return false;
    const QString line = shooterLine(startNumber, name, discipline, targetNumber, details);
    if (!appendToFile(shooterFileName, line.toLocal8Bit()))
        return false;
    // One arg() call: a "%3" typed into a name must stay in the name.
    Logger::log(QStringLiteral("Shooter added: start number %1, name %2, discipline %3")
                        .arg(QString::number(startNumber), name, QString::number(discipline)),
                INFO);
    if (targetNumber != 0)
        emit addNumbersPair(startNumber, targetNumber, false);
    emit shootersChanged();
    return true;
}

bool fileIO::writeNumberPair(int startNumber, int targetNumber)
{
    if (appendToFile(targetFileName, targetLine(startNumber, targetNumber).toLocal8Bit()))
        return true;
    Logger::log(QStringLiteral("Number pair of start number %1 and target %2 not saved to %3")
                        .arg(startNumber)
                        .arg(targetNumber)
                        .arg(targetFileName),
                ERROR);
    emit errorMessage(
            QStringLiteral("Dvojici startovní číslo %1 – terč %2 se nepodařilo uložit "
                           "do souboru %3.\n\n"
                           "Terč nebyl přiřazen. Zkontrolujte soubor a místo na disku a zadejte "
                           "dvojici znovu.")
                    .arg(startNumber)
                    .arg(targetNumber)
                    .arg(shownPath(targetFileName)));
    return false;
}

void fileIO::loadNumberPairs()
{
    // The pairs are announced once the file is closed again.
    std::vector<NumberPair> pairs;
    readLines(targetFileName, [&](const QString &line) {
        if (const std::optional<NumberPair> pair = decodeTargetLine(line))
            pairs.push_back(*pair);
        return true;
    });
    for (const NumberPair &pair : pairs)
        emit addNumbersPair(pair.startNumber, pair.targetNumber, true);
}

void fileIO::cleanShooterFile()
{
    emptyFile(shooterFileName);
    Logger::log(QStringLiteral("Shooter file cleaned"), INFO);
    emit shootersChanged();
}

void fileIO::cleanTargetFile()
{
    emptyFile(targetFileName);
    Logger::log(QStringLiteral("Target file cleaned"), INFO);
}

void fileIO::cleanTempFiles()
{
    cleanShooterFile();
    cleanTargetFile();
}

QString fileIO::shotsFilePath(const Shooter &shooter, Stage stage) const
{
    return shotsPath(resultsFileFolder, shooter, stage);
}

void fileIO::loadShots(Shooter &shooter)
{
    readShots(shooter, resultsFileFolder);
}

int fileIO::findShooter(int startNumber, int targetNumber, Shooter &shooter)
{
    const QString wanted = QString::number(startNumber);
    std::optional<ShooterFields> found;
    // A line whose discipline is neither pistol nor rifle (the start list
    // import writes "2" when it cannot tell) cannot be used; it is passed over,
    // so that the line appended when the operator names the discipline decides
    // and the lookup does not ask the same questions again and again.
    const bool opened = readLines(shooterFileName, [&](const QString &line) {
        const std::optional<ShooterFields> fields = decodeShooterLine(line);
        if (fields && fields->startNumber == wanted && isKnownDiscipline(fields->discipline))
            found = fields;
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

ShooterEntriesReader fileIO::shooterEntriesReader() const
{
    return [shooters = shooterFileName, folder = resultsFileFolder] {
        return readShooterEntries(shooters, folder);
    };
}

bool fileIO::writeShot(const Shooter &shooter, const Shot &shot, Stage stage)
{
    bool written = false;
    if (!shot.value.isEmpty()) {
        if (stage == Stage::Final)
            makeFinalFolder(resultsFileFolder);
        const QString line = resultLine(shooter.startNumber(), shot, shooter.discipline());
        written = appendToFile(shotsFilePath(shooter, stage), line.toLocal8Bit());
    }
    emit shouldRefresh();
    return written;
}

// Takes its arguments by value: the receivers of shouldRefresh() give the sender
// of the strip a fresh record while this loop still runs.
void fileIO::writeShotVector(Shooter shooter, std::vector<Shot> shots, Stage stage)
{
    QStringList values;
    for (auto shot = shots.cbegin(); shot != shots.cend(); ++shot) {
        if (shot->value.isEmpty())
            continue;
        if (!writeShotRetrying(shooter, *shot, stage)) {
            reportUnsavedShots(shooter, std::vector<Shot>(shot, shots.cend()), stage);
            return;
        }
        values << shot->value;
    }
    if (!values.isEmpty()) {
        Logger::log(
                QStringLiteral("Series stored%1: start number %2, target %3, %4 shots: %5")
                        .arg(stage == Stage::Final ? QStringLiteral(" in the final") : QString())
                        .arg(shooter.startNumber())
                        .arg(shooter.targetNumber())
                        .arg(values.size())
                        .arg(values.join(QStringLiteral(", "))),
                INFO);
    }
}

bool fileIO::writeShotRetrying(const Shooter &shooter, const Shot &shot, Stage stage)
{
    for (int attempt = 1; attempt < shotWriteAttempts; ++attempt) {
        if (writeShot(shooter, shot, stage))
            return true;
        QThread::msleep(shotRetryDelayMs);
    }
    return writeShot(shooter, shot, stage);
}

// The rest of the strip is not written after a shot that failed, so the file
// keeps the order; the operator gets every value to enter again.
void fileIO::reportUnsavedShots(const Shooter &shooter, const std::vector<Shot> &shots, Stage stage)
{
    const QString path = shotsFilePath(shooter, stage);
    QStringList values;
    for (const Shot &shot : shots) {
        if (shot.value.isEmpty())
            continue;
        values << shot.value;
        Logger::log(QStringLiteral("Shot of shooter %1 not saved to %2: %3;%4;%5")
                            .arg(shooter.startNumber())
                            .arg(path, shot.value, shot.xPos, shot.yPos),
                    ERROR);
    }
    emit errorMessage(QStringLiteral("Rány se nepodařilo uložit do souboru %1.\n\n"
                                     "Neuložené hodnoty: %2\n\n"
                                     "Zkontrolujte složku s výsledky a tyto rány zadejte znovu.")
                              .arg(shownPath(path), values.join(QStringLiteral(", "))));
}

void fileIO::rewriteShooter(Shooter shooter, Stage stage)
{
    if (stage == Stage::Final)
        makeFinalFolder(resultsFileFolder);
    const QString path = shotsFilePath(shooter, stage);
    QString content;
    int lines = 0;
    for (const Shot &shot : shooter.shots(stage)) {
        if (shot.value.isEmpty())
            continue;
        content += resultLine(shooter.startNumber(), shot, shooter.discipline());
        ++lines;
    }
    // No shots means no file; otherwise the old file goes only when the new one
    // is complete.
    const bool saved = lines == 0 ? !QFile::exists(path) || QFile::remove(path)
                                  : replaceFile(path, content.toLocal8Bit());
    if (saved) {
        for (int i = 0; i < lines; ++i)
            emit shouldRefresh();
    } else {
        Logger::log(QStringLiteral("Rewriting results file %1 of shooter %2 failed, the file "
                                   "is left unchanged")
                            .arg(path)
                            .arg(shooter.startNumber()),
                    ERROR);
        emit errorMessage(QStringLiteral("Změny ran se nepodařilo uložit do souboru %1.\n\n"
                                         "Soubor zůstal beze změny.")
                                  .arg(shownPath(path)));
    }
    emit shouldRefresh();
}

void fileIO::setStartListColumns(const StartListColumns &columns)
{
    startListColumns = columns;
}

void fileIO::setStartListFileName(const QString &fileName)
{
    if (fileName.isEmpty())
        return;
    startListFileName = fileName;
    parseStartList();
}

void fileIO::parseStartList()
{
    StartList list;
    QFile file(startListFileName);
    if (!file.exists()) {
        Logger::log(QStringLiteral("StartListFile doesn't exist"), ERROR);
        emit errorMessage(QStringLiteral("Váš specifikovaný soubor startovní listiny neexistuje - "
                                         "akci opakujte, nebo soubor znovu vygenerujte."));
    } else if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        Logger::log(QStringLiteral("Started parsing startList"), INFO);
        QTextStream in(&file);
        list = readStartList(in);
        file.close();
        setCompetitionName(list.competitionName);
        if (list.competitionDate)
            setCompetitionDate(*list.competitionDate);
    }
    Logger::log(QString::number(list.entries.size())
                        + QStringLiteral(" potential shooters found in startlist"),
                INFO);

    int written = 0;
    QStringList notWritten;
    for (const StartListEntry &entry : list.entries) {
        // Both name fields empty: a placeholder line of the registration system.
        if (entry.name == QLatin1String(" "))
            continue;
        // After a line that could not be written nothing more is written: a
        // shorter later line might still fit and leave a silent gap.
        if (notWritten.isEmpty()
            && writeShooterLine(entry.startNumber, entry.name, list.discipline, entry.targetNumber,
                                detailsFromColumns(entry.fields, startListColumns)))
            ++written;
        else
            notWritten << QString::number(entry.startNumber);
    }
    Logger::log(QString::number(written) + QStringLiteral(" shooters written into shooter file"),
                INFO);
    if (!notWritten.isEmpty())
        reportUnfinishedImport(written, notWritten);
}

void fileIO::reportUnfinishedImport(int written, const QStringList &notWritten)
{
    const QString numbers = notWritten.join(QStringLiteral(", "));
    Logger::log(QStringLiteral("Start list import stopped, %1 could not be written: %2 shooters "
                               "written, start numbers not written: %3")
                        .arg(shooterFileName)
                        .arg(written)
                        .arg(numbers),
                ERROR);
    emit errorMessage(
            QStringLiteral("Startovní listinu se nepodařilo celou zapsat do souboru "
                           "%1.\n\n"
                           "Zapsáno závodníků: %2\n"
                           "Nezapsaná startovní čísla: %3\n\n"
                           "Zkontrolujte soubor a místo na disku a nezapsané závodníky přidejte "
                           "ručně (Přidat závodníka).")
                    .arg(shownPath(shooterFileName))
                    .arg(written)
                    .arg(numbers));
}
