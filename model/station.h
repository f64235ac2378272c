#ifndef STATION_H
#define STATION_H

#include <QString>

// The scoring station this process is: several stations (one Marksel each) may
// work in one competition folder. The name tells their logs apart and names
// the station that holds the competition lock; it is empty for a single station.

QString stationName();
void setStationName(const QString &name);

// Whether a name may name a station: it becomes part of a file name, so only
// letters, digits, "-" and "_", at most 32 of them. The empty name is valid.
bool isValidStationName(const QString &name);

// This computer's name as the other stations see it.
QString hostName();

#endif // STATION_H
