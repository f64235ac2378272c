/*
 * Checks the SVG images made by targetFaceImages() in three ways: by their bytes, by the pixels
 * they paint and by the geometry of their named elements. The byte test ties the generator's
 * output to both the files in the source tree and the copies embedded as Qt resources. The ring
 * and arrow tests rely on that tie, because they load the embedded copies, while the canvas test
 * renders fresh generator output. The tests share no state, so their order does not matter.
 */
#include "targetfaces.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QtTest>

class TestTargetFaces : public QObject
{
    Q_OBJECT

private slots:
    void committedImagesAreWhatTheGeneratorMakes();
    void facesDrawNothingOutsideTheirCanvas();
    void facesHoldTheRingsOfTheirZoom_data();
    void facesHoldTheRingsOfTheirZoom();
    void arrowPointsRight();
};

void TestTargetFaces::committedImagesAreWhatTheGeneratorMakes()
{
    const std::vector<GeneratedImage> images = targetFaceImages();
    // Adding or removing an image changes this count, so it must be updated together with the
    // generator.
    QCOMPARE(int(images.size()), 17);
    for (const GeneratedImage &image : images) {
        // IMAGES_SOURCE_DIR must expand to a string literal, because it is joined to the slash at
        // compile time.
        QFile committed(QStringLiteral(IMAGES_SOURCE_DIR "/") + image.fileName);
        QVERIFY2(committed.open(QIODevice::ReadOnly), qPrintable(committed.fileName()));
        // Both files are opened without QIODevice::Text, so the comparison is byte for byte and a
        // changed line ending counts as a difference.
        QVERIFY2(committed.readAll() == image.content,
                 qPrintable(image.fileName + " differs; run makefaces resources/images"));
        // The embedded copy is compared separately because it is fixed when the program is built
        // and can lag behind the file on disk.
        QFile embedded(QStringLiteral(":/images/") + image.fileName);
        QVERIFY2(embedded.open(QIODevice::ReadOnly), qPrintable(embedded.fileName()));
        QVERIFY(embedded.readAll() == image.content);
    }
}

// QtSvg paints whatever an image draws past its canvas onto the page around
// it, so every face must keep inside. Anti-aliasing may touch the first pixel
// row outside; nothing may reach further.
void TestTargetFaces::facesDrawNothingOutsideTheirCanvas()
{
    // Stray paint is found by its difference from this fill, so a face drawing outside in exactly
    // this colour would go unnoticed.
    const QColor background(255, 0, 255);
    const int margin = 20;
    for (const GeneratedImage &image : targetFaceImages()) {
        QSvgRenderer renderer(image.content);
        QVERIFY(renderer.isValid());
        const QSize canvas = renderer.defaultSize();
        QImage page(canvas + QSize(2 * margin, 2 * margin), QImage::Format_RGB32);
        page.fill(background);
        QPainter painter(&page);
        renderer.render(&painter, QRectF(QPointF(margin, margin), canvas));
        painter.end();
        // For an 800 pixel canvas the face covers 20 to 819 in both directions, and the extra
        // pixel on each side widens that to 19 to 820.
        const QRect allowed = QRect(QPoint(margin, margin), canvas).adjusted(-1, -1, 1, 1);
        int outside = 0;
        for (int y = 0; y < page.height(); ++y) {
            for (int x = 0; x < page.width(); ++x) {
                if (!allowed.contains(x, y) && page.pixel(x, y) != background.rgb())
                    ++outside;
            }
        }
        QVERIFY2(outside == 0, qPrintable(image.fileName));
    }
}

