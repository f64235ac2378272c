/*
 * Pins down the geometry of the printed result sheets as numbers: which target face is used, where
 * faces, shots, arrows, lists and sums go, and how final shots are spread over pages. The
 * functions under test are called with plain values and compared with page coordinates, so nothing
 * is drawn and no state passes between tests. Six faces stand in two columns 1050 units apart and
 * three rows 800 apart, and the other positions repeat with the same steps. Discipline 0 is pistol
 * and 1 is rifle, while 2 is laid out like pistol.
 */
#include "sheetlayout.h"

#include <QtTest>

#include <cmath>

class TestSheetLayout : public QObject
{
    Q_OBJECT

private slots:
    void choosesFaceByLowestValue_data();
    void choosesFaceByLowestValue();
    void placesFacesOnTheirCentres();
    void plotsPistolExample();
    void arrowPointsAtThePlottedShot_data();
    void arrowPointsAtThePlottedShot();
    void arrowAtTheCentreHasAngleZero();
    void decidesWhichShotsAreDrawn_data();
    void decidesWhichShotsAreDrawn();
    void listsShotsInColumnsOfTwo_data();
    void listsShotsInColumnsOfTwo();
    void listsValuesByScoring();
    void placesSums();
    void groupsFinalShots_data();
    void groupsFinalShots();
    void listsFinalSeriesInOneRow_data();
    void listsFinalSeriesInOneRow();
    void usesSecondFinalPageOnlyWhenNeeded();
};

// The worst shot decides the face: the higher the lowest value, the larger the zoom. Rows sit on
// both sides of several limits, for example rifle 8.7 and 8.8 or pistol 2.8 and 2.9, and the value
// at the limit already belongs to the next face. Rifle has a separate face from 10.0 up, while
// pistol keeps its last one from 8.9 to 10.9.
void TestSheetLayout::choosesFaceByLowestValue_data()
{
    QTest::addColumn<int>("discipline");
    QTest::addColumn<double>("lowest");
    QTest::addColumn<QString>("file");
    QTest::addColumn<double>("faceZoom");
    QTest::newRow("rifle 3.95") << 1 << 3.95 << "VzPu_1.svg" << 1.0;
    QTest::newRow("rifle 4.0") << 1 << 4.0 << "VzPu_4.svg" << 1.1;
    QTest::newRow("rifle 4.8") << 1 << 4.8 << "VzPu_5.svg" << 1.3;
    QTest::newRow("rifle 5.8") << 1 << 5.8 << "VzPu_6.svg" << 1.5;
    QTest::newRow("rifle 6.8") << 1 << 6.8 << "VzPu_7.svg" << 1.8;
    QTest::newRow("rifle 7.8") << 1 << 7.8 << "VzPu_8.svg" << 2.2;
    QTest::newRow("rifle 8.7") << 1 << 8.7 << "VzPu_8.svg" << 2.2;
    QTest::newRow("rifle 8.8") << 1 << 8.8 << "VzPu_9.svg" << 3.0;
    QTest::newRow("rifle 9.9 inclusive") << 1 << 9.9 << "VzPu_9.svg" << 3.0;
    QTest::newRow("rifle 10.0") << 1 << 10.0 << "VzPu_10.svg" << 4.3;
    QTest::newRow("rifle miss") << 1 << 0.0 << "VzPu_1.svg" << 1.0;
    QTest::newRow("pistol 2.8") << 0 << 2.8 << "VzPi_1.svg" << 1.0;
    QTest::newRow("pistol 2.9") << 0 << 2.9 << "VzPi_3.svg" << 1.2;
    QTest::newRow("pistol 3.9") << 0 << 3.9 << "VzPi_4.svg" << 1.4;
    QTest::newRow("pistol 4.9") << 0 << 4.9 << "VzPi_5.svg" << 1.6;
    QTest::newRow("pistol 5.9") << 0 << 5.9 << "VzPi_6.svg" << 1.9;
    QTest::newRow("pistol 6.9") << 0 << 6.9 << "VzPi_7.svg" << 2.3;
    QTest::newRow("pistol 7.9") << 0 << 7.9 << "VzPi_8.svg" << 2.9;
    QTest::newRow("pistol 8.8") << 0 << 8.8 << "VzPi_8.svg" << 2.9;
    QTest::newRow("pistol 8.9") << 0 << 8.9 << "VzPi_9.svg" << 4.3;
    QTest::newRow("pistol 10.9") << 0 << 10.9 << "VzPi_9.svg" << 4.3;
    QTest::newRow("other discipline as pistol") << 2 << 9.5 << "VzPi_9.svg" << 4.3;
}

