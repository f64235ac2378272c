#ifndef FOLDERTIME_H
#define FOLDERTIME_H

#include <QDateTime>
#include <QString>

#include <optional>

// The present time of the file system that holds a folder, by the clock that
// sets the times of its files: on a network folder the file server's, however
// far this computer's clock is off. Learned from a file written there now (and
// removed again); nothing when no file can be written there. Compare file
// times in that folder with this, never with this computer's clock.
std::optional<QDateTime> folderTime(const QString &folder);

#endif // FOLDERTIME_H
