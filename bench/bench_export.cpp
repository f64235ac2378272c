// Times the batch export of all result sheets and the results page on
// competitions written to a temporary folder:
// - all sheets of 300 competitors with 60 shots, 50 of them with a 24-shot
//   final (target: under 15 s), with the memory in use after every 50
//   competitors and at its peak (target: not growing with the competitors);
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

#include <sys/resource.h>
#include <unistd.h>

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

bool benchSheets(int competitors)
{
    QTemporaryDir folder;
    if (!enterFreshFolder(folder))
        return false;
    writeSampleCompetition(competitors, competitorsWithFinal);
    QDir().mkpath(QStringLiteral("pdf"));
    const QString pdfFolder = folder.path() + QStringLiteral("/pdf/");
    std::printf("All sheets: %d competitors x 60 shots, %d with a 24-shot final\n", competitors,
                competitorsWithFinal);
    std::printf("  memory before loading          %7.1f MB\n", residentMegabytes());

    QElapsedTimer clock;
    clock.start();
    // The elapsed timer also counts waiting, while std::clock() counts processor time only, so a
    // wide gap between the two points to the disk or a busy machine.
    const std::clock_t cpuStart = std::clock();
    fileIO store;
    const std::vector<Shooter> shooters = store.loadAllShooters();
    const double loadSeconds = clock.nsecsElapsed() / 1e9;
    std::printf("  loaded in %.2f s; memory       %7.1f MB\n", loadSeconds, residentMegabytes());
    // In slices of 50, to show the memory in use as the export goes on.
    const int slice = 50;
    for (int first = 0; first < int(shooters.size()); first += slice) {
        // qMin keeps the last slice inside the vector: 120 competitors give slices of 50, 50 and
        // 20. The copy is freed at the end of each pass, so slices do not pile up in the memory
        // figures.
        const std::vector<Shooter> part(shooters.begin() + first,
                                        shooters.begin()
                                                + qMin(first + slice, int(shooters.size())));
        writeAllSheets(nullptr, pdfFolder, part);
        std::printf("  after %3d competitors %6.2f s  memory %7.1f MB\n", first + int(part.size()),
                    clock.nsecsElapsed() / 1e9, residentMegabytes());
    }
    const double seconds = clock.nsecsElapsed() / 1e9;
    const double cpuSeconds = double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    const int sheets = QDir(pdfFolder).entryList({ QStringLiteral("*.pdf") }).size();
    std::printf("  %d sheets in %.2f s (processor %.2f s), peak memory %.1f MB  target < 15 s  "
                "%s\n",
                sheets, seconds, cpuSeconds, peakMegabytes(), seconds < 15 ? "ok" : "OVER TARGET");
    // Success depends on the files, not the time: the default run expects 300 + 50 = 350 sheets,
    // while a missed target is only printed.
    return sheets == competitors + competitorsWithFinal;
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
