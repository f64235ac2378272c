#ifndef STRIPDIGITROUTER_H
#define STRIPDIGITROUTER_H

#include <QObject>

class QKeyEvent;
class QLineEdit;

// Sends the digits typed anywhere in the strip field's window (the table, a
// button, the form) to the strip field, where the first one replaces the
// number shown: a typed strip number never goes astray, and the Enter after it
// reads that strip, not the next one of the competitor on show. Other windows
// (dialogs, menus, the competitors window) and widgets that take text keep
// their keys.
class StripDigitRouter : public QObject
{
    Q_OBJECT

public:
    // Watches every key press of the application; stops when destroyed.
    explicit StripDigitRouter(QLineEdit *stripField, QObject *parent = nullptr);

    // A digit as the operator types a strip number: from the main keys (also
    // with Shift, as on a Czech layout) or the keypad, without Ctrl, Alt or Meta.
    static bool isStripDigit(const QKeyEvent &event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *field = nullptr;
};

#endif // STRIPDIGITROUTER_H
