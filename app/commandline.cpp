#include "commandline.h"

#include "configfile.h"
#include "station.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdio>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

// Replaces a leading name in the path by the folder it stands for; true when
// it did.
bool replaceLeading(QString &path, const QString &name, const QString &folder)
{
    if (path != name && !path.startsWith(name + QLatin1Char('/')))
        return false;
    path.replace(0, name.size(), folder);
    return true;
}

// A desktop entry or a Start menu shortcut passes "~" and "%DOCUMENTS%"
// unexpanded: no shell stands between it and us, and the user's Documents
// folder ("Dokumenty" on a Czech Windows, wherever it was moved) is known only
// while the program runs, for the user who runs it.
QString expandFolderNames(const QString &given)
{
    QString path = QDir::fromNativeSeparators(given);
    if (!replaceLeading(path, QStringLiteral("~"), QDir::homePath()))
        replaceLeading(path, QStringLiteral("%DOCUMENTS%"),
                       QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    return path;
}

#ifdef Q_OS_WIN
// Qt's own rule for its help and version texts: a GUI program started without
// a console and without redirected output has nowhere to print them.
bool hasNoConsole()
{
    if (GetConsoleWindow())
        return false;
    STARTUPINFOW startup;
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    return !(startup.dwFlags & STARTF_USESTDHANDLES);
}
#endif

// Qt's own options, taken from the arguments when the GUI starts after the
// options are read: accepted here and left for it. Qt writes them with one
// dash ("-platform offscreen", "-style=Fusion").
void acceptQtOptions(QCommandLineParser &parser)
{
    static const char *const withValue[] = {
        "platform",    "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry",
        "qwindowicon", "qwindowtitle",       "session",       "display", "geometry",
        "style",       "stylesheet",         "qmljsdebugger"
    };
    static const char *const flags[] = { "reverse", "widgetcount" };
    const auto add = [&parser](const char *name, const QString &valueName) {
        QCommandLineOption option(QLatin1String(name), QString(), valueName);
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    };
    for (const char *name : withValue)
        add(name, QStringLiteral("VALUE"));
    for (const char *name : flags)
        add(name, QString());
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
}

// On standard error, or in a box where the program has no console (Windows'
// GUI program started from the Start menu or Explorer).
void printError(const QString &message)
{
#ifdef Q_OS_WIN
    if (hasNoConsole()) {
        MessageBoxW(nullptr, reinterpret_cast<const wchar_t *>(message.utf16()), L"Marksel",
                    MB_OK | MB_ICONERROR | MB_TOPMOST | MB_SETFOREGROUND);
        return;
    }
#endif
    std::fprintf(stderr, "marksel: %s\n", qPrintable(message));
}

} // namespace

QString programVersion()
{
    return QStringLiteral(MARKSEL_VERSION);
}

QString enterCompetitionFolder(const QString &folder)
{
    if (folder.isEmpty())
        return QStringLiteral("Složka závodu není zadána.");
    const QString path = QDir::cleanPath(QFileInfo(expandFolderNames(folder)).absoluteFilePath());
    if (!QDir().mkpath(path))
        return QStringLiteral("Složku závodu %1 nelze vytvořit.").arg(path);
    if (!QDir::setCurrent(path))
        return QStringLiteral("Do složky závodu %1 nelze vstoupit.").arg(path);
    return QString();
}

bool applyCommandLine(QCoreApplication &application)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
            QStringLiteral("Vyhodnocení terčů ze zařízení DISAG pro soutěže ve střelbě ze "
                           "vzduchových zbraní."));
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    const QCommandLineOption folderOption(
            QStringLiteral("folder"),
            QStringLiteral("Složka závodu: sem se zapisuje deník log.log, soubory závodníků a "
                           "terčů a stránka terce.html. Chybějící složka se vytvoří. Na začátku "
                           "cesty znamená ~ domovskou složku a %DOCUMENTS% složku Dokumenty."),
            QStringLiteral("DIR"));
    parser.addOption(folderOption);
    const QCommandLineOption stationOption(
            QStringLiteral("station"),
            QStringLiteral("Název tohoto stanoviště, když ve složce závodu pracuje více stanovišť: "
                           "deník se pak jmenuje log-NAME.log a nastavení stanoviště (sériový "
                           "port) je v config-NAME.ini vedle config.ini. Přebíjí klíč station "
                           "v config.ini."),
            QStringLiteral("NAME"));
    parser.addOption(stationOption);
    acceptQtOptions(parser);

    if (!parser.parse(application.arguments())) {
        printError(parser.errorText());
        return false;
    }
    if (parser.isSet(helpOption))
        parser.showHelp(0);
    if (parser.isSet(versionOption))
        parser.showVersion();
    if (!parser.positionalArguments().isEmpty()) {
        printError(QStringLiteral("Neznámý argument %1. Složku závodu zadejte jako --folder DIR.")
                           .arg(parser.positionalArguments().first()));
        return false;
    }
    if (parser.isSet(folderOption)) {
        const QString message = enterCompetitionFolder(parser.value(folderOption));
        if (!message.isEmpty()) {
            printError(message);
            return false;
        }
    }
    const QString station = parser.isSet(stationOption)
            ? parser.value(stationOption)
            : ConfigFile().value(QStringLiteral("station")).toString();
    if (!isValidStationName(station)) {
        printError(QStringLiteral("Neplatný název stanoviště „%1“: povolena jsou jen písmena, "
                                  "číslice, „-“ a „_“, nejvýše 32 znaků.")
                           .arg(station));
        return false;
    }
    setStationName(station);
    // Before any owner reads a key: a named station keeps settings of its own.
    if (parser.isSet(stationOption) && !station.isEmpty())
        ConfigFile::chooseStationFile(station);
    return true;
}
