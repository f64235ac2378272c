/*
 * Checks the one-page PDF result sheet of a shooter along two routes. Shooter::createPDF() writes
 * a file into m_folder, and the tests read back its text, fonts and page count, the log and the
 * message box shown on failure. ResultSheet::build() lays the same sheet out in a SheetScene,
 * where exact positions, sizes and rotations of the items can be compared without parsing a PDF.
 * Slots ending in _data supply the rows for the slot of the same name. Before each test and each
 * row, init() starts the fixture again, while one target settings dialog serves the whole run.
 */
#include "competition.h"
#include "competitionsettings.h"
#include "filesizelimit.h"
#include "logandconfig.h"
#include "modalanswer.h"
#include "pdfreader.h"
#include "resultsheet.h"
#include "sheetfixture.h"
#include "sheetitems.h"
#include "sheetscene.h"
#include "shottotals.h"
#include "shooter.h"
#include "targetsettingsdialog.h"
#include "workdir.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsSvgItem>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// The discipline arrives as an int so that data tables, which hold it in an int column, can pass
// it on unchanged; the conversion to the competition type happens here. The shooter has no shots,
// club or category, so its sheet has the three basic header lines and nothing else until a test
// adds more.
Shooter competitor(int discipline, int startNumber, const QString &name)
{
    Shooter shooter;
    shooter.setDiscipline(competitionType(discipline));
    shooter.setStartNumber(startNumber);
    shooter.setName(name);
    return shooter;
}

// Adds count measured shots of the given value, spread around the centre.
void addShots(Shooter &shooter, int count, const QString &value)
{
    for (int i = 0; i < count; ++i) {
        // Steps of 0.7 rad bring the tenth shot (6.3 rad) just past a full turn. Shot 0 lies at
        // 3.00;0.00, shot 1 at 2.29;1.93.
        const double angle = i * 0.7;
        shooter.addShot(value, QString::number(3 * std::cos(angle), 'f', 2),
                        QString::number(3 * std::sin(angle), 'f', 2));
    }
}

// The competition's place stays unset, so the header has no line for it;
// headerShowsThePlaceUnderTheCompetition() sets it on its own copy.
CompetitionInfo info(bool longPDFName = false)
{
    CompetitionInfo result;
    result.competitionName = QStringLiteral("Velká cena Brna");
    result.competitionDate = QDate(2024, 5, 18);
    result.longPDFName = longPDFName;
    return result;
}

} // namespace

class TestResultSheet : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void namesTheFileByStartNumberAndName_data();
    void namesTheFileByStartNumberAndName();
    void showsOnlyTheFirstSixtyShots();
    void competitorWithoutShotsGetsHeaderOnly();
    void sevenShotsGiveOneFaceAndOneSum();
    void plotsShotWhereTheFaceShowsIt();
    void plotsUpsideDownTargetTurnedHalfRound();
    void listsValuesByScoring_data();
    void listsValuesByScoring();
    void twoDigitLabelsMoveLeft();
    void shotWithoutPositionIsListedInItalics();
    void footnoteStandsOnlyWithAnItalicEntry_data();
    void footnoteStandsOnlyWithAnItalicEntry();
    void seriesOfMissesSumsToZero_data();
    void seriesOfMissesSumsToZero();
    void secondRunReplacesTheSheet();
    void sheetThatCannotBeWrittenIsReported();
    void fullDiskLeavesTheOlderSheet();
    void headerIsCentredAndEmbedsHelveticaMetricFont();
    void headerCarriesTheTotal_data();
    void headerCarriesTheTotal();
    void headerNamesClubAndCategory_data();
    void headerNamesClubAndCategory();
    void headerShowsThePlaceUnderTheCompetition();

private:
    // Ends with a slash: tests append the file name directly to it.
    QString m_folder;
    SheetFixture m_fixture;
    // Created in initTestCase() and kept until cleanupTestCase(), so that its settings hold for
    // all tests in between. createPDF() is given no scoring, yet the tests expect whole points on
    // pistol sheets and tenths on rifle sheets from it.
    std::unique_ptr<TargetSettingsDialog> m_targetSettings;
};

void TestResultSheet::initTestCase()
{
    // Has to come before the dialog is constructed, otherwise settings saved by an earlier run
    // could replace the defaults the expected sums rely on.
    removeConfigFile();
    // Default target settings: whole points for pistol, decimal for rifle.
    m_targetSettings = std::make_unique<TargetSettingsDialog>(nullptr);
}

