/*
 * Writes through a QSaveFile, whose temporary file takes the target's name only in commit(), after
 * the write and the sync succeeded.
 */
#include "replacefile.h"

#include "disksync.h"

#include <QSaveFile>

bool replaceFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size() || !syncToDisk(file)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