void TestSheetLayout::choosesFaceByLowestValue()
{
    // The text made below has two decimals because one would round 3.95 to 4.0 and select the next
    // face.
    QFETCH(int, discipline);
    QFETCH(double, lowest);
    QFETCH(QString, file);
    QFETCH(double, faceZoom);
    // The lowest value is read from the stored text, as the sheets do.
    const FaceChoice face = chooseFace(discipline, QString::number(lowest, 'f', 2).toDouble());
    QCOMPARE(face.fileName, file);
    QCOMPARE(face.faceZoom, faceZoom);
}

// The corner plus half the scaled picture must give the centre for each position, whatever the
// picture size. Pistol: 1600 * 0.4 / 2 = 320, and the corner (1255, 1080) leads to (1575, 1400).
// Rifle: 800 * 1.25 / 2 = 500, and (25, 1700) leads to (525, 2200). Changing a picture's size or
// scale alone would shift the face off its centre.
void TestSheetLayout::placesFacesOnTheirCentres()
{
    struct Canvas
    {
        int discipline;
        double size;
    };
    for (const Canvas canvas : { Canvas { 0, 1600 }, Canvas { 1, 800 }, Canvas { 2, 1600 } }) {
        const double half = canvas.size * faceImageScale(canvas.discipline) / 2;
        for (int position = 0; position < 6; ++position) {
            QCOMPARE(faceImageCorner(canvas.discipline, position) + QPointF(half, half),
                     faceCentre(position));
        }
    }
    QCOMPARE(faceImageScale(0), 0.4);
    QCOMPARE(faceImageScale(1), 1.25);
    QCOMPARE(faceImageCorner(0, 3), QPointF(1255, 1080));
    QCOMPARE(faceImageCorner(1, 4), QPointF(25, 1700));
    QCOMPARE(faceCentre(5), QPointF(1575, 2200));
}

void TestSheetLayout::plotsPistolExample()
{
    // Follows one shot through the functions in the order they depend on each other: face, zoom,
    // offset, circle. The face zoom 4.3 times the picture scale 0.4 gives 1.72.
    const FaceChoice face = chooseFace(0, 8.9);
    const double zoom = face.faceZoom * faceImageScale(0);
    QCOMPARE(zoom, 1.72);
    // An offset is ten units per coordinate unit, times the zoom: 2.0 gives 34.4 to the right. The
    // page's y axis points down, so -1.0 gives 17.2 downwards. The circle is 45 units wide at zoom
    // 1, hence 45 * 1.72 = 77.4.
    const QRectF circle = shotCircleRect(faceCentre(0), shotOffset(0, 2.0, -1.0, zoom), zoom);
    QVERIFY(qFuzzyCompare(circle.center().x(), 525 + 34.4));
    QVERIFY(qFuzzyCompare(circle.center().y(), 600 + 17.2));
    QVERIFY(qFuzzyCompare(circle.width(), 77.4));
    QVERIFY(qFuzzyCompare(circle.height(), 77.4));
}