void TestResultSheet::init()
{
    // QtTest calls init() before every test function and every data row. Passing info() anew
    // starts each of them with short file names, even after a row that switched to long ones.
    m_folder = m_fixture.start(info());
}

void TestResultSheet::cleanupTestCase()
{
    // Destroys the dialog as soon as the last test has ended instead of leaving it to the
    // destructor of the test object.
    m_targetSettings.reset();
}

void TestResultSheet::namesTheFileByStartNumberAndName_data()
{
    QTest::addColumn<bool>("longName");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("short") << false << "Novák Jan"
                           << "12.pdf";
    // The long name loses its diacritics and gets an underscore for the space: "Novák Jan" becomes
    // "Novak_Jan".
    QTest::newRow("long") << true << "Novák Jan"
                          << "12-Novak_Jan.pdf";
    // With an empty name the hyphen after the start number remains.
    QTest::newRow("long without name") << true << ""
                                       << "12-.pdf";
}

void TestResultSheet::namesTheFileByStartNumberAndName()
{
    QFETCH(bool, longName);
    QFETCH(QString, name);
    QFETCH(QString, fileName);
    // createPDF() takes no CompetitionInfo, so the flag has to be changed in the shared
    // Competition before the sheet is written.
    Competition::instance().change(
            [&](CompetitionValues &values) { values.info.longPDFName = longName; });
    Shooter shooter = competitor(pistol, 12, name);
    addShots(shooter, 10, QStringLiteral("9.5"));
    QVERIFY(shooter.createPDF(m_folder, 0));
    // Comparing the whole list of PDF files also proves that no second one was written under
    // another name.
    QCOMPARE(QDir(m_folder).entryList({ QStringLiteral("*.pdf") }), QStringList(fileName));
    QCOMPARE(pdfPageCount(m_folder + fileName), 1);
    QVERIFY(logMessages().contains(QStringLiteral("<INFO> Creating a PDF file for shooter 12")));
}

void TestResultSheet::showsOnlyTheFirstSixtyShots()
{
    Shooter shooter = competitor(pistol, 3, QStringLiteral("Dvořák Petr"));
    // Sixty shots of 9.5 count 9 whole points each, which gives 90 per series of ten and 540 in
    // all. The four shots of 1.0 that follow would raise the total to 544 if they were counted.
    addShots(shooter, 60, QStringLiteral("9.5"));
    addShots(shooter, 4, QStringLiteral("1.0"));
    QVERIFY(shooter.createPDF(m_folder, 0));
    const QString text = pdfText(m_folder + "3.pdf");
    QVERIFY(text.contains(QStringLiteral("60.")));
    QVERIFY(!text.contains(QStringLiteral("61.")));
    // One sum of 90 for each of the six series. The total of 540 does not contain "90", so it does
    // not disturb the count.
    QCOMPARE(text.count(QStringLiteral("90")), 6);
    // The total is that of the sixty shots on the sheet.
    QVERIFY(text.contains(QStringLiteral("Celkem: 540 (0×)")));

    SheetScene page;
    ResultSheet(shooter, info(), 0, 0).build(page);
    // Each drawn shot is one ellipse, so 60 of them for 64 shots means the last four were left out
    // of the drawing too, not just of the list.
    QCOMPARE(sheetItems<QGraphicsEllipseItem>(page.scene()).size(), 60);
    // Six faces and sixty arrows.
    QCOMPARE(sheetItems<QGraphicsSvgItem>(page.scene()).size(), 66);
}

void TestResultSheet::competitorWithoutShotsGetsHeaderOnly()
{
    const Shooter shooter = competitor(rifle, 5, QStringLiteral("Malá Eva"));
    QVERIFY(shooter.createPDF(m_folder, 0));
    const QString text = pdfText(m_folder + "5.pdf");
    QVERIFY(text.contains(QStringLiteral("5 - Malá Eva")));
    // The sheet is still written, and its total has a decimal place because rifle is scored in
    // tenths.
    QVERIFY(text.contains(QStringLiteral("Celkem: 0.0")));
    QVERIFY(!text.contains(QStringLiteral("Rány vytištěné kurzívou nejsou zakresleny")));

    SheetScene page;
    ResultSheet(shooter, info(), 1, 0).build(page);
    QVERIFY(sheetItems<QGraphicsSvgItem>(page.scene()).isEmpty());
    QVERIFY(sheetItems<QGraphicsEllipseItem>(page.scene()).isEmpty());
    // The three texts are the competition with its date, the start number with the name, and the
    // total. There is no sum, because a sum belongs to a series and there is none.
    QCOMPARE(sheetItems<QGraphicsSimpleTextItem>(page.scene()).size(), 3);
}

