#include "exporter.h"

#include "competitionsettings.h"
#include "logger.h"
#include "resultspage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QProgressDialog>

namespace {

// The sheets go into a folder the operator confirms, offered as the "pdf"
// folder of the results folder, which is created when missing. Returns the
// folder ending with "/", or an empty text when there is none.
QString choosePdfFolder(QWidget *parent, const QString &resultsFolder, const QString &noPathMessage)
{
    const QString offered = resultsFolder + QStringLiteral("pdf/");
    if (!QDir(offered).exists() && !QDir(resultsFolder).mkpath(QStringLiteral("pdf")))
        return QString();
    QString folder = QFileDialog::getExistingDirectory(parent, QStringLiteral("Složka s pdf"),
                                                       QDir(offered).absolutePath(),
                                                       QFileDialog::ShowDirsOnly);
    if (folder.isEmpty()) {
        Logger::log(noPathMessage, WARNING);
        return QString();
    }
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

bool askYes(QWidget *parent, const QString &title, const QString &text)
{
    return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No)
            == QMessageBox::Yes;
}

} // namespace

void exportShooterSheets(QWidget *parent, const QString &resultsFolder, const Shooter &shooter,
                         int orientation)
{
    const QString folder = choosePdfFolder(
            parent, resultsFolder, QStringLiteral("Couldn't generate PDF - no path chosen"));
    if (folder.isEmpty())
        return;
    if (shooter.startNumber() == 0) {
        QMessageBox::warning(parent, QStringLiteral("Chyba"),
                             QStringLiteral("Nebyl zvolen závodník - nelze vygenerovat PDF"),
                             QMessageBox::Ok);
        Logger::log(QStringLiteral("Couldn't generate PDF file - no competitor chosen"), WARNING);
        return;
    }
    if (shooter.shots().empty() && shooter.finalShots().empty()) {
        QMessageBox::warning(
                parent, QStringLiteral("Chyba"),
                QStringLiteral("Závodník %1 nemá žádné rány.").arg(shooter.startNumber()),
                QMessageBox::Ok);
        Logger::log(QStringLiteral("Couldn't generate PDF file - shooter %1 has no shots")
                            .arg(shooter.startNumber()),
                    WARNING);
        return;
    }
    // A sheet that cannot be written has told the operator itself.
    if (!shooter.shots().empty())
        shooter.createPDF(folder, orientation);
    if (!shooter.finalShots().empty())
        shooter.createFinalPDF(folder, orientation);
}

void exportAllSheets(QWidget *parent, const QString &resultsFolder,
                     const ShooterLoader &loadAllShooters)
{
    Logger::log(QStringLiteral("Generating all PDF files"), INFO);
    const std::vector<Shooter> shooters = loadAllShooters();
    const QString folder = choosePdfFolder(
            parent, resultsFolder, QStringLiteral("Couldn't generate PDF file - no path chosen"));
    if (folder.isEmpty())
        return;
    writeAllSheets(parent, folder, shooters);
}

void writeAllSheets(QWidget *parent, const QString &folder, const std::vector<Shooter> &shooters)
{
    QProgressDialog progress(parent);
    progress.setWindowTitle(QStringLiteral("Vyexportovat všechna PDF"));
    progress.setLabelText(QStringLiteral("Zapisuji výsledkové listy…"));
    progress.setRange(0, int(shooters.size()));
    progress.setAutoClose(true);
    // The export runs to its end; the dialog's cancel button does not stop it.
    for (int i = 0; i < int(shooters.size()); ++i) {
        const Shooter &shooter = shooters[i];
        const int orientation = disciplineSettings(shooter.discipline()).targetOrientation;
        if (!shooter.shots().empty() && !shooter.createPDF(folder, orientation))
            Logger::log(QStringLiteral("PDF gen failed"), INFO);
        if (!shooter.finalShots().empty() && !shooter.createFinalPDF(folder, orientation))
            Logger::log(QStringLiteral("PDF gen failed"), INFO);
        progress.setValue(i + 1);
        QCoreApplication::processEvents();
    }
    progress.close();
}

void exportResultsPage(QWidget *parent, const ShooterLoader &loadAllShooters)
{
    Logger::log(QStringLiteral("Generating HTML page"), INFO);
    const CompetitionInfo info = competitionInfo();
    const ResultsPage page(QStringLiteral("terce.html"));
    if (askYes(parent, QStringLiteral("Nový soubor?"),
               QStringLiteral("Chcete vygenerovat nový soubor od začátku? Tímto ztratíte starý "
                              "soubor.")))
        page.start(info.competitionName);
    else
        page.startIfMissing(info.competitionName);
    page.appendBlock(loadAllShooters(), info.longPDFName, QDateTime::currentDateTime());
    if (askYes(parent, QStringLiteral("Ukončit soubor?"),
               QStringLiteral("Chcete zakončit tento soubor? Poté již nebude možné přidávat další "
                              "střelce.")))
        page.appendTail();
}
