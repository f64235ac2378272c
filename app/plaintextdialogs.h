#ifndef PLAINTEXTDIALOGS_H
#define PLAINTEXTDIALOGS_H

#include <QObject>

class QWidget;

// Keeps the texts of Qt's standard dialogs plain: message boxes, input dialogs
// and progress dialogs show a name such as "<b>Novák</b>" or a path as typed,
// where Qt would guess rich text and draw it bold. Installed on the
// application where the window is built, it holds for every box, whichever
// room opens it.
class PlainTextDialogs : public QObject
{
    Q_OBJECT

public:
    explicit PlainTextDialogs(QObject *parent = nullptr);

    // Dialogs opened on this parent keep Qt's guess: for Qt's own About Qt
    // box, whose text Qt writes in rich text.
    static void allowRichText(QWidget *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

#endif // PLAINTEXTDIALOGS_H
