#ifndef SHOT_H
#define SHOT_H

#include <QString>

// The scoring machine's mark of a shot; only meaningful between the message
// parser and the input dialog.
enum ShotStatus { Accepted = 0, Flagged = 1, Rejected = 2 };

enum competitionType { pistol = 0, rifle = 1 };

// One shot. Values travel as text ("9.7"); numbers are made from them only to
// display, add up or plot.
struct Shot
{
    QString value;
    QString xPos;
    QString yPos;
    ShotStatus status = Accepted;
    // The inner-ten flag of the results-file line the shot was read from; the
    // results list and the totals count it. Shots not read from a file carry
    // false, and writing a new shot's line sets the flag by the discipline's
    // inner-ten threshold.
    bool innerTen = false;
};

bool isValidShotValue(const QString &value);
void normalizeShotValue(QString &value);
// What the operator types means points: exactly "10" is 10.0 and, under
// whole-point scoring (0), a single digit N is N.0; then the shorthands of
// normalizeShotValue apply ("95" is 9.5). Values from the machine or from files
// never go through this.
void normalizeTypedShotValue(QString &value, int scoring);
bool isTenValue(const QString &value);
// Whether a value is an inner ten when the inner ten starts at threshold, a ten
// value such as "10.4". A threshold that is no ten value makes nothing an inner
// ten.
bool isInnerTen(const QString &value, const QString &threshold);

// The whole-point score of a value text: the floor of its numeric value.
int wholePoints(const QString &value);

// Sums of shots are kept exactly, in tenths as integers: a value text in tenths
// ("9.7" is 97); a missing shot or a text that is no value counts 0.
int valueTenths(const QString &value);
// What a shot counts under a scoring (0 whole points, 1 tenths), in tenths.
int scoreTenths(const QString &value, int scoring);
// A sum in tenths as shown: whole points as an integer ("567"), tenths with
// one decimal ("612.3").
QString tenthsText(int tenths, int scoring);

#endif // SHOT_H
