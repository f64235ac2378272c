/*
 * Checks how competitors' shots are summed up from the CSV files and how reading them again is
 * kept to what is needed. The parts are tested on their own first: readShotsSummary() turns one
 * file into a count and totals, and mustRead() decides from a file's stamp whether it has to be
 * read. CompetitorsScan is then tested over a shooters list and one shots file per competitor. Its
 * look() tells whether something changed, and filesRead() speaks of the latest look, so it has to
 * be asked before the next one.
 */
#include "competitorsscan.h"
#include "fileio.h"
#include "workdir.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QtTest>

namespace {

void writeFile(const QString &path, const QByteArray &bytes,
               const QDateTime &modified = QDateTime())
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
    // Written out first: closing would write it and give it the present time.
    QVERIFY(file.flush());
    // Without a given time the parameter is an invalid QDateTime, and the file keeps the time of
    // its writing.
    if (modified.isValid())
        QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
}

void appendFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::Append));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

// Ten fields with the value in the second. The start number is passed as text, so that rows can
// spell it oddly, as " 12 " or "+12".
QByteArray line(const QByteArray &startNumber, const QByteArray &value)
{
    return startNumber + "," + value
            + ",pomocne1,pomocne2,pomocne3,pomocne4,pomocne5,0,1.0,2.0\r\n";
}

// The leading true says that the file is there; a default FileStamp {} stands for a missing file
// in the rows below.
FileStamp stamp(qint64 size, qint64 modifiedMs)
{
    return { true, size, modifiedMs };
}

} // namespace

// The data table stores its cells as QVariant, for which these types are declared. The macro has
// to stand outside a namespace.
Q_DECLARE_METATYPE(FileStamp)
Q_DECLARE_METATYPE(WatchedFile)
Q_DECLARE_METATYPE(std::optional<qint64>)

class CompetitorsScanTest : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void summarizesShotsAsTheRecordReadsThem_data();
    void summarizesShotsAsTheRecordReadsThem();
    void readsAFileAgainUntilItsStampIsTrusted_data();
    void readsAFileAgainUntilItsStampIsTrusted();
    void looksReadOnlyTheFilesThatChanged();
    void keepsTheShotsOfAFileThatCannotBeRead();
};

void CompetitorsScanTest::init()
{
    enterFreshWorkingDirectory();
    removeConfigFile();
}

void CompetitorsScanTest::summarizesShotsAsTheRecordReadsThem_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("tenths");
    QTest::addColumn<int>("wholeTenths");

    // Whole totals drop the tenths of each shot before adding: 9.7 and 10.4 give 90 + 100 = 190,
    // while the full total is 97 + 104 = 201. Cutting the sum instead would give 200.
    QTest::newRow("lines of the program")
            << line("12", "9.7") + line("12", "10.4") << 2 << 201 << 190;
    // Fields are counted from 1. The 9.7 in field 5 goes before the 9 in field 2, giving 97
    // tenths; without it, as in the next row, the 9 counts as 90.
    QTest::newRow("whole points in field 2, the value in field 5")
            << QByteArray("12,9,a,b,9.7,c,d,0,1.0,2.0\r\n") << 1 << 97 << 90;
    QTest::newRow("whole points alone")
            << QByteArray("12,9,a,b,c,d,e,0,1.0,2.0\r\n") << 1 << 90 << 90;
    // The middle line belongs to competitor 12 but has nine fields instead of ten, so it is left
    // out like the line of competitor 13. The 8.1 remains.
    QTest::newRow("other competitors and short lines")
            << line("13", "9.7") + "12,9.5,a,b,c,d,e,0,1.0\r\n" + line("12", "8.1") << 1 << 81
            << 80;
    // A value that is too high, no number or without its tenth makes no shot at all; it is not
    // counted as a zero.
    QTest::newRow("no valid value")
            << line("12", "11.5") + line("12", "abc") + line("12", "9.") << 0 << 0 << 0;
    // Start numbers are compared as numbers: spaces, a leading zero and a plus sign do no harm, a
    // letter after the digits does. That leaves 91 + 92 + 93 = 276.
    QTest::newRow("number written loosely")
            << line(" 12 ", "9.1") + line("012", "9.2") + line("+12", "9.3") + line("12a", "9.4")
            << 3 << 276 << 270;
    QTest::newRow("LF, empty lines, no last line end")
            << QByteArray("12,9.1,a,b,c,d,e,0,1,2\n\n\r\n12,9.2,a,b,c,d,e,0,1,2") << 2 << 183
            << 180;
    // The mark stands directly before the first start number, and that line would be lost if it
    // were not skipped.
    QTest::newRow("byte-order mark") << "\xEF\xBB\xBF" + line("12", "5.5") << 1 << 55 << 50;
    QTest::newRow("empty") << QByteArray() << 0 << 0 << 0;
}

