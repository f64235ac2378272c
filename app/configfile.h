#ifndef CONFIGFILE_H
#define CONFIGFILE_H

#include <QSettings>

// The settings file "config.ini" beside the executable. Each owner of keys opens
// one in its constructor to read its keys with their defaults and again in its
// destructor to write them all back; the file is saved when the object goes.
// Keys of other owners and unknown keys stay untouched.
class ConfigFile : public QSettings
{
public:
    ConfigFile();

    static QString path();
};

#endif // CONFIGFILE_H
