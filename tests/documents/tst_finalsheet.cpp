/*
 * Checks the sheet of a competitor's final shots in two ways: as the PDF file that
 * createFinalPDF() writes, read back as text and page count, and as the two scenes that FinalSheet
 * builds, where the positions and fonts of single items can be compared. finalist() supplies the
 * competitor, and the fixture a fresh folder and log before each test. The file tests take their
 * settings from the global setters, the scene tests from the CompetitionInfo handed to the sheet.
 */
#include "competitionsettings.h"
#include "finalsheet.h"
#include "logandconfig.h"
#include "modalanswer.h"
#include "pdfreader.h"
#include "sheetfixture.h"
#include "sheetitems.h"
#include "sheetscene.h"
#include "shooter.h"
#include "workdir.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsSvgItem>
#include <QtTest>

#include <memory>

namespace {

// A competitor with count final shots, all tens measured right of and above
// the centre.
Shooter finalist(int count, competitionType discipline = pistol)
{
    Shooter shooter;
    shooter.setDiscipline(discipline);
    shooter.setStartNumber(7);
    shooter.setName(QStringLiteral("Novák Jan"));
    // n % 10 keeps one decimal: shot 10 is "10.0" and shot 11 is "10.1".
    for (int n = 1; n <= count; ++n)
        shooter.addFinalShot(QStringLiteral("10.%1").arg(n % 10), QStringLiteral("1.5"),
                             QStringLiteral("0.5"));
    return shooter;
}

CompetitionInfo info(bool threeShots)
{
    CompetitionInfo result;
    result.competitionName = QStringLiteral("Finále krajského přeboru");
    result.competitionDate = QDate(2024, 5, 18);
    result.threeShotsFinal = threeShots;
    return result;
}

} // namespace

class TestFinalSheet : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void competitorWithoutFinalGetsNoFile();
    void namesTheFileWithF();
    void usesSecondPageOnlyForLateShots_data();
    void usesSecondPageOnlyForLateShots();
    void placesSeriesAndPairsUnderTheirFaces();
    void putsShotFifteenOfThreeShotFinalOnSecondPage();
    void listsValuesAsStored();
    void shotWithoutPositionIsListedInItalics();
    void footnoteStandsOnlyOnThePageWithAnItalicEntry();
    void sheetThatCannotBeWrittenIsReported();

private:
    QString m_folder;
    // Holds the log open for the whole test; init() replaces it before the next one.
    SheetFixture m_fixture;
};

void TestFinalSheet::init()
{
    m_folder = m_fixture.start(info(false));
}

void TestFinalSheet::competitorWithoutFinalGetsNoFile()
{
    // An ordinary shot but no final: nothing is to be written, and that counts as success.
    Shooter shooter = finalist(0);
    shooter.addShot(QStringLiteral("9.0"), QStringLiteral("1.0"), QStringLiteral("1.0"));
    // Taken just before the export, so that even one added log line would show.
    const int logLines = logMessages().size();
    QVERIFY(shooter.createFinalPDF(m_folder, 0));
    QVERIFY(QDir(m_folder).entryList({ QStringLiteral("*.pdf") }).isEmpty());
    QCOMPARE(logMessages().size(), logLines);
}

void TestFinalSheet::namesTheFileWithF()
{
    setLongPDFName(true);
    QVERIFY(finalist(10).createFinalPDF(m_folder, 0));
    QCOMPARE(QDir(m_folder).entryList({ QStringLiteral("*.pdf") }),
             QStringList(QStringLiteral("f7-Novak_Jan.pdf")));
    QVERIFY(logMessages().contains(
            QStringLiteral("<INFO> Creating a final PDF file for shooter 7")));
    setLongPDFName(false);
    QVERIFY(finalist(10).createFinalPDF(m_folder, 0));
    // The long-named file is still in the folder, so this looks for the new name instead of
    // comparing the whole list.
    QVERIFY(QFile::exists(m_folder + "f7.pdf"));
}

void TestFinalSheet::usesSecondPageOnlyForLateShots_data()
{
    QTest::addColumn<bool>("threeShots");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("lastListed");
    QTest::newRow("five-shot final, 10 shots") << false << 10 << 1 << 10;
    QTest::newRow("five-shot final, 16 shots") << false << 16 << 1 << 16;
    QTest::newRow("five-shot final, 19 shots") << false << 19 << 2 << 19;
    // A five-shot final has room for two series of five and seven pairs, so 26 shots are listed up
    // to 24. A three-shot final takes two series of three and seven pairs, so 22 shots end at 20.
    QTest::newRow("five-shot final, 26 shots") << false << 26 << 2 << 24;
    QTest::newRow("three-shot final, 6 shots") << true << 6 << 1 << 6;
    QTest::newRow("three-shot final, 15 shots") << true << 15 << 2 << 15;
    QTest::newRow("three-shot final, 22 shots") << true << 22 << 2 << 20;
}

