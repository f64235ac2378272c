#ifndef COMPETITIONSETTINGS_H
#define COMPETITIONSETTINGS_H

#include "shot.h"

#include <QDate>
#include <QString>

// How the targets of one discipline are loaded and scored. One record for air
// pistol and one for air rifle are kept by the target settings dialog; a record
// nothing has filled yet holds 0 and empty texts.
struct CompetitionSettings
{
    int target = 0; // 0 AirPistolSingle, 1 AirRifleSingle, 2 AirRifleFive, 3 AirRifleTen
    int scoring = 0; // 0 wholePoints, 1 decimalPoints
    // The lowest value that counts as an inner ten, as config.ini holds it.
    QString innerTen;
    int shotsPerTarget = 0;
    QString deviceCommand;
    int targetOrientation = 0; // 0 correct, 1 ninetyDegClockwise, 2 upsidedown,
                               // 3 ninetyDegCounterClockwise
};

// The current settings of each discipline, one process-wide record each: the
// target settings dialog edits them, the sheets and the lists read them.
CompetitionSettings disciplineSettings(competitionType discipline);
void setDisciplineSettings(competitionType discipline, const CompetitionSettings &settings);

// The inner-ten threshold when a setting holds none that can be used: 10.4 for
// air pistol (a 4.5 mm pellet touching the 5 mm inner ring of the pistol
// face), 10.2 for air rifle.
QString defaultInnerTen(competitionType discipline);
// The discipline's inner-ten threshold: its setting when that is a ten value,
// else the default.
QString innerTenThreshold(competitionType discipline);
// Whether a value is an inner ten of the discipline by its current threshold;
// never for a discipline other than air pistol and air rifle. Decides the flag
// written with a new shot.
bool isInnerTen(const QString &value, competitionType discipline);

// The competition's name and date and the options of the result documents.
struct CompetitionInfo
{
    QString competitionName;
    QDate competitionDate;
    bool longPDFName = false;
    bool threeShotsFinal = false;
    // The results list's page and CSV file are written again after every
    // stored strip and correction.
    bool liveResults = false;
    // How many members of a team count, the best by the individual ranking.
    int teamSize = 3;
};

// The one process-wide competition information: a copy of it, and its setters.
CompetitionInfo competitionInfo();
void setCompetitionName(const QString &name);
void setCompetitionDate(const QDate &date);
void setLongPDFName(bool longPDFName);
void setThreeShotsFinal(bool threeShotsFinal);
void setLiveResults(bool liveResults);
// Anything below 1 counts as 1.
void setTeamSize(int teamSize);

#endif // COMPETITIONSETTINGS_H