void TestResultSheet::sevenShotsGiveOneFaceAndOneSum()
{
    Shooter shooter = competitor(rifle, 5, QStringLiteral("Malá Eva"));
    addShots(shooter, 7, QStringLiteral("10.0"));
    SheetScene page;
    ResultSheet(shooter, info(), 1, 0).build(page);
    const QList<QGraphicsSvgItem *> images = sheetItems<QGraphicsSvgItem>(page.scene());
    // One face for the started series and one arrow per shot. The tests take the face with first()
    // and the last shot's arrow with last(), so they depend on the faces being listed before the
    // arrows.
    QCOMPARE(images.size(), 1 + 7);
    QCOMPARE(images.first()->pos(), QPointF(25, 100));
    // At this scale and position the rifle face is centred on 525;600, the point from which
    // plotsUpsideDownTargetTurnedHalfRound() measures.
    QCOMPARE(images.first()->scale(), 1.25);
    QVERIFY(sheetText(page.scene(), QStringLiteral("7.")));
    QVERIFY(!sheetText(page.scene(), QStringLiteral("8.")));
    QGraphicsSimpleTextItem *sum = sheetText(page.scene(), QStringLiteral("70.0"));
    // A series of fewer than ten shots gets its sum as well: 7 × 10.0 = 70.0. The check also
    // guards the pointer used in the next lines.
    QVERIFY(sum);
    QCOMPARE(sum->pos(), QPointF(825, 835));
    QCOMPARE(sum->font().pointSize(), 30);
}

void TestResultSheet::plotsShotWhereTheFaceShowsIt()
{
    Shooter shooter = competitor(pistol, 1, QStringLiteral("Novák Jan"));
    // Two different coordinates with opposite signs, so that swapped axes or a wrong sign would
    // move the circle to another place.
    shooter.addShot(QStringLiteral("8.9"), QStringLiteral("2.0"), QStringLiteral("-1.0"));
    SheetScene page;
    ResultSheet(shooter, info(), 0, 0).build(page);

    QGraphicsSvgItem *face = sheetItems<QGraphicsSvgItem>(page.scene()).first();
    QCOMPARE(face->pos(), QPointF(205, 280));
    QCOMPARE(face->scale(), 0.4);
    // The shot offsets below are measured from this centre, not from the face's corner.
    QCOMPARE(face->sceneBoundingRect().center(), QPointF(525, 600));

    const QRectF circle = sheetItems<QGraphicsEllipseItem>(page.scene()).first()->rect();
    // The pistol face has 17.2 units per millimetre here: x = 2.0 gives 525 + 34.4 = 559.4. The
    // tolerance absorbs floating-point rounding.
    QVERIFY(qAbs(circle.center().x() - 559.4) < 1e-9);
    // The y axis of the shot points up and that of the page down, so y = -1.0 lands below the
    // centre, at 600 + 17.2.
    QVERIFY(qAbs(circle.center().y() - 617.2) < 1e-9);
    // The circle is drawn to the scale of the face: 77.4 / 17.2 = 4.5 mm across.
    QVERIFY(qAbs(circle.width() - 77.4) < 1e-9);

    // The arrow beside the list entry points the way the shot lies: right
    // and down on the page.
    QGraphicsSvgItem *arrow = sheetItems<QGraphicsSvgItem>(page.scene()).last();
    // The list entry starts at 100;945. In whole points the arrow stands 84 further right and 5
    // lower.
    QCOMPARE(arrow->pos(), QPointF(100 + 84, 945 + 5));
    // The arrow has to turn around this point of its own; around its corner it would swing away
    // from the entry.
    QCOMPARE(arrow->transformOriginPoint(), QPointF(20, 20));
    // Qt rotates clockwise in degrees as y grows downwards, so a shot 2 right and 1 down gives
    // atan2(1, 2), about 26.6.
    QVERIFY(qAbs(arrow->rotation() - qRadiansToDegrees(std::atan2(1.0, 2.0))) < 1e-9);
}

