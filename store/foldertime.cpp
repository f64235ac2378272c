#include "foldertime.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

std::optional<QDateTime> folderTime(const QString &folder)
{
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".marksel-clock-XXXXXX")));
    if (!probe.open() || probe.write("t", 1) != 1 || !probe.flush())
        return std::nullopt;
    // Asking for the name gives a file made without one (Linux) its name.
    const QString name = probe.fileName();
    // Some servers set the time when the file is closed.
    probe.close();
    const QDateTime time = QFileInfo(name).lastModified();
    if (!time.isValid())
        return std::nullopt;
    return time;
}
