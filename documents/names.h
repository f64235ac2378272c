#ifndef NAMES_H
#define NAMES_H

#include <QString>

class Shooter;

// Czech alphabetical order, character by character: accented letters follow
// their base letter, upper case comes before lower case, and every character
// outside the Czech, Slovak and German alphabet sorts after all letters.
bool czechLessThan(const QString &a, const QString &b);

// The comparator for sorting competitors by name in Czech order.
bool shooterNameLessThan(const Shooter &a, const Shooter &b);

// The file name of a competitor's result sheet: the start number, with the
// transliterated name appended when long file names are chosen. The final
// sheet puts "f" in front of it; the results page links to it.
QString sheetFileName(int startNumber, const QString &transliteratedName, bool longName);

#endif // NAMES_H
