/*
 * Checks which file names count as leftover temporary copies and that building a fileIO store
 * deletes the old ones. The name tests ask isLeftoverCopy() directly, with the entry that
 * replacedIn() picks for a folder. The other tests put aged files into a fresh working directory,
 * build a store here or in a child process, and then look at the disk and, for some, at the log.
 * Every test needs init() first, as the working directory and the Competition instance are shared
 * by the whole process.
 */
#include "competition.h"
#include "childstation.h"
#include "competitionlock.h"
#include "fileio.h"
#include "filesizelimit.h"
#include "leftovercopies.h"
#include "logandconfig.h"
#include "logger.h"
#include "names.h"
#include "resultslistexport.h"
#include "workdir.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QtTest>

#include <memory>

namespace {

// What Marksel replaces in the folder, relative to the working directory, for
// a competition whose results folder is 'resultsFolder'.
ReplacedFiles replacedIn(const QString &folder, const QString &resultsFolder)
{
    // Folders are compared as text below, so "." has to become the plain absolute path: "/work/."
    // is cleaned to "/work".
    const QString path = QDir::cleanPath(QDir::current().absoluteFilePath(folder));
    for (const ReplacedFiles &files : competitionReplacedFiles(
                 QStringLiteral("shooters.csv"), QStringLiteral("targets.csv"), resultsFolder)) {
        if (files.folder == path)
            return files;
    }
    // A folder with no entry gets one that lists nothing, so a test can still ask about names in
    // it.
    return { path, {}, false, false };
}

// A file of that content whose time is the given number of seconds ago.
void writeFileOfAge(const QString &path, int seconds, const QByteArray &content = "x\n")
{
    // A failed check in here returns from this helper only: the test is marked as failed, but its
    // body goes on.
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(content), qint64(content.size()));
    // Bytes still buffered would be written at close and set the time back to now, so they go out
    // before the time is set.
    QVERIFY(file.flush());
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-seconds),
                             QFileDevice::FileModificationTime));
}

// Whether the log holds the removal of the file, as old as it was made (a slow
// machine may take some seconds more before the store is built).
bool removalLogged(const QString &path, int seconds)
{
    const QRegularExpression line(
            "^<INFO> Leftover temporary copy "
            + QRegularExpression::escape(QDir::current().absoluteFilePath(path))
            + " removed, (\\d+) s old$");
    for (const QString &message : logMessages()) {
        const QRegularExpressionMatch match = line.match(message);
        const int age = match.captured(1).toInt();
        // The age logged may exceed the age asked for but never fall short: for 120 s, 120 to 149
        // match.
        if (match.hasMatch() && age >= seconds && age < seconds + 30)
            return true;
    }
    return false;
}

QStringList filesIn(const QString &folder)
{
    // Hidden files are listed too, as a probe left under a name with a leading dot would otherwise
    // go unnoticed. Sorting by name lets the result be compared with a fixed list.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

// A temporary copy that a stop left beside a replaced file is removed at
// start once it is older than a minute by the folder's clock; nothing else is.
class LeftoverCopiesTest : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs these two around each test function, and around each row of a data table, so no
    // row sees the files of another.
    void init();
    void cleanup();

    void copiesAreToldFromLookAlikes_data();
    void copiesAreToldFromLookAlikes();
    void everyReplacedDocumentIsKnown();
    void oldCopiesAreRemovedAtStartAndNothingElse();
    void copiesStayWhereTheFoldersTimeCannotBeLearned();
    void ageIsJudgedByTheFoldersClock_data();
    void ageIsJudgedByTheFoldersClock();
    void copyLeftByAStoppedReplacementIsRemovedByTheNextStart();

private:
    std::unique_ptr<Logger> m_logger;
};

void LeftoverCopiesTest::init()
{
    enterFreshWorkingDirectory();
    removeConfigFile();
    m_logger = std::make_unique<Logger>();
    // The instance outlives a test, so a results folder set by one, such as "zavod", would
    // otherwise carry over to the next.
    Competition::instance().change(
            [](CompetitionValues &values) { values = CompetitionValues::defaults(); });
}

