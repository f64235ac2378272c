#ifndef SHEETITEMS_H
#define SHEETITEMS_H

#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>

// Looks items of a built sheet page up, bottom to top.

template<typename Item>
QList<Item *> sheetItems(QGraphicsScene &scene)
{
    QList<Item *> found;
    for (QGraphicsItem *item : scene.items(Qt::AscendingOrder)) {
        if (auto typed = qgraphicsitem_cast<Item *>(item))
            found << typed;
    }
    return found;
}

// The first text item showing exactly text, or null.
inline QGraphicsSimpleTextItem *sheetText(QGraphicsScene &scene, const QString &text)
{
    for (QGraphicsSimpleTextItem *item : sheetItems<QGraphicsSimpleTextItem>(scene)) {
        if (item->text() == text)
            return item;
    }
    return nullptr;
}

#endif // SHEETITEMS_H
