#ifndef SHEETSCENE_H
#define SHEETSCENE_H

#include "competitionsettings.h"
#include "shot.h"

#include <QGraphicsScene>

#include <memory>

class QDate;

// One shot as a sheet shows it: its circle and direction arrow on the face,
// its label and value in the list under the face.
struct PlottedShot
{
    int number; // counting from 1
    Shot shot;
    int orientation;
    QPointF faceCentre;
    double zoom; // scene units per 0.1 mm of the real target
    QPointF listAnchor;
    QString listedValue;
    double arrowOffset;
};

// One A4 page of a result or final sheet, built as a graphics scene of
// 2100 x 2970 units (0.1 mm each). Items stack in the order they are added.
// Sheets may be built and painted on several threads at once, each scene
// on one thread.
class SheetScene
{
public:
    SheetScene();
    ~SheetScene();
    SheetScene(const SheetScene &) = delete;
    SheetScene &operator=(const SheetScene &) = delete;

    // Loads the sheets' fonts on the window's thread, before sheets are
    // painted on others.
    static void prepareFonts();

    QGraphicsScene &scene() { return *m_scene; }

    void addFace(int discipline, const QString &fileName, int position);
    // A shot without a known position gets no circle and no arrow; its list
    // entry is set in italics and the event log says so.
    void addShot(const PlottedShot &plotted);
    void addSeriesSum(const QString &text, const QPointF &position);
    // The competition with its date and under it its place, the competitor,
    // under him his club and category and then his total, each when given.
    void addHeader(const CompetitionInfo &competition, int startNumber, const QString &name,
                   const QString &total = QString(), const QString &clubAndCategory = QString());
    // The final's total ("Finále: 101.4 (12 ran)") under the shots.
    void addFinalTotal(const QString &text);
    // The note that explains the italic list entries, on a page that has one.
    void addFooter();

private:
    QGraphicsSimpleTextItem *addText(const QString &text, const QFont &font,
                                     const QPointF &position);

    std::unique_ptr<QGraphicsScene> m_scene;
    bool m_hasUndrawnShot = false;
};

#endif // SHEETSCENE_H
