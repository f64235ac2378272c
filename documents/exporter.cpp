/*
 * Turns competitors into PDF sheets or an HTML page and reports the outcome as a status text. The
 * sheets of one competitor are made directly through Shooter. For the whole list, writeAllSheets
 * has paintSheets paint in memory on a thread pool, while the calling thread writes, logs and
 * counts the results in list order. The commands that cover the whole shooters file first reduce
 * its lines to one competitor per start number with competitorsOnce.
 */
#include "exporter.h"

#include "competition.h"
#include "finalsheet.h"
#include "logger.h"
#include "resultsheet.h"
#include "resultspage.h"
#include "sheetscene.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QFutureWatcher>
#include <QProgressDialog>
#include <QStringList>
#include <QThreadPool>
#include <QtConcurrent>

#include <deque>

namespace {

// The sheets go into a folder the operator confirms, offered as the "pdf"
// folder of the results folder, which is created when missing. Returns the
// folder ending with "/", or an empty text when there is none.
QString choosePdfFolder(QWidget *parent, const QString &resultsFolder, const QString &noPathMessage)
{
    // Joined by QDir: the results folder may be written without its final slash.
    QString offered = QDir(resultsFolder).filePath(QStringLiteral("pdf"));
    // mkpath is tried only when the folder is missing; if it fails, the dialog opens on the
    // results folder itself.
    if (!QDir(offered).exists() && !QDir(resultsFolder).mkpath(QStringLiteral("pdf"))) {
        // The operator may still pick a folder that takes the sheets.
        Logger::log(QStringLiteral("Folder %1 for the PDF files could not be created")
                            .arg(QDir(offered).absolutePath()),
                    WARNING);
        offered = resultsFolder;
    }
    QString folder = QFileDialog::getExistingDirectory(parent, QStringLiteral("Složka s pdf"),
                                                       QDir(offered).absolutePath(),
                                                       QFileDialog::ShowDirsOnly);
    // The dialog returns an empty path when the operator cancels it, and callers take the empty
    // text as the sign to stop.
    if (folder.isEmpty()) {
        Logger::log(noPathMessage, WARNING);
        return QString();
    }
    // A drive or file system root already ends with a slash, so it is not doubled.
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

// A sheet painted on a worker thread, with the lines painting it logged.
struct SheetOnThread
{
    PaintedSheet sheet;
    // Kept with the sheet so that writeAllSheets can log them in the competitors' order and not in
    // the order the threads finish.
    std::vector<LogLine> log;
};

// The sheets of one competitor, painted in memory. Everything they need is
// handed in: the settings the window's thread may change are read there.
std::vector<SheetOnThread> paintSheets(const Shooter &shooter, const CompetitionInfo &info,
                                       int scoring, int orientation, const QString &folder)
{
    std::vector<SheetOnThread> painted;
    // Has to exist before the first sheet is painted, or that sheet's lines would not be caught.
    LogCapture capture;
    if (!shooter.shots().empty()) {
        // Painting is finished before takeLines is called, so the lines travel with the sheet they
        // belong to.
        PaintedSheet sheet = ResultSheet(shooter, info, scoring, orientation).paint(folder);
        painted.push_back({ std::move(sheet), capture.takeLines() });
    }
    if (!shooter.finalShots().empty()) {
        PaintedSheet sheet = FinalSheet(shooter, info, orientation).paint(folder);
        painted.push_back({ std::move(sheet), capture.takeLines() });
    }
    // Empty for a competitor with neither shots nor a final; writeAllSheets still counts that
    // competitor as done.
    return painted;
}

// Lets the window answer (the progress dialog's Cancel above all) until the
// work is done.
template<typename T>
T waitFor(const QFuture<T> &future)
{
    // The watcher is what wakes the loop below: its notification arrives as an event in this
    // thread. Without it, processEvents could go on sleeping after the work had finished, until
    // some unrelated event came.
    QFutureWatcher<T> watcher;
    watcher.setFuture(future);
    while (!future.isFinished())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return future.result();
}

QString shownLine(const ShooterEntry &entry)
{
    return QStringLiteral("line %1 \"%2\"").arg(entry.lineNumber).arg(entry.shooter.name());
}

// The competitors of the shooters file, one per start number. A number on
// several lines would give two sheets of one file name, the second with the
// wrong name on it, and two rows on the page.
std::vector<Shooter> competitorsOnce(const std::vector<ShooterEntry> &entries)
{
    // Filled by competitorPerStartNumber in the loop header below, so it is complete by the time
    // the warnings are written.
    std::vector<RepeatedStartNumber> repeated;
    std::vector<Shooter> shooters;
    for (const ShooterEntry &entry : competitorPerStartNumber(entries, &repeated))
        shooters.push_back(entry.shooter);
    for (const RepeatedStartNumber &number : repeated) {
        QStringList leftOut;
        for (const ShooterEntry &entry : number.leftOut)
            leftOut << shownLine(entry);
        // The start number goes in first, then the two texts together in one arg call. That way a
        // "%3" inside a competitor's name is not mistaken for a placeholder.
        Logger::log(QStringLiteral("Start number %1 is on more than one line of the shooters "
                                   "file: %2 is used, %3 left out")
                            .arg(number.used.shooter.startNumber())
                            .arg(shownLine(number.used), leftOut.join(QStringLiteral(", "))),
                    WARNING);
    }
    return shooters;
}

QString noFolderText()
{
    return QStringLiteral("PDF nevygenerováno: nebyla zvolena složka.");
}

// Anything but an explicit Yes, including closing the box, counts as no.
bool askYes(QWidget *parent, const QString &title, const QString &text)
{
    return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No)
            == QMessageBox::Yes;
}

} // namespace

