// Times the batch export of all result sheets and the results page on
// competitions written to a temporary folder:
// - all sheets of 300 competitors with 60 shots, 50 of them with a 24-shot
//   final (350 sheets), painted on one thread and then on one per core, side
//   by side with the ratio of the times (targets: all cores under 15 s and at
//   most 0.6 times one core's time on two cores), with the memory in use
//   while the export runs (target: not growing with the competitors);
// - the results page of 2,000 competitors (target: under 0.5 s).
// Usage: bench_export [COMPETITORS]   (default 300)

#include "competitionsettings.h"
#include "exporter.h"
#include "fileio.h"
#include "resultspage.h"
#include "sampleshooters.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <vector>

namespace {

const int competitorsWithFinal = 50;
const int pageCompetitors = 2000;

// Takes the second field of /proc/self/statm, the resident pages of this process, and turns it
// into megabytes: 25,600 pages of 4,096 bytes are 100 MB. The first field is read only to get past
// it, and the result is 0 when the file cannot be read.
double residentMegabytes()
{
    long pages = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * double(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
}

// ru_maxrss is in kilobytes on Linux, so one division gives megabytes. It holds the highest value
// since the process started and does not fall again, so the peak also covers writing the sample
// competition before the export.
double peakMegabytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// The sample files and the page are written to relative paths, so the working directory decides
// where they land. The caller owns the folder and has to keep it alive until its benchmark is
// done, because QTemporaryDir deletes it when destroyed.
bool enterFreshFolder(QTemporaryDir &folder)
{
    return folder.isValid() && QDir::setCurrent(folder.path());
}

struct ExportRun
{
    double seconds = 0;
    double cpuSeconds = 0;
    std::vector<double> memory; // megabytes in use, sampled as the export runs
    int sheets = 0;
};

ExportRun exportSheets(const std::vector<Shooter> &shooters, const QString &pdfFolder, int threads)
{
    QDir(pdfFolder).removeRecursively();
    QDir().mkpath(pdfFolder);
    ExportRun run;
    // The export lets the event loop run after every competitor.
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout,
                     [&run] { run.memory.push_back(residentMegabytes()); });
    sampler.start(250);
    QElapsedTimer clock;
    clock.start();
    const std::clock_t cpuStart = std::clock();
    writeAllSheets(nullptr, pdfFolder, shooters, threads);
    run.seconds = clock.nsecsElapsed() / 1e9;
    run.cpuSeconds = double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    run.memory.push_back(residentMegabytes());
    run.sheets = QDir(pdfFolder).entryList({ QStringLiteral("*.pdf") }).size();
    return run;
}

// The memory in use at the start, middle and end of the export and at most.
QString memoryText(const std::vector<double> &memory)
{
    return QStringLiteral("%1 / %2 / %3 MB, most %4 MB")
            .arg(memory.front(), 0, 'f', 1)
            .arg(memory[memory.size() / 2], 0, 'f', 1)
            .arg(memory.back(), 0, 'f', 1)
            .arg(*std::max_element(memory.begin(), memory.end()), 0, 'f', 1);
}

bool benchSheets(int competitors)
{
    QTemporaryDir folder;
    if (!enterFreshFolder(folder))
        return false;
    writeSampleCompetition(competitors, competitorsWithFinal);
    std::printf("All sheets: %d competitors x 60 shots, %d with a 24-shot final\n", competitors,
                competitorsWithFinal);
    std::printf("  memory before loading %.1f MB\n", residentMegabytes());

    QElapsedTimer clock;
    clock.start();
    fileIO store;
    const std::vector<Shooter> shooters = store.loadAllShooters();
    std::printf("  loaded in %.2f s; memory %.1f MB\n", clock.nsecsElapsed() / 1e9,
                residentMegabytes());

    const int cores = QThread::idealThreadCount();
    const ExportRun one = exportSheets(shooters, folder.path() + QStringLiteral("/one/"), 1);
    const ExportRun all = exportSheets(shooters, folder.path() + QStringLiteral("/all/"), 0);
    // Processor time over the time taken: how many cores the machine gave the
    // export; on a busy machine fewer than it asked for.
    std::printf("  %-12s %8s %10s %11s  %s\n", "", "time", "processor", "cores busy",
                "memory start/middle/end");
    for (const auto &[name, run] : { std::pair(QStringLiteral("one core"), one),
                                     std::pair(QStringLiteral("%1 cores").arg(cores), all) }) {
        std::printf("  %-12s %7.2fs %9.2fs %11.2f  %s\n", qPrintable(name), run.seconds,
                    run.cpuSeconds, run.cpuSeconds / run.seconds,
                    qPrintable(memoryText(run.memory)));
    }
    const double ratio = all.seconds / one.seconds;
    std::printf("  %d sheets; all cores / one core = %.2f  target <= 0.6 on 2 cores  %s;  "
                "all cores < 15 s  %s\n",
                all.sheets, ratio, ratio <= 0.6 ? "ok" : "OVER TARGET",
                all.seconds < 15 ? "ok" : "OVER TARGET");
    std::printf("  peak memory of the process %.1f MB\n", peakMegabytes());
    const int expected = competitors + competitorsWithFinal;
    return one.sheets == expected && all.sheets == expected;
}

bool benchPage()
{
    QTemporaryDir folder;
    if (!enterFreshFolder(folder))
        return false;
    writeSampleCompetition(pageCompetitors, 0);
    CompetitionInfo info;
    info.competitionName = QStringLiteral("Velká cena Brna");
    info.longPDFName = true;

    QElapsedTimer clock;
    // Started after the sample files are written, so only loading and building the page are timed.
    clock.start();
    fileIO store;
    const std::vector<Shooter> shooters = store.loadAllShooters();
    const double loadSeconds = clock.nsecsElapsed() / 1e9;
    const ResultsPage page(QStringLiteral("terce.html"));
    page.start(info.competitionName);
    page.appendBlock(shooters, info.longPDFName, QDateTime::currentDateTime());
    page.appendTail();
    const double seconds = clock.nsecsElapsed() / 1e9;
    std::printf("Results page: %d competitors x 60 shots\n", pageCompetitors);
    std::printf("  loading %.3f s, page %.3f s, total %.3f s  target < 0.5 s  %s\n", loadSeconds,
                seconds - loadSeconds, seconds, seconds < 0.5 ? "ok" : "OVER TARGET");
    return QFile(QStringLiteral("terce.html")).size() > 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int competitors = argc > 1 ? std::atoi(argv[1]) : 300;
    forgetStorePaths();
    // Both results are stored before they are combined, so the page is timed even when the sheets
    // fail.
    const bool sheetsWritten = benchSheets(competitors);
    const bool pageWritten = benchPage();
    forgetStorePaths();
    if (!sheetsWritten || !pageWritten)
        std::fprintf(stderr, "the export did not write what it should\n");
    return sheetsWritten && pageWritten ? 0 : 1;
}
