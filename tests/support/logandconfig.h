#ifndef LOGANDCONFIG_H
#define LOGANDCONFIG_H

#include <QByteArray>
#include <QStringList>

// The lines of log.log in the working directory without their counter and
// time, each starting with its level tag: "<INFO> Program started, logging enabled".
QStringList logMessages();

// Replaces config.ini beside the test executable with the given content.
void writeConfigFile(const QByteArray &content);

// The lines of config.ini beside the test executable, without line ends.
QStringList configLines();

// The same lines sorted: QSettings orders the keys of a new file differently
// on Windows.
QStringList sortedConfigLines();

// Those of the given lines that config.ini does not hold.
QStringList linesMissingFromConfig(const QStringList &expected);

// Replaces soutez.ini in the working directory whole, as another station
// does: the new file is written beside it and renamed over it.
void writeCompetitionIni(const QByteArray &content);

// The lines of soutez.ini in the working directory, without line ends.
QStringList competitionIniLines();

#endif // LOGANDCONFIG_H