void TestFinalSheet::usesSecondPageOnlyForLateShots()
{
    QFETCH(bool, threeShots);
    QFETCH(int, count);
    QFETCH(int, pages);
    QFETCH(int, lastListed);
    setThreeShotsFinal(threeShots);
    QVERIFY(finalist(count).createFinalPDF(m_folder, 0));
    const QString path = m_folder + "f7.pdf";
    QCOMPARE(pdfPageCount(path), pages);
    const QString text = pdfText(path);
    QVERIFY(text.contains(QString::number(lastListed) + QLatin1Char('.')));
    QVERIFY(!text.contains(QString::number(lastListed + 1) + QLatin1Char('.')));
    // Every shot is drawn: no page explains italic entries.
    QVERIFY(!text.contains(QStringLiteral("Rány vytištěné kurzívou nejsou zakresleny")));
    // The text of both pages is searched, so a single match means the heading is not repeated on
    // the second page.
    QCOMPARE(text.count(QStringLiteral("7 - Novák Jan")), 1);
    QVERIFY(pdfText(path, 1).contains(QStringLiteral("Finále krajského přeboru")));
}

void TestFinalSheet::placesSeriesAndPairsUnderTheirFaces()
{
    const Shooter shooter = finalist(16);
    SheetScene first;
    SheetScene second;
    FinalSheet(shooter, info(false), 0).build(first, second);
    // Two five-shot series and three pairs: five faces, the third pair on
    // the lower row.
    QList<QPointF> corners;
    // Images at scale 1 are not faces and are passed over.
    for (QGraphicsSvgItem *item : sheetItems<QGraphicsSvgItem>(first.scene())) {
        if (item->scale() != 1)
            corners << item->pos();
    }
    // Faces stand 1050 apart across and 800 down: 205 + 1050 = 1255, 280 + 2 * 800 = 1880. They
    // hold shots 1-5, 6-10, 11-12, 13-14 and 15-16.
    QCOMPARE(
            corners,
            QList<QPointF>(
                    { { 205, 280 }, { 1255, 280 }, { 205, 1080 }, { 1255, 1080 }, { 205, 1880 } }));
    // Entries are 180 apart, so shot 5 stands at 100 + 4 * 180 = 820. Shot 10 stands at 1050 + 820
    // - 20 = 1850, as two-digit numbers start 20 further left. A pair takes the second and fourth
    // places: shot 16 is at 100 + 3 * 180 - 20 = 620.
    QCOMPARE(sheetText(first.scene(), QStringLiteral("1."))->pos(), QPointF(100, 975));
    QCOMPARE(sheetText(first.scene(), QStringLiteral("5."))->pos(), QPointF(820, 975));
    QCOMPARE(sheetText(first.scene(), QStringLiteral("10."))->pos(), QPointF(1850, 975));
    QCOMPARE(sheetText(first.scene(), QStringLiteral("15."))->pos(), QPointF(260, 2575));
    QCOMPARE(sheetText(first.scene(), QStringLiteral("16."))->pos(), QPointF(620, 2575));
    // Shot 15 lies on the face of its pair, at position 4.
    const QRectF circle = sheetItems<QGraphicsEllipseItem>(first.scene()).at(14)->rect();
    // Index 14 is shot 15, as each shot has one ellipse and they come in drawing order. The face
    // spans 640 from its corner.
    QVERIFY(QRectF(205, 1880, 640, 640).contains(circle));
    QVERIFY(sheetItems<QGraphicsSvgItem>(second.scene()).isEmpty());
}

void TestFinalSheet::putsShotFifteenOfThreeShotFinalOnSecondPage()
{
    const Shooter shooter = finalist(15, rifle);
    SheetScene first;
    SheetScene second;
    FinalSheet(shooter, info(true), 0).build(first, second);
    // Two series of three and four pairs make 14 shots on the first page; shot 15 opens the
    // second.
    QCOMPARE(sheetItems<QGraphicsEllipseItem>(first.scene()).size(), 14);
    QCOMPARE(sheetItems<QGraphicsEllipseItem>(second.scene()).size(), 1);
    // A series of three starts at the second place: 1050 + 100 + 180 = 1330.
    QCOMPARE(sheetText(first.scene(), QStringLiteral("4."))->pos(), QPointF(1330, 975));
    QCOMPARE(sheetText(second.scene(), QStringLiteral("15."))->pos(), QPointF(260, 975));
    const QList<QGraphicsSvgItem *> images = sheetItems<QGraphicsSvgItem>(second.scene());
    QCOMPARE(images.size(), 2);
    QCOMPARE(images.first()->pos(), QPointF(25, 100));
    QCOMPARE(images.first()->scale(), 1.25);
    // No header on the second page, and no footnote: every shot is drawn.
    QCOMPARE(sheetItems<QGraphicsSimpleTextItem>(second.scene()).size(), 2);
}

