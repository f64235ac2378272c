#ifndef KEYEVENTRECIEVER_H
#define KEYEVENTRECIEVER_H

#include <QObject>

// Turns Return and Enter into enterPressed() on the widget it is installed on.
// Line edits and tables pass these keys on to their parent, so the filter on a
// dialog or form sees them; swallowing them keeps a default button from firing.
class keyEventReciever : public QObject
{
    Q_OBJECT

public:
    explicit keyEventReciever(QObject *parent = nullptr);

signals:
    void enterPressed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

#endif // KEYEVENTRECIEVER_H
