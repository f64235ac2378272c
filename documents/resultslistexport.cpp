/*
 * Ranks the entries, makes the list files in memory and then replaces the files on disk under the
 * competition lock. The two functions that return a QString do all of this without a widget and
 * hand back the operator's message. The two that take a parent call them and pass that message on
 * to reportUnwrittenLists. An empty message means success all along this path.
 */
#include "resultslistexport.h"

#include "competitionlock.h"
#include "logger.h"
#include "replacefile.h"
#include "resultslistcsv.h"
#include "resultslisthtml.h"
#include "resultslistpdf.h"
#include "resultstables.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QStringList>

namespace {

const QString pdfName = QStringLiteral("vysledky.pdf");
const QString htmlName = QStringLiteral("vysledky.html");
const QString csvName = QStringLiteral("vysledky.csv");

// The ranking step shared by the full export and the live lists, so both leave the same lines in
// the event log on each run.
ResultsLists rankAndLog(const std::vector<ShooterEntry> &entries, const DisciplineScoring &scoring,
                        const std::vector<Category> &categories, int teamSize)
{
    ResultsLists lists = rankResults(entries, scoring, teamSize, categories);
    for (const ShooterEntry &left : lists.leftOut) {
        // The name and the discipline go in through one arg call, so a "%3" typed in a name is not
        // taken for a placeholder.
        Logger::log(QStringLiteral("Shooter %1 \"%2\" left out of the results list: unknown "
                                   "discipline \"%3\"")
                            .arg(left.shooter.startNumber())
                            .arg(left.shooter.name(), left.disciplineField),
                    WARNING);
    }
    QStringList counts;
    for (const ResultsSection &section : lists.sections) {
        counts << sectionCode(section) + QLatin1Char(' ') + QString::number(rankedCount(section));
    }
    Logger::log(QStringLiteral("Results list ranked: ")
                        + (counts.isEmpty() ? QStringLiteral("nobody")
                                            : counts.join(QStringLiteral(", "))),
                INFO);
    return lists;
}

// A finished file waiting to be written; its name is relative to the working directory.
struct ListFile
{
    QString name;
    QByteArray bytes; // empty when it could not be made
};

// The absolute path tells the operator which folder was meant, which the bare name would not.
QString shownPath(const ListFile &file)
{
    return QDir::toNativeSeparators(QFileInfo(file.name).absoluteFilePath());
}

// Replaces the files under the competition lock: every station may write the
// lists, and a browser reading them meanwhile sees one whole file, old or new.
// Shows no widget, so it may run off the window's thread; the text returned is
// the operator's box, empty when all went well.
QString writeFiles(const std::vector<ListFile> &files)
{
    QStringList failed;
    // Of those, the ones that had an older file, which is left as it was.
    QStringList olderKept;
    QString refusal;
    {
        // The lock lives to the end of this block, so it covers the replacements and the checks
        // for older files, but not the making of the message.
        const CompetitionLock lock;
        if (!lock.isLocked())
            refusal = lock.refusal();
        for (const ListFile &file : files) {
            // The order of the tests matters: without the lock, or with empty bytes, replaceFile
            // is not called and the older file is not touched. One failure does not stop the loop,
            // so the other files are still tried.
            if (lock.isLocked() && !file.bytes.isEmpty() && replaceFile(file.name, file.bytes))
                continue;
            const bool older = QFileInfo::exists(file.name);
            Logger::log(older ? QStringLiteral("Writing %1 failed, the older file is left")
                                        .arg(shownPath(file))
                              : QStringLiteral("Writing %1 failed").arg(shownPath(file)),
                        ERROR);
            failed << shownPath(file);
            if (older)
                olderKept << shownPath(file);
        }
    }
    if (failed.isEmpty())
        return QString();
    QStringList why { refusal };
    // If two files fail and both had older ones, the short sentence covers them. If just one had,
    // the second form names it, so the operator knows which file still shows old results.
    if (olderKept.size() == failed.size())
        why << QStringLiteral("Starší soubor zůstal beze změny.");
    else if (!olderKept.isEmpty())
        why << QStringLiteral("Starší soubor %1 zůstal beze změny.")
                        .arg(olderKept.join(QStringLiteral(", ")));
    // An empty refusal would otherwise put a space before the next sentence.
    why.removeAll(QString());
    // With no reason to give, the text would end in two line breaks, which trimmed() removes.
    return QStringLiteral("Výsledkovou listinu se nepodařilo zapsat do souboru %1.\n\n%2")
            .arg(failed.join(QStringLiteral(", ")), why.join(QLatin1Char(' ')))
            .trimmed();
}

} // namespace

QStringList resultsListFileNames()
{
    return { pdfName, htmlName, csvName };
}

void exportResultsLists(QWidget *parent, const std::vector<ShooterEntry> &entries,
                        const DisciplineScoring &scoring, const std::vector<Category> &categories,
                        const CompetitionInfo &info)
{
    reportUnwrittenLists(parent, writeResultsListFiles(entries, scoring, categories, info));
}

// The contents are made before writeFiles takes the lock, so other stations do not wait while the
// PDF is painted. A PDF that could not be painted arrives as empty bytes and is reported like a
// failed write. The page reloads itself only if info.liveResults is set.
QString writeResultsListFiles(const std::vector<ShooterEntry> &entries,
                              const DisciplineScoring &scoring,
                              const std::vector<Category> &categories, const CompetitionInfo &info)
{
    const ResultsLists lists = rankAndLog(entries, scoring, categories, info.teamSize);
    return writeFiles({ { pdfName, resultsListPdf(lists, info) },
                        { htmlName, resultsListHtml(lists, info, info.liveResults).toUtf8() },
                        { csvName, resultsListCsv(lists).toUtf8() } });
}

void writeLiveResultsLists(QWidget *parent, const std::vector<ShooterEntry> &entries,
                           const DisciplineScoring &scoring,
                           const std::vector<Category> &categories, const CompetitionInfo &info)
{
    reportUnwrittenLists(parent, writeLiveResultsFiles(entries, scoring, categories, info));
}

// The page is made as a refreshing one here, whatever info.liveResults says.
QString writeLiveResultsFiles(const std::vector<ShooterEntry> &entries,
                              const DisciplineScoring &scoring,
                              const std::vector<Category> &categories, const CompetitionInfo &info)
{
    const ResultsLists lists = rankAndLog(entries, scoring, categories, info.teamSize);
    return writeFiles({ { htmlName, resultsListHtml(lists, info, true).toUtf8() },
                        { csvName, resultsListCsv(lists).toUtf8() } });
}

// Opens a message box, so it must run on the window's thread; the text may have been made on
// another.
void reportUnwrittenLists(QWidget *parent, const QString &failure)
{
    if (!failure.isEmpty())
        QMessageBox::critical(parent, QStringLiteral("Chyba"), failure, QMessageBox::Ok);
}
