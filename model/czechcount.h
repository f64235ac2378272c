#ifndef CZECHCOUNT_H
#define CZECHCOUNT_H

#include <QString>

// A count with its noun in Czech: the form for 1, the one for 2 to 4, and the
// one for 0 and 5 or more ("1 rána", "3 rány", "5 ran").
QString czechCountText(int count, const QString &one, const QString &twoToFour,
                       const QString &many);

#endif // CZECHCOUNT_H
