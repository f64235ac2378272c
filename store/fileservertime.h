#ifndef FILESERVERTIME_H
#define FILESERVERTIME_H

#include <QDateTime>
#include <QString>

#include <optional>

// The present time of the file server that keeps a folder (the computer's own
// disk for a local folder), learned from a file written there for the purpose
// and removed again: the time the server gives the file. It is compared only
// with other times the server gave, never with this computer's clock. Empty
// when nothing can be written into the folder; error then holds the system's
// reason.
std::optional<QDateTime> fileServerTime(const QString &folder, QString *error = nullptr);

#endif // FILESERVERTIME_H
