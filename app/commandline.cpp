/*
 * Turns the process arguments into a start in the right folder or an early exit. applyCommandLine
 * parses, lets help and version end the process, refuses stray arguments, and changes the working
 * directory last, so a rejected command line creates no folder. Errors travel as text:
 * enterCompetitionFolder returns an empty string on success, and its caller prints anything else.
 */
#include "commandline.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace {

// A desktop entry passes "~" unexpanded: no shell stands between it and us.
QString expandHome(const QString &path)
{
    // Only "~" alone and "~/..." are expanded; "~name/x" passes through as an ordinary relative
    // path.
    if (path == QLatin1String("~"))
        return QDir::homePath();
    // mid(1) keeps the slash, so "~/zavod" becomes the home path followed by "/zavod".
    if (path.startsWith(QLatin1String("~/")))
        return QDir::homePath() + path.mid(1);
    return path;
}

void printError(const QString &message)
{
    std::fprintf(stderr, "marksel: %s\n", qPrintable(message));
}

} // namespace

QString enterCompetitionFolder(const QString &folder)
{
    if (folder.isEmpty())
        return QStringLiteral("Složka závodu není zadána.");
    // Expansion must come first, or "~/x" would be resolved below the working directory.
    const QString path = QDir::cleanPath(QFileInfo(expandHome(folder)).absoluteFilePath());
    // mkpath() also succeeds when the folder already exists.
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

    // parse() reports a bad option by returning false; process() would exit by itself, with its
    // own code.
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
    return true;
}
