/*
 * Drives the fileIO store against real files in a fresh working directory and compares the exact
 * bytes, signals and log lines that result. Competitors and start number/target pairs lie in two
 * comma-separated files, shots in one file per start number, with the final's shots in a subfolder
 * f. Before each test the config file is removed and the logger and the competition are set up;
 * the test then builds its own store, often replaces files behind its back, and acts. A test that
 * needs other settings has to write them before the store is built, and reopen the competition if
 * they are the competition's.
 */
#include "competitionfile.h"
#include "competitionlock.h"
#include "configfile.h"
#include "fileio.h"
#include "filesizelimit.h"
#include "logandconfig.h"
#include "logger.h"
#include "workdir.h"

#include <QElapsedTimer>
#include <QSettings>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTextCodec>
#include <QtTest>

#include <atomic>
#include <memory>

namespace {

// Replaces the whole file. It is opened without the Text flag, so the given line ends reach the
// disk unchanged on every platform, and the file is closed on return, before the store reads it. A
// failed check leaves only this helper: the test is marked as failed but runs on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

// The messages of one level in log.log, without the level tag.
QStringList messagesAt(const QString &tag)
{
    // The tag is cut off by its length, so callers pass it with its trailing blank, as in "<INFO>
    // ". The order of the log is kept, which lets a test look at the last messages alone.
    QStringList messages;
    for (const QString &message : logMessages()) {
        if (message.startsWith(tag))
            messages << message.mid(tag.size());
    }
    return messages;
}

// The default positions are those of ownLine(), so a shot and a line built from the same value
// alone belong together.
Shot shot(const QString &value, const QString &xPos = QStringLiteral("1.0"),
          const QString &yPos = QStringLiteral("2.0"))
{
    return Shot { value, xPos, yPos, Accepted };
}

// Sets no name and no target number. The discipline matters for the flag expected in a stored
// line: a pistol 10.1 is expected with 0, a pistol 10.5 and a rifle 10.3 with 1.
Shooter competitor(int startNumber, competitionType discipline = pistol)
{
    Shooter shooter;
    shooter.setStartNumber(startNumber);
    shooter.setDiscipline(discipline);
    return shooter;
}

// The line the store is expected to write for one shot, ten fields long: ownLine("12", "9.7")
// gives 12,9.7,pomocne1 to pomocne5,0,1.0,2.0 and CR LF. The flag is the eighth field, the
// positions are the ninth and tenth. Lines of the shooters and targets files end in LF alone.
QByteArray ownLine(const QString &startNumber, const QString &value, const QString &flag = "0",
                   const QString &xPos = "1.0", const QString &yPos = "2.0")
{
    return (startNumber + "," + value + ",pomocne1,pomocne2,pomocne3,pomocne4,pomocne5," + flag
            + "," + xPos + "," + yPos + "\r\n")
            .toUtf8();
}

// Values are compared as text, so "9" and "9.0" count as different.
QStringList values(const std::vector<Shot> &shots)
{
    QStringList list;
    for (const Shot &shot : shots)
        list << shot.value;
    return list;
}

} // namespace

// QTest keeps table columns as QVariant, so types used in addColumn() and QFETCH must be declared
// as metatypes first, at global scope and thus outside the namespace above.
Q_DECLARE_METATYPE(ShotCorrection)
Q_DECLARE_METATYPE(fileIO::PairOutcome)

class FileIOTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around each test function, and around each row of a test
    // that has a _data function, so rows share no files.
    void init();
    void cleanup();

    // The private slots from here on are found by name and run as tests in the order of
    // declaration; a slot ending in _data only fills the table of the test it is named after.
    void firstStartCreatesFilesAndKeepsDefaultPaths();
    void configuredPathsAreUsedAndChosenFolderIsKept();
    void resultsFolderTakesSlashAndIgnoresEmptyPath();
    void resultsFolderIsFolderWhateverItsSpelling_data();
    void resultsFolderIsFolderWhateverItsSpelling();

    void writeShooterAppendsLineAndAnnouncesTarget_data();
    void writeShooterAppendsLineAndAnnouncesTarget();
    void writeShooterNeedsExistingShootersFile();
    void storedPairsAreAnnouncedInFileOrder();
    void writeNumberPairAppendsStartNumberFirst();
    void pairIsCheckedAgainstTargetsFile_data();
    void pairIsCheckedAgainstTargetsFile();
    void cleanTempFilesEmptiesShootersAndTargetsOnly();

    void findShooterTakesFirstLineWithSameStartNumber();
    void findShooterPassesOverUnknownDisciplineButListingKeepsIt();
    void findShooterWithoutShootersFileReportsIt();
    void shotsAreReadFromEveryLayout();
    void loadAllShootersListsEveryLineInOrder();
    void nameWithCommaReadsBackWhole();
    void ownFilesAreUtf8WhateverTheLocaleAndOlderLinesStillRead();

    void writeShotVectorAppendsStripAndRefreshesOnce();
    void appendAfterHandEditWithoutLastLineEndStartsNewLine();
    void emptyValuesWriteNothingButWriteShotStillRefreshes();
    void correctionChangesOnlyTheFileItIsMadeTo_data();
    void correctionChangesOnlyTheFileItIsMadeTo();
    void correctionOfChangedFileWritesNothing_data();
    void correctionOfChangedFileWritesNothing();

    void missingResultsFolderLosesNothingSilently();
    void stripThatFitsOnlyInPartIsNotStoredAtAll();
    void failingCorrectionLeavesOldFileIntact();
    void lockIsTakenAgainByItsThreadAndAwaitedByOthers();

private:
    // Opens the competition file of the folder, as the program does at start.
    void openCompetition();

    // The working directory of the running test, without a final slash: tests append "/zavod" and
    // the like.
    QString m_folder;
    // Declared before the competition so that it also outlives it if the members are destroyed
    // without cleanup().
    std::unique_ptr<Logger> m_logger;
    std::unique_ptr<CompetitionFile> m_competition;
};

// The working directory comes first, as the files that follow are named relative to it. Removing
// the config file keeps paths written by one test from deciding where the next one stores its
// data.
void FileIOTest::init()
{
    m_folder = enterFreshWorkingDirectory();
    removeConfigFile();
    m_logger = std::make_unique<Logger>();
    openCompetition();
}

// Takes down in the reverse order of init(), so the logger is still there while the competition
// closes.
void FileIOTest::cleanup()
{
    m_competition.reset();
    m_logger.reset();
}

