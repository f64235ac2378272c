/*
 * Checks the printed sheet of a final in two ways: some tests build FinalSheet into two SheetScene
 * pages and read positions, fonts and texts there, others let Shooter::createFinalPDF write a file
 * and read its pages, the log and the message box. FinalSheet gets its CompetitionInfo as an
 * argument, while createFinalPDF gets none, so a test that needs a three-shot final in the PDF
 * changes the shared Competition first. init() runs before each test function and each data row.
 * Expected numbers follow from the grouping: two series of five or three shots, then pairs.
 */
#include "competition.h"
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
    // The values run from 10.1 to 10.9, and every tenth shot is 10.0 because n % 10 is 0 there.
    // The coordinates differ from 0.0, so these shots are drawn; a test of undrawn shots has to
    // add its own.
    Shooter shooter;
    shooter.setDiscipline(discipline);
    shooter.setStartNumber(7);
    shooter.setName(QStringLiteral("Novák Jan"));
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
    void sumsEveryGroupAndTotalsTheFinal_data();
    void sumsEveryGroupAndTotalsTheFinal();

private:
    // Ends with a path separator, as the tests append file names to it directly.
    QString m_folder;
    SheetFixture m_fixture;
};

void TestFinalSheet::init()
{
    // A five-shot final is the starting point; tests of the other kind switch threeShotsFinal
    // after this.
    m_folder = m_fixture.start(info(false));
}

// Having no final is not an error: the call returns true, writes no PDF and logs nothing. The one
// qualification shot shows that the final shots decide, not whether the competitor shot at all.
void TestFinalSheet::competitorWithoutFinalGetsNoFile()
{
    Shooter shooter = finalist(0);
    shooter.addShot(QStringLiteral("9.0"), QStringLiteral("1.0"), QStringLiteral("1.0"));
    const int logLines = logMessages().size();
    QVERIFY(shooter.createFinalPDF(m_folder, 0));
    QVERIFY(QDir(m_folder).entryList({ QStringLiteral("*.pdf") }).isEmpty());
    QCOMPARE(logMessages().size(), logLines);
}

// The long form puts the transliterated name after the start number, so "Novák Jan" gives
// f7-Novak_Jan.pdf; the short form is the letter and the number alone.
void TestFinalSheet::namesTheFileWithF()
{
    Competition::instance().change(
            [&](CompetitionValues &values) { values.info.longPDFName = true; });
    QVERIFY(finalist(10).createFinalPDF(m_folder, 0));
    QCOMPARE(QDir(m_folder).entryList({ QStringLiteral("*.pdf") }),
             QStringList(QStringLiteral("f7-Novak_Jan.pdf")));
    QVERIFY(logMessages().contains(
            QStringLiteral("<INFO> Creating a final PDF file for shooter 7")));
    Competition::instance().change(
            [&](CompetitionValues &values) { values.info.longPDFName = false; });
    QVERIFY(finalist(10).createFinalPDF(m_folder, 0));
    // Checks existence instead of listing the folder, which may still hold the long-named file
    // from the first half.
    QVERIFY(QFile::exists(m_folder + "f7.pdf"));
}

// The limits follow from the groups. A five-shot final has 5 + 5 + 7 * 2 = 24 places, so 26 shots
// are listed up to 24, and shot 19 opens the fifth pair (5 + 5 + 4 * 2 = 18), which stands on page
// two. A three-shot final has 3 + 3 + 7 * 2 = 20 places, and shot 15 opens its fifth pair (3 + 3 +
// 4 * 2 = 14).
void TestFinalSheet::usesSecondPageOnlyForLateShots_data()
{
    QTest::addColumn<bool>("threeShots");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("lastListed");
    QTest::newRow("five-shot final, 10 shots") << false << 10 << 1 << 10;
    QTest::newRow("five-shot final, 16 shots") << false << 16 << 1 << 16;
    QTest::newRow("five-shot final, 19 shots") << false << 19 << 2 << 19;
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
    Competition::instance().change(
            [&](CompetitionValues &values) { values.info.threeShotsFinal = threeShots; });
    QVERIFY(finalist(count).createFinalPDF(m_folder, 0));
    // The short file name, so this relies on longPDFName being off.
    const QString path = m_folder + "f7.pdf";
    QCOMPARE(pdfPageCount(path), pages);
    const QString text = pdfText(path);
    // A label "N." stands alone; a sum such as "20.4" is no label.
    const auto label = [](int number) {
        return QRegularExpression(QStringLiteral("(^|\\s)%1\\.(?!\\d)").arg(number));
    };
    QVERIFY(text.contains(label(lastListed)));
    // The next number must be missing even when such a shot was added: with 26 shots in a
    // five-shot final no "25." may appear.
    QVERIFY(!text.contains(label(lastListed + 1)));
    // Every shot is drawn: no page explains italic entries.
    QVERIFY(!text.contains(QStringLiteral("Rány vytištěné kurzívou nejsou zakresleny")));
    // Every page names the competitor.
    for (int page = 1; page <= pages; ++page)
        QVERIFY(pdfText(path, page).contains(QStringLiteral("7 - Novák Jan")));
    QVERIFY(pdfText(path, 1).contains(QStringLiteral("Finále krajského přeboru")));
}

