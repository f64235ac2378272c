#include "configfile.h"

#include <QCoreApplication>

ConfigFile::ConfigFile() : QSettings(path(), QSettings::IniFormat) { }

QString ConfigFile::path()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/config.ini");
}
