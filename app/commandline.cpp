#include "commandline.h"

#include "configfile.h"
#include "station.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace {

// A desktop entry passes "~" unexpanded: no shell stands between it and us.
QString expandHome(const QString &path)
{
    if (path == QLatin1String("~"))
        return QDir::homePath();
    if (path.startsWith(QLatin1String("~/")))
        return QDir::homePath() + path.mid(1);
    return path;
}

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

void printError(const QString &message)
{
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
    const QString path = QDir::cleanPath(QFileInfo(expandHome(folder)).absoluteFilePath());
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
                           "terčů a stránka terce.html. Chybějící složka se vytvoří."),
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