// The old object is dropped first because make_unique builds the new one before the assignment
// would delete the old; otherwise two would exist for the one Competition::instance(). Tests that
// write the competition's ini call this again, since init() has already opened the folder without
// it.
void FileIOTest::openCompetition()
{
    m_competition.reset();
    m_competition = std::make_unique<CompetitionFile>(Competition::instance(), ConfigFile());
}

void FileIOTest::firstStartCreatesFilesAndKeepsDefaultPaths()
{
    {
        // The block ends the life of the store on purpose: while it lives there is no config file
        // yet, and the default names are found in it only after the store is gone.
        fileIO store;
        QVERIFY(QFileInfo(QStringLiteral("shooters.csv")).isFile());
        QVERIFY(QFileInfo(QStringLiteral("targets.csv")).isFile());
        QCOMPARE(QFileInfo(QStringLiteral("shooters.csv")).size(), 0);
        QCOMPARE(QFileInfo(QStringLiteral("targets.csv")).size(), 0);
        // With an empty results folder, shot files land directly in the working directory, here as
        // 7.CSV.
        QCOMPARE(store.getResultsFolder(), QString());
        QVERIFY(store.writeShot(competitor(7), shot(QStringLiteral("9.7"))));
        QVERIFY(QFile::exists(QStringLiteral("7.CSV")));
        QVERIFY(!QFile::exists(ConfigFile::path()));
    }
    QSettings config(ConfigFile::path(), QSettings::IniFormat);
    QCOMPARE(config.value(QStringLiteral("shooterFileName")).toString(),
             QStringLiteral("shooters.csv"));
    QCOMPARE(config.value(QStringLiteral("targetFileName")).toString(),
             QStringLiteral("targets.csv"));
    // The results folder is the competition's.
    QVERIFY(!config.contains(QStringLiteral("resultsFileFolder")));
    QVERIFY(competitionIniLines().contains(QStringLiteral("resultsFileFolder=")));
}

void FileIOTest::configuredPathsAreUsedAndChosenFolderIsKept()
{
    QVERIFY(QDir().mkdir(QStringLiteral("data")));
    writeFile(QStringLiteral("data/s.csv"), "12,Alpha Beta,0,5\n");
    {
        // The block destroys this QSettings, which writes its values to disk, before the store is
        // built and reads them.
        QSettings config(ConfigFile::path(), QSettings::IniFormat);
        config.setValue(QStringLiteral("shooterFileName"), QStringLiteral("data/s.csv"));
        config.setValue(QStringLiteral("targetFileName"), QStringLiteral("data/t.csv"));
        config.setValue(QStringLiteral("pistolInnerTen"), QStringLiteral("10.4"));
    }
    writeCompetitionIni("[General]\nresultsFileFolder=old/\n");
    // init() opened the competition before this ini was written, so it is opened again to take the
    // folder "old/".
    openCompetition();
    {
        fileIO store;
        // The constructor may create a file that is missing, as data/t.csv below, but must leave
        // one that exists as it is.
        QCOMPARE(readFile(QStringLiteral("data/s.csv")), QByteArray("12,Alpha Beta,0,5\n"));
        QVERIFY(QFileInfo(QStringLiteral("data/t.csv")).isFile());
        QVERIFY(!QFile::exists(QStringLiteral("shooters.csv")));
        QCOMPARE(store.getResultsFolder(), QStringLiteral("old/"));
        Shooter found;
        // The results of findShooter() seen in these tests are 1 for a competitor found, 0 for
        // none with that number, and 2 when there is no shooters file.
        QCOMPARE(store.findShooter(12, 5, found), 1);
        QCOMPARE(found.name(), QStringLiteral("Alpha Beta"));
        store.setResultsFolder(m_folder + "/zavod");
    }
    // Read after the block above, so that what the store saves at its end is included.
    QSettings config(ConfigFile::path(), QSettings::IniFormat);
    QCOMPARE(config.value(QStringLiteral("shooterFileName")).toString(),
             QStringLiteral("data/s.csv"));
    QCOMPARE(config.value(QStringLiteral("targetFileName")).toString(),
             QStringLiteral("data/t.csv"));
    QVERIFY(!config.contains(QStringLiteral("resultsFileFolder")));
    // A competition key config.ini still holds from before stays as it was.
    QCOMPARE(config.value(QStringLiteral("pistolInnerTen")).toString(), QStringLiteral("10.4"));
    // Inside the competition folder, the folder is kept relative to it, so
    // every station finds it wherever it has the folder mounted.
    QVERIFY(competitionIniLines().contains(QStringLiteral("resultsFileFolder=zavod/")));
    QCOMPARE(Competition::instance().resultsFolder(), QStringLiteral("zavod/"));
}

void FileIOTest::resultsFolderTakesSlashAndIgnoresEmptyPath()
{
    fileIO store;
    // Only the text of the path is tested here; nothing is written to this folder.
    store.setResultsFolder(QStringLiteral("D:/zavod"));
    QCOMPARE(store.getResultsFolder(), QStringLiteral("D:/zavod/"));
    // An empty path leaves the former folder in force. It does not switch back to the working
    // directory.
    store.setResultsFolder(QString());
    QCOMPARE(store.getResultsFolder(), QStringLiteral("D:/zavod/"));

    // The folder is made by the test because the store does not create a missing results folder;
    // see missingResultsFolderLosesNothingSilently().
    QVERIFY(QDir().mkdir(QStringLiteral("zavod")));
    store.setResultsFolder(QStringLiteral("zavod"));
    QVERIFY(store.writeShot(competitor(7), shot(QStringLiteral("9.7"))));
    QCOMPARE(readFile(QStringLiteral("zavod/7.CSV")), ownLine("7", "9.7"));
    QVERIFY(!QFile::exists(QStringLiteral("7.CSV")));
}

void FileIOTest::resultsFolderIsFolderWhateverItsSpelling_data()
{
    // The table is filled before init() runs for a row, so the row's folder is not known yet. The
    // column only says whether the test shall put m_folder in front.
    QTest::addColumn<bool>("absolute");
    QTest::addColumn<QString>("folder");
    QTest::newRow("absolute, as a person types it") << true << "zavod";
    QTest::newRow("absolute with final slash") << true << "zavod/";
    QTest::newRow("relative to the working directory") << false << "zavod";
    QTest::newRow("relative with final slash") << false << "zavod/";
}

