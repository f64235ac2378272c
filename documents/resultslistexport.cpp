#include "resultslistexport.h"

#include "logger.h"
#include "replacefile.h"
#include "resultslistcsv.h"
#include "resultslisthtml.h"
#include "resultslistpdf.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QStringList>

namespace {

const QString pdfName = QStringLiteral("vysledky.pdf");
const QString htmlName = QStringLiteral("vysledky.html");
const QString csvName = QStringLiteral("vysledky.csv");

ResultsLists rankAndLog(const std::vector<ShooterEntry> &entries, const DisciplineScoring &scoring,
                        int teamSize)
{
    ResultsLists lists = rankResults(entries, scoring, teamSize);
    for (const ShooterEntry &left : lists.leftOut) {
        Logger::log(QStringLiteral("Shooter %1 \"%2\" left out of the results list: unknown "
                                   "discipline \"%3\"")
                            .arg(left.shooter.startNumber())
                            .arg(left.shooter.name(), left.disciplineField),
                    WARNING);
    }
    QStringList counts;
    for (const ResultsSection &section : lists.sections) {
        counts << (section.discipline == pistol ? QStringLiteral("VzPi ") : QStringLiteral("VzPu "))
                        + QString::number(rankedCount(section));
    }
    Logger::log(QStringLiteral("Results list ranked: ")
                        + (counts.isEmpty() ? QStringLiteral("nobody")
                                            : counts.join(QStringLiteral(", "))),
                INFO);
    return lists;
}

struct ListFile
{
    QString name;
    QByteArray bytes; // empty when it could not be made
};

// The paths of the files that could not be written.
QStringList writeFiles(const std::vector<ListFile> &files)
{
    QStringList failed;
    for (const ListFile &file : files) {
        if (!file.bytes.isEmpty() && replaceFile(file.name, file.bytes))
            continue;
        const QString path = QDir::toNativeSeparators(QFileInfo(file.name).absoluteFilePath());
        Logger::log(QStringLiteral("Writing %1 failed, the older file is left").arg(path), ERROR);
        failed << path;
    }
    return failed;
}

} // namespace

void exportResultsLists(QWidget *parent, const std::vector<ShooterEntry> &entries,
                        const DisciplineScoring &scoring, const CompetitionInfo &info)
{
    reportUnwrittenLists(parent, writeResultsListFiles(entries, scoring, info));
}

QStringList writeResultsListFiles(const std::vector<ShooterEntry> &entries,
                                  const DisciplineScoring &scoring, const CompetitionInfo &info)
{
    const ResultsLists lists = rankAndLog(entries, scoring, info.teamSize);
    return writeFiles({ { pdfName, resultsListPdf(lists, info) },
                        { htmlName, resultsListHtml(lists, info, info.liveResults).toUtf8() },
                        { csvName, resultsListCsv(lists).toUtf8() } });
}

void writeLiveResultsLists(QWidget *parent, const std::vector<ShooterEntry> &entries,
                           const DisciplineScoring &scoring, const CompetitionInfo &info)
{
    reportUnwrittenLists(parent, writeLiveResultsFiles(entries, scoring, info));
}

QStringList writeLiveResultsFiles(const std::vector<ShooterEntry> &entries,
                                  const DisciplineScoring &scoring, const CompetitionInfo &info)
{
    const ResultsLists lists = rankAndLog(entries, scoring, info.teamSize);
    return writeFiles({ { htmlName, resultsListHtml(lists, info, true).toUtf8() },
                        { csvName, resultsListCsv(lists).toUtf8() } });
}

void reportUnwrittenLists(QWidget *parent, const QStringList &failed)
{
    if (failed.isEmpty())
        return;
    QMessageBox::critical(parent, QStringLiteral("Chyba"),
                          QStringLiteral("Výsledkovou listinu se nepodařilo zapsat do souboru "
                                         "%1.\n\nStarší soubor zůstal beze změny.")
                                  .arg(failed.join(QStringLiteral(", "))),
                          QMessageBox::Ok);
}
