// Draws the program's icon, a target card with three shot holes, as the
// scalable marksel.svg and the 128 x 128 marksel.png.
// Usage: makeappicon OUTPUT_FOLDER

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include <cstdio>

namespace {

const QColor paper(246, 243, 234);
const QColor paperEdge(150, 140, 120);
const QColor ink(25, 25, 25);
const QColor hole(235, 235, 235);
const QColor holeEdge(200, 30, 30);

// Paints from back to front in a 128 x 128 coordinate system, so both writers must supply a
// surface of that size. The ring radii step by 8 from 52 down to 12, with the black disc's edge at
// 36 taking the place of one ring.
void drawIcon(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(paperEdge, 3));
    p.setBrush(paper);
    p.drawRoundedRect(QRectF(6, 6, 116, 116), 14, 14);

    const QPointF centre(64, 64);
    // Outer rings on the paper, then the black aiming mark with white rings.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink, 2));
    for (double radius : { 52.0, 44.0 })
        p.drawEllipse(centre, radius, radius);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawEllipse(centre, 36, 36);
    // Without this the white rings would be filled with ink again, each covering part of what lies
    // beneath.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(paper, 2));
    for (double radius : { 28.0, 20.0, 12.0 })
        p.drawEllipse(centre, radius, radius);
    p.setPen(Qt::NoPen);
    p.setBrush(paper);
    p.drawEllipse(centre, 4, 4);

    p.setPen(QPen(holeEdge, 3));
    p.setBrush(hole);
    for (const QPointF &shot : { QPointF(67, 60), QPointF(54, 72), QPointF(80, 79) })
        p.drawEllipse(shot, 7, 7);
}

bool writeSvg(const QString &path)
{
    QSvgGenerator generator;
    generator.setFileName(path);
    generator.setSize(QSize(128, 128));
    // The view box equals the size, so one painter unit is one unit of the picture.
    generator.setViewBox(QRect(0, 0, 128, 128));
    generator.setTitle(QStringLiteral("Marksel"));
    QPainter painter;
    if (!painter.begin(&generator))
        return false;
    drawIcon(painter);
    return painter.end();
}

bool writePng(const QString &path)
{
    QImage image(128, 128, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels; clearing it also keeps the area outside the card's
    // rounded corners transparent.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    drawIcon(painter);
    // Painting has to be finished before the image is saved.
    painter.end();
    return image.save(path, "PNG");
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "Usage: makeappicon OUTPUT_FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // The PNG is not attempted when the SVG fails.
    if (!writeSvg(folder.filePath(QStringLiteral("marksel.svg")))
        || !writePng(folder.filePath(QStringLiteral("marksel.png")))) {
        std::fprintf(stderr, "makeappicon: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
