/*
 * Computes where things go on a result sheet and which target face is drawn, without drawing or
 * keeping any state. Positions are found in two steps: an index gives a cell in a grid two columns
 * wide, then a fixed place inside the cell is added. Qualification shots are grouped by ten to a
 * target, final shots by groups that depend on the series length. Labels, values and arrows are
 * then placed relative to the anchor of their shot.
 */
#include "sheetlayout.h"

#include <QtMath>

#include <array>
#include <cmath>

namespace {

enum Orientation {
    Correct = 0,
    NinetyDegClockwise = 1,
    UpsideDown = 2,
    NinetyDegCounterClockwise = 3
};

constexpr double columnWidth = 1050;
constexpr double rowHeight = 800;
// The sum of a final group stands one list line below the group's list.
constexpr double finalSumBelowList = 45;

struct FaceRow
{
    double lowerBound; // the first lowest value that gets this face
    const char *fileName;
    double faceZoom;
};

// Ordered from the highest bound down; the first row whose bound the lowest
// value reaches wins. The rifle bound 9.9 is inclusive on the other side:
// only values above it get the most enlarged face.
const std::array<FaceRow, 8> pistolFaces = { {
        { 8.9, "VzPi_9.svg", 4.3 },
        { 7.9, "VzPi_8.svg", 2.9 },
        { 6.9, "VzPi_7.svg", 2.3 },
        { 5.9, "VzPi_6.svg", 1.9 },
        { 4.9, "VzPi_5.svg", 1.6 },
        { 3.9, "VzPi_4.svg", 1.4 },
        { 2.9, "VzPi_3.svg", 1.2 },
        { -qInf(), "VzPi_1.svg", 1.0 },
} };

const std::array<FaceRow, 7> rifleFaces = { {
        { 8.8, "VzPu_9.svg", 3.0 },
        { 7.8, "VzPu_8.svg", 2.2 },
        { 6.8, "VzPu_7.svg", 1.8 },
        { 5.8, "VzPu_6.svg", 1.5 },
        { 4.8, "VzPu_5.svg", 1.3 },
        { 4.0, "VzPu_4.svg", 1.1 },
        { -qInf(), "VzPu_1.svg", 1.0 },
} };

// Needs rows in descending order of bound. A lowest rifle value of 8.5 misses 8.8 but reaches 7.8,
// so it gets "VzPu_8.svg" at 2.2. The last bound is minus infinity, so only a NaN, which fails
// every comparison, gets past the loop.
template<typename Rows>
FaceChoice pickFace(const Rows &rows, double lowestValue)
{
    for (const FaceRow &row : rows) {
        if (lowestValue >= row.lowerBound)
            return { QLatin1String(row.fileName), row.faceZoom };
    }
    return { QLatin1String(rows.back().fileName), rows.back().faceZoom };
}

bool isRifle(int discipline)
{
    return discipline == rifle;
}

// Positions run left to right, then down: 0 and 1 are the upper row, 2 and 3 the one below.
int column(int position)
{
    return position % 2;
}

int row(int position)
{
    return position / 2;
}

// The direction from the face centre to the plotted shot, in page axes,
// for the stored position (x, y); the shot offset is this times 10 z.
QPointF arrowVector(int orientation, double x, double y)
{
    // Page y grows downwards, hence the negated y for an upright target. Stored (3, 4) becomes (3,
    // -4) upright, (4, 3) clockwise, (-3, 4) upside down and (-4, -3) counterclockwise. An unknown
    // orientation counts as upright.
    switch (orientation) {
    case NinetyDegClockwise:
        return QPointF(y, x);
    case UpsideDown:
        return QPointF(-x, y);
    case NinetyDegCounterClockwise:
        return QPointF(-y, -x);
    default:
        return QPointF(x, -y);
    }
}

// Compares text, not numbers, so another spelling of zero such as "0.00" is not taken as missing.
bool isMissingPosition(const QString &position)
{
    return position == QLatin1String("0.0") || position == QLatin1String("0")
            || position == QLatin1String("-0.01");
}

} // namespace

FaceChoice chooseFace(int discipline, double lowestValue)
{
    if (isRifle(discipline)) {
        if (lowestValue > 9.9)
            return { QStringLiteral("VzPu_10.svg"), 4.3 };
        return pickFace(rifleFaces, lowestValue);
    }
    return pickFace(pistolFaces, lowestValue);
}

double faceImageScale(int discipline)
{
    return isRifle(discipline) ? 1.25 : 0.4;
}

QPointF faceImageCorner(int discipline, int position)
{
    const QPointF inCell = isRifle(discipline) ? QPointF(25, 100) : QPointF(205, 280);
    return inCell + QPointF(column(position) * columnWidth, row(position) * rowHeight);
}

QPointF faceCentre(int position)
{
    return QPointF(525 + column(position) * columnWidth, 600 + row(position) * rowHeight);
}

