// Times the results list on a competition of 300 competitors with 60 shots
// each, 50 of them with a 24-shot final, written to a temporary folder; each
// figure runs from reading the competition files to the files replaced:
// - the export command: PDF, HTML and CSV (target: under 0.5 s);
// - the lists kept current after a strip: HTML and CSV (target: under 100 ms);
// - the export command on a club competition of 1,000 competitors in 10
//   categories and 100 teams (target: under 1 s), with one course of fire and
//   with the categories on three courses (60, 40 and 30 shots) in each
//   discipline.
// Usage: bench_resultslists [COMPETITORS [FOLDER]]   (default 300; the lists
// are left in FOLDER, when given, to be looked at)

#include "fileio.h"
#include "resultslistcsv.h"
#include "resultslisthtml.h"
#include "resultslistexport.h"
#include "resultslistpdf.h"
#include "sampleshooters.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace {

const int competitorsWithFinal = 50;
const int runs = 10;

// Median and worst of several runs, in milliseconds, and the median processor
// time, which tells the program's own work from a busy machine's waiting.
bool timeRuns(const char *what, double targetMs, const std::function<void()> &run)
{
    std::vector<double> times;
    std::vector<double> processor;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        const std::clock_t cpuStart = std::clock();
        run();
        processor.push_back(double(std::clock() - cpuStart) * 1000 / CLOCKS_PER_SEC);
        times.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    std::sort(processor.begin(), processor.end());
    const double worst = times.back();
    std::printf("  %-26s median %6.1f ms  worst %6.1f ms  (processor %5.1f ms)  target < %g ms  "
                "%s\n",
                what, times[times.size() / 2], worst, processor[processor.size() / 2], targetMs,
                worst < targetMs ? "ok" : "OVER TARGET");
    return worst < targetMs;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int competitors = argc > 1 ? std::atoi(argv[1]) : 300;
    QTemporaryDir temporary;
    const QString folder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : temporary.path();
    if (!temporary.isValid() || !QDir().mkpath(folder) || !QDir::setCurrent(folder)) {
        std::fprintf(stderr, "cannot use a temporary folder\n");
        return 1;
    }
    forgetStorePaths();
    writeSampleCompetition(competitors, competitorsWithFinal);

    CompetitionInfo info;
    info.competitionName = QStringLiteral("Velká cena Brna");
    info.competitionDate = QDate(2026, 12, 15);
    const DisciplineScoring scoring { 0, 1 };
    bool correct = true;
    {
        fileIO store;
        std::printf("Results list: %d competitors x 60 shots, %d with a 24-shot final, %d runs\n",
                    competitors, competitorsWithFinal, runs);
        timeRuns("PDF + HTML + CSV (export)", 500, [&] {
            exportResultsLists(nullptr, store.loadShooterEntries(), scoring, {}, info);
        });
        correct = QFile(QStringLiteral("vysledky.pdf")).size() > 0;
        QFile::remove(QStringLiteral("vysledky.csv"));
        timeRuns("HTML + CSV (kept current)", 100, [&] {
            writeLiveResultsLists(nullptr, store.loadShooterEntries(), scoring, {}, info);
        });
        correct = correct && QFile(QStringLiteral("vysledky.csv")).size() > 0;

        // Where the time goes, once.
        QElapsedTimer clock;
        clock.start();
        const std::vector<ShooterEntry> entries = store.loadShooterEntries();
        const double loading = clock.nsecsElapsed() / 1e6;
        const ResultsLists lists = rankResults(entries, scoring);
        const double ranking = clock.nsecsElapsed() / 1e6;
        resultsListHtml(lists, info, true);
        const double html = clock.nsecsElapsed() / 1e6;
        resultsListCsv(lists);
        const double csv = clock.nsecsElapsed() / 1e6;
        resultsListPdf(lists, info);
        const double pdf = clock.nsecsElapsed() / 1e6;
        std::printf("  reading %.1f ms, ranking %.1f ms, HTML %.1f ms, CSV %.1f ms, PDF %.1f ms\n",
                    loading, ranking - loading, html - ranking, csv - html, pdf - csv);
    }
    {
        const QString clubs = QStringLiteral("kluby");
        if (!QDir().mkpath(clubs) || !QDir::setCurrent(clubs)) {
            std::fprintf(stderr, "cannot use a temporary folder\n");
            return 1;
        }
        writeSampleCompetition(1000, competitorsWithFinal, true);
        fileIO store;
        std::printf("Results list: 1000 competitors in 10 categories and 100 teams, %d runs\n",
                    runs);
        timeRuns("PDF + HTML + CSV (export)", 1000, [&] {
            exportResultsLists(nullptr, store.loadShooterEntries(), scoring, {}, info);
        });
        correct = correct && QFile(QStringLiteral("vysledky.pdf")).size() > 0
                && QFile(QStringLiteral("vysledky.csv")).size() > 0;
        std::vector<Category> courses;
        for (int number = 0; number < 10; ++number) {
            Category category;
            category.name = QStringLiteral("Kategorie %1").arg(number);
            category.rifleShots = category.pistolShots = number < 3 ? 40 : (number < 5 ? 30 : 60);
            courses.push_back(category);
        }
        QFile::remove(QStringLiteral("vysledky.csv"));
        timeRuns("... on three courses", 1000, [&] {
            exportResultsLists(nullptr, store.loadShooterEntries(), scoring, courses, info);
        });
        correct = correct && QFile(QStringLiteral("vysledky.csv")).size() > 0;
    }
    forgetStorePaths();
    if (!correct)
        std::fprintf(stderr, "the lists were not written\n");
    return correct ? 0 : 1;
}