// Orientation 0 maps (x, y) to (10x, -10y), and each further step turns that a quarter clockwise
// on the page: (3, 4) gives (30, -40), (40, 30), (-30, 40) and (-40, -30). Shots to the left
// expect 180, not -180. This pins down the sign of zero, because std::atan2 gives minus 180
// degrees when y is negative zero and x is negative.
void TestSheetLayout::arrowPointsAtThePlottedShot_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<QPointF>("offset");
    QTest::addColumn<double>("angle");
    // Offsets at zoom 1, angles clockwise on the page (y grows downwards).
    QTest::newRow("correct right") << 0 << 3.0 << 0.0 << QPointF(30, 0) << 0.0;
    QTest::newRow("correct up") << 0 << 0.0 << 2.0 << QPointF(0, -20) << -90.0;
    QTest::newRow("correct left") << 0 << -1.5 << 0.0 << QPointF(-15, 0) << 180.0;
    QTest::newRow("correct 3,4") << 0 << 3.0 << 4.0 << QPointF(30, -40) << -53.130102354;
    QTest::newRow("clockwise") << 1 << 3.0 << 4.0 << QPointF(40, 30) << 36.869897646;
    QTest::newRow("clockwise up becomes right") << 1 << 0.0 << 2.0 << QPointF(20, 0) << 0.0;
    QTest::newRow("upside down") << 2 << 3.0 << 4.0 << QPointF(-30, 40) << 126.869897646;
    QTest::newRow("upside down right becomes left") << 2 << 1.0 << 0.0 << QPointF(-10, 0) << 180.0;
    QTest::newRow("counter-clockwise") << 3 << 3.0 << 4.0 << QPointF(-40, -30) << -143.130102354;
    QTest::newRow("counter-clockwise up becomes left")
            << 3 << 0.0 << 2.0 << QPointF(-20, 0) << 180.0;
}

// The zoom scales the offset but not the angle, so arrowAngle takes no zoom. The last two checks
// rebuild the offset from angle and length, which ties both functions together: turning the shot
// without its arrow would fail here.
void TestSheetLayout::arrowPointsAtThePlottedShot()
{
    QFETCH(int, orientation);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(QPointF, offset);
    QFETCH(double, angle);
    QCOMPARE(shotOffset(orientation, x, y, 1.0), offset);
    QCOMPARE(shotOffset(orientation, x, y, 2.5), offset * 2.5);
    const double computed = arrowAngle(orientation, x, y);
    QVERIFY2(std::abs(computed - angle) < 1e-6, qPrintable(QString::number(computed)));
    // The turned arrow (pointing along +x before turning) points at the shot.
    const double radians = qDegreesToRadians(computed);
    const double length = std::hypot(offset.x(), offset.y());
    QVERIFY(std::abs(std::cos(radians) * length - offset.x()) < 1e-9);
    QVERIFY(std::abs(std::sin(radians) * length - offset.y()) < 1e-9);
}

// A shot in the centre has no direction. Turning it can produce negative zeros, for which
// std::atan2 may return 180 degrees, so the result must be zero for each orientation.
void TestSheetLayout::arrowAtTheCentreHasAngleZero()
{
    for (int orientation = 0; orientation < 4; ++orientation) {
        QCOMPARE(arrowAngle(orientation, 0.0, 0.0), 0.0);
        QCOMPARE(shotOffset(orientation, 0.0, 0.0, 1.72), QPointF(0, 0));
    }
}

// The decision depends on the stored text, not on the number: "0.0" twice means no position, while
// "0.00" counts as one. The pair "0" and "-0.01" also counts as no position. A 10.9 is the
// exception, since the best possible shot really lies at the centre. One coordinate other than
// zero is enough for drawing.
void TestSheetLayout::decidesWhichShotsAreDrawn_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("measured") << "9.7"
                              << "1.2"
                              << "-3.4" << true;
    QTest::newRow("10.9 without position") << "10.9"
                                           << "0.0"
                                           << "0.0" << true;
    QTest::newRow("typed in") << "10.8"
                              << "0.0"
                              << "0.0" << false;
    QTest::newRow("zero and -0.01") << "10.8"
                                    << "0"
                                    << "-0.01" << false;
    QTest::newRow("one coordinate") << "9.0"
                                    << "0.0"
                                    << "1.2" << true;
    QTest::newRow("other coordinate") << "9.0"
                                      << "1.2"
                                      << "0" << true;
    QTest::newRow("0.00 counts as a position") << "9.0"
                                               << "0.00"
                                               << "0.0" << true;
}

void TestSheetLayout::decidesWhichShotsAreDrawn()
{
    QFETCH(QString, value);
    QFETCH(QString, x);
    QFETCH(QString, y);
    QFETCH(bool, drawn);
    QCOMPARE(isShotDrawn(Shot { value, x, y, Accepted }), drawn);
}

