#ifndef WORKDIR_H
#define WORKDIR_H

#include <QString>

// Makes a fresh temporary folder the working directory of the test process
// (log.log and the competition files land there) and returns its path. The
// folder lives until the process ends.
QString enterFreshWorkingDirectory();

// Removes the config.ini beside the test executable, so the next window or
// dialog starts from the defaults.
void removeConfigFile();

// The whole content of a file, or an empty array when it cannot be read.
QByteArray readFile(const QString &path);

#endif // WORKDIR_H
