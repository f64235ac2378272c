/*
 * Checks that lines added to the shared CSV files arrive whole, at the end and on the disk, or not
 * at all. Four tests run a second process through startChildStation(), giving it a job and the
 * conditions it runs under, and then compare the files byte for byte with text built by the
 * helpers here; boxesOf() turns the child's output into the errors it showed. The other two call
 * appendToFile() directly, for line ends and for failed writes. File names are relative, so the
 * tests depend on init() having entered a new folder first.
 */
#include "appendfile.h"
#include "childstation.h"
#include "competitionlock.h"
#include "fileio.h"
#include "filesizelimit.h"
#include "replacefile.h"
#include "workdir.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QtTest>

namespace {

// Opening with WriteOnly alone truncates, so earlier content is replaced. A failed check returns
// from this helper and not from the test that called it, though the failure is recorded. The bytes
// are handed over at the latest when the local QFile is destroyed on return.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

// A line of competitor 12 as the child station writes it.
QByteArray stationLine(int shot, const QString &xPos)
{
    // Ten fields, with the shot's number as the tenths and xPos at index 8, where the kill test
    // picks it up again. The first arg() fills %1 and the second %2, so the calls must keep this
    // order.
    return QStringLiteral("12,9.%1,pomocne1,pomocne2,pomocne3,pomocne4,pomocne5,0,%2,1.0\r\n")
            .arg(shot)
            .arg(xPos)
            .toUtf8();
}

// The shots of a strip differ in their value: ten of them run from 9.0 to 9.9 and share one xPos,
// so a missing, doubled or swapped line changes the bytes.
QByteArray stationStrip(const QString &xPos, int shots)
{
    QByteArray lines;
    for (int shot = 0; shot < shots; ++shot)
        lines += stationLine(shot, xPos);
    return lines;
}

// Start number 120 begins with the digits of 12, so a reader that compared just the beginning of a
// line would take these for competitor 12's shots. A line is 64 bytes long: 100 of them make 6400
// bytes, 20 make 1280.
QByteArray otherCompetitorsLines(int count)
{
    QByteArray lines;
    for (int i = 0; i < count; ++i)
        lines += "120,9.9,pomocne1,pomocne2,pomocne3,pomocne4,pomocne5,0,1.0,2.0\r\n";
    return lines;
}

// What the child station said in its boxes, one per line.
QStringList boxesOf(QProcess &child)
{
    // Reading empties the child's output buffer, so this is called once the child has finished;
    // boxes shown later would be missed.
    QStringList boxes;
    for (const QString &line : QString::fromUtf8(child.readAllStandardOutput()).split('\n')) {
        // The prefix is seven characters long, hence mid(7). Lines without it, such as "stored",
        // are passed over.
        if (line.startsWith("Chyba: "))
            boxes << line.mid(7);
    }
    return boxes;
}

} // namespace

// A strip, a pair, a competitor and a correction are stored whole and on the
// disk, and an append lands at the file's end, whatever stops the station and
// whatever system or network folder it runs on.
class AppendsTest : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void stripIsWholeOrAbsentWhereverTheStationStops();
    // Qt Test finds a test's rows by the _data suffix, so the two names must change together.
    void appendsLandAtTheFilesEnd_data();
    void appendsLandAtTheFilesEnd();
    void noEmptyLineAfterAnotherStationReplacedTheFile_data();
    void noEmptyLineAfterAnotherStationReplacedTheFile();
    void lineEndIsAddedOnlyWhereTheLastLineLacksOne_data();
    void lineEndIsAddedOnlyWhereTheLastLineLacksOne();
    void appendThatFailsLeavesTheFileAndSaysWhy();
    void whatCannotBeBroughtToTheDiskIsNotStored_data();
    void whatCannotBeBroughtToTheDiskIsNotStored();
};

void AppendsTest::init()
{
    // Runs before each data row too, so no row sees the files of the one before.
    enterFreshWorkingDirectory();
}