// Builds the scenes directly, without a PDF, because positions can be compared exactly there. The
// faces stand 1050 units apart across and 800 down.
void TestFinalSheet::placesSeriesAndPairsUnderTheirFaces()
{
    const Shooter shooter = finalist(16);
    SheetScene first;
    SheetScene second;
    FinalSheet(shooter, info(false), 0).build(first, second);
    // Two five-shot series and three pairs: five faces, the third pair on
    // the lower row.
    QList<QPointF> corners;
    for (QGraphicsSvgItem *item : sheetItems<QGraphicsSvgItem>(first.scene())) {
        // The scale tells the target faces from the other images on the sheet, which stay at scale
        // 1.
        if (item->scale() != 1)
            corners << item->pos();
    }
    QCOMPARE(
            corners,
            QList<QPointF>(
                    { { 205, 280 }, { 1255, 280 }, { 205, 1080 }, { 1255, 1080 }, { 205, 1880 } }));
    // List entries stand in slots 180 units apart: "5." is at 100 + 4 * 180 = 820. The right
    // column begins 1050 further on, and labels of two digits sit 20 to the left, so "10." is at
    // 1150 + 720 - 20 = 1850. A pair takes the second and fourth slots: 280 - 20 = 260 and 640 -
    // 20 = 620. The third row lies 1600 lower, at 2575.
    QCOMPARE(sheetText(first.scene(), QStringLiteral("1."))->pos(), QPointF(100, 975));
    QCOMPARE(sheetText(first.scene(), QStringLiteral("5."))->pos(), QPointF(820, 975));
    QCOMPARE(sheetText(first.scene(), QStringLiteral("10."))->pos(), QPointF(1850, 975));
    QCOMPARE(sheetText(first.scene(), QStringLiteral("15."))->pos(), QPointF(260, 2575));
    QCOMPARE(sheetText(first.scene(), QStringLiteral("16."))->pos(), QPointF(620, 2575));
    // Shot 15 lies on the face of its pair, at position 4.
    const QRectF circle = sheetItems<QGraphicsEllipseItem>(first.scene()).at(14)->rect();
    // Index 14 is the fifteenth circle, which relies on circles being returned in shot order. The
    // rectangle is the fifth face: its corner from the list above and 640 units to a side.
    QVERIFY(QRectF(205, 1880, 640, 640).contains(circle));
    QVERIFY(sheetItems<QGraphicsSvgItem>(second.scene()).isEmpty());
}

// The first page of a three-shot final ends with the fourth pair, 3 + 3 + 4 * 2 = 14 shots, so the
// fifteenth opens page two at the place of the first face.
void TestFinalSheet::putsShotFifteenOfThreeShotFinalOnSecondPage()
{
    const Shooter shooter = finalist(15, rifle);
    SheetScene first;
    SheetScene second;
    FinalSheet(shooter, info(true), 0).build(first, second);
    QCOMPARE(sheetItems<QGraphicsEllipseItem>(first.scene()).size(), 14);
    QCOMPARE(sheetItems<QGraphicsEllipseItem>(second.scene()).size(), 1);
    // A series of three leaves the first slot free: shot 4 opens the right-hand series at 1150 +
    // 180 = 1330.
    QCOMPARE(sheetText(first.scene(), QStringLiteral("4."))->pos(), QPointF(1330, 975));
    QCOMPARE(sheetText(second.scene(), QStringLiteral("15."))->pos(), QPointF(260, 975));
    const QList<QGraphicsSvgItem *> images = sheetItems<QGraphicsSvgItem>(second.scene());
    QCOMPARE(images.size(), 2);
    // The rifle face begins 180 units further left and higher than the pistol face at (205, 280).
    QCOMPARE(images.first()->pos(), QPointF(25, 100));
    QCOMPARE(images.first()->scale(), 1.25);
    // The second page: its header, the label and value of shot 15, the sum
    // of its pair and the total; no footnote, as every shot is drawn.
    QCOMPARE(sheetItems<QGraphicsSimpleTextItem>(second.scene()).size(), 6);
    QVERIFY(sheetText(second.scene(), QStringLiteral("7 - Novák Jan")));
}

