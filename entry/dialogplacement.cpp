/*
 * Tries three places around the window in order of preference and takes the first where the whole
 * dialog fits on the screen, with a fallback over the window.
 */
#include "dialogplacement.h"

#include <QtGlobal>

namespace {

constexpr int gap = 8;

// x moved as little as needed for the dialog to lie within the screen's width.
int withinWidth(int x, int width, const QRect &screen)
{
    // QRect::right() is the last pixel inside, hence the + 1: on a screen from 0 to 1919, a dialog
    // 400 wide at 1700 moves to 1520.
    return qMax(screen.left(), qMin(x, screen.right() + 1 - width));
}

} // namespace

QPoint inputDialogPosition(const QRect &window, const QRect &keepVisible, const QSize &dialog,
                           const QRect &screen)
{
    const QPoint candidates[] = {
        { window.right() + 1 + gap, window.top() },
        { withinWidth(window.left(), dialog.width(), screen), window.bottom() + 1 + gap },
        { window.left() - gap - dialog.width(), window.top() },
    };
    for (const QPoint &candidate : candidates) {
        if (screen.contains(QRect(candidate, dialog)))
            return candidate;
    }
    const int centredX = window.center().x() - dialog.width() / 2;
    const int lowestY = screen.bottom() + 1 - dialog.height();
    return { withinWidth(centredX, dialog.width(), screen),
             qMax(lowestY, keepVisible.bottom() + 1 + gap) };
}