void AppendsTest::stripIsWholeOrAbsentWhereverTheStationStops()
{
    // A station storing strip after strip is killed at moments spread over
    // its work: between two lines of a strip as often as anywhere else when
    // each line has its own write.
    QRandomGenerator random(24);
    for (int round = 1; round <= 25; ++round) {
        // The size is 0 in the first round, when there is no file yet. Later rounds go on with the
        // same file, so the strips of earlier rounds are checked again.
        const qint64 before = QFileInfo(QStringLiteral("12.CSV")).size();
        QProcess child;
        startChildStation(child, { QStringLiteral("strips"), QString::number(round) });
        QVERIFY(child.waitForStarted());
        // Waiting for growth puts the kill after the child's first store and not into its
        // start-up. Each poll makes a new QFileInfo, because one object keeps the size it read
        // first.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(QStringLiteral("12.CSV")).size() > before, 10000);
        // Up to 15 ms, given in microseconds. The fixed seed repeats the same delays in each run.
        QThread::usleep(random.bounded(15000));
        child.kill();
        QVERIFY(child.waitForFinished());
        // What the killed station's lock leaves is the lock's own matter; the
        // next station here must not wait for it.
        QFile::remove(CompetitionLock::fileName());

        const QList<QByteArray> lines = readFile(QStringLiteral("12.CSV")).split('\n');
        // Splitting leaves an empty last element when the file ends with a line end, so a
        // half-written last line fails here. The count below leaves that element out.
        QCOMPARE(lines.last(), QByteArray());
        const int count = lines.size() - 1;
        // Whole strips make a multiple of ten: 30 lines are three strips, while 34 mean that one
        // was cut after its fourth line.
        QVERIFY2(count % 10 == 0,
                 qPrintable(QStringLiteral("round %1: %2 lines").arg(round).arg(count)));
        for (int first = 0; first < count; first += 10) {
            // The lines still carry their '\r', so joining them with '\n' gives back the bytes of
            // the file. The strip is then built anew from the xPos of its first line, which also
            // shows lines of strips with different xPos running into each other.
            const QByteArray strip = lines.mid(first, 10).join('\n') + '\n';
            const QString xPos = QString::fromUtf8(lines.at(first).split(',').value(8));
            QVERIFY2(strip == stationStrip(xPos, 10),
                     qPrintable(QStringLiteral("round %1, line %2").arg(round).arg(first + 1)));
        }
    }
}

void AppendsTest::appendsLandAtTheFilesEnd_data()
{
    QTest::addColumn<QStringList>("quirks");
    QTest::newRow("as on Linux") << QStringList();
    // Windows' Append seeks to the end only when the file is opened.
    QTest::newRow("as on Windows") << QStringList { "MARKSEL_QUIRK_WINDOWS_APPEND=1" };
}

void AppendsTest::appendsLandAtTheFilesEnd()
{
    QFETCH(QStringList, quirks);
    // Each file's last line lacks its line end, as after a hand edit.
    const QByteArray results = otherCompetitorsLines(2) + "12,8.0,a,b,c,d,e,0,1.0,2.0";
    writeFile(QStringLiteral("12.CSV"), results);
    writeFile(QStringLiteral("targets.csv"), "12,5,");
    writeFile(QStringLiteral("shooters.csv"), "12,Alpha Beta,0,5");

    QProcess child;
    startChildStation(child, { QStringLiteral("appends") }, quirks);
    QVERIFY(child.waitForFinished());
    QCOMPARE(child.exitCode(), 0);
    QCOMPARE(boxesOf(child), QStringList());

    // The line end filled in is that of the lines being added: CR LF here, LF alone in the two
    // lists below.
    QCOMPARE(readFile(QStringLiteral("12.CSV")),
             results + "\r\n" + stationStrip("1", 3) + stationStrip("2", 1) + stationStrip("3", 2));
    QCOMPARE(readFile(QStringLiteral("targets.csv")), QByteArray("12,5,\n13,6,\n14,7,\n"));
    QCOMPARE(readFile(QStringLiteral("shooters.csv")),
             QStringLiteral("12,Alpha Beta,0,5\n13,Gamma Delta,0,6\n14,Řehoř Šťastný,0,7\n")
                     .toUtf8());
    // Read back line by line, every shot is one.
    fileIO store;
    Shooter shooter;
    // Seven shots are the 8.0 typed by hand and the 3 + 1 + 2 the child added; the lines of
    // competitor 120 must not count.
    QCOMPARE(store.findShooter(12, 5, shooter), 1);
    QCOMPARE(shooter.shots().size(), size_t(7));
    QCOMPARE(store.loadAllShooters().size(), size_t(3));
}