QString exportShooterSheets(QWidget *parent, const QString &resultsFolder, const Shooter &shooter,
                            int orientation)
{
    const QString folder = choosePdfFolder(
            parent, resultsFolder, QStringLiteral("Couldn't generate PDF - no path chosen"));
    if (folder.isEmpty())
        return noFolderText();
    // Start number 0 stands for no competitor chosen.
    if (shooter.startNumber() == 0) {
        QMessageBox::warning(parent, QStringLiteral("Chyba"),
                             QStringLiteral("Nebyl zvolen závodník - nelze vygenerovat PDF"),
                             QMessageBox::Ok);
        Logger::log(QStringLiteral("Couldn't generate PDF file - no competitor chosen"), WARNING);
        return QStringLiteral("PDF nevygenerováno: nebyl zvolen závodník.");
    }
    if (shooter.shots().empty() && shooter.finalShots().empty()) {
        QMessageBox::warning(
                parent, QStringLiteral("Chyba"),
                QStringLiteral("Závodník %1 nemá žádné rány.").arg(shooter.startNumber()),
                QMessageBox::Ok);
        Logger::log(QStringLiteral("Couldn't generate PDF file - shooter %1 has no shots")
                            .arg(shooter.startNumber()),
                    WARNING);
        return QStringLiteral("PDF nevygenerováno: závodník %1 nemá žádné rány.")
                .arg(shooter.startNumber());
    }
    // A sheet that cannot be written has told the operator itself.
    bool written = true;
    if (!shooter.shots().empty())
        written = shooter.createPDF(folder, orientation) && written;
    // The call stands to the left of &&, so the final sheet is tried even when the first one
    // failed, and written stays false after a failure.
    if (!shooter.finalShots().empty())
        written = shooter.createFinalPDF(folder, orientation) && written;
    return (written ? QStringLiteral("PDF závodníka %1 zapsáno do složky %2.")
                    : QStringLiteral("PDF závodníka %1 se do složky %2 nepodařilo zapsat."))
            .arg(shooter.startNumber())
            .arg(QDir::toNativeSeparators(folder));
}

QString exportAllSheets(QWidget *parent, const QString &resultsFolder,
                        const ShooterLoader &loadAllShooters)
{
    Logger::log(QStringLiteral("Generating all PDF files"), INFO);
    // Read before the folder is asked for, so warnings about repeated start numbers are logged
    // even if the operator then cancels.
    const std::vector<Shooter> shooters = competitorsOnce(loadAllShooters());
    const QString folder = choosePdfFolder(
            parent, resultsFolder, QStringLiteral("Couldn't generate PDF file - no path chosen"));
    if (folder.isEmpty())
        return noFolderText();
    const SheetsWritten done = writeAllSheets(parent, folder, shooters);
    // Both values go in with one arg call, so a "%2" in the folder's name stays as it is. The
    // later pieces fill their own placeholders before they are appended, for the same reason.
    QString text = QStringLiteral("Do složky %1 zapsáno PDF: %2")
                           .arg(QDir::toNativeSeparators(folder), QString::number(done.sheets));
    if (done.failed > 0)
        text += QStringLiteral(", nezapsáno: %1").arg(done.failed);
    if (done.cancelled) {
        // Stopping after 3 of 40 competitors adds " (zrušeno po 3 z 40 závodníků)".
        text += QStringLiteral(" (zrušeno po %1 z %2 závodníků)")
                        .arg(done.competitors)
                        .arg(shooters.size());
    }
    return text + QLatin1Char('.');
}

