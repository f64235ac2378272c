/*
 * Watches the events of another object, reports Return and Enter by a signal and stops them there,
 * and lets other events through.
 */
#include "keyeventreciever.h"

#include <QKeyEvent>

keyEventReciever::keyEventReciever(QObject *parent) : QObject(parent) { }

bool keyEventReciever::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            emit enterPressed();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