void FileIOTest::resultsFolderIsFolderWhateverItsSpelling()
{
    QFETCH(bool, absolute);
    QFETCH(QString, folder);
    QVERIFY(QDir().mkdir(QStringLiteral("zavod")));
    // For the first row this gives m_folder/zavod, for the third plain zavod. Without a final
    // slash, simply joining folder and file name would give zavod12.CSV beside the folder.
    writeCompetitionIni("[General]\nresultsFileFolder="
                        + (absolute ? m_folder + '/' + folder : folder).toUtf8() + "\n");
    openCompetition();
    writeFile(QStringLiteral("shooters.csv"), "12,Alpha Beta,0,\n");
    fileIO store;
    store.writeShotVector(competitor(12), { shot(QStringLiteral("9.5")) });
    store.writeShotVector(competitor(12), { shot(QStringLiteral("8.5")) });
    // Nothing made the folder zavod/f beforehand: unlike the results folder itself, the subfolder
    // for the final is created by the store.
    store.writeShotVector(competitor(12), { shot(QStringLiteral("10.1")) }, Stage::Final);

    QCOMPARE(readFile(QStringLiteral("zavod/12.CSV")), ownLine("12", "9.5") + ownLine("12", "8.5"));
    QCOMPARE(readFile(QStringLiteral("zavod/f/12.CSV")), ownLine("12", "10.1"));
    // The complete list of files in the working directory, so a shot file that went beside the
    // results folder under whatever name fails here.
    QCOMPARE(QDir().entryList(QDir::Files | QDir::NoDotAndDotDot),
             QStringList({ "log.log", "shooters.csv", "soutez.ini", "targets.csv" }));
    Shooter found;
    QCOMPARE(store.findShooter(12, 0, found), 1);
    QCOMPARE(found.shots().size(), size_t(2));
    QCOMPARE(found.finalShots().size(), size_t(1));
}

void FileIOTest::writeShooterAppendsLineAndAnnouncesTarget_data()
{
    QTest::addColumn<int>("startNumber");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("discipline");
    QTest::addColumn<int>("targetNumber");
    QTest::addColumn<QString>("line");

    // The third field is the discipline, 0 for pistol and 1 for rifle. Target number 0 means no
    // target and is written as an empty last field, not as 0.
    QTest::newRow("with target") << 12 << "Alpha Beta" << 0 << 5 << "12,Alpha Beta,0,5\n";
    QTest::newRow("without target") << 13 << "Gamma Delta" << 1 << 0 << "13,Gamma Delta,1,\n";
    QTest::newRow("Czech name") << 14 << "Šťastný Čeněk" << 1 << 2 << "14,Šťastný Čeněk,1,2\n";
}

void FileIOTest::writeShooterAppendsLineAndAnnouncesTarget()
{
    QFETCH(int, startNumber);
    QFETCH(QString, name);
    QFETCH(int, discipline);
    QFETCH(int, targetNumber);
    QFETCH(QString, line);

    fileIO store;
    // Written after the store has created its empty file, so that the test can tell appending from
    // overwriting.
    writeFile(QStringLiteral("shooters.csv"), "1,Earlier,0,\n");
    QSignalSpy pairs(&store, &fileIO::addNumbersPair);
    Shooter shooter = competitor(startNumber, static_cast<competitionType>(discipline));
    shooter.setName(name);
    shooter.setTargetNumber(targetNumber);
    QVERIFY(store.writeShooter(shooter));
    QCOMPARE(readFile(QStringLiteral("shooters.csv")), "1,Earlier,0,\n" + line.toUtf8());
    if (targetNumber == 0) {
        QCOMPARE(pairs.count(), 0);
    } else {
        QCOMPARE(pairs.count(), 1);
        // The last argument is false for a pair made just now; pairs read back from the targets
        // file are announced with true.
        QCOMPARE(pairs.at(0), QVariantList({ startNumber, targetNumber, false }));
    }
}

void FileIOTest::writeShooterNeedsExistingShootersFile()
{
    fileIO store;
    // Has to come after the store is built, as its constructor creates a missing file.
    QVERIFY(QFile::remove(QStringLiteral("shooters.csv")));
    QSignalSpy pairs(&store, &fileIO::addNumbersPair);
    Shooter shooter = competitor(12);
    shooter.setName(QStringLiteral("Alpha Beta"));
    shooter.setTargetNumber(5);
    // A competitor that could not be stored must not be announced with a target either, and the
    // failed write must not leave a new file behind.
    QVERIFY(!store.writeShooter(shooter));
    QVERIFY(!QFile::exists(QStringLiteral("shooters.csv")));
    QCOMPARE(pairs.count(), 0);
}

void FileIOTest::storedPairsAreAnnouncedInFileOrder()
{
    // Traced line by line: "13,6" needs neither the final comma nor a plain LF, "abc" is no number
    // and is dropped, the blank line is passed over, the extra fields after "14,7" are ignored,
    // the second "12,5" is announced again, and "15,8" counts without a line end. Five of the
    // seven lines remain.
    writeFile(QStringLiteral("targets.csv"), "12,5,\n13,6\r\nabc,5,\n\n14,7,9,x\n12,5,\n15,8");
    fileIO store;
    QSignalSpy pairs(&store, &fileIO::addNumbersPair);
    store.loadNumberPairs();
    const QList<QVariantList> expected {
        { 12, 5, true }, { 13, 6, true }, { 14, 7, true }, { 12, 5, true }, { 15, 8, true }
    };
    QCOMPARE(QList<QVariantList>(pairs), expected);

    // Loading without a file adds no signal to the five from before, and reading must not create
    // the file.
    QVERIFY(QFile::remove(QStringLiteral("targets.csv")));
    store.loadNumberPairs();
    QCOMPARE(pairs.count(), expected.size());
    QVERIFY(!QFile::exists(QStringLiteral("targets.csv")));
}

void FileIOTest::writeNumberPairAppendsStartNumberFirst()
{
    fileIO store;
    // Unlike writeShooter(), storing a pair creates its file when that is missing.
    QVERIFY(QFile::remove(QStringLiteral("targets.csv")));
    store.writeNumberPair(12, 5);
    store.writeNumberPair(13, 16);
    QCOMPARE(readFile(QStringLiteral("targets.csv")), QByteArray("12,5,\n13,16,\n"));
}