void TestResultSheet::plotsUpsideDownTargetTurnedHalfRound()
{
    Shooter shooter = competitor(rifle, 1, QStringLiteral("Novák Jan"));
    // On an upright target this shot would lie right of and above the centre. With target type 2
    // both offsets change sign.
    shooter.addShot(QStringLiteral("10.0"), QStringLiteral("0.4"), QStringLiteral("0.3"));
    SheetScene page;
    ResultSheet(shooter, info(), 1, 2).build(page);
    // VzPu_10 at 1.25: 5.375 units per 0.1 mm; the shot lies left and down.
    const QRectF circle = sheetItems<QGraphicsEllipseItem>(page.scene()).first()->rect();
    // 0.4 mm is 4 × 5.375 = 21.5 units, so the circle is centred on 503.5; 3 × 5.375 = 16.125 puts
    // it at 616.125 vertically.
    QVERIFY(qAbs(circle.center().x() - (525 - 4 * 5.375)) < 1e-9);
    QVERIFY(qAbs(circle.center().y() - (600 + 3 * 5.375)) < 1e-9);
    QGraphicsSvgItem *arrow = sheetItems<QGraphicsSvgItem>(page.scene()).last();
    // The arrow turns with the target: 4 left and 3 down is about 143.1 degrees.
    QVERIFY(qAbs(arrow->rotation() - qRadiansToDegrees(std::atan2(3.0, -4.0))) < 1e-9);
}

void TestResultSheet::listsValuesByScoring_data()
{
    QTest::addColumn<int>("scoring");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("sum");
    QTest::addColumn<double>("arrowOffset");
    // Whole points drop the decimal part of each shot before adding: 9.8 counts 9 and 10.4 counts
    // 10, which makes 19, not the 20 that remains of 20.2. Decimal values are wider, so their
    // arrows stand at 110 instead of 84.
    QTest::newRow("whole points") << 0 << "9"
                                  << "10"
                                  << "19" << 84.0;
    QTest::newRow("decimal points") << 1 << "9.8"
                                    << "10.4"
                                    << "20.2" << 110.0;
}

void TestResultSheet::listsValuesByScoring()
{
    QFETCH(int, scoring);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, sum);
    QFETCH(double, arrowOffset);
    Shooter shooter = competitor(pistol, 1, QStringLiteral("Novák Jan"));
    shooter.addShot(QStringLiteral("9.8"), QStringLiteral("1.0"), QStringLiteral("1.0"));
    shooter.addShot(QStringLiteral("10.4"), QStringLiteral("1.0"), QStringLiteral("1.0"));
    SheetScene page;
    ResultSheet(shooter, info(), scoring, 0).build(page);
    QGraphicsSimpleTextItem *firstValue = sheetText(page.scene(), first);
    QGraphicsSimpleTextItem *secondValue = sheetText(page.scene(), second);
    QVERIFY(firstValue && secondValue);
    // One digit before the point sits further right, so the points line up.
    QCOMPARE(firstValue->pos(), QPointF(160, 945));
    // The second entry is one row of 60 units lower, and its extra digit starts 16 units further
    // left.
    QCOMPARE(secondValue->pos(), QPointF(144, 1005));
    QCOMPARE(firstValue->font().family(), QStringLiteral("Helvetica"));
    QCOMPARE(firstValue->font().pointSize(), 20);
    QVERIFY(sheetText(page.scene(), sum));
    QCOMPARE(sheetText(page.scene(), sum)->pos(), QPointF(855, 865));
    // The last arrow belongs to the second shot, hence the y of the second row.
    QCOMPARE(sheetItems<QGraphicsSvgItem>(page.scene()).last()->pos(),
             QPointF(100 + arrowOffset, 1005 + 5));
}

void TestResultSheet::twoDigitLabelsMoveLeft()
{
    Shooter shooter = competitor(pistol, 1, QStringLiteral("Novák Jan"));
    // Eleven shots are the fewest that show both a two-digit label at the end of one series and
    // one at the start of the next.
    addShots(shooter, 11, QStringLiteral("9.0"));
    SheetScene page;
    ResultSheet(shooter, info(), 0, 0).build(page);
    QCOMPARE(sheetText(page.scene(), QStringLiteral("9."))->pos(), QPointF(820, 945));
    // Without the extra digit the label would start at 820 like "9." above it; two digits move it
    // 20 to the left.
    QCOMPARE(sheetText(page.scene(), QStringLiteral("10."))->pos(), QPointF(800, 1005));
    // The second series is laid out 1050 to the right of the first: 100 + 1050, less the same 20
    // for two digits.
    QCOMPARE(sheetText(page.scene(), QStringLiteral("11."))->pos(), QPointF(1130, 945));
}

