#ifndef SHOTEDITING_H
#define SHOTEDITING_H

class Shooter;

// The shots table shows ten shots per row and the row's sum in an eleventh
// column; rows and columns count from 0, shot numbers from 1.

constexpr int shotsPerRow = 10;

// The shot number of a table cell, or 0 for a cell that holds no shot of its
// own: the sum column and a point outside every cell (row or column -1).
int shotNumberOfCell(int row, int column);

// The record that replaces a competitor's results file after a correction:
// his start number, his discipline (it decides the inner-ten flags of the
// rewritten lines) and his shots, each validated again.
Shooter recordForRewrite(const Shooter &current);

#endif // SHOTEDITING_H