void FileIOTest::pairIsCheckedAgainstTargetsFile_data()
{
    QTest::addColumn<int>("startNumber");
    QTest::addColumn<int>("targetNumber");
    QTest::addColumn<fileIO::PairOutcome>("outcome");
    // The start number handed back through the pointer argument of writeNumberPair(); 0 stands for
    // a target that no line of the file holds.
    QTest::addColumn<int>("owner");
    QTest::addColumn<QByteArray>("content");

    // Another station paired 7000 with 5 after this one read the file.
    const QByteArray before("12,7,\n5,7000,\n6,7000,\n");
    // Target 7000 stands in the file twice, with 5 and with 6. The first line decides, so 5 is
    // reported, and 8 is not written.
    QTest::newRow("strip paired meanwhile")
            << 8 << 7000 << fileIO::PairOutcome::PairedBefore << 5 << before;
    // Asking for a pair that is already there counts as stored, but adds no second line: the
    // content stays as before.
    QTest::newRow("the same pair made meanwhile")
            << 5 << 7000 << fileIO::PairOutcome::Stored << 5 << before;
    QTest::newRow("a free strip") << 8 << 7001 << fileIO::PairOutcome::Stored << 0
                                  << before + "8,7001,\n";
}

void FileIOTest::pairIsCheckedAgainstTargetsFile()
{
    QFETCH(int, startNumber);
    QFETCH(int, targetNumber);
    QFETCH(fileIO::PairOutcome, outcome);
    QFETCH(int, owner);
    QFETCH(QByteArray, content);

    fileIO store;
    writeFile(QStringLiteral("targets.csv"), "12,7,\n");
    // The store has seen only "12,7" when the file is replaced below. The outcome is therefore
    // right only if the check reads the file again rather than relying on the pairs loaded here.
    store.loadNumberPairs();
    writeFile(QStringLiteral("targets.csv"), "12,7,\n5,7000,\n6,7000,\n");
    QCOMPARE(store.storedPair(7000), std::optional<int>(5));
    QCOMPARE(store.storedPair(7001), std::optional<int>());

    QSignalSpy errors(&store, &fileIO::errorMessage);
    int found = 0;
    QCOMPARE(store.writeNumberPair(startNumber, targetNumber, &found), outcome);
    QCOMPARE(found, owner);
    QCOMPARE(readFile(QStringLiteral("targets.csv")), content);
    // A target already taken is an ordinary outcome for the caller to handle, not an error
    // message.
    QCOMPARE(errors.count(), 0);
}

void FileIOTest::cleanTempFilesEmptiesShootersAndTargetsOnly()
{
    fileIO store;
    writeFile(QStringLiteral("shooters.csv"), "12,Alpha Beta,0,5\n");
    // Cleaning must also work when a file is missing: it is there afterwards, and empty.
    QVERIFY(QFile::remove(QStringLiteral("targets.csv")));
    writeFile(QStringLiteral("12.CSV"), ownLine("12", "9.7"));
    store.cleanTempFiles();
    QVERIFY(QFileInfo(QStringLiteral("shooters.csv")).isFile());
    QVERIFY(QFileInfo(QStringLiteral("targets.csv")).isFile());
    QCOMPARE(QFileInfo(QStringLiteral("shooters.csv")).size(), 0);
    QCOMPARE(QFileInfo(QStringLiteral("targets.csv")).size(), 0);
    QCOMPARE(readFile(QStringLiteral("12.CSV")), ownLine("12", "9.7"));
    const QStringList infos = messagesAt(QStringLiteral("<INFO> "));
    // Only the last two messages are compared, so information logged earlier does not matter; the
    // shooters file is cleaned first.
    QCOMPARE(infos.mid(infos.size() - 2),
             QStringList({ "Shooter file cleaned", "Target file cleaned" }));
}

void FileIOTest::findShooterTakesFirstLineWithSameStartNumber()
{
    // Start numbers are numbers: a hand-edited " 012 " is 12, in the shooters
    // file as in the results file.
    fileIO store;
    // In the search for 12, "120" must not match by its beginning, "12,x" has too few fields, "
    // 012 " matches as a number, and the duplicate after it comes too late. The line of 13 has
    // neither a target field nor a line end and is still read.
    writeFile(QStringLiteral("shooters.csv"),
              "120,Wrong Twelve,0,\n12,x\n 012 ,Alpha Beta,1\r\n"
              "12,Duplicate,0,\n13,Gamma Delta,0");
    writeFile(QStringLiteral("12.CSV"),
              ownLine("12", "10.3", "1") + ownLine("120", "9.9") + ownLine(" 012", "9.0")
                      + ownLine("12", "8.1"));

    Shooter shooter;
    // A value that fits neither discipline, to show that the search sets it anew: 1 for rifle, 2
    // for pistol.
    shooter.setShotsPerTarget(9);
    QCOMPARE(store.findShooter(12, 7, shooter), 1);
    QCOMPARE(shooter.startNumber(), 12);
    // The target number is the one passed in; the line that was found has no target field at all.
    QCOMPARE(shooter.targetNumber(), 7);
    QCOMPARE(shooter.name(), QStringLiteral("Alpha Beta"));
    QCOMPARE(shooter.discipline(), rifle);
    QCOMPARE(shooter.shotsPerTarget(), 1);
    QCOMPARE(shooter.scoring(), 1);
    QCOMPARE(values(shooter.shots()), QStringList({ "10.3", "9.0", "8.1" }));

    // The same object is used again on purpose. There is no 13.CSV, so the shots of 12 must be
    // gone from it.
    QCOMPARE(store.findShooter(13, 0, shooter), 1);
    QCOMPARE(shooter.name(), QStringLiteral("Gamma Delta"));
    QCOMPARE(shooter.discipline(), pistol);
    QCOMPARE(shooter.shotsPerTarget(), 2);
    QCOMPARE(shooter.scoring(), 0);
    QVERIFY(shooter.shots().empty());

    QCOMPARE(store.findShooter(120, 3, shooter), 1);
    QCOMPARE(shooter.name(), QStringLiteral("Wrong Twelve"));
    // 12.CSV holds a line of 120, but the shots of 120 are looked for in that competitor's own
    // file, which does not exist.
    QCOMPARE(values(shooter.shots()), QStringList());

    // A search without a match leaves the object as the last successful one filled it, so callers
    // must look at the result and not at the object.
    QCOMPARE(store.findShooter(1, 3, shooter), 0);
    QCOMPARE(shooter.name(), QStringLiteral("Wrong Twelve"));
    QCOMPARE(shooter.startNumber(), 120);
}