void TestTargetFaces::facesHoldTheRingsOfTheirZoom_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QList<int>>("rings");
    QTest::newRow("VzPi_1") << "VzPi_1.svg" << 1.0 << QList<int>({ 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 });
    QTest::newRow("VzPi_3") << "VzPi_3.svg" << 1.2 << QList<int>({ 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 });
    QTest::newRow("VzPi_4") << "VzPi_4.svg" << 1.4 << QList<int>({ 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 });
    // Pistol rings stay listed while an arc still reaches the canvas corners, about 1131 from the
    // centre. At zoom 1.6 ring 1 has radius 1244 and is gone, while ring 2 with 1116 remains.
    QTest::newRow("VzPi_5") << "VzPi_5.svg" << 1.6 << QList<int>({ 2, 3, 4, 5, 6, 7, 8, 9, 10 });
    QTest::newRow("VzPi_6") << "VzPi_6.svg" << 1.9 << QList<int>({ 4, 5, 6, 7, 8, 9, 10 });
    QTest::newRow("VzPi_7") << "VzPi_7.svg" << 2.3 << QList<int>({ 5, 6, 7, 8, 9, 10 });
    QTest::newRow("VzPi_8") << "VzPi_8.svg" << 2.9 << QList<int>({ 6, 7, 8, 9, 10 });
    QTest::newRow("VzPi_9") << "VzPi_9.svg" << 4.3 << QList<int>({ 8, 9, 10 });
    // Ring 4 is absent from all VzPu rows, although the radius formula still counts a step for it.
    QTest::newRow("VzPu_1") << "VzPu_1.svg" << 1.0 << QList<int>({ 1, 2, 3, 5, 6, 7, 8, 9, 10 });
    QTest::newRow("VzPu_4") << "VzPu_4.svg" << 1.1 << QList<int>({ 1, 2, 3, 5, 6, 7, 8, 9, 10 });
    QTest::newRow("VzPu_5") << "VzPu_5.svg" << 1.3 << QList<int>({ 1, 2, 3, 5, 6, 7, 8, 9, 10 });
    QTest::newRow("VzPu_6") << "VzPu_6.svg" << 1.5 << QList<int>({ 1, 2, 3, 5, 6, 7, 8, 9, 10 });
    // VzPu rings are listed only while they fit whole into the half width of 400. At zoom 1.8 ring
    // 1 has radius 409.5 and is gone, while ring 2 with 364.5 remains.
    QTest::newRow("VzPu_7") << "VzPu_7.svg" << 1.8 << QList<int>({ 2, 3, 5, 6, 7, 8, 9, 10 });
    QTest::newRow("VzPu_8") << "VzPu_8.svg" << 2.2 << QList<int>({ 3, 5, 6, 7, 8, 9, 10 });
    QTest::newRow("VzPu_9") << "VzPu_9.svg" << 3.0 << QList<int>({ 5, 6, 7, 8, 9, 10 });
    QTest::newRow("VzPu_10") << "VzPu_10.svg" << 4.3 << QList<int>({ 7, 8, 9, 10 });
}

// Each listed ring lies around the canvas centre with the radius of its
// zoom; the sheets rely on this to plot shots at their true places.
void TestTargetFaces::facesHoldTheRingsOfTheirZoom()
{
    QFETCH(QString, file);
    QFETCH(double, zoom);
    QFETCH(QList<int>, rings);
    QSvgRenderer renderer(QStringLiteral(":/images/") + file);
    QVERIFY(renderer.isValid());
    const bool pistol = file.startsWith(QLatin1String("VzPi"));
    const double size = pistol ? 1600 : 800;
    QCOMPARE(renderer.defaultSize(), QSize(size, size));
    for (int ring = 1; ring <= 10; ++ring) {
        const QString id = QStringLiteral("ring%1").arg(ring);
        // Checks both directions: a listed ring must exist and an unlisted one must not.
        QCOMPARE(renderer.elementExists(id), rings.contains(ring));
        if (!rings.contains(ring))
            continue;
        // At zoom 1 a pistol face runs from 777.5 for ring 1 down to 57.5 for ring 10, the other
        // kind from 227.5 down to 2.5.
        const double radius = (pistol ? 777.5 - 80 * (ring - 1) : 227.5 - 25 * (ring - 1)) * zoom;
        // Rings cut at the canvas edge are checked by the canvas test; the
        // bounds of whole rings include half the stroke (at most 2.15).
        if (radius + 2.2 > size / 2)
            continue;
        const QRectF bounds = renderer.boundsOnElement(id);
        QVERIFY(qAbs(bounds.center().x() - size / 2) < 0.01);
        QVERIFY(qAbs(bounds.center().y() - size / 2) < 0.01);
        QVERIFY2(qAbs(bounds.width() / 2 - radius) < 2.2, qPrintable(id));
    }
    QCOMPARE(renderer.elementExists(QStringLiteral("innerTen")), pistol);
}

void TestTargetFaces::arrowPointsRight()
{
    QSvgRenderer renderer(QStringLiteral(":/images/arrow.svg"));
    QCOMPARE(renderer.defaultSize(), QSize(40, 40));
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Without a target rectangle the image fills the whole 40 by 40 surface, so the pixel
    // positions below are also positions on the SVG canvas.
    renderer.render(&painter);
    painter.end();
    QCOMPARE(QColor(image.pixel(10, 20)), QColor(Qt::black)); // bar
    QCOMPARE(QColor(image.pixel(30, 20)), QColor(Qt::black)); // tip
    QCOMPARE(QColor(image.pixel(3, 20)), QColor(Qt::white)); // behind the bar
    QCOMPARE(QColor(image.pixel(10, 12)), QColor(Qt::white)); // above the bar
    QCOMPARE(QColor(image.pixel(36, 20)), QColor(Qt::white)); // past the tip
}

QTEST_MAIN(TestTargetFaces)
#include "tst_targetfaces.moc"