bool isShotDrawn(const Shot &shot)
{
    // One known coordinate is enough to draw the shot. A 10.9 is drawn even without a position,
    // since a shot in the very centre can have zero coordinates.
    return !(isMissingPosition(shot.xPos) && isMissingPosition(shot.yPos))
            || shot.value == QLatin1String("10.9");
}

QPointF shotOffset(int orientation, double x, double y, double zoom)
{
    return arrowVector(orientation, x, y) * (10 * zoom);
}

double arrowAngle(int orientation, double x, double y)
{
    // The stored length serves for the turned vector too, because arrowVector only swaps and
    // negates. Zero length returns early to avoid dividing by zero.
    const double length = std::sqrt(x * x + y * y);
    if (length == 0)
        return 0;
    const QPointF direction = arrowVector(orientation, x, y);
    // The bound keeps a rounding error from pushing the ratio past 1, where acos gives NaN. acos
    // covers 0 to 180 degrees, so the sign comes from y: upright (3, 4) gives a ratio of 0.6 and
    // -53.1 degrees, pointing up.
    const double angle = qRadiansToDegrees(std::acos(qBound(-1.0, direction.x() / length, 1.0)));
    return direction.y() < 0 ? -angle : angle;
}

QRectF shotCircleRect(const QPointF &centre, const QPointF &offset, double zoom)
{
    const double radius = 22.5 * zoom;
    return QRectF(centre + offset - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius));
}

QPointF shotListAnchor(int shotIndex)
{
    // Shots fill pairs downwards, then move right. Index 13 is target 1, fourth shot: x = 1050 +
    // 100 + 180 = 1330, y = 945 + 60 = 1005.
    const int target = shotIndex / 10;
    const int inTarget = shotIndex % 10;
    return QPointF(column(target) * columnWidth + 100 + (inTarget / 2) * 180,
                   row(target) * rowHeight + 945 + (shotIndex % 2) * 60);
}

QPointF shotLabelPosition(const QPointF &anchor, int shotNumber)
{
    return shotNumber >= 10 ? anchor - QPointF(20, 0) : anchor;
}

QPointF shotValuePosition(const QPointF &anchor, const QString &storedValue)
{
    // "9.8" has its point second and moves by 60; the wider "10.4" starts further left, at 44. The
    // size test guards at(1) for shorter text.
    const bool oneDigit = storedValue.size() >= 2 && storedValue.at(1) == QLatin1Char('.');
    return anchor + QPointF(oneDigit ? 60 : 44, 0);
}

QString listedShotValue(const QString &value, int scoring)
{
    if (scoring == 1)
        return value;
    // Cuts the decimals without rounding: "10.9" gives "10". Without a point indexOf gives -1, and
    // left then returns the whole text.
    return value.left(value.indexOf(QLatin1Char('.')));
}

double arrowListOffset(int scoring)
{
    return scoring == 1 ? 110 : 84;
}

QPointF arrowPosition(const QPointF &anchor, double arrowOffset)
{
    return anchor + QPointF(arrowOffset, 5);
}

QPointF seriesSumPosition(int discipline, int target)
{
    const QPointF inCell = isRifle(discipline) ? QPointF(825, 835) : QPointF(855, 865);
    return inCell + QPointF(column(target) * columnWidth, row(target) * rowHeight);
}

int finalShotLimit(int seriesLength)
{
    // Groups count from 0, so finalGroupCount is one past the last group and its start is the
    // number of shots that fit.
    return finalGroupStart(finalGroupCount, seriesLength);
}

int finalGroupPage(int group)
{
    return group < finalFirstPageGroups ? 0 : 1;
}

int finalGroupPosition(int group)
{
    return group < finalFirstPageGroups ? group : group - finalFirstPageGroups;
}

QPointF finalListAnchor(int shotIndex, int seriesLength)
{
    const int position = finalGroupPosition(finalGroup(shotIndex, seriesLength));
    const QPointF rowStart(column(position) * columnWidth + 280, row(position) * rowHeight + 975);
    // The first two series stand in full rows 180 apart, five-shot ones starting 180 further left:
    // index 7 of length 5 gets 2 * 180 - 180 = 180. Later shots go in pairs 360 apart; 2 *
    // seriesLength is even, so an even index always opens a pair.
    if (shotIndex < 2 * seriesLength) {
        const double fiveShotShift = seriesLength == 5 ? 180 : 0;
        return rowStart + QPointF((shotIndex % seriesLength) * 180 - fiveShotShift, 0);
    }
    return rowStart + QPointF((shotIndex % 2) * 360, 0);
}

QPointF finalGroupSumPosition(int group, int seriesLength)
{
    const int first = finalGroupStart(group, seriesLength);
    return finalListAnchor(first, seriesLength) + QPointF(0, finalSumBelowList);
}

QPointF finalTotalPosition()
{
    return QPointF(200, 2700);
}

bool finalNeedsSecondPage(int shotCount, int seriesLength)
{
    // The first page holds two series and 8 more shots: 18 for a length of 5, 14 for 3.
    // finalGroupPage splits by group instead, so the two must change together.
    return qMin(shotCount, finalShotLimit(seriesLength)) > 2 * seriesLength + 8;
}
