#ifndef CONFIGFILE_H
#define CONFIGFILE_H

#include <QSettings>

// The settings file "config.ini". Each owner of keys opens one in its
// constructor to read its keys with their defaults and again in its destructor
// to write them all back; the file is saved when the object goes. Keys of other
// owners and unknown keys stay untouched.
//
// The file lies beside the executable when the program may write there (a build
// folder, a copy on a USB stick); an installed program keeps it in the user's
// configuration folder instead (see folderTakesSettings), so that its settings
// survive the run.
class ConfigFile : public QSettings
{
public:
    ConfigFile();

    // The file of this run, chosen at the first call from the executable's folder.
    static QString path();

    // Chooses the file anew as if the executable lay in the given folder.
    static QString choosePathFor(const QString &executableFolder);

    // Makes "config-NAME.ini" beside the chosen file the file of this run, so
    // that two stations on one computer keep their own settings (ports
    // above all). The first time it starts as a copy of config.ini, so
    // nothing is typed twice.
    static QString chooseStationFile(const QString &station);
};

// Whether settings may be kept in the given folder: it exists, this user may
// write into it, and it does not belong to the system's program folders, which
// the package manager or the installers own (root or an administrator may
// write there, but must not leave files behind): /usr, or on Windows Program
// Files and the Windows folder. The user's folder is %APPDATA%\Marksel there.
bool folderTakesSettings(const QString &folder);

#endif // CONFIGFILE_H
