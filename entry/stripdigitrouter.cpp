/*
 * Filters the key presses of the whole application and hands a digit aimed at a widget of the
 * field's window that takes no text to the strip field instead.
 */
#include "stripdigitrouter.h"

#include <QAbstractSpinBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

StripDigitRouter::StripDigitRouter(QLineEdit *stripField, QObject *parent)
    : QObject(parent), field(stripField)
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool StripDigitRouter::isStripDigit(const QKeyEvent &event)
{
    // Keys such as the arrows give an empty text, so the size is checked before at(0).
    const QString text = event.text();
    return text.size() == 1 && text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9')
            && !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

static bool takesText(const QWidget &widget)
{
    return qobject_cast<const QLineEdit *>(&widget)
            || qobject_cast<const QAbstractSpinBox *>(&widget)
            || qobject_cast<const QTextEdit *>(&widget)
            || qobject_cast<const QPlainTextEdit *>(&widget);
}

bool StripDigitRouter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    const auto *receiver = static_cast<QWidget *>(watched);
    const auto *key = static_cast<QKeyEvent *>(event);
    if (receiver->window() != field->window() || takesText(*receiver) || !isStripDigit(*key))
        return QObject::eventFilter(watched, event);
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
    // The resent event passes this filter again, but its receiver is now a QLineEdit, which
    // takesText() lets through, so it does not loop. Returning true keeps the digit from the first
    // receiver.
    QCoreApplication::sendEvent(field, event);
    return true;
}
