// Times the competitors window on a club competition of 1,000 competitors
// with 60 shots each, written to a temporary folder:
// - filling the window: reading the competition files into the table
//   (target: under 200 ms);
// - filtering: one keystroke in the filter field (target: under 50 ms).
// Usage: bench_competitorswindow [COMPETITORS]   (default 1000)

#include "competitorswindow.h"
#include "resultform.h"
#include "sampleshooters.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

// Median and worst in milliseconds, and the median processor time, which
// tells the program's own work from a busy machine's waiting.
bool report(const char *what, std::vector<double> times, std::vector<double> processor,
            double targetMs)
{
    std::sort(times.begin(), times.end());
    std::sort(processor.begin(), processor.end());
    const double worst = times.back();
    std::printf("  %-26s median %6.1f ms  worst %6.1f ms  (processor %5.1f ms)  target < %g ms  "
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

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int competitors = argc > 1 ? std::atoi(argv[1]) : 1000;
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
        CompetitorsWindow window(&form);
        window.show();
        auto table = window.findChild<QTableView *>(QStringLiteral("competitorsTable"));
        auto filter = window.findChild<QLineEdit *>(QStringLiteral("competitorsFilter"));
        std::printf("Competitors window: %d competitors x 60 shots\n", competitors);

        std::vector<double> fills;
        std::vector<double> fillProcessor;
        for (int run = 0; run < 10; ++run)
            timed(fills, fillProcessor, [&] { window.reload(); });
        report("filling", fills, fillProcessor, 200);
        correct = table->model()->rowCount() == competitors;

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
    }
    forgetStorePaths();
    return correct ? 0 : 1;
}