// The counts and sums are those of the shots the competitor's record is given
// by the store's own reader.
void CompetitorsScanTest::summarizesShotsAsTheRecordReadsThem()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, count);
    QFETCH(int, tenths);
    QFETCH(int, wholeTenths);

    writeFile(QStringLiteral("12.CSV"), bytes);
    const ShotsSummary summary = readShotsSummary(QStringLiteral("12.CSV"), 12).value();
    QCOMPARE(summary.count, count);
    QCOMPARE(summary.totalTenths(1), tenths);
    QCOMPARE(summary.totalTenths(0), wholeTenths);

    fileIO store;
    Shooter twelve;
    twelve.setStartNumber(12);
    // The record's number decides which file and which lines are loaded, so it is set beforehand.
    store.loadShots(twelve);
    int recordTenths = 0;
    for (const Shot &shot : twelve.shots())
        recordTenths += valueTenths(shot.value);
    // The quick summary and the full record come from different readers, and this holds them
    // together: a rule changed in one has to change in the other.
    QCOMPARE(int(twelve.shots().size()), count);
    QCOMPARE(recordTenths, tenths);
}

void CompetitorsScanTest::readsAFileAgainUntilItsStampIsTrusted_data()
{
    QTest::addColumn<WatchedFile>("known");
    QTest::addColumn<FileStamp>("now");
    QTest::addColumn<qint64>("elapsedMs");
    QTest::addColumn<std::optional<qint64>>("latestMs");
    QTest::addColumn<bool>("read");
    QTest::addColumn<bool>("trusted");

    const FileStamp seen = stamp(100, 50000);
    const std::optional<qint64> none;
    QTest::newRow("never read") << WatchedFile {} << seen << qint64(0) << none << true << false;
    // The latest file time has to exceed this file's by more than 3000 ms: for a stamp at 50000,
    // 53001 settles it, and 53000 in the next row does not.
    QTest::newRow("never read, well before the latest")
            << WatchedFile {} << seen << qint64(0) << std::optional<qint64>(53001) << true << true;
    QTest::newRow("never read, within the latest's seconds")
            << WatchedFile {} << seen << qint64(0) << std::optional<qint64>(53000) << true << false;
    // A missing file has no time that could be in doubt, so it is settled at once.
    QTest::newRow("missing") << WatchedFile {} << FileStamp {} << qint64(0) << none << true << true;
    // The second value is when the stamp was first seen, on the same clock as elapsedMs, and the
    // last is the trusted mark.
    QTest::newRow("trusted, the same")
            << WatchedFile { seen, 0, true, true } << seen << qint64(9000) << none << false << true;
    // A change of size or of time alone is enough to read again, and the new stamp starts
    // untrusted whatever the old one was.
    QTest::newRow("trusted, grown") << WatchedFile { seen, 0, true, true } << stamp(120, 50000)
                                    << qint64(9000) << none << true << false;
    QTest::newRow("trusted, newer") << WatchedFile { seen, 0, true, true } << stamp(100, 50001)
                                    << qint64(9000) << none << true << false;
    QTest::newRow("trusted, gone") << WatchedFile { seen, 0, true, true } << FileStamp {}
                                   << qint64(9000) << none << true << true;
    // Seen at 1000 and asked at 3999 makes 2999 ms, too soon to read again. In the next row the
    // full 3000 have passed, and the reading settles the stamp.
    QTest::newRow("not trusted, seen just now") << WatchedFile { seen, 1000, true, false } << seen
                                                << qint64(3999) << none << false << false;
    QTest::newRow("not trusted, seen 3 s ago") << WatchedFile { seen, 1000, true, false } << seen
                                               << qint64(4000) << none << true << true;
    // Only 500 ms have passed, but another file is 10000 ms newer, which settles the stamp without
    // waiting.
    QTest::newRow("not trusted, a later file is newer")
            << WatchedFile { seen, 1000, true, false } << seen << qint64(1500)
            << std::optional<qint64>(60000) << true << true;
}

// A file time in whole seconds cannot show a change within its second: a
// file is read again until a reading surely came after that second.
void CompetitorsScanTest::readsAFileAgainUntilItsStampIsTrusted()
{
    QFETCH(WatchedFile, known);
    QFETCH(FileStamp, now);
    QFETCH(qint64, elapsedMs);
    QFETCH(std::optional<qint64>, latestMs);
    QFETCH(bool, read);
    QFETCH(bool, trusted);

    // The call also updates known, which takes over the new stamp and the trusted mark. The caller
    // therefore has to read when told to, because a later call with the same stamp no longer sees
    // a difference.
    QCOMPARE(mustRead(known, now, elapsedMs, latestMs), read);
    QCOMPARE(known.settled, trusted);
    QVERIFY(known.stamp == now);
    // Trusted, the same stamp is not read again.
    if (trusted)
        QVERIFY(!mustRead(known, now, elapsedMs + 100000, latestMs));
}

