// What the competition file costs a station: reading it when another station
// changed it (a file with the federation's twelve categories), a change made
// to it (lock, read, merge, write, replace), and how soon a station follows a
// file another station replaced: with the folder's notices, and with only the
// look every second that a network folder leaves. Targets: reading under
// 20 ms, a change under 50 ms on a local disk, following within 2 s. The
// folder is a temporary one; give another with "--folder DIR".

#include "competition.h"
#include "competitionfile.h"
#include "competitionkeys.h"
#include "configfile.h"
#include "inibytes.h"
#include "timing.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileSystemWatcher>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

void report(const char *what, const Figures &figures, double target)
{
    std::printf("%-46s best %8.3f ms  median %8.3f ms  worst %8.3f ms  target < %g ms %s\n", what,
                figures.best, figures.median, figures.worst, target,
                figures.worst < target ? "ok" : "OVER TARGET");
}

CompetitionValues sampleCompetition()
{
    CompetitionValues values = CompetitionValues::defaults();
    values.info.competitionName = QStringLiteral("Memoriál J. Nováka");
    values.info.competitionPlace = QStringLiteral("Praha");
    values.categories = federationCategories();
    return values;
}

// Another station replaces the file with one holding the given name, and the
// time until this station's record has it.
double follow(int run)
{
    CompetitionValues values = sampleCompetition();
    values.info.competitionName = QStringLiteral("Pohár %1").arg(run);
    const QByteArray bytes = *iniBytesFromKeys(competitionKeys(values));
    QElapsedTimer clock;
    clock.start();
    QSaveFile file(CompetitionFile::fileName());
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    file.commit();
    while (competitionInfo().competitionName != values.info.competitionName
           && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    return clock.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int folderOption = app.arguments().indexOf(QStringLiteral("--folder"));
    QTemporaryDir folder(folderOption > 0 ? app.arguments().value(folderOption + 1)
                                         + QStringLiteral("/bench_competitionfile-XXXXXX")
                                          : QDir::tempPath()
                                         + QStringLiteral("/bench_competitionfile-XXXXXX"));
    if (!folder.isValid() || !QDir::setCurrent(folder.path())) {
        std::fprintf(stderr, "cannot use a temporary folder\n");
        return 1;
    }
    QFile::remove(ConfigFile::path());

    const QByteArray bytes = *iniBytesFromKeys(competitionKeys(sampleCompetition()));
    const Figures reading = measure(200, [&bytes] {
        competitionValuesFromKeys(iniKeysFromBytes(bytes)->keys, QStringLiteral("soutez.ini"));
    });

    CompetitionFile file(Competition::instance(), ConfigFile());
    int changes = 0;
    const Figures changing = measure(200, [&changes] {
        Competition::instance().change([&changes](CompetitionValues &values) {
            values.info.competitionPlace = QStringLiteral("Praha %1").arg(++changes);
        });
    });

    std::vector<double> notified;
    for (int run = 0; run < 20; ++run)
        notified.push_back(follow(run));
    for (QFileSystemWatcher *watcher : file.findChildren<QFileSystemWatcher *>())
        watcher->blockSignals(true);
    std::vector<double> looked;
    for (int run = 0; run < 10; ++run)
        looked.push_back(follow(100 + run));
    report("reading the file (12 categories)", reading, 20);
    report("a change stored", changing, 50);
    report("following, with the folder's notices", figuresOf(notified), 2000);
    report("following, by the look every second alone", figuresOf(looked), 2000);
    QFile::remove(ConfigFile::path());
    return 0;
}
