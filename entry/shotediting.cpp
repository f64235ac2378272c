#include "shotediting.h"

int shotNumberOfCell(int row, int column)
{
    if (row < 0 || column < 0 || column >= shotsPerRow)
        return 0;
    return row * shotsPerRow + column + 1;
}