void LeftoverCopiesTest::cleanup()
{
    m_logger.reset();
}

void LeftoverCopiesTest::copiesAreToldFromLookAlikes_data()
{
    QTest::addColumn<QString>("resultsFolder");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("leftover");

    // The folder is part of the row's name because the same file name can be a copy in one folder
    // and a look-alike in another, as shooters.csv.AbC123 is in "." and in "zavod".
    const auto copy = [](const char *folder, const char *name) {
        QTest::addRow("%s in %s", name, folder) << "zavod" << folder << name << true;
    };
    copy(".", "shooters.csv.AbC123");
    copy(".", "targets.csv.0aZ9bY");
    copy(".", "soutez.ini.abcdef");
    copy(".", "vysledky.pdf.ABCDEF");
    copy(".", "vysledky.html.a1b2c3");
    copy(".", "vysledky.csv.Zz00zz");
    copy(".", "terce.html.q1W2e3");
    copy("zavod", "12.CSV.AbC123");
    copy("zavod/f", "7.CSV.AbC123");
    copy("zavod/pdf", "12.pdf.AbC123");
    copy("zavod/pdf", "12-Novak_Jan.pdf.AbC123");
    copy("zavod/pdf", "f12.pdf.AbC123");
    copy("zavod/pdf", "f12-Novak_Jan.pdf.AbC123");
    // With an empty results folder the numbered files belong in the working directory itself. The
    // same name there is a look-alike below, where the results folder is "zavod".
    QTest::newRow("a results file in the working directory as results folder")
            << ""
            << "."
            << "12.CSV.AbC123" << true;

    const auto lookAlike = [](const char *folder, const char *name) {
        QTest::addRow("%s in %s", name, folder) << "zavod" << folder << name << false;
    };
    lookAlike(".", "shooters.csv");
    // The ending must be exactly six ASCII letters or digits: this one has five, the next seven.
    lookAlike(".", "shooters.csv.AbC12");
    lookAlike(".", "shooters.csv.AbC1234");
    lookAlike(".", "shooters.csv.AbC-12");
    lookAlike(".", "shooters.csv.AbC_12");
    // A check that took any Unicode letter would let this one through.
    lookAlike(".", "shooters.csv.ÁbC123");
    lookAlike(".", "shooters.csv.AbC123.bak");
    lookAlike(".", "shooters.csv.old");
    lookAlike(".", "shooters.cs.AbC123");
    lookAlike(".", "xshooters.csv.AbC123");
    lookAlike(".", "shooters-20270103-230600.csv");
    lookAlike(".", "shooters-20270103-230600-2.csv");
    // A fitting ending is not enough: the name before it must be one of the replaced files, which
    // the lock, the log and the configuration are not.
    lookAlike(".", "marksel.lock.AbC123");
    lookAlike(".", "log.log.AbC123");
    lookAlike(".", "config.ini.AbC123");
    lookAlike(".", ".marksel-clock-AbC123");
    lookAlike(".", "12.CSV.AbC123");
    lookAlike("zavod", "shooters.csv.AbC123");
    // Case counts: the results file is 12.CSV, so 12.csv is somebody else's.
    lookAlike("zavod", "12.csv.AbC123");
    lookAlike("zavod", "12a.CSV.AbC123");
    lookAlike("zavod", "12.pdf.AbC123");
    lookAlike("zavod/f", "f12.pdf.AbC123");
    lookAlike("zavod/pdf", "12.CSV.AbC123");
    lookAlike("zavod/pdf", "vysledky.pdf.AbC123");
    // A hyphen after the start number must be followed by a name.
    lookAlike("zavod/pdf", "12-.pdf.AbC123");
    lookAlike("zavod/pdf", "Novak.pdf.AbC123");
}

void LeftoverCopiesTest::copiesAreToldFromLookAlikes()
{
    QFETCH(QString, resultsFolder);
    QFETCH(QString, folder);
    QFETCH(QString, name);
    // The expected value is read from the row's "leftover" column, which is why it is not fetched
    // above.
    QTEST(isLeftoverCopy(name, replacedIn(folder, resultsFolder)), "leftover");
}

