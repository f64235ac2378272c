#ifndef SHOTEDITING_H
#define SHOTEDITING_H

// The shots table shows ten shots per row and the row's sum in an eleventh
// column; rows and columns count from 0, shot numbers from 1.

constexpr int shotsPerRow = 10;

// The shot number of a table cell, or 0 for a cell that holds no shot of its
// own: the sum column and a point outside every cell (row or column -1).
int shotNumberOfCell(int row, int column);

#endif // SHOTEDITING_H
