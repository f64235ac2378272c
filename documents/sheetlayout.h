#ifndef SHEETLAYOUT_H
#define SHEETLAYOUT_H

#include "finalgroups.h"
#include "shot.h"

#include <QPointF>
#include <QRectF>
#include <QString>

// The arithmetic of the result and final sheets. One scene unit is 0.1 mm of
// the A4 page (2100 x 2970 units); x grows to the right, y downwards. A sheet
// holds up to six faces in two columns and three rows; position j lies in
// column j mod 2 and row j div 2.

constexpr double sheetWidth = 2100;
constexpr double sheetHeight = 2970;

// The lowest value of a target without shots; such a target gets no face.
constexpr double noShotValue = 11.0;

// A target face image and how much it enlarges the real target.
struct FaceChoice
{
    QString fileName;
    double faceZoom;
};

// The face that shows every shot of a target whose lowest shot is
// lowestValue: rifle faces for discipline rifle, pistol faces for any other.
FaceChoice chooseFace(int discipline, double lowestValue);

// The scale at which a face image is placed on the sheet; the zoom factor of
// a target is its face zoom times this.
double faceImageScale(int discipline);

// The top-left corner of the face image at position j.
QPointF faceImageCorner(int discipline, int position);

// The centre of the face at position j; every shot is plotted relative to it.
QPointF faceCentre(int position);

// Whether a shot can be plotted: a shot without either coordinate has no
// known place, except "10.9", which can only lie at the centre.
bool isShotDrawn(const Shot &shot);

// The offset of a shot from the face centre, in scene units, for the stored
// position (x, y) in millimetres, the target orientation and the zoom factor.
QPointF shotOffset(int orientation, double x, double y, double zoom);

// The clockwise rotation in degrees that turns the arrow image (pointing
// along +x) from the centre towards the plotted shot. A shot exactly at the
// centre has no direction and gets 0.
double arrowAngle(int orientation, double x, double y);

// The bounding rectangle of a 4.5 mm pellet around centre + offset.
QRectF shotCircleRect(const QPointF &centre, const QPointF &offset, double zoom);

// Where the list entry of shot index k (0 to 59) starts on the result sheet:
// ten shots under each face in five columns of two.
QPointF shotListAnchor(int shotIndex);

// Where the label "N." of shot number N goes; two-digit labels move left.
QPointF shotLabelPosition(const QPointF &anchor, int shotNumber);

// Where the value text goes, by the stored value: one digit before the point
// moves it right so the points line up.
QPointF shotValuePosition(const QPointF &anchor, const QString &storedValue);

// The value as listed: whole points (scoring 0) show the part before the
// point, decimal points (scoring 1) the stored text.
QString listedShotValue(const QString &value, int scoring);

// How far right of the list anchor the arrow sits: the decimal list is wider.
double arrowListOffset(int scoring);

// The arrow image's top-left corner for a list anchor and arrow offset.
QPointF arrowPosition(const QPointF &anchor, double arrowOffset);

// Where the sum of target s (0 to 5) is written.
QPointF seriesSumPosition(int discipline, int target);

// Final sheet: the groups of the final (finalgroups.h) on faces. Nine groups
// fill two pages: groups 0 to 5 on the first, 6 to 8 on the second.
constexpr int finalFirstPageGroups = 6;

// How many final shots the sheet shows; later ones are ignored.
int finalShotLimit(int seriesLength);

// The page (0 or 1) and face position of a group.
int finalGroupPage(int group);
int finalGroupPosition(int group);

// Where the list entry of final shot u starts on its page.
QPointF finalListAnchor(int shotIndex, int seriesLength);

// Where the sum of a final group is written: under its list.
QPointF finalGroupSumPosition(int group, int seriesLength);

// Where the final's total is written on its last page: under the last row of
// faces.
QPointF finalTotalPosition();

// Whether a final of shotCount shots needs the second page.
bool finalNeedsSecondPage(int shotCount, int seriesLength);

#endif // SHEETLAYOUT_H
