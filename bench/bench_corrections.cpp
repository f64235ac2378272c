// Times one correction ("Smazat ránu" on the first shot) from the menu command
// to the table painted again, for a competitor with 60 shots, with a long
// results file of 3,000 lines and with one of 100,000 lines (a hand-kept
// training file). The correction re-reads the file under the competition lock,
// writes it once and refreshes the table once, so its cost follows the length
// of the file, not its square.

#include "configfile.h"
#include "formats.h"
#include "logger.h"
#include "resultform.h"
#include "targetsettingsdialog.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

void writeResults(int lines)
{
    QString results;
    for (int i = 0; i < lines; ++i) {
        const Shot shot { QStringLiteral("%1.%2").arg(6 + i % 5).arg(i % 10),
                          QStringLiteral("%1.25").arg(i % 7), QStringLiteral("-%1.5").arg(i % 9),
                          Accepted };
        results += resultLine(12, shot, rifle);
    }
    writeFile(QStringLiteral("12.CSV"), results.toUtf8());
}

int shotsInFile()
{
    QFile file(QStringLiteral("12.CSV"));
    file.open(QIODevice::ReadOnly);
    return file.readAll().count('\n');
}

struct Figures
{
    double best;
    double median;
    double worst;
};

// Deletes the first shot through the table's menu, as the operator does, and
// waits until the table is painted again.
Figures measureCorrections(ResultForm &form, int runs)
{
    auto table = form.findChild<QTableView *>(QStringLiteral("shotsTable"));
    auto menu = form.findChild<QMenu *>();
    std::vector<double> times;
    QElapsedTimer clock;
    for (int run = 0; run < runs; ++run) {
        emit table->customContextMenuRequested(
                table->visualRect(table->model()->index(0, 0)).center());
        menu->hide();
        clock.start();
        menu->actions().at(1)->trigger();
        table->viewport()->repaint();
        times.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return { times.front(), times[times.size() / 2], times.back() };
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    if (!folder.isValid() || !QDir::setCurrent(folder.path())) {
        std::fprintf(stderr, "cannot use a temporary folder\n");
        return 1;
    }
    QFile::remove(ConfigFile::path());
    writeFile(QStringLiteral("shooters.csv"), "12,Alpha Beta,1,\n");
    writeFile(QStringLiteral("targets.csv"), "12,7,\n");

    struct Case
    {
        int lines;
        int runs;
        double targetMs;
    };
    bool correct = true;
    {
        Logger logger;
        TargetSettingsDialog targetSettings;
        for (const Case &c :
             { Case { 60, 20, 20 }, Case { 3000, 10, 100 }, Case { 100000, 3, 1000 } }) {
            writeResults(c.lines);
            ResultForm form;
            form.resize(800, 600);
            form.show();
            auto edit = form.findChild<QLineEdit *>(QStringLiteral("targetNrEdit"));
            edit->setText(QStringLiteral("7"));
            QMetaObject::invokeMethod(&form, "setCompetitor", Qt::DirectConnection);
            QCoreApplication::processEvents();
            const Figures figures = measureCorrections(form, c.runs);
            correct = correct && shotsInFile() == c.lines - c.runs;
            std::printf("correction of a %6d-line file   best %8.2f ms  median %8.2f ms  worst "
                        "%8.2f ms  target < %g ms  %s\n",
                        c.lines, figures.best, figures.median, figures.worst, c.targetMs,
                        figures.median < c.targetMs ? "ok" : "OVER TARGET");
        }
    }
    QFile::remove(ConfigFile::path());
    if (!correct)
        std::fprintf(stderr, "the corrections did not delete one shot each\n");
    return correct ? 0 : 1;
}
