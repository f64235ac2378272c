// Draws the five action icons of the main window as 128 x 128 PNG files.
// Usage: makeicons OUTPUT_FOLDER

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <cstdio>
#include <functional>

namespace {

const QColor outline(60, 60, 60);
const QColor steel(150, 150, 155);
const QColor steelLight(205, 205, 210);
const QColor cable(70, 70, 75);
const QColor brass(196, 160, 60);

// The gradient runs from the top to the bottom of the given rectangle in painter coordinates, so
// callers pass the bounds of the shape they are about to fill.
QBrush metal(const QRectF &rect)
{
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, steelLight);
    gradient.setColorAt(1, steel);
    return gradient;
}

void drawPlugBody(QPainter &p, const QRectF &body)
{
    p.setPen(QPen(outline, 3));
    p.setBrush(metal(body));
    p.drawRoundedRect(body, 6, 6);
}

// Both control points lie halfway across, at the height of their own end, so the cable leaves and
// arrives horizontally. From (8, 100) to (34, 64) they are (21, 100) and (21, 64).
void drawCable(QPainter &p, const QPointF &from, const QPointF &to)
{
    QPainterPath path(from);
    path.cubicTo(QPointF((from.x() + to.x()) / 2, from.y()),
                 QPointF((from.x() + to.x()) / 2, to.y()), to);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(cable, 9, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(path);
}

void drawConnect(QPainter &p)
{
    // The cables come first so that the plug bodies hide their inner ends: x = 34 lies inside the
    // body that starts at 30, and x = 94 inside the one that ends at 98.
    drawCable(p, QPointF(8, 100), QPointF(34, 64));
    drawCable(p, QPointF(94, 64), QPointF(120, 28));
    drawPlugBody(p, QRectF(30, 46, 34, 36));
    drawPlugBody(p, QRectF(64, 40, 34, 48));
    p.setPen(QPen(outline, 2));
    p.setBrush(steel.darker(130));
    // The dark band covers x = 60 to 68, across the seam at 64 where the two bodies meet.
    p.drawRect(QRectF(60, 50, 8, 28));
}

void drawDisconnect(QPainter &p)
{
    drawCable(p, QPointF(10, 110), QPointF(48, 64));
    drawPlugBody(p, QRectF(44, 40, 40, 48));
    p.setPen(QPen(brass.darker(150), 2));
    p.setBrush(brass);
    // The pins start at x = 84, the right edge of the body, and lie symmetrically about its middle
    // at y = 64.
    p.drawRoundedRect(QRectF(84, 48, 32, 9), 3, 3);
    p.drawRoundedRect(QRectF(84, 71, 32, 9), 3, 3);
}

void drawSettings(QPainter &p)
{
    const QPointF centre(64, 64);
    const int teeth = 8;
    QPainterPath gear;
    // Four points make up one tooth, two on the outer radius and two on the inner, which gives 32
    // points 11.25 degrees apart.
    for (int i = 0; i < teeth * 4; ++i) {
        // The half step centres the first tooth on angle 0: points 0 and 1 lie at -5.625 and 5.625
        // degrees on radius 58, points 2 and 3 at 16.875 and 28.125 degrees on radius 44.
        const double angle = (i - 0.5) * M_PI / (teeth * 2);
        const double radius = (i % 4 == 0 || i % 4 == 1) ? 58 : 44;
        const QPointF point(centre.x() + radius * qCos(angle), centre.y() + radius * qSin(angle));
        if (i == 0)
            gear.moveTo(point);
        else
            gear.lineTo(point);
    }
    gear.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(centre, 18, 18);
    p.setPen(QPen(outline, 3));
    p.setBrush(metal(QRectF(6, 6, 116, 116)));
    // Subtracting the circle leaves a real opening that shows the transparent background, and the
    // pen outlines its rim as well.
    p.drawPath(gear.subtracted(hole));
}

void drawExit(QPainter &p)
{
    p.setPen(QPen(QColor(140, 20, 20), 3));
    p.setBrush(QColor(210, 40, 40));
    p.drawRoundedRect(QRectF(8, 8, 112, 112), 14, 14);
    // The round caps add half the pen width, so each stroke reaches 8 beyond its end points.
    p.setPen(QPen(Qt::white, 16, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(38, 38), QPointF(90, 90));
    p.drawLine(QPointF(90, 38), QPointF(38, 90));
}

// A results list: a sheet with ranked lines, the first three marked gold,
// silver and bronze.
void drawResults(QPainter &p)
{
    QPainterPath sheet;
    sheet.moveTo(22, 8);
    sheet.lineTo(86, 8);
    sheet.lineTo(106, 28);
    sheet.lineTo(106, 120);
    sheet.lineTo(22, 120);
    sheet.closeSubpath();
    p.setPen(QPen(outline, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawPath(sheet);
    p.setBrush(steelLight);
    // The folded corner fills the notch that the outline leaves between (86, 8) and (106, 28), and
    // shares that slanted edge.
    p.drawPolygon(QPolygonF({ QPointF(86, 8), QPointF(86, 28), QPointF(106, 28) }));

    const QColor medals[] = { QColor(222, 178, 40), QColor(175, 178, 186), QColor(190, 118, 60) };
    for (int place = 0; place < 5; ++place) {
        // The rows lie at y = 42, 59, 76, 93 and 110, the last still above the sheet's lower edge
        // at 120.
        const double y = 42 + place * 17;
        // The test also keeps the index within the three medal colours; later places get a small
        // dot and a shorter line.
        if (place < 3) {
            p.setPen(QPen(medals[place].darker(150), 2));
            p.setBrush(medals[place]);
            p.drawEllipse(QPointF(38, y), 7, 7);
        } else {
            p.setPen(Qt::NoPen);
            p.setBrush(cable);
            p.drawEllipse(QPointF(38, y), 3, 3);
        }
        p.setPen(QPen(cable, 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(52, y), QPointF(place < 3 ? 94 : 84, y));
    }
}

// Gives each drawing function a cleared 128 x 128 image with antialiasing already on, which the
// functions rely on because they do not set it themselves. The folder must exist, since saving
// does not create it.
bool writeIcon(const QDir &folder, const QString &name, const std::function<void(QPainter &)> &draw)
{
    QImage image(128, 128, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    painter.end();
    return image.save(folder.filePath(name), "PNG");
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "Usage: makeicons OUTPUT_FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // The chain stops at the first icon that cannot be saved; those written before it stay in the
    // folder.
    const bool written = writeIcon(folder, QStringLiteral("connect.png"), drawConnect)
            && writeIcon(folder, QStringLiteral("disconnect.png"), drawDisconnect)
            && writeIcon(folder, QStringLiteral("settings.png"), drawSettings)
            && writeIcon(folder, QStringLiteral("application-exit.png"), drawExit)
            && writeIcon(folder, QStringLiteral("results.png"), drawResults);
    if (!written) {
        std::fprintf(stderr, "makeicons: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