SheetsWritten writeAllSheets(QWidget *parent, const QString &folder,
                             const std::vector<Shooter> &shooters, int threads)
{
    QProgressDialog progress(parent);
    progress.setWindowTitle(QStringLiteral("Vyexportovat všechna PDF"));
    progress.setLabelText(QStringLiteral("Zapisuji výsledkové listy…"));
    progress.setRange(0, int(shooters.size()));
    progress.setAutoClose(true);

    // Done on the calling thread before the first worker starts painting.
    SheetScene::prepareFonts();
    // A pool of its own keeps the thread limit to this export; its destructor waits for tasks
    // still running.
    QThreadPool pool;
    pool.setMaxThreadCount(threads > 0 ? threads : QThread::idealThreadCount());
    // A few competitors ahead of the one being written keep every thread busy
    // while the memory stays that of a few sheets, however many there are.
    const int ahead = 2 * pool.maxThreadCount();
    // Read once on this thread and copied into each task, so the whole export carries the same
    // competition details.
    const CompetitionInfo info = competitionInfo();
    std::deque<QFuture<std::vector<SheetOnThread>>> inFlight;
    int started = 0;
    int written = 0;
    SheetsWritten done;
    // inFlight holds the competitors from written up to started, oldest first, so its front is the
    // next one due. That keeps the output in list order whichever thread finishes first.
    while (written < int(shooters.size())) {
        // With 8 threads ahead is 16, so after 3 competitors are written, work is started until 19
        // have been. Cancel stops only this loop; what is already in flight is still written
        // below.
        while (started < int(shooters.size()) && started < written + ahead
               && !progress.wasCanceled()) {
            const Shooter &shooter = shooters[started++];
            // Read when the competitor's turn to start comes, so a change made during the export
            // would reach only those not yet started.
            const CompetitionSettings settings =
                    Competition::instance().settings(shooter.discipline());
            // QtConcurrent::run copies its arguments, so the worker shares neither the list nor
            // the settings with this thread.
            inFlight.push_back(QtConcurrent::run(&pool, paintSheets, shooter, info,
                                                 settings.scoring, settings.targetOrientation,
                                                 folder));
        }
        // Reached only after Cancel: otherwise ahead is at least 2, and the loop above would have
        // started another competitor.
        if (inFlight.empty())
            break;
        for (const SheetOnThread &sheet : waitFor(inFlight.front())) {
            // The painting lines go out before the file is written, so whatever writing the sheet
            // logs follows them.
            Logger::log(sheet.log);
            if (writeSheet(sheet.sheet)) {
                ++done.sheets;
            } else {
                ++done.failed;
                Logger::log(QStringLiteral("PDF gen failed"), INFO);
            }
        }
        inFlight.pop_front();
        // Counts competitors and not sheets: one may add none, one or two to the counts in done.
        ++written;
        progress.setValue(written);
        // When the front result was ready at once, waitFor handled no events, so this is where a
        // click on Cancel gets through.
        QCoreApplication::processEvents();
    }
    // If everything had been started before Cancel, it is also written and the export does not
    // count as cancelled. With 10 competitors and ahead at 16, that is the case from the first
    // pass.
    if (written < int(shooters.size())) {
        Logger::log(QStringLiteral("Exporting all PDF files cancelled after %1 of %2 shooters")
                            .arg(written)
                            .arg(shooters.size()),
                    INFO);
        done.cancelled = true;
    }
    done.competitors = written;
    progress.close();
    return done;
}

QString exportResultsPage(QWidget *parent, const ShooterLoader &loadAllShooters)
{
    Logger::log(QStringLiteral("Generating HTML page"), INFO);
    const CompetitionInfo info = competitionInfo();
    const QString name = QStringLiteral("terce.html");
    const ResultsPage page(name);
    const bool anew = askYes(parent, QStringLiteral("Nový soubor?"),
                             QStringLiteral("Chcete vygenerovat nový soubor od začátku? Tímto "
                                            "ztratíte starý soubor."));
    const std::vector<Shooter> shooters = competitorsOnce(loadAllShooters());
    // A new page replaces the old one; otherwise startIfMissing keeps a page that exists, and the
    // block is added to it.
    bool written =
            anew ? page.start(info.competitionName) : page.startIfMissing(info.competitionName);
    // The && skips the block when the page could not be started.
    written = written && page.appendBlock(shooters, info.longPDFName, QDateTime::currentDateTime());
    // The name is relative to the working directory, so the operator is shown the full path.
    const QString shown = QDir::toNativeSeparators(QDir::current().absoluteFilePath(name));
    if (!written) {
        Logger::log(QStringLiteral("Writing the results page %1 failed").arg(shown), ERROR);
        QMessageBox::critical(parent, QStringLiteral("Chyba"),
                              QStringLiteral("Stránku %1 se nepodařilo zapsat - zkontrolujte "
                                             "místo na disku.")
                                      .arg(shown),
                              QMessageBox::Ok);
        return QStringLiteral("Stránku %1 se nepodařilo zapsat.").arg(shown);
    }
    if (askYes(parent, QStringLiteral("Ukončit soubor?"),
               QStringLiteral("Chcete zakončit tento soubor? Poté již nebude možné přidávat další "
                              "střelce."))) {
        // The block is already on the page by now, so a failure here is reported apart from the
        // one above.
        if (!page.appendTail())
            return QStringLiteral("Stránka %1 doplněna, ale nepodařilo se ji zakončit.").arg(shown);
        return QStringLiteral("Stránka %1 doplněna o závodníky (%2) a zakončena.")
                .arg(shown, QString::number(shooters.size()));
    }
    return QStringLiteral("Stránka %1 doplněna o závodníky (%2).")
            .arg(shown, QString::number(shooters.size()));
}
