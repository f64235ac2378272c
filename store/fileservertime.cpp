#include "fileservertime.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

std::optional<QDateTime> fileServerTime(const QString &folder, QString *error)
{
    QFile file(QDir(folder).absoluteFilePath(QStringLiteral("marksel.lock.now-")
                                             + QUuid::createUuid().toString(QUuid::WithoutBraces)));
    // Written as a lock is renewed, so both times are the server's time of a
    // write.
    const QByteArray bytes = "now\n";
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::NewOnly)
            && file.write(bytes) == bytes.size() && file.flush();
    // The close forgets an earlier failure, and may fail itself.
    QString reason = file.errorString();
    file.close();
    if (written && file.error() != QFileDevice::NoError)
        reason = file.errorString();
    std::optional<QDateTime> now;
    if (written && file.error() == QFileDevice::NoError)
        now = QFileInfo(file.fileName()).lastModified().toUTC();
    else if (error)
        *error = reason;
    file.remove();
    return now;
}