void LeftoverCopiesTest::everyReplacedDocumentIsKnown()
{
    // The names as the writers of the lists and the sheets make them.
    const ReplacedFiles working = replacedIn(".", "zavod");
    for (const QString &list : resultsListFileNames())
        QVERIFY2(isLeftoverCopy(list + ".AbC123", working), qPrintable(list));
    const ReplacedFiles sheets = replacedIn("zavod/pdf", "zavod");
    Shooter shooter;
    shooter.setStartNumber(12);
    // The accents make the sheet name pass through transliteration, so the pattern is tried on
    // what that really yields.
    shooter.setName("Šťastný Řehoř");
    for (const bool longName : { false, true }) {
        const QString sheet =
                sheetFileName(shooter.startNumber(), shooter.getTransliteratedName(), longName);
        QVERIFY2(isLeftoverCopy(sheet + ".AbC123", sheets), qPrintable(sheet));
        QVERIFY2(isLeftoverCopy("f" + sheet + ".AbC123", sheets), qPrintable(sheet));
    }
}

void LeftoverCopiesTest::oldCopiesAreRemovedAtStartAndNothingElse()
{
    // Has to precede the building of the store, which is when the copies under zavod are expected
    // to go.
    Competition::instance().change(
            [](CompetitionValues &values) { values.resultsFolder = QStringLiteral("zavod"); });
    QVERIFY(QDir().mkpath("zavod/f"));
    QVERIFY(QDir().mkpath("zavod/pdf"));
    const QStringList leftovers { "shooters.csv.AbC123", "vysledky.html.a1b2c3",
                                  "zavod/12.CSV.AbC123", "zavod/f/7.CSV.AbC123",
                                  "zavod/pdf/12-Novak_Jan.pdf.AbC123" };
    for (const QString &path : leftovers)
        writeFileOfAge(path, 120);
    // Look-alikes as old, a copy a station may be writing now, and the files
    // themselves.
    const QStringList kept { "shooters.csv.AbC12",
                             "shooters.csv.old",
                             "shooters-20270103-230600.csv",
                             "zavod/shooters.csv.AbC123",
                             "zavod/12.csv.AbC123",
                             "zavod/pdf/12.CSV.AbC123",
                             "vysledky.html",
                             "zavod/12.CSV",
                             "zavod/f/7.CSV" };
    for (const QString &path : kept)
        writeFileOfAge(path, 120);
    // Name and folder fit a copy, so its age of 10 s alone keeps it.
    writeFileOfAge("zavod/13.CSV.Young1", 10);
    // A directory bearing a copy's name. The file inside shows at the end that neither was
    // removed.
    QVERIFY(QDir().mkdir("targets.csv.AbC123"));
    writeFileOfAge("targets.csv.AbC123/x", 120);
    {
        // Building the store is the start under test; the block ends it before the folders are
        // looked at.
        fileIO store;
    }

    for (const QString &path : leftovers)
        QVERIFY2(!QFile::exists(path), qPrintable(path));
    for (const QString &path : kept + QStringList { "zavod/13.CSV.Young1", "targets.csv.AbC123/x" })
        QVERIFY2(QFile::exists(path), qPrintable(path));
    const QStringList removed = logMessages().filter("Leftover temporary copy");
    // Equal counts rule out a logged removal of anything else, or of one file twice; the loop then
    // finds each path.
    QCOMPARE(removed.size(), leftovers.size());
    for (const QString &path : leftovers)
        QVERIFY2(removalLogged(path, 120), qPrintable(removed.join('\n')));
    // The probe that learned each folder's time is gone.
    QCOMPARE(filesIn("zavod/pdf"), QStringList { "12.CSV.AbC123" });
}

void LeftoverCopiesTest::copiesStayWhereTheFoldersTimeCannotBeLearned()
{
    // Old enough to be removed, so only the unknown folder time can save it. It is written before
    // the limit, which its two bytes would exceed.
    writeFileOfAge("shooters.csv.AbC123", 120);
    {
        // Nothing can be written anywhere, not even the file that tells the
        // folder's time.
        FileSizeLimit limit(0);
        VERIFY_FILE_SIZE_LIMIT(limit);
        fileIO store;
    }
    QVERIFY(QFile::exists("shooters.csv.AbC123"));
}

