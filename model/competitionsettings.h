#ifndef COMPETITIONSETTINGS_H
#define COMPETITIONSETTINGS_H

#include "shot.h"

#include <QDate>
#include <QString>

// How the targets of one discipline are loaded and scored: one record for air
// pistol and one for air rifle, both part of the competition (Competition).
struct CompetitionSettings
{
    int target = 0; // 0 AirPistolSingle, 1 AirRifleSingle, 2 AirRifleFive, 3 AirRifleTen
    int scoring = 0; // 0 wholePoints, 1 decimalPoints
    // The lowest value that counts as an inner ten, as the competition file holds it.
    QString innerTen;
    int shotsPerTarget = 0;
    QString deviceCommand;
    int targetOrientation = 0; // 0 correct, 1 ninetyDegClockwise, 2 upsidedown,
                               // 3 ninetyDegCounterClockwise

    bool operator==(const CompetitionSettings &other) const;
    bool operator!=(const CompetitionSettings &other) const { return !(*this == other); }
};

// The values of the competition file and of the combo boxes' item data come as
// names ("AirRifleTen") or as their numbers ("3"); these turn either into the
// number.
int targetFromText(const QString &text);
int scoringFromText(const QString &text);
int targetOrientationFromText(const QString &text);
// A number of shots per target as stored; never below 1, which the scoring
// machine and the target counting need.
int shotsPerTargetFromText(const QString &text);

// The scoring machine's code of a target type ("LG10"); empty for no known type.
QString targetCode(int target);
// The configuration command payload that sets the scoring machine up for a
// target type and a number of shots per target.
QString makeDeviceCommand(int target, int shotsPerTarget);

// A discipline's settings when the competition says nothing of them.
CompetitionSettings defaultSettings(competitionType discipline);

// The inner-ten threshold when a setting holds none that can be used: 10.4 for
// air pistol (a 4.5 mm pellet touching the 5 mm inner ring of the pistol
// face), 10.2 for air rifle.
QString defaultInnerTen(competitionType discipline);
// The discipline's inner-ten threshold in the competition: its setting when
// that is a ten value, else the default.
QString innerTenThreshold(competitionType discipline);
// Whether a value is an inner ten of the discipline by its current threshold;
// never for a discipline other than air pistol and air rifle. Decides the flag
// written with a new shot.
bool isInnerTen(const QString &value, competitionType discipline);

// The competition's name, date and place and the options of the result documents.
struct CompetitionInfo
{
    QString competitionName;
    QDate competitionDate;
    // Printed under the name on the sheets.
    QString competitionPlace;
    bool longPDFName = false;
    bool threeShotsFinal = false;
    // The results list's page and CSV file are written again after every
    // stored strip and correction.
    bool liveResults = false;
    // How many members of a team count, the best by the individual ranking.
    int teamSize = 3;

    bool operator==(const CompetitionInfo &other) const;
    bool operator!=(const CompetitionInfo &other) const { return !(*this == other); }
};

// A copy of the competition's information as the competition record holds it now.
CompetitionInfo competitionInfo();

#endif // COMPETITIONSETTINGS_H
