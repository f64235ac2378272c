#include "targetfaces.h"

#include <QPointF>
#include <QRectF>
#include <QtMath>

#include <cmath>
#include <initializer_list>
#include <vector>

// Pistol faces are 1600 x 1600 canvases, rifle faces 800 x 800; at face zoom 1
// one drawing unit is 0.1 mm of the real target. A face's zoom enlarges the
// whole target around its centre so that a close group of shots fills it.
//
// QtSvg does not clip a drawing to its canvas, so nothing here may reach past
// it: pistol rings and the black disc that cross the canvas edge are cut into
// the arcs and shapes that remain inside, and a numeral that would not fit is
// left out (it would lie past the edge anyway). Rifle faces show only their
// central square; white masks cover the rest of the canvas.

namespace {

enum Discipline { Pistol, Rifle };

struct FaceDrawing
{
    const char *fileName;
    Discipline discipline;
    double zoom;
    std::vector<int> rings;
    double strokeWidth;
    int firstNumeral;
    int lastNumeral;
    double discRadius; // 0: the disc ends at its ring (pistol 7, rifle 4)
    bool frame;
};

const std::vector<FaceDrawing> &faceDrawings()
{
    static const std::vector<FaceDrawing> drawings = {
        { "VzPi_1.svg", Pistol, 1.0, { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 }, 2.0, 1, 9, 0, true },
        { "VzPi_3.svg", Pistol, 1.2, { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 }, 2.4, 1, 9, 0, true },
        { "VzPi_4.svg", Pistol, 1.4, { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 }, 2.8, 1, 9, 0, true },
        { "VzPi_5.svg", Pistol, 1.6, { 2, 3, 4, 5, 6, 7, 8, 9, 10 }, 3.2, 4, 9, 0, true },
        { "VzPi_6.svg", Pistol, 1.9, { 4, 5, 6, 7, 8, 9, 10 }, 3.8, 5, 9, 0, true },
        { "VzPi_7.svg", Pistol, 2.3, { 5, 6, 7, 8, 9, 10 }, 2.3, 6, 9, 0, true },
        { "VzPi_8.svg", Pistol, 2.9, { 6, 7, 8, 9, 10 }, 2.9, 6, 9, 0, true },
        { "VzPi_9.svg", Pistol, 4.3, { 8, 9, 10 }, 4.3, 8, 9, 1150, true },
        { "VzPu_1.svg", Rifle, 1.0, { 1, 2, 3, 5, 6, 7, 8, 9, 10 }, 1.0, 1, 8, 0, true },
        { "VzPu_4.svg", Rifle, 1.1, { 1, 2, 3, 5, 6, 7, 8, 9, 10 }, 1.1, 1, 8, 0, true },
        { "VzPu_5.svg", Rifle, 1.3, { 1, 2, 3, 5, 6, 7, 8, 9, 10 }, 1.3, 1, 8, 0, true },
        { "VzPu_6.svg", Rifle, 1.5, { 1, 2, 3, 5, 6, 7, 8, 9, 10 }, 1.5, 1, 8, 0, true },
        { "VzPu_7.svg", Rifle, 1.8, { 2, 3, 5, 6, 7, 8, 9, 10 }, 1.8, 2, 8, 0, true },
        { "VzPu_8.svg", Rifle, 2.2, { 3, 5, 6, 7, 8, 9, 10 }, 1.1, 3, 8, 0, false },
        { "VzPu_9.svg", Rifle, 3.0, { 5, 6, 7, 8, 9, 10 }, 1.5, 5, 8, 400, false },
        { "VzPu_10.svg", Rifle, 4.3, { 7, 8, 9, 10 }, 2.15, 7, 8, 390, false },
    };
    return drawings;
}

// Rifle faces show only this square of their canvas.
constexpr double rifleWindowLow = 170;
constexpr double rifleWindowHigh = 630;

QString number(double value)
{
    QString text = QString::number(value, 'f', 3);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString point(double x, double y)
{
    return number(x) + QLatin1Char(',') + number(y);
}

class FaceWriter
{
public:
    explicit FaceWriter(const FaceDrawing &face)
        : m_face(face), m_size(face.discipline == Pistol ? 1600 : 800), m_centre(m_size / 2)
    {
    }

    QByteArray write()
    {
        m_out = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                               "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.2\" "
                               "baseProfile=\"tiny\" width=\"%1\" height=\"%1\" "
                               "viewBox=\"0 0 %1 %1\">\n")
                        .arg(m_size);
        m_out += QStringLiteral(
                         "<rect x=\"0\" y=\"0\" width=\"%1\" height=\"%1\" fill=\"white\"/>\n")
                         .arg(m_size);
        writeDisc();
        for (int ring : m_face.rings)
            writeRing(ringRadius(ring), QStringLiteral("ring%1").arg(ring));
        if (m_face.discipline == Pistol)
            writeRing(25 * m_face.zoom, QStringLiteral("innerTen"));
        else
            writeTenDot();
        for (int numeral = m_face.firstNumeral; numeral <= m_face.lastNumeral; ++numeral)
            writeNumeral(numeral);
        if (m_face.discipline == Rifle)
            writeMasks();
        if (m_face.frame)
            writeFrame();
        m_out += QStringLiteral("</svg>\n");
        return m_out.toUtf8();
    }

private:
    double ringRadius(int ring) const
    {
        const double zoomOne =
                m_face.discipline == Pistol ? 777.5 - 80 * (ring - 1) : 227.5 - 25 * (ring - 1);
        return zoomOne * m_face.zoom;
    }

    double discRadius() const
    {
        if (m_face.discRadius > 0)
            return m_face.discRadius;
        return ringRadius(m_face.discipline == Pistol ? 7 : 4);
    }

    bool insideDisc(double radius) const { return radius < discRadius(); }

    // Half the side of the square around the centre that the face shows.
    double visibleHalf() const
    {
        return m_face.discipline == Pistol ? m_centre : (rifleWindowHigh - rifleWindowLow) / 2;
    }

    // The disc is cut to the visible square: the rifle masks then never meet
    // its edge at the canvas border, where their anti-aliased edges would
    // leave a grey seam.
    void writeDisc()
    {
        const double radius = discRadius();
        const double half = visibleHalf();
        if (radius <= half) {
            m_out += QStringLiteral("<circle cx=\"%1\" cy=\"%1\" r=\"%2\" fill=\"black\"/>\n")
                             .arg(number(m_centre), number(radius));
            return;
        }
        if (radius >= half * M_SQRT2) {
            m_out += QStringLiteral("<rect x=\"%1\" y=\"%1\" width=\"%2\" height=\"%2\" "
                                    "fill=\"black\"/>\n")
                             .arg(number(m_centre - half), number(2 * half));
            return;
        }
        // The disc reaches past the edges: the square's edge between the points
        // where the circle crosses it, and the circle's arcs in the corners.
        const double s = std::sqrt(radius * radius - half * half);
        const double c = m_centre;
        const QString arc = QStringLiteral(" A%1,%1 0 0 1 ").arg(number(radius));
        m_out += QStringLiteral("<path d=\"M") + point(c + half, c - s) + QStringLiteral(" L")
                + point(c + half, c + s) + arc + point(c + s, c + half) + QStringLiteral(" L")
                + point(c - s, c + half) + arc + point(c - half, c + s) + QStringLiteral(" L")
                + point(c - half, c - s) + arc + point(c - s, c - half) + QStringLiteral(" L")
                + point(c + s, c - half) + arc + point(c + half, c - s)
                + QStringLiteral(" Z\" fill=\"black\"/>\n");
    }

    void writeRing(double radius, const QString &id)
    {
        const double width = m_face.strokeWidth;
        const QString colour =
                insideDisc(radius) ? QStringLiteral("white") : QStringLiteral("black");
        const QString arc = QStringLiteral(" A%1,%1 0 0 1 ").arg(number(radius));
        const double c = m_centre;
        // The stroke's centre line must stay half a stroke inside the canvas;
        // the round caps then end exactly at the edge.
        const double reach = m_centre - width / 2;
        QString path;
        if (radius <= reach) {
            path = QLatin1Char('M') + point(c - radius, c) + arc + point(c + radius, c) + arc
                    + point(c - radius, c);
        } else {
            // Only the arcs around the four diagonals lie inside the canvas.
            const double from = std::acos(reach / radius);
            const double to = M_PI / 2 - from;
            for (int quadrant = 0; quadrant < 4; ++quadrant) {
                const double base = quadrant * M_PI / 2;
                const double x1 = c + radius * std::cos(base + from);
                const double y1 = c + radius * std::sin(base + from);
                const double x2 = c + radius * std::cos(base + to);
                const double y2 = c + radius * std::sin(base + to);
                path += (quadrant ? QStringLiteral(" M") : QStringLiteral("M")) + point(x1, y1)
                        + arc + point(x2, y2);
            }
        }
        m_out += QStringLiteral("<path id=\"%1\" d=\"%2\" fill=\"none\" stroke=\"%3\" "
                                "stroke-width=\"%4\" stroke-linecap=\"round\"/>\n")
                         .arg(id, path, colour, number(width));
    }

    void writeTenDot()
    {
        m_out += QStringLiteral("<circle cx=\"%1\" cy=\"%1\" r=\"%2\" fill=\"white\"/>\n")
                         .arg(number(m_centre), number(ringRadius(10)));
    }

    void writeNumeral(int numeral)
    {
        const double distance = (ringRadius(numeral) + ringRadius(numeral + 1)) / 2;
        const bool white = insideDisc(distance);
        const double size = (m_face.discipline == Pistol ? 26 : 14) * m_face.zoom;
        const double drop = (m_face.discipline == Pistol && !white ? 10 : 5) * m_face.zoom;
        const double c = m_centre;
        const QPointF places[] = {
            { c, c - distance }, { c + distance, c }, { c, c + distance }, { c - distance, c }
        };
        // A numeral stands on all four axes or on none, so a face never shows
        // a lone copy of it. One that the rifle masks would hide entirely is
        // left out too: the sheets would carry its outlines for nothing.
        const QRectF canvas(0, 0, m_size, m_size);
        const QRectF visible(c - visibleHalf(), c - visibleHalf(), 2 * visibleHalf(),
                             2 * visibleHalf());
        bool shown = false;
        for (const QPointF &place : places) {
            const QRectF box = numeralBox(place.x(), place.y() + drop, size);
            if (!canvas.contains(box))
                return;
            shown = shown || visible.intersects(box);
        }
        if (!shown)
            return;
        for (const QPointF &place : places) {
            const double baseline = place.y() + drop;
            m_out += QStringLiteral(
                             "<text x=\"%1\" y=\"%2\" font-family=\"sans\" "
                             "font-size=\"%3\" text-anchor=\"middle\" fill=\"%4\">%5</text>\n")
                             .arg(number(place.x()), number(baseline), number(size),
                                  white ? QStringLiteral("white") : QStringLiteral("black"))
                             .arg(numeral);
        }
    }

    // A generous box around a digit of any sans font, centred on x.
    static QRectF numeralBox(double x, double baseline, double size)
    {
        return QRectF(QPointF(x - 0.35 * size, baseline - 0.8 * size),
                      QPointF(x + 0.35 * size, baseline + 0.05 * size));
    }

    // One shape with the window as its hole, so that no seam between
    // neighbouring masks lets the disc show through.
    void writeMasks()
    {
        const double low = rifleWindowLow;
        const double high = rifleWindowHigh;
        m_out += QStringLiteral("<path d=\"M0,0 H%1 V%1 H0 Z M%2,%2 H%3 V%3 H%2 Z\" "
                                "fill=\"white\" fill-rule=\"evenodd\"/>\n")
                         .arg(number(m_size), number(low), number(high));
    }

    void writeFrame()
    {
        // Pistol faces frame the whole canvas, rifle faces their window; the
        // pistol frame lies inside the canvas edge.
        const double width = m_face.discipline == Pistol ? 2 : 1;
        const double low = m_face.discipline == Pistol ? width / 2 : rifleWindowLow;
        const double side =
                m_face.discipline == Pistol ? m_size - width : rifleWindowHigh - rifleWindowLow;
        m_out += QStringLiteral("<rect x=\"%1\" y=\"%1\" width=\"%2\" height=\"%2\" fill=\"none\" "
                                "stroke=\"black\" stroke-width=\"%3\"/>\n")
                         .arg(number(low), number(side), number(width));
    }

    const FaceDrawing &m_face;
    const int m_size;
    const double m_centre;
    QString m_out;
};

QByteArray arrowImage()
{
    return QByteArrayLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.2\" baseProfile=\"tiny\" "
            "width=\"40\" height=\"40\" viewBox=\"0 0 40 40\">\n"
            "<rect x=\"7\" y=\"17.5\" width=\"13\" height=\"5\" fill=\"black\"/>\n"
            "<polygon points=\"20,10 20,30 33,20\" fill=\"black\"/>\n"
            "</svg>\n");
}

} // namespace

std::vector<GeneratedImage> targetFaceImages()
{
    std::vector<GeneratedImage> images;
    for (const FaceDrawing &face : faceDrawings())
        images.push_back({ QLatin1String(face.fileName), FaceWriter(face).write() });
    images.push_back({ QStringLiteral("arrow.svg"), arrowImage() });
    return images;
}
