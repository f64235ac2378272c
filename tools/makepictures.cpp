// Renders the README's pictures of Marksel at work from a sample competition
// that it writes into a temporary folder: the main window with a competitor and
// his shots, the input dialog in the middle of a strip, and the first page of
// the competitor's result sheet (through pdftoppm). Needs no display: it runs
// on Qt's offscreen platform.
// Usage: makepictures OUTPUT_FOLDER

#include "competitionfile.h"
#include "configfile.h"
#include "fileio.h"
#include "mainwindow.h"
#include "shooter.h"
#include "targetsettingsdialog.h"
#include "translations.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <QtMath>

#include <cstdio>

namespace {

struct Competitor
{
    int startNumber;
    const char *name;
    competitionType discipline;
    int targetNumber;
};

const Competitor competitors[] = {
    { 12, "Nováková Tereza", rifle, 1201 },
    { 7, "Dvořák Jan", pistol, 701 },
    { 15, "Černý Lukáš", rifle, 1501 },
};

// The sample competition: settings at their defaults but for the competition's
// name, date and place, the shooters file and the number pairs.
void writeSampleCompetition()
{
    ConfigFile().clear();
    {
        QSettings competition(CompetitionFile::fileName(), QSettings::IniFormat);
        competition.setIniCodec("UTF-8");
        competition.setValue(QStringLiteral("competitionName"),
                             QStringLiteral("Zimní pohár ve střelbě ze vzduchových zbraní"));
        competition.setValue(QStringLiteral("competitionDate"), QStringLiteral("2026-12-12"));
        competition.setValue(QStringLiteral("competitionPlace"), QStringLiteral("Brno"));
    }
    fileIO store;
    for (const Competitor &competitor : competitors) {
        Shooter shooter;
        shooter.setStartNumber(competitor.startNumber);
        shooter.setName(QString::fromUtf8(competitor.name));
        shooter.setDiscipline(competitor.discipline);
        store.writeShooter(shooter);
        store.writeNumberPair(competitor.startNumber, competitor.targetNumber);
    }
}

// A rifle shot as the machine reports it, spread like a good shooter's: the
// value in tenths follows from the distance, 0.25 mm a tenth.
Shot rifleShot(QRandomGenerator &random)
{
    const double sigma = 1.4;
    const double radius = sigma * qSqrt(-2 * qLn(1 - random.generateDouble()));
    const double angle = random.bounded(2 * M_PI);
    const int tenths = qBound(0, int(110 - radius / 0.25), 109);
    Shot shot;
    shot.value = QString::number(tenths / 10.0, 'f', 1);
    shot.xPos = QString::number(radius * qCos(angle), 'f', 2);
    shot.yPos = QString::number(radius * qSin(angle), 'f', 2);
    return shot;
}

void pressEnter(QWidget *widget)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}

// Reads one strip of the competitor with the given target number: the input
// dialog opens and the machine's shots arrive one message at a time.
void readStrip(MainWindow &window, int targetNumber, QRandomGenerator &random, int shots)
{
    auto edit = window.findChild<QLineEdit *>(QStringLiteral("targetNrEdit"));
    edit->setText(QString::number(targetNumber));
    pressEnter(edit);
    for (int i = 0; i < shots; ++i) {
        Shot shot = rifleShot(random);
        // One shot the machine was unsure of, for the operator to check.
        if (shots < 10 && i == 3)
            shot.status = Flagged;
        emit window.addShotToInputDialog({ shot });
        QCoreApplication::processEvents();
    }
}

bool save(QWidget *widget, const QDir &folder, const QString &name)
{
    QCoreApplication::processEvents();
    if (widget->grab().save(folder.filePath(name), "PNG"))
        return true;
    std::fprintf(stderr, "makepictures: cannot write %s\n", qPrintable(folder.filePath(name)));
    return false;
}

bool renderFirstPage(const QString &pdfFolder, const QDir &output)
{
    const QStringList pdfs = QDir(pdfFolder).entryList({ QStringLiteral("*.pdf") });
    if (pdfs.isEmpty()) {
        std::fprintf(stderr, "makepictures: no result sheet was written\n");
        return false;
    }
    const int exitCode = QProcess::execute(QStringLiteral("pdftoppm"),
                                           { "-png", "-r", "80", "-f", "1", "-l", "1",
                                             "-singlefile", QDir(pdfFolder).filePath(pdfs.first()),
                                             output.filePath("resultsheet") });
    if (exitCode == 0)
        return true;
    std::fprintf(stderr, "makepictures: pdftoppm failed (%d)\n", exitCode);
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QPA_PLATFORMTHEME", "");
    // The competition files are in the system's 8-bit encoding: make it one
    // that holds the Czech names, whatever the caller's locale.
    qputenv("LC_ALL", "C.UTF-8");
    QApplication application(argc, argv);
    installCzechQtTranslations(application);
    if (argc != 2) {
        std::fprintf(stderr, "Usage: makepictures OUTPUT_FOLDER\n");
        return 2;
    }
    const QDir output(QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[1])));
    QTemporaryDir competitionFolder;
    if (!output.exists() || !competitionFolder.isValid()
        || !QDir::setCurrent(competitionFolder.path())) {
        std::fprintf(stderr, "makepictures: no output folder %s or no temporary folder\n", argv[1]);
        return 1;
    }
    writeSampleCompetition();

    const Competitor &shown = competitors[0];
    QRandomGenerator random(2026);
    bool written = true;
    {
        MainWindow window;
        window.show();
        // As if the scoring machine were connected: the input dialog opens.
        emit window.enableDisagInput();
        for (int series = 0; series < 4; ++series)
            readStrip(window, shown.targetNumber, random, 10);
        readStrip(window, shown.targetNumber, random, 6);
        written = save(&window, output, QStringLiteral("mainwindow.png"))
                && save(window.findChild<QDialog *>(QStringLiteral("DisagInputDialog")), output,
                        QStringLiteral("inputdialog.png"));
    }

    Shooter shooter;
    fileIO store;
    store.findShooter(shown.startNumber, shown.targetNumber, shooter);
    const QString pdfFolder = competitionFolder.filePath(QStringLiteral("pdf/"));
    QDir().mkpath(pdfFolder);
    shooter.createPDF(pdfFolder, TargetSettingsDialog::settingsFor(rifle).targetOrientation);
    written = written && renderFirstPage(pdfFolder, output);
    return written ? 0 : 1;
}
