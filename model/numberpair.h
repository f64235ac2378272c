#ifndef NUMBERPAIR_H
#define NUMBERPAIR_H

// A start number and the number of a target strip the competitor shoots on.
struct NumberPair
{
    int startNumber = 0;
    int targetNumber = 0;
};

#endif // NUMBERPAIR_H