void FileIOTest::findShooterPassesOverUnknownDisciplineButListingKeepsIt()
{
    fileIO store;
    writeFile(QStringLiteral("shooters.csv"), "12,Two,2,\n12,Again,1,\n13,Three,2,\n");
    Shooter shooter;
    // Discipline 2 is unknown, so the only line of 13 does not count and the object keeps start
    // number 0. For 12 the search goes on to the second line, which is valid.
    QCOMPARE(store.findShooter(13, 5, shooter), 0);
    QCOMPARE(shooter.startNumber(), 0);
    QCOMPARE(store.findShooter(12, 5, shooter), 1);
    QCOMPARE(shooter.name(), QStringLiteral("Again"));
    QCOMPARE(shooter.discipline(), rifle);

    const std::vector<Shooter> all = store.loadAllShooters();
    QCOMPARE(all.size(), size_t(3));
    QCOMPARE(all[0].name(), QStringLiteral("Two"));
    // In the listing, a competitor with an unknown discipline is kept and treated as pistol, with
    // that discipline's two shots per target and scoring 0.
    QCOMPARE(all[0].discipline(), pistol);
    QCOMPARE(all[0].shotsPerTarget(), 2);
    QCOMPARE(all[0].scoring(), 0);
    QCOMPARE(all[1].discipline(), rifle);
}

void FileIOTest::findShooterWithoutShootersFileReportsIt()
{
    fileIO store;
    QVERIFY(QFile::remove(QStringLiteral("shooters.csv")));
    Shooter shooter;
    shooter.setName(QStringLiteral("kept"));
    // Result 2 tells a missing file from an unknown competitor, and the object passed in is not
    // touched.
    QCOMPARE(store.findShooter(12, 5, shooter), 2);
    QCOMPARE(shooter.name(), QStringLiteral("kept"));
    QVERIFY(store.loadAllShooters().empty());
    QVERIFY(!QFile::exists(QStringLiteral("shooters.csv")));
}

void FileIOTest::shotsAreReadFromEveryLayout()
{
    fileIO store;
    writeFile(QStringLiteral("shooters.csv"), "12,Alpha Beta,0,\n");
    // The fifth field is the value if it is a number, as 9.8 in the third line; otherwise the
    // second field is, as 10.4 in the first line, where the fifth is pomocne3. The line of 120 and
    // the short one are passed over, and 11 is refused as a shot. The last line has no line end
    // and gives 9.
    writeFile(QStringLiteral("12.CSV"),
              ownLine("12", "10.4", "0", "1.5", "-2.25") + ownLine("120", "9.9")
                      + "12,9,a,b,9.8,c,d,e,1.0,2.0\n" + "12,short,line\n"
                      + "12,11,a,b,x,c,d,e,3,4\n" + "12,9,a,b,x,c,d,e,5.0,6.0");
    QVERIFY(QDir().mkdir(QStringLiteral("f")));
    writeFile(QStringLiteral("f/12.CSV"),
              ownLine("12", "10.1") + ownLine("12", "9.5", "0", "3", "4"));

    Shooter shooter;
    QCOMPARE(store.findShooter(12, 5, shooter), 1);
    const std::vector<Shot> shots = shooter.shots();
    // Values are brought to one decimal, so the 9 of the last line reads "9.0". Positions stay as
    // written: the "3" in the final's file is not turned into "3.0".
    QCOMPARE(values(shots), QStringList({ "10.4", "9.8", "9.0" }));
    QCOMPARE(shots[0].xPos, QStringLiteral("1.5"));
    QCOMPARE(shots[0].yPos, QStringLiteral("-2.25"));
    QCOMPARE(shots[2].xPos, QStringLiteral("5.0"));
    QCOMPARE(shots[2].yPos, QStringLiteral("6.0"));
    QCOMPARE(values(shooter.finalShots()), QStringList({ "10.1", "9.5" }));
    QCOMPARE(shooter.finalShots()[1].xPos, QStringLiteral("3"));
    QVERIFY(messagesAt(QStringLiteral("<WARNING> "))
                    .contains(QStringLiteral("addShot(shotValue, xPos, yPos) failed at shot: "
                                             "11;3;4")));
}

void FileIOTest::loadAllShootersListsEveryLineInOrder()
{
    fileIO store;
    // "broken" has too few fields and "x" is no start number, so three of five lines remain. The
    // two lines of 12 stay separate competitors, and both get the shots of 12.CSV.
    writeFile(QStringLiteral("shooters.csv"),
              "13,Gamma Delta,1,\nbroken\n12,Alpha Beta,0,5\r\nx,No Number,0\n12,Alpha Again,0,");
    writeFile(QStringLiteral("12.CSV"), ownLine("12", "9.7") + ownLine("12", "10.5", "1"));
    writeFile(QStringLiteral("13.CSV"), ownLine("13", "10.2", "1"));

    // A line whose start number is no number is no competitor (no ghost 0).
    const std::vector<Shooter> all = store.loadAllShooters();
    QCOMPARE(all.size(), size_t(3));
    QCOMPARE(all[0].name(), QStringLiteral("Gamma Delta"));
    QCOMPARE(all[0].startNumber(), 13);
    QCOMPARE(all[0].discipline(), rifle);
    QCOMPARE(values(all[0].shots()), QStringList({ "10.2" }));
    QCOMPARE(all[1].name(), QStringLiteral("Alpha Beta"));
    // The line holds target 5, but the listing does not take it over; findShooter() gets its
    // target from the caller.
    QCOMPARE(all[1].targetNumber(), 0);
    QCOMPARE(values(all[1].shots()), QStringList({ "9.7", "10.5" }));
    QCOMPARE(all[2].name(), QStringLiteral("Alpha Again"));
    QCOMPARE(values(all[2].shots()), QStringList({ "9.7", "10.5" }));
}

void FileIOTest::nameWithCommaReadsBackWhole()
{
    fileIO store;
    Shooter shooter = competitor(12, rifle);
    shooter.setName(QStringLiteral("Beta, Alpha"));
    shooter.setTargetNumber(5);
    QVERIFY(store.writeShooter(shooter));
    // The name is written without quotes, so its comma adds a field. Counted from the left, the
    // third field is now " Alpha" and the discipline is the fourth; a reader with fixed positions
    // would take the name for half its length.
    QCOMPARE(readFile(QStringLiteral("shooters.csv")), QByteArray("12,Beta, Alpha,1,5\n"));

    Shooter found;
    QCOMPARE(store.findShooter(12, 5, found), 1);
    QCOMPARE(found.name(), QStringLiteral("Beta, Alpha"));
    QCOMPARE(found.discipline(), rifle);
    const std::vector<Shooter> all = store.loadAllShooters();
    QCOMPARE(all.size(), size_t(1));
    QCOMPARE(all[0].name(), QStringLiteral("Beta, Alpha"));
    QCOMPARE(all[0].discipline(), rifle);
}

