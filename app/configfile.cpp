#include "configfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <QTemporaryFile>
#else
#include <unistd.h>
#endif

namespace {

QString &chosenPath()
{
    static QString path;
    return path;
}

#ifdef Q_OS_WIN
const Qt::CaseSensitivity fileNameCase = Qt::CaseInsensitive;
#else
const Qt::CaseSensitivity fileNameCase = Qt::CaseSensitive;
#endif

bool isInside(const QString &path, const QString &folder)
{
    // A drive's root ("C:/") ends in a slash already.
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    return path.compare(folder, fileNameCase) == 0 || path.startsWith(prefix, fileNameCase);
}

// The folders that the system's package manager or its installers own: an
// administrator (or root) may write there, but settings must not be left there.
QStringList systemProgramFolders()
{
#ifdef Q_OS_WIN
    QStringList folders;
    for (const char *variable :
         { "ProgramFiles", "ProgramFiles(x86)", "ProgramW6432", "SystemRoot" }) {
        const QString folder = qEnvironmentVariable(variable);
        if (!folder.isEmpty())
            folders << QDir::cleanPath(QDir::fromNativeSeparators(folder));
    }
    return folders;
#else
    return { QStringLiteral("/usr") };
#endif
}

// Whether this user may create files in the existing folder.
bool mayWriteInto(const QString &folder)
{
#ifdef Q_OS_WIN
    // Windows' own access rights (ACLs) are known only to an attempt.
    QTemporaryFile probe(folder + QStringLiteral("/marksel-XXXXXX.tmp"));
    return probe.open();
#else
    // access() asks the system itself, which also knows read-only mounts.
    return ::access(QFile::encodeName(folder).constData(), W_OK) == 0;
#endif
}

// The user's own settings folder: %APPDATA% on Windows (it roams with the
// user), ~/.config or $XDG_CONFIG_HOME elsewhere.
QString userSettingsFolder()
{
#ifdef Q_OS_WIN
    const QString appData = qEnvironmentVariable("APPDATA");
    if (!appData.isEmpty())
        return QDir::fromNativeSeparators(appData);
#endif
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

} // namespace

ConfigFile::ConfigFile() : QSettings(path(), QSettings::IniFormat) { }

QString ConfigFile::path()
{
    // The application object must exist by now, because applicationDirPath() depends on it.
    if (chosenPath().isEmpty())
        choosePathFor(QCoreApplication::applicationDirPath());
    return chosenPath();
}

QString ConfigFile::choosePathFor(const QString &executableFolder)
{
    // QSettings creates the user's folder when it first writes the file.
    chosenPath() = folderTakesSettings(executableFolder)
            ? executableFolder + QStringLiteral("/config.ini")
            : userSettingsFolder() + QStringLiteral("/Marksel/config.ini");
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
    for (const QString &systemFolder : systemProgramFolders()) {
        if (isInside(absolute, systemFolder))
            return false;
    }
    return QFileInfo(absolute).isDir() && mayWriteInto(absolute);
}