void TestResultSheet::shotWithoutPositionIsListedInItalics()
{
    Shooter shooter = competitor(pistol, 4, QStringLiteral("Novák Jan"));
    // These three shots mark out when a position counts as missing. A 10.9 at 0;0 is accepted as a
    // true centre shot. The 9.0 has one zero coordinate but a clear offset in the other, so it is
    // drawn. The 10.8 is practically at the centre, which does not fit its value, so it is listed
    // but not drawn.
    shooter.addShot(QStringLiteral("10.9"), QStringLiteral("0.0"), QStringLiteral("0.0"));
    shooter.addShot(QStringLiteral("9.0"), QStringLiteral("0.0"), QStringLiteral("1.2"));
    shooter.addShot(QStringLiteral("10.8"), QStringLiteral("0"), QStringLiteral("-0.01"));
    QVERIFY(shooter.createPDF(m_folder, 0));
    // The warning repeats the value and both coordinates just as they were entered, separated by
    // semicolons.
    QVERIFY(logMessages().contains(
            QStringLiteral("<WARNING> Shot number 3 wasn't shown: 10.8;0;-0.01")));
    QVERIFY(!logMessages().join('\n').contains(QStringLiteral("Shot number 1 ")));
    const QStringList fonts = pdfFonts(m_folder + "4.pdf");
    // Exactly one italic font in the file: the entry without a position brings it in.
    QVERIFY2(fonts.filter(QStringLiteral("Italic")).size() == 1, qPrintable(fonts.join('\n')));

    SheetScene page;
    ResultSheet(shooter, info(), 0, 0).build(page);
    const QList<QGraphicsEllipseItem *> circles = sheetItems<QGraphicsEllipseItem>(page.scene());
    QCOMPARE(circles.size(), 2);
    QCOMPARE(circles.first()->rect().center(), QPointF(525, 600));
    // The shot at the centre has no direction; its arrow keeps angle 0.
    QCOMPARE(sheetItems<QGraphicsSvgItem>(page.scene()).at(1)->rotation(), 0.0);
    // The shot that is not drawn gets no arrow either.
    QCOMPARE(sheetItems<QGraphicsSvgItem>(page.scene()).size(), 1 + 2);
    QVERIFY(sheetText(page.scene(), QStringLiteral("3."))->font().italic());
    // QFont::italic() is also true for an oblique font, so the style is compared as well.
    QCOMPARE(sheetText(page.scene(), QStringLiteral("3."))->font().style(), QFont::StyleItalic);
    QVERIFY(!sheetText(page.scene(), QStringLiteral("2."))->font().italic());
    QVERIFY(!sheetText(page.scene(), QStringLiteral("1."))->font().italic());
    QCOMPARE(sheetText(page.scene(), QStringLiteral("Rány vytištěné kurzívou nejsou zakresleny"))
                     ->pos(),
             QPointF(200, 2800));
}

void TestResultSheet::footnoteStandsOnlyWithAnItalicEntry_data()
{
    QTest::addColumn<QString>("lastY");
    QTest::addColumn<bool>("footnote");
    QTest::newRow("every shot drawn") << "0.8" << false;
    // The value 8.1 cannot belong to a shot at 0;0, so this row makes the thirteenth shot an
    // italic entry. The other row moves it 0.8 away, which is enough to draw it.
    QTest::newRow("one shot without position") << "0.0" << true;
}

void TestResultSheet::footnoteStandsOnlyWithAnItalicEntry()
{
    QFETCH(QString, lastY);
    QFETCH(bool, footnote);
    Shooter shooter = competitor(pistol, 4, QStringLiteral("Novák Jan"));
    addShots(shooter, 12, QStringLiteral("9.5"));
    shooter.addShot(QStringLiteral("8.1"), QStringLiteral("0.0"), lastY);
    QVERIFY(shooter.createPDF(m_folder, 0));
    QCOMPARE(pdfText(m_folder + "4.pdf")
                     .contains(QStringLiteral("Rány vytištěné kurzívou nejsou zakresleny")),
             footnote);
}

void TestResultSheet::seriesOfMissesSumsToZero_data()
{
    QTest::addColumn<int>("scoring");
    QTest::addColumn<QStringList>("sums");
    // The second sum comes from the single shot of 7.0 that opens a second series.
    QTest::newRow("whole points") << 0 << QStringList { "0", "7" };
    QTest::newRow("tenths") << 1 << QStringList { "0.0", "7.0" };
}

