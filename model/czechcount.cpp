/*
 * Joins the number and its noun with a space; negative counts take many.
 */
#include "czechcount.h"

QString czechCountText(int count, const QString &one, const QString &twoToFour, const QString &many)
{
    const QString &noun = count == 1 ? one : count >= 2 && count <= 4 ? twoToFour : many;
    return QString::number(count) + QLatin1Char(' ') + noun;
}
