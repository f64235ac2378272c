#ifndef REPLACEFILE_H
#define REPLACEFILE_H

#include <QByteArray>
#include <QString>

// Replaces a file only once its complete new content is on disk, so a failure
// (disk full, size limit, missing folder, a disk that cannot store what was
// written) leaves the old content in place. QSaveFile alone may commit a
// cut-off file when its last flush fails, and brings the new content to the
// disk without checking that it did, so every write, the flush and the sync
// are checked before the commit.
bool replaceFile(const QString &path, const QByteArray &bytes);

#endif // REPLACEFILE_H