// As the table shows it: a series of ten misses has the sum 0.
void TestResultSheet::seriesOfMissesSumsToZero()
{
    QFETCH(int, scoring);
    QFETCH(QStringList, sums);
    Shooter shooter = competitor(pistol, 1, QStringLiteral("Novák Jan"));
    addShots(shooter, 10, QStringLiteral("0.0"));
    addShots(shooter, 1, QStringLiteral("7.0"));
    SheetScene page;
    ResultSheet(shooter, info(), scoring, 0).build(page);
    // Misses with a position keep their arrows, so all eleven shots have one, next to the two
    // faces.
    QCOMPARE(sheetItems<QGraphicsSvgItem>(page.scene()).size(), 2 + 11);
    QStringList texts;
    QList<QPointF> positions;
    for (QGraphicsSimpleTextItem *item : sheetItems<QGraphicsSimpleTextItem>(page.scene())) {
        // The header lines have the same size of 30 points but stand at 50, 110 and 170, so the
        // limit of 200 leaves just the sums.
        if (item->font().pointSize() == 30 && item->y() > 200) {
            texts << item->text();
            positions << item->pos();
        }
    }
    QCOMPARE(texts, sums);
    // The sums of neighbouring series are 1050 apart, like the series themselves.
    QCOMPARE(positions, QList<QPointF>({ QPointF(855, 865), QPointF(1905, 865) }));
}

void TestResultSheet::secondRunReplacesTheSheet()
{
    Shooter shooter = competitor(pistol, 8, QStringLiteral("První Jméno"));
    addShots(shooter, 20, QStringLiteral("9.5"));
    QVERIFY(shooter.createPDF(m_folder, 0));
    // A new shooter with the same start number gets the same file name. It has no shots, so any
    // name or entry left over from the first sheet would show up in the text.
    shooter = competitor(pistol, 8, QStringLiteral("Druhé Jméno"));
    QVERIFY(shooter.createPDF(m_folder, 0));
    const QString text = pdfText(m_folder + "8.pdf");
    QVERIFY(text.contains(QStringLiteral("8 - Druhé Jméno")));
    QVERIFY(!text.contains(QStringLiteral("První")));
    QVERIFY(!text.contains(QStringLiteral("20.")));
}

void TestResultSheet::sheetThatCannotBeWrittenIsReported()
{
    Shooter shooter = competitor(pistol, 9, QStringLiteral("Novák Jan"));
    addShots(shooter, 5, QStringLiteral("9.5"));
    QString title;
    QString text;
    // Has to be set up before createPDF(), because the message box is modal and the call does not
    // return until it is answered.
    answerNextMessageBox(QStringLiteral("OK"), &title, &text);
    // The folder "missing" does not exist, so the file cannot be opened for writing.
    QVERIFY(!shooter.createPDF(m_folder + "missing/", 0));
    QCOMPARE(title, QStringLiteral("Chyba"));
    QCOMPARE(text,
             QStringLiteral("PDF soubor %1missing/9.pdf se nepodařilo zapsat - zkontrolujte "
                            "místo na disku a zda jej nemá otevřený jiný program.")
                     .arg(m_folder));
    QVERIFY(logMessages().contains(QStringLiteral("<ERROR> Failed to write PDF file ") + m_folder
                                   + "missing/9.pdf"));
    QVERIFY(!QFile::exists(m_folder + "missing/9.pdf"));
}

void TestResultSheet::fullDiskLeavesTheOlderSheet()
{
    Shooter shooter = competitor(pistol, 8, QStringLiteral("První Jméno"));
    addShots(shooter, 10, QStringLiteral("9.5"));
    QVERIFY(shooter.createPDF(m_folder, 0));
    const QByteArray older = readFile(m_folder + "8.pdf");
    // Shows that even a sheet of ten shots is larger than the limit set below, so the sheet of
    // fifty shots cannot fit under it.
    QVERIFY(older.size() > 4096);

    addShots(shooter, 40, QStringLiteral("8.5"));
    QString text;
    answerNextMessageBox(QStringLiteral("OK"), nullptr, &text);
    {
        // Room for the log, not for a sheet.
        FileSizeLimit limit(4096);
        VERIFY_FILE_SIZE_LIMIT(limit);
        QVERIFY(!shooter.createPDF(m_folder, 0));
    }
    QVERIFY(text.startsWith(
            QStringLiteral("PDF soubor %1 se nepodařilo zapsat").arg(m_folder + "8.pdf")));
    QVERIFY(logMessages().contains(QStringLiteral("<ERROR> Failed to write PDF file ") + m_folder
                                   + "8.pdf"));
    // The older sheet must survive byte for byte, so a failed write may not have touched it.
    QCOMPARE(readFile(m_folder + "8.pdf"), older);
    // No partly written or temporary file may remain beside the sheet and the log.
    QCOMPARE(QDir(m_folder).entryList(QDir::Files), QStringList({ "8.pdf", "log.log" }));
}