void LeftoverCopiesTest::ageIsJudgedByTheFoldersClock_data()
{
    QTest::addColumn<QString>("offset");
    // Judged by the shifted clock, the 10 s old copy would seem 3610 s old and be removed wrongly.
    QTest::newRow("this computer's clock an hour ahead") << "3600";
    // Here the 120 s old copy would seem to lie 3480 s in the future and would stay.
    QTest::newRow("this computer's clock an hour behind") << "-3600";
}

void LeftoverCopiesTest::ageIsJudgedByTheFoldersClock()
{
    QFETCH(QString, offset);
    // Numbered names count in this folder only while it is the child's results folder. Both files
    // are dated by this process, whose clock is not shifted.
    writeFileOfAge("12.CSV.Old123", 120);
    writeFileOfAge("13.CSV.Young1", 10);
    QProcess child;
    startChildStation(child, { QStringLiteral("start") },
                      { "MARKSEL_QUIRK_CLOCK_OFFSET=" + offset });
    QVERIFY(child.waitForFinished());
    QCOMPARE(child.exitCode(), 0);
    QVERIFY(!QFile::exists("12.CSV.Old123"));
    QVERIFY(QFile::exists("13.CSV.Young1"));
}

void LeftoverCopiesTest::copyLeftByAStoppedReplacementIsRemovedByTheNextStart()
{
    // A shooters file large enough that replacing it takes a while.
    QByteArray shooters = "12,Alpha Beta,0,5\n";
    // Adds 19900 rows, about 400 kB in all; numbering from 100 keeps clear of shooter 12.
    for (int number = 100; number < 20000; ++number)
        shooters += QByteArray::number(number) + ",Gamma Delta,0,\n";
    QFile file("shooters.csv");
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(shooters), qint64(shooters.size()));
    file.close();

    // A station replacing the file, where QSaveFile's copy has a name of its
    // own, is killed at random moments until it leaves one.
    QRandomGenerator random(24);
    const QRegularExpression qtCopy("^shooters\\.csv\\.[A-Za-z0-9]{6}$");
    QStringList copies;
    // Stops at the first copy found, so at most the copies of a single kill are there afterwards;
    // 200 kills without one fail the test below.
    for (int kill = 0; kill < 200 && copies.isEmpty(); ++kill) {
        QProcess child;
        startChildStation(child, { QStringLiteral("renames") },
                          { "MARKSEL_QUIRK_NAMED_FILES_ONLY=1" });
        QVERIFY(child.waitForStarted());
        // Waits from 50 ms to just under 150 ms, so that the kills fall at different stages of the
        // child's work.
        QThread::usleep(50000 + random.bounded(100000));
        child.kill();
        QVERIFY(child.waitForFinished());
        // A killed child cannot delete its lock file, so it is removed here for the next child to
        // begin without one.
        QFile::remove(CompetitionLock::fileName());
        copies = filesIn(".").filter(qtCopy);
    }
    QCOMPARE(copies.size(), 1);

    // A minute later by the folder's clock, the next start removes it.
    QFile copy(copies.first());
    // The time can only be set on an open file, and ReadWrite opens it without emptying it.
    QVERIFY(copy.open(QIODevice::ReadWrite));
    // One second past the minute, close to the youngest age that is removed.
    QVERIFY(copy.setFileTime(QDateTime::currentDateTime().addSecs(-61),
                             QFileDevice::FileModificationTime));
    copy.close();
    QProcess child;
    startChildStation(child, { QStringLiteral("start") });
    QVERIFY(child.waitForFinished());
    QVERIFY(!QFile::exists(copies.first()));
    // The child did the removal, so this relies on logMessages() seeing what another process
    // logged.
    QVERIFY(removalLogged(copies.first(), 61));
}

// Runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(LeftoverCopiesTest)
#include "tst_leftovercopies.moc"