void TestFinalSheet::listsValuesAsStored()
{
    Shooter shooter = finalist(0);
    shooter.addFinalShot(QStringLiteral("9.8"), QStringLiteral("1.0"), QStringLiteral("-1.0"));
    shooter.addFinalShot(QStringLiteral("10.4"), QStringLiteral("1.0"), QStringLiteral("-1.0"));
    SheetScene first;
    SheetScene second;
    FinalSheet(shooter, info(false), 0).build(first, second);
    // A value stands 60 right of its number's place, here 100 + 60. The wider "10.4" starts 16
    // further left: 280 + 60 - 16 = 324.
    QCOMPARE(sheetText(first.scene(), QStringLiteral("9.8"))->pos(), QPointF(160, 975));
    QCOMPARE(sheetText(first.scene(), QStringLiteral("10.4"))->pos(), QPointF(324, 975));
    QCOMPARE(sheetItems<QGraphicsSvgItem>(first.scene()).last()->pos(), QPointF(390, 980));
    // No series sums on a final sheet.
    for (QGraphicsSimpleTextItem *item : sheetItems<QGraphicsSimpleTextItem>(first.scene()))
        QVERIFY(item->font().pointSize() != 30 || item->y() < 200);
}

void TestFinalSheet::shotWithoutPositionIsListedInItalics()
{
    // Zero coordinates are accepted for the 10.9, which is drawn in the centre, but taken as a
    // missing position for the 10.2.
    Shooter shooter = finalist(0);
    shooter.addFinalShot(QStringLiteral("10.9"), QStringLiteral("0.0"), QStringLiteral("0.0"));
    shooter.addFinalShot(QStringLiteral("10.2"), QStringLiteral("0.0"), QStringLiteral("0.0"));
    // The warning needs a real export and the fonts need a scene, so the sheet is built twice in
    // this test.
    QVERIFY(shooter.createFinalPDF(m_folder, 0));
    QVERIFY(logMessages().contains(
            QStringLiteral("<WARNING> Shot number 2 wasn't shown: 10.2;0.0;0.0")));
    SheetScene first;
    SheetScene second;
    FinalSheet(shooter, info(false), 0).build(first, second);
    QCOMPARE(sheetItems<QGraphicsEllipseItem>(first.scene()).size(), 1);
    // 205 + 320 and 280 + 320: the middle of the first face, which is 640 wide.
    QCOMPARE(sheetItems<QGraphicsEllipseItem>(first.scene()).first()->rect().center(),
             QPointF(525, 600));
    QVERIFY(sheetText(first.scene(), QStringLiteral("2."))->font().italic());
    QVERIFY(sheetText(first.scene(), QStringLiteral("10.2"))->font().italic());
    QVERIFY(!sheetText(first.scene(), QStringLiteral("1."))->font().italic());
}

void TestFinalSheet::footnoteStandsOnlyOnThePageWithAnItalicEntry()
{
    setThreeShotsFinal(true);
    // Fourteen shots fill the first page of a three-shot final, so the next one, without a
    // position, falls on the second.
    Shooter shooter = finalist(14);
    shooter.addFinalShot(QStringLiteral("9.6"), QStringLiteral("0.0"), QStringLiteral("0.0"));
    QVERIFY(shooter.createFinalPDF(m_folder, 0));
    const QString footnote = QStringLiteral("Rány vytištěné kurzívou nejsou zakresleny");
    QVERIFY(!pdfText(m_folder + "f7.pdf", 1).contains(footnote));
    QVERIFY(pdfText(m_folder + "f7.pdf", 2).contains(footnote));
}

void TestFinalSheet::sheetThatCannotBeWrittenIsReported()
{
    QString title;
    QString text;
    // The box opens inside createFinalPDF(), so its answer is armed first.
    answerNextMessageBox(QStringLiteral("OK"), &title, &text);
    // The folder "missing" does not exist, so the file cannot be created.
    QVERIFY(!finalist(3).createFinalPDF(m_folder + "missing/", 0));
    QCOMPARE(title, QStringLiteral("Chyba"));
    QCOMPARE(text,
             QStringLiteral("PDF soubor %1missing/f7.pdf se nepodařilo zapsat - zkontrolujte "
                            "místo na disku a zda jej nemá otevřený jiný program.")
                     .arg(m_folder));
    QVERIFY(logMessages().contains(QStringLiteral("<ERROR> Failed to write PDF file ") + m_folder
                                   + "missing/f7.pdf"));
}

QTEST_MAIN(TestFinalSheet)
#include "tst_finalsheet.moc"
