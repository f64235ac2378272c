/*
 * Turns table cells into shot numbers and copies a competitor's shots into a fresh record.
 */
#include "shotediting.h"

#include "shooter.h"

int shotNumberOfCell(int row, int column)
{
    if (row < 0 || column < 0 || column >= shotsPerRow)
        return 0;
    // Row 2, column 3 gives 2 * 10 + 3 + 1 = 24.
    return row * shotsPerRow + column + 1;
}

Shooter recordForRewrite(const Shooter &current)
{
    Shooter record;
    record.setStartNumber(current.startNumber());
    record.setDiscipline(current.discipline());
    for (const Shot &shot : current.shots())
        record.addShot(shot.value, shot.xPos, shot.yPos);
    return record;
}