void AppendsTest::noEmptyLineAfterAnotherStationReplacedTheFile_data()
{
    QTest::addColumn<QByteArray>("replacement");
    // A correction at another station left a shorter file.
    QTest::newRow("with its last line end") << stationStrip("1", 1);
    // Cuts the CR LF off the only line. Both rows expect the same result: the append fills in a
    // missing end and adds nothing where there is one.
    QTest::newRow("without its last line end") << stationStrip("1", 1).chopped(2);
}

void AppendsTest::noEmptyLineAfterAnotherStationReplacedTheFile()
{
    QFETCH(QByteArray, replacement);
    // Longer than the end an append looks at.
    const QByteArray earlier = otherCompetitorsLines(100);
    writeFile(QStringLiteral("12.CSV"), earlier);

    // The station sees the file through a network client that keeps the size
    // it first saw.
    QProcess child;
    // The child reports "stored" after its first strip and waits for "go" before the second. The
    // file is replaced in between, so the second append meets about 60 bytes where the size first
    // seen was 6400.
    startChildStation(child, { QStringLiteral("twostrips") },
                      { "MARKSEL_QUIRK_CACHED_SIZE=12.CSV" });
    QVERIFY(child.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(child.canReadLine(), 10000);
    // Taking this line out of the output also makes sure the first strip is stored before the file
    // is replaced.
    QCOMPARE(child.readLine(), QByteArray("stored\n"));
    QCOMPARE(readFile(QStringLiteral("12.CSV")), earlier + stationStrip("1", 2));
    QVERIFY(replaceFile(QStringLiteral("12.CSV"), replacement));
    child.write("go\n");
    QVERIFY(child.waitForFinished());
    QCOMPARE(boxesOf(child), QStringList());

    QCOMPARE(readFile(QStringLiteral("12.CSV")), stationStrip("1", 1) + stationStrip("2", 2));
}

void AppendsTest::lineEndIsAddedOnlyWhereTheLastLineLacksOne_data()
{
    QTest::addColumn<QByteArray>("before"); // null: no file
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<QByteArray>("after");

    const QByteArray large(10000, 'x');
    QTest::newRow("no file") << QByteArray() << QByteArray("a\n") << QByteArray("a\n");
    // QByteArray("") is empty but not null, which is how the test tells an empty file from no
    // file. Neither may get a line end in front of its first line.
    QTest::newRow("empty file") << QByteArray("") << QByteArray("a\n") << QByteArray("a\n");
    QTest::newRow("whole lines") << QByteArray("a\n") << QByteArray("b\nc\n")
                                 << QByteArray("a\nb\nc\n");
    QTest::newRow("whole CR LF lines")
            << QByteArray("a\r\n") << QByteArray("b\r\n") << QByteArray("a\r\nb\r\n");
    QTest::newRow("last line without its end")
            << QByteArray("a\nb") << QByteArray("c\n") << QByteArray("a\nb\nc\n");
    // The missing end follows the added lines: CR LF here, LF in the row above.
    QTest::newRow("last CR LF line without its end")
            << QByteArray("a\r\nb") << QByteArray("c\r\nd\r\n")
            << QByteArray("a\r\nb\r\nc\r\nd\r\n");
    QTest::newRow("a long file without its last end")
            << large << QByteArray("c\n") << large + "\nc\n";
}

void AppendsTest::lineEndIsAddedOnlyWhereTheLastLineLacksOne()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, lines);
    QFETCH(QByteArray, after);
    if (!before.isNull())
        writeFile(QStringLiteral("file.csv"), before);
    QString error;
    QVERIFY(appendToFile(QStringLiteral("file.csv"), lines, &error));
    QCOMPARE(error, QString());
    QCOMPARE(readFile(QStringLiteral("file.csv")), after);
}