void FileIOTest::ownFilesAreUtf8WhateverTheLocaleAndOlderLinesStillRead()
{
    // A system whose 8-bit encoding holds no Czech letters (an English
    // Windows' code page is no better).
    QTextCodec *const systemCodec = QTextCodec::codecForLocale();
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("ISO-8859-1"));
    // The codec holds for the whole process, and a failed QCOMPARE returns from the test at once.
    // The guard puts the old codec back on either way out, so later tests are not affected.
    const auto restore = qScopeGuard([systemCodec] { QTextCodec::setCodecForLocale(systemCodec); });
    // A line an older version wrote in Windows-1250.
    const QByteArray older = QTextCodec::codecForName("Windows-1250")
                                     ->fromUnicode(QStringLiteral("12,Žluťoučký Kůň,0,5\n"));
    writeFile(QStringLiteral("shooters.csv"), older);
    fileIO store;

    Shooter added = competitor(13, rifle);
    added.setName(QStringLiteral("Řehoř Šťastný"));
    QVERIFY(store.writeShooter(added));
    // Appending leaves the bytes already there alone, so the file now holds lines in two
    // encodings, and both names must still read correctly below.
    QCOMPARE(readFile(QStringLiteral("shooters.csv")),
             older + QStringLiteral("13,Řehoř Šťastný,1,\n").toUtf8());
    Shooter found;
    QCOMPARE(store.findShooter(12, 5, found), 1);
    QCOMPARE(found.name(), QStringLiteral("Žluťoučký Kůň"));
    QCOMPARE(store.findShooter(13, 0, found), 1);
    QCOMPARE(found.name(), QStringLiteral("Řehoř Šťastný"));

    // A change rewrites the file, the older line among it, in UTF-8.
    found.setDetails({ QStringLiteral("SSK Plzeň"), QString(), QString(), QString() });
    // The object last held competitor 13, so only that line gains the detail. The empty target
    // field stays in front of it, and the three empty details leave no trace.
    QVERIFY(store.updateShooter(found));
    QCOMPARE(
            readFile(QStringLiteral("shooters.csv")),
            QStringLiteral("12,Žluťoučký Kůň,0,5\n13,Řehoř Šťastný,1,,oddil=SSK Plzeň\n").toUtf8());
}

void FileIOTest::writeShotVectorAppendsStripAndRefreshesOnce()
{
    fileIO store;
    writeFile(QStringLiteral("12.CSV"), ownLine("12", "8.0"));
    // Keeps the content of the file at the moment of each signal. A refresh sent before the strip
    // was complete, or once per shot, would show up as other content or as more entries.
    QList<QByteArray> seen;
    connect(&store, &fileIO::shouldRefresh,
            [&seen] { seen << readFile(QStringLiteral("12.CSV")); });

    // The empty value in the middle is left out without stopping the strip: two lines are written
    // for three shots.
    store.writeShotVector(
            competitor(12, rifle),
            { shot(QStringLiteral("10.3"), QStringLiteral("0.5"), QStringLiteral("-1.25")),
              shot(QString()), shot(QStringLiteral("9.7")) });
    QCOMPARE(seen,
             QList<QByteArray>({ ownLine("12", "8.0") + ownLine("12", "10.3", "1", "0.5", "-1.25")
                                 + ownLine("12", "9.7") }));
}

void FileIOTest::appendAfterHandEditWithoutLastLineEndStartsNewLine()
{
    fileIO store;
    QByteArray edited = ownLine("12", "8.0");
    // Cuts off CR LF. Without a new line end before the next append, the last position and the
    // next start number would run together as "2.012" and both shots would be lost to the reader.
    edited.chop(2);
    writeFile(QStringLiteral("12.CSV"), edited);
    writeFile(QStringLiteral("targets.csv"), "12,5,");

    // Several appends to each: run on Windows, this shows that every one of
    // them lands at the end, none over the line end before it.
    store.writeShotVector(competitor(12), { shot(QStringLiteral("9.7")) });
    store.writeShotVector(competitor(12),
                          { shot(QStringLiteral("9.8")), shot(QStringLiteral("9.9")) });
    QCOMPARE(store.writeNumberPair(13, 6), fileIO::PairOutcome::Stored);
    QCOMPARE(store.writeNumberPair(14, 7), fileIO::PairOutcome::Stored);

    QCOMPARE(readFile(QStringLiteral("12.CSV")),
             ownLine("12", "8.0") + ownLine("12", "9.7") + ownLine("12", "9.8")
                     + ownLine("12", "9.9"));
    // The missing line end is filled in as each file uses it: LF here, CR LF in the shots file
    // above.
    QCOMPARE(readFile(QStringLiteral("targets.csv")), QByteArray("12,5,\n13,6,\n14,7,\n"));
    Shooter shooter = competitor(12);
    store.loadShots(shooter);
    QCOMPARE(values(shooter.shots()), QStringList({ "8.0", "9.7", "9.8", "9.9" }));
}

void FileIOTest::emptyValuesWriteNothingButWriteShotStillRefreshes()
{
    fileIO store;
    QSignalSpy refreshes(&store, &fileIO::shouldRefresh);
    store.writeShotVector(competitor(12), {});
    // A strip of empty values only is treated like no strip at all: no file and no refresh.
    store.writeShotVector(competitor(12), { shot(QString()), shot(QString()) });
    QCOMPARE(refreshes.count(), 0);
    // The single-shot call reports that nothing was stored, yet still sends its refresh, unlike
    // writeShotVector().
    QVERIFY(!store.writeShot(competitor(12), shot(QString())));
    QCOMPARE(refreshes.count(), 1);
    QVERIFY(!QFile::exists(QStringLiteral("12.CSV")));
}