// Values appear with their tenths as entered. The sum is 98 + 104 = 202 tenths, printed as 20.2;
// whole points would give 19.
void TestFinalSheet::listsValuesAsStored()
{
    Shooter shooter = finalist(0);
    shooter.addFinalShot(QStringLiteral("9.8"), QStringLiteral("1.0"), QStringLiteral("-1.0"));
    shooter.addFinalShot(QStringLiteral("10.4"), QStringLiteral("1.0"), QStringLiteral("-1.0"));
    SheetScene first;
    SheetScene second;
    FinalSheet(shooter, info(false), 0).build(first, second);
    QCOMPARE(sheetText(first.scene(), QStringLiteral("9.8"))->pos(), QPointF(160, 975));
    QCOMPARE(sheetText(first.scene(), QStringLiteral("10.4"))->pos(), QPointF(324, 975));
    // The last image lies in the list line, to the right of the second value.
    QCOMPARE(sheetItems<QGraphicsSvgItem>(first.scene()).last()->pos(), QPointF(390, 980));
    // The first series' sum in tenths, one line under its list.
    QCOMPARE(sheetText(first.scene(), QStringLiteral("20.2"))->pos(), QPointF(100, 1020));
}

// Coordinates of 0.0;0.0 are read in two ways. With 10.9 they are a hit in the exact centre and
// the shot is drawn; with 10.2 they mean that no position is known, so the shot is logged as a
// warning, gets no circle and is listed in italics.
void TestFinalSheet::shotWithoutPositionIsListedInItalics()
{
    Shooter shooter = finalist(0);
    shooter.addFinalShot(QStringLiteral("10.9"), QStringLiteral("0.0"), QStringLiteral("0.0"));
    shooter.addFinalShot(QStringLiteral("10.2"), QStringLiteral("0.0"), QStringLiteral("0.0"));
    QVERIFY(shooter.createFinalPDF(m_folder, 0));
    QVERIFY(logMessages().contains(
            QStringLiteral("<WARNING> Shot number 2 wasn't shown: 10.2;0.0;0.0")));
    SheetScene first;
    SheetScene second;
    FinalSheet(shooter, info(false), 0).build(first, second);
    QCOMPARE(sheetItems<QGraphicsEllipseItem>(first.scene()).size(), 1);
    // The centre of the first face: 205 + 320 and 280 + 320.
    QCOMPARE(sheetItems<QGraphicsEllipseItem>(first.scene()).first()->rect().center(),
             QPointF(525, 600));
    QVERIFY(sheetText(first.scene(), QStringLiteral("2."))->font().italic());
    QVERIFY(sheetText(first.scene(), QStringLiteral("10.2"))->font().italic());
    QVERIFY(!sheetText(first.scene(), QStringLiteral("1."))->font().italic());
}

// Fourteen drawn shots fill page one of a three-shot final, so the undrawn fifteenth is alone on
// page two and the note must stand there and not on page one.
void TestFinalSheet::footnoteStandsOnlyOnThePageWithAnItalicEntry()
{
    Competition::instance().change(
            [&](CompetitionValues &values) { values.info.threeShotsFinal = true; });
    Shooter shooter = finalist(14);
    shooter.addFinalShot(QStringLiteral("9.6"), QStringLiteral("0.0"), QStringLiteral("0.0"));
    QVERIFY(shooter.createFinalPDF(m_folder, 0));
    const QString footnote = QStringLiteral("Rány vytištěné kurzívou nejsou zakresleny");
    QVERIFY(!pdfText(m_folder + "f7.pdf", 1).contains(footnote));
    QVERIFY(pdfText(m_folder + "f7.pdf", 2).contains(footnote));
}

// The target folder does not exist, so writing fails. The call then returns false, and the failure
// reaches both the user, in a message box, and the log.
void TestFinalSheet::sheetThatCannotBeWrittenIsReported()
{
    QString title;
    QString text;
    // Must be set up before the call: the box is modal and would otherwise hold createFinalPDF
    // until somebody answers it.
    answerNextMessageBox(QStringLiteral("OK"), &title, &text);
    QVERIFY(!finalist(3).createFinalPDF(m_folder + "missing/", 0));
    QCOMPARE(title, QStringLiteral("Chyba"));
    QCOMPARE(text,
             QStringLiteral("PDF soubor %1missing/f7.pdf se nepodařilo zapsat - zkontrolujte "
                            "místo na disku a zda jej nemá otevřený jiný program.")
                     .arg(m_folder));
    QVERIFY(logMessages().contains(QStringLiteral("<ERROR> Failed to write PDF file ") + m_folder
                                   + "missing/f7.pdf"));
}

