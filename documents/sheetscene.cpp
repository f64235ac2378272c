#include "sheetscene.h"

#include "logger.h"
#include "names.h"
#include "sheetlayout.h"

#include <QDate>
#include <QGraphicsSvgItem>
#include <QFontMetrics>
#include <QMutex>
#include <QSvgRenderer>
#include <QThreadStorage>

#include <map>
#include <memory>

namespace {

const QString fontFamily = QStringLiteral("Helvetica");

// Every face and arrow item of a thread's sheets draws from one renderer per
// image file, so each file is parsed once per thread. A renderer keeps its
// drawing state while it paints, so threads never share one.
using Renderers = std::map<QString, std::unique_ptr<QSvgRenderer>>;

QSvgRenderer *imageRenderer(const QString &fileName)
{
    static QThreadStorage<Renderers> threadRenderers;
    std::unique_ptr<QSvgRenderer> &renderer = threadRenderers.localData()[fileName];
    if (!renderer)
        renderer = std::make_unique<QSvgRenderer>(QStringLiteral(":/images/") + fileName);
    return renderer.get();
}

QGraphicsSvgItem *newImageItem(const QString &fileName)
{
    auto item = new QGraphicsSvgItem;
    item->setSharedRenderer(imageRenderer(fileName));
    // Painted directly, the image reaches the PDF as vector paths instead of
    // a cached bitmap.
    item->setCacheMode(QGraphicsItem::NoCache);
    return item;
}

// The header's lines, clear of the faces below them; five lines (a place and a
// club among them) stand closer, in a smaller type.
const double headerLineTops[] = { 50, 110, 170, 230 };
const double fullHeaderLineTops[] = { 45, 91, 137, 183, 229 };

// A graphics scene enters itself in the application's list of scenes when it
// is made and leaves it when it goes; that list has no lock of its own.
QBasicMutex sceneListMutex;

} // namespace

SheetScene::SheetScene()
{
    const QMutexLocker lock(&sceneListMutex);
    m_scene = std::make_unique<QGraphicsScene>(0, 0, sheetWidth, sheetHeight);
}

SheetScene::~SheetScene()
{
    const QMutexLocker lock(&sceneListMutex);
    m_scene.reset();
}

void SheetScene::prepareFonts()
{
    for (const QFont::Style style : { QFont::StyleNormal, QFont::StyleItalic }) {
        QFont font(fontFamily, 20);
        font.setStyle(style);
        QFontMetrics(font).height();
    }
}

void SheetScene::addFace(int discipline, const QString &fileName, int position)
{
    QGraphicsSvgItem *face = newImageItem(fileName);
    face->setScale(faceImageScale(discipline));
    face->setPos(faceImageCorner(discipline, position));
    m_scene->addItem(face);
}

void SheetScene::addShot(const PlottedShot &plotted)
{
    const Shot &shot = plotted.shot;
    QFont font(fontFamily, 20);
    const double x = shot.xPos.toDouble();
    const double y = shot.yPos.toDouble();
    if (isShotDrawn(shot)) {
        m_scene->addEllipse(shotCircleRect(plotted.faceCentre,
                                           shotOffset(plotted.orientation, x, y, plotted.zoom),
                                           plotted.zoom),
                            QPen(), QBrush(QColor(200, 200, 200, 255), Qt::SolidPattern));
        QGraphicsSvgItem *arrow = newImageItem(QStringLiteral("arrow.svg"));
        arrow->setPos(arrowPosition(plotted.listAnchor, plotted.arrowOffset));
        arrow->setTransformOriginPoint(20, 20);
        arrow->setRotation(arrowAngle(plotted.orientation, x, y));
        m_scene->addItem(arrow);
    } else {
        m_hasUndrawnShot = true;
        font.setStyle(QFont::StyleItalic);
        Logger::log(QStringLiteral("Shot number ") + QString::number(plotted.number)
                            + QStringLiteral(" wasn't shown: ") + shot.value + QLatin1Char(';')
                            + shot.xPos + QLatin1Char(';') + shot.yPos,
                    WARNING);
    }
    addText(QString::number(plotted.number) + QLatin1Char('.'), font,
            shotLabelPosition(plotted.listAnchor, plotted.number));
    addText(plotted.listedValue, font, shotValuePosition(plotted.listAnchor, shot.value));
}

void SheetScene::addSeriesSum(const QString &text, const QPointF &position)
{
    addText(text, QFont(fontFamily, 30), position);
}

void SheetScene::addHeader(const CompetitionInfo &competition, int startNumber, const QString &name,
                           const QString &total, const QString &clubAndCategory)
{
    QStringList lines { competition.competitionName + QStringLiteral(" - ")
                        + czechDate(competition.competitionDate) };
    if (!competition.competitionPlace.isEmpty())
        lines << competition.competitionPlace;
    lines << QString::number(startNumber) + QStringLiteral(" - ") + name;
    if (!clubAndCategory.isEmpty())
        lines << clubAndCategory;
    if (!total.isEmpty())
        lines << total;
    const bool full = lines.size() > 4;
    const double *tops = full ? fullHeaderLineTops : headerLineTops;
    const QFont font(fontFamily, full ? 24 : 30);
    for (int i = 0; i < lines.size(); ++i) {
        QGraphicsSimpleTextItem *line = addText(lines.at(i), font, QPointF());
        const int width = int(line->boundingRect().width());
        line->setPos(sheetWidth / 2 - width / 2, tops[i]);
    }
}

void SheetScene::addFinalTotal(const QString &text)
{
    addText(text, QFont(fontFamily, 30), finalTotalPosition());
}

void SheetScene::addFooter()
{
    if (!m_hasUndrawnShot)
        return;
    addText(QStringLiteral("Rány vytištěné kurzívou nejsou zakresleny"), QFont(fontFamily, 22),
            QPointF(200, 2800));
}

QGraphicsSimpleTextItem *SheetScene::addText(const QString &text, const QFont &font,
                                             const QPointF &position)
{
    QGraphicsSimpleTextItem *item = m_scene->addSimpleText(text, font);
    item->setPos(position);
    return item;
}