void TestResultSheet::headerIsCentredAndEmbedsHelveticaMetricFont()
{
    Shooter shooter = competitor(rifle, 12, QStringLiteral("Novák Jan"));
    addShots(shooter, 10, QStringLiteral("10.0"));
    QVERIFY(shooter.createPDF(m_folder, 0));
    const QString text = pdfText(m_folder + "12.pdf");
    // The date is Czech whatever the system's language (the tests run under
    // the C locale).
    const QString dateText = QStringLiteral("18. května 2024");
    QVERIFY2(text.contains(QStringLiteral("Velká cena Brna - ") + dateText), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("12 - Novák Jan")));
    QVERIFY(text.contains(QStringLiteral("Celkem: 100.0")));
    // Helvetica is not shipped with Linux; the URW base fonts stand in for it
    // with the same metrics, and the PDF carries them.
    const QStringList fonts = pdfFonts(m_folder + "12.pdf");
    QVERIFY2(!fonts.filter(QRegularExpression(QStringLiteral("NimbusSans.* yes "))).isEmpty(),
             qPrintable(fonts.join('\n')));

    SheetScene page;
    ResultSheet(shooter, info(), 1, 0).build(page);
    const QStringList lines { QStringLiteral("Velká cena Brna - ") + dateText,
                              QStringLiteral("12 - Novák Jan"), QStringLiteral("Celkem: 100.0") };
    // The tops of the three header lines, 60 units apart, in the order of the lines above.
    const double tops[] = { 50, 110, 170 };
    for (int i = 0; i < lines.size(); ++i) {
        QGraphicsSimpleTextItem *item = sheetText(page.scene(), lines.at(i));
        QVERIFY(item);
        // 1050 is the middle of the page. One unit of tolerance allows for rounding of the text
        // width.
        QVERIFY(qAbs(item->sceneBoundingRect().center().x() - 1050) <= 1);
        QCOMPARE(item->y(), tops[i]);
        QCOMPARE(item->font().pointSize(), 30);
    }
    // Below the header, clear of the faces.
    QVERIFY(sheetText(page.scene(), lines.last())->sceneBoundingRect().bottom() < 280);
}

void TestResultSheet::headerCarriesTheTotal_data()
{
    QTest::addColumn<int>("discipline");
    QTest::addColumn<int>("scoring");
    QTest::addColumn<QStringList>("flagged"); // the shots the file flags as inner tens
    QTest::addColumn<QString>("total");
    // 10.6, 10.3, 9.9, 8.0 and a miss.
    QTest::newRow("pistol, whole points with inner tens")
            << int(pistol) << 0 << QStringList { "10.6" } << "Celkem: 37 (1×)";
    QTest::newRow("rifle, whole points with inner tens")
            << int(rifle) << 0 << QStringList { "10.6", "10.3" } << "Celkem: 37 (2×)";
    // In tenths the sum is 10.6 + 10.3 + 9.9 + 8.0 = 38.8, and the inner tens are not shown even
    // though two shots are flagged.
    QTest::newRow("rifle, tenths")
            << int(rifle) << 1 << QStringList { "10.6", "10.3" } << "Celkem: 38.8";
}

void TestResultSheet::headerCarriesTheTotal()
{
    QFETCH(int, discipline);
    QFETCH(int, scoring);
    QFETCH(QStringList, flagged);
    QFETCH(QString, total);
    Shooter shooter = competitor(discipline, 3, QStringLiteral("Dvořák Petr"));
    for (const char *value : { "10.6", "10.3", "9.9", "8.0", "0.0" })
        shooter.addShot(QLatin1String(value), QStringLiteral("1.0"), QStringLiteral("1.0"),
                        flagged.contains(QLatin1String(value)));
    // Writes through ResultSheet directly, since the rifle row with whole points needs a scoring
    // that differs from the default settings.
    QVERIFY(ResultSheet(shooter, info(), scoring, 0).write(m_folder));
    const QString text = pdfText(m_folder + "3.pdf");
    QVERIFY2(text.contains(total), qPrintable(text));
}