// Each list gives the shots per sum expected on the sheet. A group that has begun gets a sum too:
// 13 shots make 5, 5, 2 and a last group of 1.
void TestFinalSheet::sumsEveryGroupAndTotalsTheFinal_data()
{
    QTest::addColumn<bool>("threeShots");
    QTest::addColumn<int>("count");
    // How the shots on the sheet group: two series, then pairs.
    QTest::addColumn<QList<int>>("groupSizes");

    const QList<int> fiveShotFinal { 5, 5, 2, 2, 2, 2, 2, 2, 2 };
    const QList<int> threeShotFinal { 3, 3, 2, 2, 2, 2, 2, 2, 2 };
    QTest::newRow("five-shot series, whole final") << false << 24 << fiveShotFinal;
    QTest::newRow("five-shot series, one shot into a pair")
            << false << 13 << QList<int> { 5, 5, 2, 1 };
    QTest::newRow("five-shot series, second series begun") << false << 7 << QList<int> { 5, 2 };
    QTest::newRow("three-shot series, whole final") << true << 20 << threeShotFinal;
    QTest::newRow("three-shot series, shots beyond the final left out")
            << true << 22 << threeShotFinal;
    QTest::newRow("three-shot series, second page begun")
            << true << 15 << QList<int> { 3, 3, 2, 2, 2, 2, 1 };
}

// Shots of uneven values, some whole (10.0) and some misses (0.0), so that the
// sums would differ under whole points.
void TestFinalSheet::sumsEveryGroupAndTotalsTheFinal()
{
    // The expected sums are added here in integer tenths, apart from the code under test, and
    // compared first with the scenes and then with the PDF.
    QFETCH(bool, threeShots);
    QFETCH(int, count);
    QFETCH(QList<int>, groupSizes);
    Competition::instance().change(
            [&](CompetitionValues &values) { values.info.threeShotsFinal = threeShots; });

    Shooter shooter = finalist(0);
    QList<int> tenths;
    for (int n = 1; n <= count; ++n) {
        // Gives 85 to 108 tenths, and 0 for shots 11 and 22. The first five are 92, 99, 106, 89
        // and 96, a sum of 48.2, where whole points would give 45.
        tenths << (n % 11 == 0 ? 0 : 85 + (n * 7) % 24);
        shooter.addFinalShot(QString::number(tenths.last() / 10.0, 'f', 1), QStringLiteral("1.0"),
                             QStringLiteral("1.0"));
    }
    SheetScene pages[2];
    // The same kind of final must be given here and in Competition above, as the PDF further down
    // is built from the latter.
    FinalSheet(shooter, info(threeShots), 0).build(pages[0], pages[1]);

    // The sums, read off the sheet in the order of the groups: 30-point
    // texts under the headers, page by page.
    QStringList sums;
    for (SheetScene &page : pages) {
        for (QGraphicsSimpleTextItem *item : sheetItems<QGraphicsSimpleTextItem>(page.scene())) {
            // The height leaves out the header, and the "Finále" prefix leaves out the total,
            // which has the same font size.
            if (item->font().pointSize() == 30 && item->y() > 200
                && !item->text().startsWith(QStringLiteral("Finále")))
                sums << item->text();
        }
    }
    QStringList expected;
    int first = 0;
    int total = 0;
    for (int size : groupSizes) {
        int sum = 0;
        for (int i = first; i < first + size; ++i)
            sum += tenths.at(i);
        // After the loop first holds the number of shots on the sheet, not count: with 22 shots in
        // a three-shot final it is 20, and the total must say 20 as well.
        expected << QString::number(sum / 10.0, 'f', 1);
        first += size;
        total += sum;
    }
    QCOMPARE(sums, expected);

    QVERIFY(shooter.createFinalPDF(m_folder, 0));
    const QString path = m_folder + "f7.pdf";
    const int lastPage = pdfPageCount(path);
    const QString totalText = QStringLiteral("Finále: %1 (%2 ran)")
                                      .arg(QString::number(total / 10.0, 'f', 1))
                                      .arg(first);
    QVERIFY2(pdfText(path, lastPage).contains(totalText), qPrintable(totalText));
    // The total belongs on the last page alone; on a sheet of one page there is nothing more to
    // check.
    if (lastPage == 2)
        QVERIFY(!pdfText(path, 1).contains(QStringLiteral("Finále:")));
    QVERIFY(pdfText(path, lastPage).contains(QStringLiteral("7 - Novák Jan")));
}

// The scenes hold texts with fonts, so the tests need a GUI application object.
QTEST_MAIN(TestFinalSheet)
#include "tst_finalsheet.moc"
