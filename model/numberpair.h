#ifndef NUMBERPAIR_H
#define NUMBERPAIR_H

// A start number and the number of a target strip the competitor shoots on.
struct NumberPair
{
    int startNumber = 0;
    int targetNumber = 0;
};

inline bool operator==(const NumberPair &a, const NumberPair &b)
{
    return a.startNumber == b.startNumber && a.targetNumber == b.targetNumber;
}

#endif // NUMBERPAIR_H