void FileIOTest::correctionChangesOnlyTheFileItIsMadeTo_data()
{
    QTest::addColumn<bool>("final");
    QTest::addColumn<ShotCorrection>("correction");
    QTest::addColumn<QByteArray>("matchFile"); // empty: no file left
    QTest::addColumn<QByteArray>("finalFile");

    // The pistol 10.4 of the match carries the flag it was written with; a
    // correction elsewhere keeps it. The final file holds another competitor's
    // line, which no correction of 12 removes.
    const QByteArray a = ownLine("12", "8.0"), b = ownLine("12", "10.4", "1"),
                     c = ownLine("12", "6.0");
    const QByteArray f1 = ownLine("12", "10.0"), other = ownLine("120", "9.9"),
                     f2 = ownLine("12", "9.0");
    // An inserted shot has no measured position and gets 0.0 for both; its flag is 1, as for a
    // pistol 10.5 that was shot.
    const QByteArray inserted = ownLine("12", "10.5", "1", "0.0", "0.0");

    // Positions count from 1, and a deletion names its first and last shot, both included: (1, 1)
    // removes one shot, (1, 3) removes three.
    QTest::newRow("match: first shot deleted")
            << false << ShotCorrection::deletion(1, 1) << b + c << f1 + other + f2;
    // When the last line goes, the file is removed rather than left empty.
    QTest::newRow("match: every shot deleted, no file left")
            << false << ShotCorrection::deletion(1, 3) << QByteArray() << f1 + other + f2;
    QTest::newRow("match: shot inserted as second") << false << ShotCorrection::insertion(2, "10.5")
                                                    << a + inserted + b + c << f1 + other + f2;
    // The match has three shots, so position 4, one past the last, means appending.
    QTest::newRow("match: shot appended") << false << ShotCorrection::insertion(4, "10.5")
                                          << a + b + c + inserted << f1 + other + f2;
    // Only the lines of 12 are counted: the second shot is the third line of the file, behind the
    // line of 120.
    QTest::newRow("final: second shot deleted")
            << true << ShotCorrection::deletion(2, 2) << a + b + c << f1 + other;
    QTest::newRow("final: shot appended after the last of 12")
            << true << ShotCorrection::insertion(3, "10.5") << a + b + c
            << f1 + other + f2 + inserted;
}

void FileIOTest::correctionChangesOnlyTheFileItIsMadeTo()
{
    QFETCH(bool, final);
    QFETCH(ShotCorrection, correction);
    QFETCH(QByteArray, matchFile);
    QFETCH(QByteArray, finalFile);

    fileIO store;
    writeFile(QStringLiteral("12.CSV"),
              ownLine("12", "8.0") + ownLine("12", "10.4", "1") + ownLine("12", "6.0"));
    QVERIFY(QDir().mkdir(QStringLiteral("f")));
    writeFile(QStringLiteral("f/12.CSV"),
              ownLine("12", "10.0") + ownLine("120", "9.9") + ownLine("12", "9.0"));
    // The record as the form shows it: read from the files.
    Shooter shown = competitor(12);
    // The record must be loaded before it is corrected, since correctShots() compares it with the
    // file and refuses when they differ.
    store.loadShots(shown);
    QSignalSpy refreshes(&store, &fileIO::shouldRefresh);
    QSignalSpy errors(&store, &fileIO::errorMessage);

    QCOMPARE(store.correctShots(shown, correction, final ? Stage::Final : Stage::Match),
             fileIO::CorrectionOutcome::Applied);

    // readFile() gives empty bytes for the row where the file is gone, so the existence of the
    // file is checked separately.
    QCOMPARE(QFile::exists(QStringLiteral("12.CSV")), !matchFile.isEmpty());
    QCOMPARE(readFile(QStringLiteral("12.CSV")), matchFile);
    QCOMPARE(readFile(QStringLiteral("f/12.CSV")), finalFile);
    QCOMPARE(refreshes.count(), 1);
    QCOMPARE(errors.count(), 0);
}

void FileIOTest::correctionOfChangedFileWritesNothing_data()
{
    QTest::addColumn<QByteArray>("changed");

    const QByteArray shown = ownLine("12", "8.0") + ownLine("12", "7.0");
    QTest::newRow("a strip appended by another station") << shown + ownLine("12", "9.5");
    QTest::newRow("a value edited by hand") << ownLine("12", "8.0") + ownLine("12", "7.1");
    // The value is the same and only the flag differs, so comparing the values alone would not
    // notice this change.
    QTest::newRow("a flag edited by hand") << ownLine("12", "8.0") + ownLine("12", "7.0", "1");
    // The case that shows the danger: shot 1 is now the 7.0. Carried out by position, the deletion
    // would remove a shot the user never chose.
    QTest::newRow("a shot deleted by another station") << ownLine("12", "7.0");
    // Empty bytes stand for a removed file here, not for an empty one.
    QTest::newRow("the file removed") << QByteArray();
}

void FileIOTest::correctionOfChangedFileWritesNothing()
{
    QFETCH(QByteArray, changed);

    fileIO store;
    writeFile(QStringLiteral("12.CSV"), ownLine("12", "8.0") + ownLine("12", "7.0"));
    Shooter shown = competitor(12);
    store.loadShots(shown);
    if (changed.isEmpty())
        QVERIFY(QFile::remove(QStringLiteral("12.CSV")));
    else
        writeFile(QStringLiteral("12.CSV"), changed);
    QSignalSpy refreshes(&store, &fileIO::shouldRefresh);
    QSignalSpy errors(&store, &fileIO::errorMessage);

    QCOMPARE(store.correctShots(shown, ShotCorrection::deletion(1, 1)),
             fileIO::CorrectionOutcome::FileChanged);
    QCOMPARE(readFile(QStringLiteral("12.CSV")), changed);
    QCOMPARE(QFile::exists(QStringLiteral("12.CSV")), !changed.isEmpty());
    // Nothing is written, but the refresh is still sent, so that a listener can load the changed
    // file. The refusal is logged as one warning and raises no error message.
    QCOMPARE(refreshes.count(), 1);
    QCOMPARE(errors.count(), 0);
    QCOMPARE(messagesAt(QStringLiteral("<WARNING> ")).size(), 1);
}

void FileIOTest::missingResultsFolderLosesNothingSilently()
{
    fileIO store;
    // The folder is never created, so each attempt to open a file in it fails.
    store.setResultsFolder(m_folder + "/gone");
    QSignalSpy errors(&store, &fileIO::errorMessage);
    QElapsedTimer clock;
    clock.start();
    store.writeShotVector(
            competitor(12),
            { shot(QStringLiteral("9.7"), QStringLiteral("1.5"), QStringLiteral("-2.0")),
              shot(QString()), shot(QStringLiteral("10.4")), shot(QStringLiteral("8.3")) });
    const qint64 elapsed = clock.elapsed();
    QVERIFY2(elapsed >= 700, "the failing shot is tried again for about a second");
    // The waiting must be shared by the strip: three shots, each tried for about a second in turn,
    // would already reach this limit.
    QVERIFY2(elapsed < 3000, "a lasting failure must not block for long");
    QVERIFY(!QDir(m_folder + "/gone").exists());

    // A folder inside the competition folder is kept, and logged, relative to it.
    const QString logged = QStringLiteral("gone/12.CSV");
    // Each shot gets a log line of its own with value and positions, so it can be entered again by
    // hand; the empty one has none.
    QCOMPARE(messagesAt(QStringLiteral("<ERROR> ")),
             QStringList({ "Shot of shooter 12 not saved to " + logged + ": 9.7;1.5;-2.0",
                           "Shot of shooter 12 not saved to " + logged + ": 10.4;1.0;2.0",
                           "Shot of shooter 12 not saved to " + logged + ": 8.3;1.0;2.0" }));
    const QString path = m_folder + "/gone/12.CSV";
    // The user gets a single message for the strip, naming the full path and the values that were
    // lost.
    QCOMPARE(errors.count(), 1);
    const QString text = errors.at(0).at(0).toString();
    QVERIFY2(text.contains(QDir::toNativeSeparators(path)), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("9.7, 10.4, 8.3")), qPrintable(text));
    QVERIFY2(text.startsWith(QStringLiteral("Rány se nepodařilo uložit")), qPrintable(text));
}

