#ifndef CHILDSTATION_H
#define CHILDSTATION_H

#include <QProcess>
#include <QStringList>

// Starts the test station storechild in the working directory with the job's
// arguments, under the quirks of another system given as "NAME=VALUE"
// (see systemquirks; none: this Linux as it is).
void startChildStation(QProcess &child, const QStringList &arguments,
                       const QStringList &quirks = {});

#endif // CHILDSTATION_H
