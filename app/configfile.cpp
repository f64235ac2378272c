#include "configfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

namespace {

QString &chosenPath()
{
    static QString path;
    return path;
}

} // namespace

ConfigFile::ConfigFile() : QSettings(path(), QSettings::IniFormat) { }

QString ConfigFile::path()
{
    if (chosenPath().isEmpty())
        choosePathFor(QCoreApplication::applicationDirPath());
    return chosenPath();
}

QString ConfigFile::choosePathFor(const QString &executableFolder)
{
    // QSettings creates the user's folder when it first writes the file.
    chosenPath() = folderTakesSettings(executableFolder)
            ? executableFolder + QStringLiteral("/config.ini")
            : QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                    + QStringLiteral("/Marksel/config.ini");
    return chosenPath();
}

QString ConfigFile::chooseStationFile(const QString &station)
{
    const QString shared = path();
    const QString own =
            QFileInfo(shared).dir().filePath(QStringLiteral("config-%1.ini").arg(station));
    if (!QFile::exists(own) && QFile::exists(shared))
        QFile::copy(shared, own);
    chosenPath() = own;
    return own;
}

bool folderTakesSettings(const QString &folder)
{
    const QString absolute = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (absolute == QLatin1String("/usr") || absolute.startsWith(QLatin1String("/usr/")))
        return false;
    // access() asks the system itself, which also knows read-only mounts.
    return QFileInfo(absolute).isDir()
            && ::access(QFile::encodeName(absolute).constData(), W_OK) == 0;
}
