// Writes the result sheet of a 60-shot competitor again and again and prints
// the time and the file size per sheet (targets: under 50 ms, under 300 KB).
// Wall times grow when other programs share the processors; the processor
// time shows what one sheet costs on an idle machine.
// Usage: bench_sheets [OUTPUT_FOLDER]
// With a folder, the pistol, rifle and final sheets written stay there to be
// looked at.

#include "competitionsettings.h"
#include "finalsheet.h"
#include "resultsheet.h"
#include "sampleshooters.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

struct Figures
{
    double firstMs;
    double medianMs;
    double worstMs;
    double cpuMs; // mean processor time, which other programs on the machine do not inflate
    qint64 bytes;
};

template<typename Sheet>
Figures measure(const Sheet &sheet, const QString &folder, int runs)
{
    std::vector<double> times;
    const std::clock_t cpuStart = std::clock();
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        if (!sheet.write(folder)) {
            std::fprintf(stderr, "Cannot write into %s\n", qPrintable(folder));
            std::exit(1);
        }
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    const double cpu = 1000.0 * double(std::clock() - cpuStart) / CLOCKS_PER_SEC / runs;
    const double first = times.front();
    std::sort(times.begin(), times.end());
    return { first, times[times.size() / 2], times.back(), cpu,
             QFileInfo(sheet.filePath(folder)).size() };
}

void print(const char *what, const Figures &figures)
{
    std::printf("%-34s first %5.1f ms  median %5.1f ms  worst %5.1f ms  cpu %5.1f ms  "
                "size %5.1f KB\n",
                what, figures.firstMs, figures.medianMs, figures.worstMs, figures.cpuMs,
                figures.bytes / 1024.0);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir temporary;
    const QString folder = (argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path()) + '/';

    CompetitionInfo info;
    info.competitionName = QStringLiteral("Velká cena Brna ve střelbě ze vzduchových zbraní");
    info.competitionDate = QDate(2024, 5, 18);
    info.longPDFName = true;
    info.threeShotsFinal = true;

    const int runs = 50;
    const Shooter pistolShooter =
            sampleShooter(pistol, 101, QStringLiteral("Dvořák Přemysl"), 60, 15, 1);
    const Shooter rifleShooter =
            sampleShooter(rifle, 102, QStringLiteral("Šťastná Žofie"), 60, 15, 2);
    std::printf("%d runs each\n", runs);
    print("pistol, 60 shots, whole points",
          measure(ResultSheet(pistolShooter, info, 0, 0), folder, runs));
    print("rifle, 60 shots, decimal points",
          measure(ResultSheet(rifleShooter, info, 1, 0), folder, runs));
    print("pistol final, 15 shots (2 pages)",
          measure(FinalSheet(pistolShooter, info, 0), folder, runs));
    print("rifle final, 15 shots (2 pages)",
          measure(FinalSheet(rifleShooter, info, 0), folder, runs));
    return 0;
}