void CompetitorsScanTest::looksReadOnlyTheFilesThatChanged()
{
    const QDateTime hourAgo = QDateTime::currentDateTime().addSecs(-3600);
    writeFile(QStringLiteral("shooters.csv"),
              QStringLiteral("1,Novák Jan,0,\n2,Bílá Eva,1,\n3,Malý Petr,0,\n").toUtf8(), hourAgo);
    // Files 1 and 2 are 100 and 50 seconds older than file 3, well over the three seconds by which
    // a later file settles a stamp.
    writeFile(QStringLiteral("1.CSV"), line("1", "9.5"), hourAgo.addSecs(-100));
    writeFile(QStringLiteral("2.CSV"), line("2", "10.1") + line("2", "9.9"), hourAgo.addSecs(-50));
    writeFile(QStringLiteral("3.CSV"), line("3", "7.0"), hourAgo);

    CompetitorsScan scan(QStringLiteral("shooters.csv"),
                         [](int startNumber) { return QStringLiteral("%1.CSV").arg(startNumber); });
    QVERIFY(scan.look());
    // The shooters list counts as a file too: one list and three shots files.
    QCOMPARE(scan.filesRead(), 4);
    QCOMPARE(scan.competitors().size(), std::size_t(3));
    QCOMPARE(scan.competitors()[1].entry.shooter.name(), QStringLiteral("Bílá Eva"));
    QCOMPARE(scan.competitors()[1].shots.count, 2);
    QCOMPARE(scan.competitors()[1].shots.totalTenths(1), 200);

    // The looks follow each other within three seconds, so a stamp not yet settled does not cause
    // a reading here.
    QVERIFY(!scan.look());
    QCOMPARE(scan.filesRead(), 0);

    // Another station stores a shot: that file is read, and the one whose
    // second could not be told over before, now that a newer file shows it is.
    appendFile(QStringLiteral("1.CSV"), line("1", "8.0"));
    QVERIFY(scan.look());
    QCOMPARE(scan.filesRead(), 2);
    QCOMPARE(scan.competitors()[0].shots.count, 2);
    // Whole points again: 9.5 and 8.0 give 90 + 80.
    QCOMPARE(scan.competitors()[0].shots.totalTenths(0), 170);
    QVERIFY(!scan.look());
    QCOMPARE(scan.filesRead(), 0);

    // A competitor added and one renamed: the shooters file is read, and the
    // shots of the new one (he has none yet).
    writeFile(QStringLiteral("shooters.csv"),
              QStringLiteral("1,Novák Jan,0,\n2,Bílá Eva st.,1,\n3,Malý Petr,0,\n4,Nový Karel,1,\n")
                      .toUtf8());
    QVERIFY(scan.look());
    // The one file is the list. The new competitor's missing 4.CSV does not count as read, and the
    // others keep their shots without their files being opened.
    QCOMPARE(scan.filesRead(), 1);
    QCOMPARE(scan.competitors().size(), std::size_t(4));
    QCOMPARE(scan.competitors()[1].entry.shooter.name(), QStringLiteral("Bílá Eva st."));
    QCOMPARE(scan.competitors()[1].shots.count, 2);
    QCOMPARE(scan.competitors()[3].shots.count, 0);

    // His first strip.
    writeFile(QStringLiteral("4.CSV"), line("4", "10.0"));
    QVERIFY(scan.look());
    QCOMPARE(scan.competitors()[3].shots.count, 1);
}

// A file that is there but cannot be opened (here a folder in its place; on a
// network folder a moment away) does not make the shots vanish from the window.
void CompetitorsScanTest::keepsTheShotsOfAFileThatCannotBeRead()
{
    writeFile(QStringLiteral("shooters.csv"), "1,Novák Jan,0,\n");
    writeFile(QStringLiteral("1.CSV"), line("1", "9.5"));
    CompetitorsScan scan(QStringLiteral("shooters.csv"),
                         [](int startNumber) { return QStringLiteral("%1.CSV").arg(startNumber); });
    QVERIFY(scan.look());
    QCOMPARE(scan.competitors()[0].shots.count, 1);

    // The file has to go before a folder can take its name.
    QVERIFY(QFile::remove(QStringLiteral("1.CSV")));
    QVERIFY(QDir().mkdir(QStringLiteral("1.CSV")));
    // False, because the shots shown have not changed, although the stamp in the folder has.
    QVERIFY(!scan.look());
    QCOMPARE(scan.competitors()[0].shots.count, 1);
    QVERIFY(!scan.look());
    // A failed reading is not settled: the file is tried again at this look and counted, though
    // nothing about it has changed since the last one.
    QCOMPARE(scan.filesRead(), 1);

    QVERIFY(QDir().rmdir(QStringLiteral("1.CSV")));
    writeFile(QStringLiteral("1.CSV"), line("1", "9.5") + line("1", "9.6"));
    // Once the file can be read again, the next look brings its two shots, so the failures before
    // leave no trace.
    QVERIFY(scan.look());
    QCOMPARE(scan.competitors()[0].shots.count, 2);
}

QTEST_MAIN(CompetitorsScanTest)
#include "tst_competitorsscan.moc"