void FileIOTest::stripThatFitsOnlyInPartIsNotStoredAtAll()
{
    fileIO store;
    // Other competitors' lines make the file larger than the log will grow.
    QByteArray earlier;
    for (int i = 0; i < 100; ++i)
        earlier += ownLine("120", "9.9");
    writeFile(QStringLiteral("12.CSV"), earlier);
    QSignalSpy errors(&store, &fileIO::errorMessage);
    {
        // Room for one more line and a part of the next.
        FileSizeLimit limit(earlier.size() + ownLine("12", "10.0").size() + 10);
        VERIFY_FILE_SIZE_LIMIT(limit);
        store.writeShotVector(competitor(12),
                              { shot(QStringLiteral("10.0")), shot(QStringLiteral("9.5")),
                                shot(QStringLiteral("8.5")) });
    }
    // Entered again, the strip must not find a part of itself in the file.
    QCOMPARE(readFile(QStringLiteral("12.CSV")), earlier);
    const QStringList errorLines = messagesAt(QStringLiteral("<ERROR> "));
    // The 10.0 did fit but is reported as well, because the whole strip was taken back.
    QCOMPARE(errorLines.size(), 3);
    QVERIFY(errorLines[0].endsWith(QStringLiteral("12.CSV: 10.0;1.0;2.0")));
    QVERIFY(errorLines[1].endsWith(QStringLiteral("12.CSV: 9.5;1.0;2.0")));
    QVERIFY(errorLines[2].endsWith(QStringLiteral("12.CSV: 8.5;1.0;2.0")));
    QCOMPARE(errors.count(), 1);
    QVERIFY(errors.at(0).at(0).toString().contains(QStringLiteral("10.0, 9.5, 8.5")));
}

void FileIOTest::failingCorrectionLeavesOldFileIntact()
{
    fileIO store;
    QByteArray old;
    for (int i = 0; i < 60; ++i)
        old += ownLine("12", "9.9");
    writeFile(QStringLiteral("12.CSV"), old);
    Shooter shooter = competitor(12);
    store.loadShots(shooter);
    QSignalSpy refreshes(&store, &fileIO::shouldRefresh);
    QSignalSpy errors(&store, &fileIO::errorMessage);
    {
        // The file has 60 lines of 63 bytes; without the first shot 59 remain, 3717 bytes, far
        // above the limit of 1000. The block lifts the limit again before the files are checked.
        FileSizeLimit limit(1000);
        VERIFY_FILE_SIZE_LIMIT(limit);
        // The rewritten file would be larger than the limit.
        QCOMPARE(store.correctShots(shooter, ShotCorrection::deletion(1, 1)),
                 fileIO::CorrectionOutcome::Failed);
    }
    QCOMPARE(readFile(QStringLiteral("12.CSV")), old);
    // Hidden files are listed too, so a half-written temporary file left beside the old one would
    // be noticed.
    QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden, QDir::Name),
             QStringList({ "12.CSV", "log.log", "shooters.csv", "soutez.ini", "targets.csv" }));
    // A correction that failed still sends one refresh, just as an applied or a refused one does.
    QCOMPARE(refreshes.count(), 1);
    QCOMPARE(errors.count(), 1);
    QVERIFY(errors.at(0).at(0).toString().contains(QDir::toNativeSeparators(m_folder + "/12.CSV")));
    QCOMPARE(messagesAt(QStringLiteral("<ERROR> ")).size(), 1);
}

void FileIOTest::lockIsTakenAgainByItsThreadAndAwaitedByOthers()
{
    fileIO store;
    {
        // Held by this thread, taken again inside: no waiting for itself.
        const CompetitionLock held;
        QVERIFY(held.isLocked());
        QElapsedTimer clock;
        clock.start();
        store.writeShotVector(competitor(12), { shot(QStringLiteral("9.1")) });
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    }
    // The lock shows as a file in the folder, which has to be gone once the outermost holder lets
    // go.
    QVERIFY(!QFile::exists(CompetitionLock::fileName()));

    // A worker thread (the results lists are written off the window's thread)
    // holds it: this thread waits like another station, then stores.
    std::atomic<bool> taken { false };
    // The flag is set once the lock has been asked for, and the lock is held for 300 ms after
    // that. It is atomic because the two threads share it.
    std::unique_ptr<QThread> worker(QThread::create([&taken] {
        const CompetitionLock held;
        taken = held.isLocked();
        QThread::msleep(300);
    }));
    worker->start();
    // Without this wait the main thread could get to the lock first, and the time measured would
    // say nothing.
    QTRY_VERIFY(taken);
    QElapsedTimer clock;
    clock.start();
    store.writeShotVector(competitor(12), { shot(QStringLiteral("9.2")) });
    // Less than the 300 ms the worker holds the lock, because part of that time passes before the
    // main thread notices the flag and starts the clock.
    QVERIFY2(clock.elapsed() >= 150, qPrintable(QString::number(clock.elapsed())));
    // The thread must have finished before the unique_ptr deletes it, as destroying a running
    // QThread aborts the program.
    QVERIFY(worker->wait(5000));
    QCOMPARE(readFile(QStringLiteral("12.CSV")), ownLine("12", "9.1") + ownLine("12", "9.2"));
}

// The tests need an event loop but no window, so the main function creates a QCoreApplication. The
// moc file is included below because the class with Q_OBJECT is defined in a source file and not
// in a header.
QTEST_GUILESS_MAIN(FileIOTest)
#include "tst_fileio.moc"