void AppendsTest::appendThatFailsLeavesTheFileAndSaysWhy()
{
    QString error;
    // An append does not make a missing folder, so the file cannot be created.
    QVERIFY(!appendToFile(QStringLiteral("gone/12.CSV"), "a\n", &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!QFile::exists(QStringLiteral("gone/12.CSV")));

    const QByteArray earlier = otherCompetitorsLines(20);
    writeFile(QStringLiteral("12.CSV"), earlier);
    // The text of the first failure would otherwise satisfy the check below.
    error.clear();
    {
        // The file has 1280 bytes and may grow by 10, while the three lines need 183. The start of
        // a line could thus get written, and the comparison at the end demands that nothing of it
        // stays. The inner block ends the limit's life before the file is read back.
        FileSizeLimit limit(earlier.size() + 10);
        VERIFY_FILE_SIZE_LIMIT(limit);
        QVERIFY(!appendToFile(QStringLiteral("12.CSV"), stationStrip("1", 3), &error));
    }
    QVERIFY(!error.isEmpty());
    QCOMPARE(readFile(QStringLiteral("12.CSV")), earlier);
}

void AppendsTest::whatCannotBeBroughtToTheDiskIsNotStored_data()
{
    QTest::addColumn<QString>("job");
    QTest::addColumn<QStringList>("boxes"); // the start of each box's text
    // The texts stand in the order the child shows them, because the test pairs them by index.
    QTest::newRow("strips, pairs and competitors")
            << "appends"
            << QStringList { "Rány se nepodařilo uložit",
                             "Rány se nepodařilo uložit",
                             "Dvojici startovní číslo 13 – terč 6 se nepodařilo uložit",
                             "Dvojici startovní číslo 14 – terč 7 se nepodařilo uložit",
                             "Závodníka 13 (Gamma Delta) se nepodařilo uložit",
                             "Závodníka 14 (Řehoř Šťastný) se nepodařilo uložit" };
    QTest::newRow("a correction") << "correct" << QStringList { "Změny ran se nepodařilo uložit" };
}

void AppendsTest::whatCannotBeBroughtToTheDiskIsNotStored()
{
    QFETCH(QString, job);
    QFETCH(QStringList, boxes);
    const QByteArray results = stationStrip("0", 2);
    writeFile(QStringLiteral("12.CSV"), results);
    writeFile(QStringLiteral("targets.csv"), "12,5,\n");
    writeFile(QStringLiteral("shooters.csv"), "12,Alpha Beta,0,5\n");

    QProcess child;
    startChildStation(child, { job }, { "MARKSEL_QUIRK_FLUSH_FAILS=1" });
    QVERIFY(child.waitForFinished(30000));
    const QStringList told = boxesOf(child);
    // A mismatch returns here, which keeps told.at(i) below within range.
    QCOMPARE(told.size(), boxes.size());
    for (int i = 0; i < boxes.size(); ++i)
        QVERIFY2(told.at(i).startsWith(boxes.at(i)), qPrintable(told.at(i)));

    QCOMPARE(readFile(QStringLiteral("12.CSV")), results);
    QCOMPARE(readFile(QStringLiteral("targets.csv")), QByteArray("12,5,\n"));
    QCOMPARE(readFile(QStringLiteral("shooters.csv")), QByteArray("12,Alpha Beta,0,5\n"));
}

QTEST_GUILESS_MAIN(AppendsTest)
#include "tst_appends.moc"