void TestResultSheet::headerNamesClubAndCategory_data()
{
    QTest::addColumn<QString>("club");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("line");

    // The dash stands only between two texts; a club or category on its own is printed without it.
    QTest::newRow("both") << "SSK Plzeň"
                          << "Ženy"
                          << "SSK Plzeň – Ženy";
    QTest::newRow("club only") << "SK Brno"
                               << ""
                               << "SK Brno";
    QTest::newRow("category only") << ""
                                   << "Junioři"
                                   << "Junioři";
}

void TestResultSheet::headerNamesClubAndCategory()
{
    QFETCH(QString, club);
    QFETCH(QString, category);
    QFETCH(QString, line);
    Shooter shooter = competitor(pistol, 3, QStringLiteral("Dvořáková Eva"));
    // The two further details, "1990" and "Plzeň A", are filled in to show that they stay out of
    // the line, which is compared as a whole.
    shooter.setDetails({ club, category, QStringLiteral("1990"), QStringLiteral("Plzeň A") });
    shooter.addShot(QStringLiteral("9.0"), QStringLiteral("1.0"), QStringLiteral("1.0"));
    QVERIFY(ResultSheet(shooter, info(), 0, 0).write(m_folder));
    const QStringList lines = pdfText(m_folder + "3.pdf").split(QLatin1Char('\n'));
    // Finds the line that consists of exactly this text; the neighbouring lines are then checked
    // relative to it.
    const int name = lines.indexOf(QStringLiteral("3 - Dvořáková Eva"));
    QVERIFY2(name >= 0, qPrintable(lines.join(QLatin1Char('|'))));
    // Under the name, above the total.
    QCOMPARE(lines.value(name + 1).trimmed(), line);
    QVERIFY(lines.value(name + 2).startsWith(QStringLiteral("Celkem: 9")));
}

void TestResultSheet::headerShowsThePlaceUnderTheCompetition()
{
    Shooter shooter = competitor(pistol, 3, QStringLiteral("Dvořáková Eva"));
    shooter.setDetails(
            { QStringLiteral("SSK Plzeň"), QStringLiteral("Ženy"), QString(), QString() });
    shooter.addShot(QStringLiteral("9.0"), QStringLiteral("1.0"), QStringLiteral("1.0"));
    CompetitionInfo placed = info();
    // Set on a copy that is passed to ResultSheet, so the shared Competition stays as init() left
    // it.
    placed.competitionPlace = QStringLiteral("Plzeň, Lobzy");
    QVERIFY(ResultSheet(shooter, placed, 0, 0).write(m_folder));
    const QStringList lines = pdfText(m_folder + "3.pdf").split(QLatin1Char('\n'));
    const int competition = lines.indexOf(QStringLiteral("Velká cena Brna - 18. května 2024"));
    QVERIFY2(competition >= 0, qPrintable(lines.join(QLatin1Char('|'))));
    // The place pushes the name down by one line.
    QCOMPARE(lines.value(competition + 1).trimmed(), QStringLiteral("Plzeň, Lobzy"));
    QCOMPARE(lines.value(competition + 2).trimmed(), QStringLiteral("3 - Dvořáková Eva"));

    // Five lines still stand apart, centred, above the faces.
    SheetScene page;
    ResultSheet(shooter, placed, 0, 0).build(page);
    // The lines must be listed from top to bottom, because each box is compared with the bottom of
    // the one before it. Starting at 0 also requires the first line to lie within the page.
    double previousBottom = 0;
    for (const QString &line :
         { QStringLiteral("Velká cena Brna - 18. května 2024"), QStringLiteral("Plzeň, Lobzy"),
           QStringLiteral("3 - Dvořáková Eva"), QStringLiteral("SSK Plzeň – Ženy"),
           totalText(shooter.shots(), 0) }) {
        QGraphicsSimpleTextItem *item = sheetText(page.scene(), line);
        QVERIFY2(item, qPrintable(line));
        const QRectF box = item->sceneBoundingRect();
        QVERIFY(qAbs(box.center().x() - 1050) <= 1);
        QVERIFY2(box.top() >= previousBottom, qPrintable(line));
        previousBottom = box.bottom();
    }
    // 280 is the top edge of the pistol face, so even the fullest header must end above it.
    QVERIFY(previousBottom < 280);
}

// The scenes, fonts and dialogs used here need the application object that this macro creates. The
// moc file is included at the end because a Q_OBJECT class defined in a .cpp file needs its
// generated code in the same translation unit.
QTEST_MAIN(TestResultSheet)
#include "tst_resultsheet.moc"