// Indexes start at 0 and ten shots form a series. Within it the columns are 180 units apart and
// the two rows 60 apart, filled downwards first. Index 25 is the sixth shot of the third series: x
// = 100 + 2 * 180 = 460 and y = 945 + 800 + 60 = 1805.
void TestSheetLayout::listsShotsInColumnsOfTwo_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QPointF>("anchor");
    QTest::newRow("shot 1") << 0 << QPointF(100, 945);
    QTest::newRow("shot 2") << 1 << QPointF(100, 1005);
    QTest::newRow("shot 3") << 2 << QPointF(280, 945);
    QTest::newRow("shot 10") << 9 << QPointF(820, 1005);
    QTest::newRow("shot 11") << 10 << QPointF(1150, 945);
    QTest::newRow("shot 26") << 25 << QPointF(460, 1805);
    QTest::newRow("shot 60") << 59 << QPointF(1870, 2605);
}

void TestSheetLayout::listsShotsInColumnsOfTwo()
{
    QFETCH(int, index);
    QFETCH(QPointF, anchor);
    QCOMPARE(shotListAnchor(index), anchor);
}

// Positions are relative to the shot's list anchor and make room for wider text. Labels take the
// shot number counted from 1, and from 10 on they move 20 units left.
void TestSheetLayout::listsValuesByScoring()
{
    const QPointF anchor(100, 945);
    QCOMPARE(shotLabelPosition(anchor, 9), anchor);
    QCOMPARE(shotLabelPosition(anchor, 10), QPointF(80, 945));
    QCOMPARE(shotLabelPosition(anchor, 60), QPointF(80, 945));

    // Pistol lists whole points by cutting off the tenths, not by rounding, so 9.8 becomes 9.
    // Rifle keeps the text unchanged.
    QCOMPARE(listedShotValue("9.8", 0), QStringLiteral("9"));
    QCOMPARE(listedShotValue("10.4", 0), QStringLiteral("10"));
    QCOMPARE(listedShotValue("9.8", 1), QStringLiteral("9.8"));
    QCOMPARE(listedShotValue("10.4", 1), QStringLiteral("10.4"));
    // A value below ten starts 60 units right of the anchor, and a two-digit one only 44. An empty
    // value takes the two-digit place.
    QCOMPARE(shotValuePosition(anchor, "9.8"), QPointF(160, 945));
    QCOMPARE(shotValuePosition(anchor, "10.4"), QPointF(144, 945));
    QCOMPARE(shotValuePosition(anchor, ""), QPointF(144, 945));

    // The arrow stands 84 units right of the anchor for pistol and 110 for rifle, whose values
    // take up more room with their tenths; both are 5 units lower than the text.
    QCOMPARE(arrowPosition(anchor, arrowListOffset(0)), QPointF(184, 950));
    QCOMPARE(arrowPosition(anchor, arrowListOffset(1)), QPointF(210, 950));
}

// Sums repeat with the faces: position 5 is one column and two rows from position 0, so 855 + 1050
// = 1905 and 865 + 1600 = 2465. Rifle sums start 30 units further left and higher than pistol
// ones.
void TestSheetLayout::placesSums()
{
    QCOMPARE(seriesSumPosition(0, 0), QPointF(855, 865));
    QCOMPARE(seriesSumPosition(0, 5), QPointF(1905, 2465));
    QCOMPARE(seriesSumPosition(1, 0), QPointF(825, 835));
    QCOMPARE(seriesSumPosition(1, 3), QPointF(1875, 1635));
    QCOMPARE(seriesSumPosition(2, 1), seriesSumPosition(0, 1));
}

