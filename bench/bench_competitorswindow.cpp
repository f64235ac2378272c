// Times the competitors window on a club competition of 10,000 competitors
// with 60 shots each, written to a temporary folder:
// - filling the window: from its opening until every competitor is shown
//   with his shots (target: under 200 ms);
// - one change by another station: a shot appended to one results file, and
//   one name changed in the shooters file, until the window shows it when it
//   looks (target: under 100 ms each; it looks every 1.5 s by itself);
// - a look that finds nothing changed, as the window makes every 1.5 s on its
//   own thread (target: under 100 ms);
// - filtering: one keystroke in the filter field, and sorting by name
//   (target: under 50 ms each).
// Usage: bench_competitorswindow [COMPETITORS]   (default 10000)

#include "competitorsscan.h"
#include "competitorswindow.h"
#include "fileio.h"
#include "formats.h"
#include "resultform.h"
#include "sampleshooters.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace {

// Median and worst in milliseconds, and the median processor time of the
// whole program (the window's thread and the one that reads the files), which
// tells the program's own work from a busy machine's waiting.
bool report(const char *what, std::vector<double> times, std::vector<double> processor,
            double targetMs)
{
    std::sort(times.begin(), times.end());
    std::sort(processor.begin(), processor.end());
    const double worst = times.back();
    std::printf("  %-32s median %6.1f ms  worst %6.1f ms  (processor %5.1f ms)  target < %g ms  "
                "%s\n",
                what, times[times.size() / 2], worst, processor[processor.size() / 2], targetMs,
                worst < targetMs ? "ok" : "OVER TARGET");
    return worst < targetMs;
}

// Runs one step, adding its wall and processor time in milliseconds.
template<typename Step>
void timed(std::vector<double> &times, std::vector<double> &processor, Step step)
{
    QElapsedTimer clock;
    clock.start();
    const std::clock_t cpuStart = std::clock();
    step();
    processor.push_back(double(std::clock() - cpuStart) * 1000 / CLOCKS_PER_SEC);
    times.push_back(clock.nsecsElapsed() / 1e6);
}

// The longest the window's thread was busy with one turn of its event loop,
// in milliseconds: how long the window did not answer.
double longestWaitMs = 0;

// Handles the window's events until the condition holds; false after 10 s.
bool waitFor(const std::function<bool()> &condition)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > 10000)
            return false;
        QElapsedTimer turn;
        turn.start();
        QCoreApplication::processEvents();
        longestWaitMs = std::max(longestWaitMs, turn.nsecsElapsed() / 1e6);
        QThread::usleep(100);
    }
    return true;
}

// The longest wait of the window since the last call.
void reportLongestWait(const char *what, double targetMs)
{
    std::printf("  %-32s longest wait of the window %6.1f ms  target < %g ms  %s\n", what,
                longestWaitMs, targetMs, longestWaitMs < targetMs ? "ok" : "OVER TARGET");
    longestWaitMs = 0;
}

// A cell of the competitor, found in the table's own order of the file's
// lines: as cheap as a look at the screen.
QString cellOf(const QTableView *table, int startNumber, int column)
{
    const QAbstractItemModel *model =
            static_cast<const QSortFilterProxyModel *>(table->model())->sourceModel();
    return model->index(startNumber - 1, column).data().toString();
}

void appendBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append) || file.write(bytes) != bytes.size())
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int competitors = argc > 1 ? std::atoi(argv[1]) : 10000;
    QTemporaryDir temporary;
    if (!temporary.isValid() || !QDir::setCurrent(temporary.path())) {
        std::fprintf(stderr, "cannot use a temporary folder\n");
        return 1;
    }
    forgetStorePaths();
    writeSampleCompetition(competitors, 0, true);

    bool correct = true;
    {
        ResultForm form;
        std::printf("Competitors window: %d competitors x 60 shots\n", competitors);
        const auto filled = [&](const CompetitorsWindow &window) {
            return window.findChild<QTableView *>()->model()->rowCount() == competitors;
        };

        std::vector<double> fills;
        std::vector<double> fillProcessor;
        for (int run = 0; run < 10; ++run) {
            timed(fills, fillProcessor, [&] {
                CompetitorsWindow window(&form);
                window.show();
                correct = waitFor([&] { return filled(window); }) && correct;
            });
        }
        report("filling", fills, fillProcessor, 200);
        reportLongestWait("  while filling", 16);

        CompetitorsWindow window(&form);
        window.show();
        correct = waitFor([&] { return filled(window); }) && correct;
        auto table = window.findChild<QTableView *>(QStringLiteral("competitorsTable"));
        auto filter = window.findChild<QLineEdit *>(QStringLiteral("competitorsFilter"));

        // Another station stores a shot of one competitor after another.
        std::vector<double> shots;
        std::vector<double> shotProcessor;
        for (int run = 0; run < 10; ++run) {
            const int startNumber = 1 + run * (competitors / 10);
            Shooter shooter;
            shooter.setStartNumber(startNumber);
            const Shot shot { QStringLiteral("9.9"), QStringLiteral("0.1"), QStringLiteral("0.2") };
            appendBytes(
                    shooter.resultFileName(),
                    resultLine(startNumber, shot, startNumber % 2 ? pistol : rifle).toLocal8Bit());
            timed(shots, shotProcessor, [&] {
                window.lookAtFiles();
                correct = waitFor([&] {
                              return cellOf(table, startNumber, 8) == QLatin1String("61");
                          })
                        && correct;
            });
        }
        report("a shot by another station", shots, shotProcessor, 100);
        reportLongestWait("  while following it", 16);

        // Another station renames one competitor after another.
        std::vector<double> names;
        std::vector<double> nameProcessor;
        for (int run = 0; run < 10; ++run) {
            const int startNumber = 5 + run * (competitors / 10);
            QFile file(QStringLiteral("shooters.csv"));
            file.open(QIODevice::ReadOnly);
            QString text = QString::fromLocal8Bit(file.readAll());
            file.close();
            const QString old = QStringLiteral(",Závodník Příjmení%1,").arg(startNumber);
            const QString renamed = QStringLiteral(",Přejmenovaný %1,").arg(startNumber);
            text.replace(old, renamed);
            file.open(QIODevice::WriteOnly | QIODevice::Truncate);
            file.write(text.toLocal8Bit());
            file.close();
            timed(names, nameProcessor, [&] {
                window.lookAtFiles();
                correct = waitFor([&] {
                              return cellOf(table, startNumber, 1) == renamed.mid(1).chopped(1);
                          })
                        && correct;
            });
        }
        report("a name by another station", names, nameProcessor, 100);
        reportLongestWait("  while following it", 16);

        // Typed and taken back, key by key, as an operator searches.
        std::vector<double> keys;
        std::vector<double> keyProcessor;
        const QString typed = QStringLiteral("prijmeni12");
        for (int round = 0; round < 3; ++round) {
            for (int length = 1; length <= typed.size(); ++length)
                timed(keys, keyProcessor, [&] { filter->setText(typed.left(length)); });
            const int found = table->model()->rowCount();
            correct = correct && found > 0 && found < competitors;
            for (int length = typed.size() - 1; length >= 0; --length)
                timed(keys, keyProcessor, [&] { filter->setText(typed.left(length)); });
        }
        report("filtering, one keystroke", keys, keyProcessor, 50);

        std::vector<double> sorts;
        std::vector<double> sortProcessor;
        for (int run = 0; run < 10; ++run) {
            timed(sorts, sortProcessor,
                  [&] { table->sortByColumn(run % 2 ? 0 : 1, Qt::AscendingOrder); });
        }
        report("sorting by name or number", sorts, sortProcessor, 50);

        // The regular look, made on the window's own thread of work.
        CompetitorsScan scan(form.getFileIO()->shootersFilePath(),
                             form.getFileIO()->resultsFilePath());
        scan.look();
        std::vector<double> looks;
        std::vector<double> lookProcessor;
        for (int run = 0; run < 10; ++run)
            timed(looks, lookProcessor, [&] { correct = !scan.look() && correct; });
        report("a look, nothing changed", looks, lookProcessor, 100);
    }
    forgetStorePaths();
    if (!correct)
        std::printf("WRONG: the window did not show what the files hold\n");
    return correct ? 0 : 1;
}
