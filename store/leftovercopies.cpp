/*
 * Works out which folders a competition writes into and clears them of temporary copies that an
 * interrupted write left behind. competitionReplacedFiles() gathers the folders and what is
 * replaced in each; removeLeftoverCopies() walks such a list and asks isLeftoverCopy() about the
 * file names it finds. A matching name is not enough for removal: the age by the file server's
 * clock decides too.
 */
#include "leftovercopies.h"

#include "fileservertime.h"
#include "logger.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Older than this, no station is writing the copy any more: a replacement
// writes its content at once.
const qint64 leftoverAgeMs = 60 * 1000;

// Gives a folder one spelling, so that "data" and "./data" compare equal as plain text.
QString absoluteFolder(const QString &folder)
{
    return QDir::cleanPath(QDir::current().absoluteFilePath(folder));
}

} // namespace

std::vector<ReplacedFiles> competitionReplacedFiles(const QString &shootersFile,
                                                    const QString &targetsFile,
                                                    const QString &resultsFolder)
{
    std::vector<ReplacedFiles> folders;
    // Finds the entry of a folder or appends an empty one. A later append may move the entries, so
    // use the reference before the next call.
    const auto in = [&folders](const QString &folder) -> ReplacedFiles & {
        const QString path = absoluteFolder(folder);
        for (ReplacedFiles &files : folders) {
            if (files.folder == path)
                return files;
        }
        folders.push_back({ path, {}, false, false });
        return folders.back();
    };
    for (const QString &file : { shootersFile, targetsFile })
        in(QFileInfo(file).path()).names << QFileInfo(file).fileName();
    in(QStringLiteral(".")).names << QStringLiteral("soutez.ini") << QStringLiteral("vysledky.pdf")
                                  << QStringLiteral("vysledky.html")
                                  << QStringLiteral("vysledky.csv") << QStringLiteral("terce.html");
    const QDir results(resultsFolder.isEmpty() ? QStringLiteral(".") : resultsFolder);
    in(results.path()).resultsFiles = true;
    in(results.filePath(QStringLiteral("f"))).resultsFiles = true;
    in(results.filePath(QStringLiteral("pdf"))).sheets = true;
    return folders;
}

bool isLeftoverCopy(const QString &fileName, const ReplacedFiles &files)
{
    // The greedy group leaves out only the last suffix: "shooters.csv.AbC123" gives
    // "shooters.csv", while "12.CSV" has too short a suffix to match. An ordinary "notes.backup"
    // matches as well, so the captured name must still be one replaced in this folder.
    static const QRegularExpression copy(QStringLiteral("^(.+)\\.[A-Za-z0-9]{6}$"));
    static const QRegularExpression resultsFile(QStringLiteral("^[0-9]+\\.CSV$"));
    static const QRegularExpression sheet(QStringLiteral("^f?[0-9]+(-.+)?\\.pdf$"));
    const QRegularExpressionMatch match = copy.match(fileName);
    if (!match.hasMatch())
        return false;
    const QString replaced = match.captured(1);
    return files.names.contains(replaced)
            || (files.resultsFiles && resultsFile.match(replaced).hasMatch())
            || (files.sheets && sheet.match(replaced).hasMatch());
}

void removeLeftoverCopies(const std::vector<ReplacedFiles> &folders)
{
    for (const ReplacedFiles &files : folders) {
        QStringList copies;
        const QDir folder(files.folder);
        for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden)) {
            if (isLeftoverCopy(name, files))
                copies << folder.filePath(name);
        }
        // Learning the server's time means writing a file into the folder, so a folder without
        // copies is left before that.
        if (copies.isEmpty())
            continue;
        const std::optional<QDateTime> now = fileServerTime(files.folder);
        if (!now) {
            Logger::log(QStringLiteral("Leftover temporary copies in %1 kept: no file can be "
                                       "written there to learn its time")
                                .arg(files.folder),
                        WARNING);
            continue;
        }
        for (const QString &path : copies) {
            // A copy that vanished since the listing has no valid time and gets the age 0; one
            // written after the time was learned gets a negative age. Both are kept, as is a copy
            // of exactly 60000 ms.
            const qint64 age = QFileInfo(path).lastModified().msecsTo(*now);
            if (age <= leftoverAgeMs)
                continue;
            QFile copy(path);
            if (copy.remove())
                Logger::log(QStringLiteral("Leftover temporary copy %1 removed, %2 s old")
                                    .arg(path)
                                    .arg(age / 1000),
                            INFO);
            else
                Logger::log(QStringLiteral("Leftover temporary copy %1 could not be removed: %2")
                                    .arg(path, copy.errorString()),
                            WARNING);
        }
    }
}
