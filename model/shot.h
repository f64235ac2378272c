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
};

bool isValidShotValue(const QString &value);
void normalizeShotValue(QString &value);
bool isTenValue(const QString &value);
bool isInnerTen(const QString &value, competitionType discipline);

// The whole-point score of a value text: the floor of its numeric value.
int wholePoints(const QString &value);

#endif // SHOT_H
