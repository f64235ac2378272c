/*
 * Holds the process-wide station name behind a mutex, so that it can be read and set from several
 * threads.
 */
#include "station.h"

#include <QMutex>
#include <QSysInfo>

#include <algorithm>

namespace {

QMutex nameMutex;
QString currentName;

} // namespace

QString stationName()
{
    QMutexLocker locker(&nameMutex);
    return currentName;
}

void setStationName(const QString &name)
{
    QMutexLocker locker(&nameMutex);
    currentName = name;
}

bool isValidStationName(const QString &name)
{
    if (name.size() > 32)
        return false;
    // An empty name passes because all_of is true for an empty range.
    return std::all_of(name.cbegin(), name.cend(), [](QChar c) {
        return c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_');
    });
}

QString hostName()
{
    return QSysInfo::machineHostName();
}
