#ifndef NAMES_H
#define NAMES_H

#include <QString>

class QDate;
class Shooter;

// A name made safe for a file name: Czech, Slovak and German letters without
// their accents, spaces, slashes and backslashes as "_".
QString transliterate(const QString &name);

// Czech alphabetical order, character by character: accented letters follow
// their base letter, upper case comes before lower case, and every character
// outside the Czech, Slovak and German alphabet sorts after all letters.
bool czechLessThan(const QString &a, const QString &b);

// The comparator for sorting competitors by name in Czech order.
bool shooterNameLessThan(const Shooter &a, const Shooter &b);

// The file name of a competitor's result sheet: the start number, with the
// transliterated name appended when long file names are chosen, without its
// control characters and cut to at most 100 bytes as the file name is
// written. The final sheet puts "f" in front of it; the results page links
// to it.
QString sheetFileName(int startNumber, const QString &transliteratedName, bool longName);

// The link from a page in the working directory to the result sheet in the
// folder "pdf" beside it. The file name is percent-encoded, so a name with
// "#", "?", "%" or a letter left as it was still leads to its file.
QString sheetLink(int startNumber, const QString &transliteratedName, bool longName);

// A date in Czech, "15. prosince 2026", whatever the system's language.
QString czechDate(const QDate &date);

// Where and when, as the lists print it under the competition's name:
// "Plzeň, 15. prosince 2026", or the date alone when no place is given.
QString placeAndDate(const QString &place, const QDate &date);

#endif // NAMES_H
