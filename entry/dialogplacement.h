#ifndef DIALOGPLACEMENT_H
#define DIALOGPLACEMENT_H

#include <QPoint>
#include <QRect>
#include <QSize>

// Where the strip input dialog goes (the top-left corner of its frame, in
// screen coordinates) so that it hides nothing the operator checks while a
// strip is read: keepVisible, the strip number, the name and the table's
// header. Beside the main window when the screen has room on its right, else
// below it, else on its left; on a screen the window fills, as low on the
// screen as the dialog fits, but never above the bottom of keepVisible.
QPoint inputDialogPosition(const QRect &window, const QRect &keepVisible, const QSize &dialog,
                           const QRect &screen);

#endif // DIALOGPLACEMENT_H