// The first two groups are full series, and the shots after them go in pairs, each with a face of
// its own. In a five-shot final, index 23 is in group 2 + (23 - 10) / 2 = 8. Six groups fill a
// page, so group 8 is on page 1 at position 2. Pairs use the second and fourth list columns, 280
// and 640, or 1330 and 1690 on the right.
void TestSheetLayout::groupsFinalShots_data()
{
    QTest::addColumn<int>("seriesLength");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("position");
    QTest::addColumn<QPointF>("anchor");
    QTest::newRow("five: shot 5") << 5 << 4 << 0 << 0 << 0 << QPointF(820, 975);
    QTest::newRow("five: shot 6") << 5 << 5 << 1 << 0 << 1 << QPointF(1150, 975);
    QTest::newRow("five: shot 11") << 5 << 10 << 2 << 0 << 2 << QPointF(280, 1775);
    QTest::newRow("five: shot 12") << 5 << 11 << 2 << 0 << 2 << QPointF(640, 1775);
    QTest::newRow("five: shot 14") << 5 << 13 << 3 << 0 << 3 << QPointF(1690, 1775);
    QTest::newRow("five: shot 15") << 5 << 14 << 4 << 0 << 4 << QPointF(280, 2575);
    QTest::newRow("five: shot 16") << 5 << 15 << 4 << 0 << 4 << QPointF(640, 2575);
    QTest::newRow("five: shot 19") << 5 << 18 << 6 << 1 << 0 << QPointF(280, 975);
    QTest::newRow("five: shot 24") << 5 << 23 << 8 << 1 << 2 << QPointF(640, 1775);
    QTest::newRow("three: shot 14") << 3 << 13 << 5 << 0 << 5 << QPointF(1690, 2575);
    QTest::newRow("three: shot 15") << 3 << 14 << 6 << 1 << 0 << QPointF(280, 975);
    QTest::newRow("three: shot 18") << 3 << 17 << 7 << 1 << 1 << QPointF(1690, 975);
    QTest::newRow("three: shot 20") << 3 << 19 << 8 << 1 << 2 << QPointF(640, 1775);
}

// Page and position follow from the group, while the anchor is computed straight from the index.
// The last check links the two ways, so a list cannot end up under another group's face.
void TestSheetLayout::groupsFinalShots()
{
    QFETCH(int, seriesLength);
    QFETCH(int, index);
    QFETCH(int, group);
    QFETCH(int, page);
    QFETCH(int, position);
    QFETCH(QPointF, anchor);
    QCOMPARE(finalGroup(index, seriesLength), group);
    QCOMPARE(finalGroupPage(group), page);
    QCOMPARE(finalGroupPosition(group), position);
    QCOMPARE(finalListAnchor(index, seriesLength), anchor);
    // Every list row lies 375 units below its face centre.
    QCOMPARE(anchor.y() - faceCentre(position).y(), 375.0);
}

// Three-shot series use the middle three of the five columns, which keeps them centred under the
// face. Both series share one row at y = 975, the left under the first face and the right 1050
// units further.
void TestSheetLayout::listsFinalSeriesInOneRow_data()
{
    QTest::addColumn<bool>("threeShots");
    QTest::addColumn<QList<double>>("columns");
    QTest::newRow("five-shot series")
            << false << QList<double>({ 100, 280, 460, 640, 820, 1150, 1330, 1510, 1690, 1870 });
    QTest::newRow("three-shot series")
            << true << QList<double>({ 280, 460, 640, 1330, 1510, 1690 });
}

void TestSheetLayout::listsFinalSeriesInOneRow()
{
    QFETCH(bool, threeShots);
    QFETCH(QList<double>, columns);
    const int n = finalSeriesLength(threeShots);
    // Guards the loop below: the table needs one column for each shot of the two series.
    QCOMPARE(2 * n, columns.size());
    for (int u = 0; u < 2 * n; ++u)
        QCOMPARE(finalListAnchor(u, n), QPointF(columns.at(u), 975));
}

// The limits are two series plus seven pairs: 10 + 14 = 24 and 6 + 14 = 20. Page one has room for
// two series and four pairs, that is 18 shots for five-shot series and 14 for three-shot ones, so
// one shot more needs the second page. A count above the limit, such as 22 with a limit of 20,
// still asks for two pages.
void TestSheetLayout::usesSecondFinalPageOnlyWhenNeeded()
{
    QCOMPARE(finalShotLimit(5), 24);
    QCOMPARE(finalShotLimit(3), 20);
    QVERIFY(!finalNeedsSecondPage(10, 5));
    QVERIFY(!finalNeedsSecondPage(16, 5));
    QVERIFY(!finalNeedsSecondPage(18, 5));
    QVERIFY(finalNeedsSecondPage(19, 5));
    QVERIFY(!finalNeedsSecondPage(14, 3));
    QVERIFY(finalNeedsSecondPage(15, 3));
    QVERIFY(finalNeedsSecondPage(22, 3));
}

// The layout is plain arithmetic, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TestSheetLayout)
#include "tst_sheetlayout.moc"
