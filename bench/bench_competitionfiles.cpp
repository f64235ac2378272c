// Times the two reads of the competition files that the operator waits for: the
// lookup of one competitor after a target number was typed, and loading every
// competitor for the documents. A competition of 1,000 competitors with 60
// shots each is written to a temporary folder first.

#include "configfile.h"
#include "fileio.h"
#include "timing.h"
#include "formats.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

const int competitors = 1000;
const int shotsEach = 60;

void writeCompetition()
{
    QFile shooters(QStringLiteral("shooters.csv"));
    shooters.open(QIODevice::WriteOnly);
    for (int startNumber = 1; startNumber <= competitors; ++startNumber) {
        const QString name = QStringLiteral("Závodník Číslo%1").arg(startNumber);
        shooters.write(shooterLine(startNumber, name, startNumber % 2, startNumber).toUtf8());
        QString results;
        for (int i = 0; i < shotsEach; ++i) {
            const Shot shot { QStringLiteral("%1.%2").arg(6 + i % 5).arg(i % 10),
                              QStringLiteral("%1.25").arg(i % 7),
                              QStringLiteral("-%1.5").arg(i % 9), Accepted };
            results += resultLine(startNumber, shot, static_cast<competitionType>(startNumber % 2));
        }
        QFile file(QString::number(startNumber) + QStringLiteral(".CSV"));
        file.open(QIODevice::WriteOnly);
        file.write(results.toUtf8());
    }
}

// Removes the store's keys, so its files resolve in the working directory and
// nothing of this run is left in config.ini.
void forgetStorePaths()
{
    ConfigFile config;
    config.remove(QStringLiteral("shooterFileName"));
    config.remove(QStringLiteral("targetFileName"));
    config.remove(QStringLiteral("resultsFileFolder"));
}

// The verdict compares the median, not the best time, and is only printed; a missed target does
// not change the exit code.
void report(const char *what, const Figures &figures, double targetMs)
{
    std::printf("%-36s best %9.3f ms  median %9.3f ms  target < %g ms  %s\n", what, figures.best,
                figures.median, targetMs, figures.median < targetMs ? "ok" : "OVER TARGET");
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    if (!folder.isValid() || !QDir::setCurrent(folder.path())) {
        std::fprintf(stderr, "cannot use a temporary folder\n");
        return 1;
    }
    forgetStorePaths();
    writeCompetition();

    bool correct = true;
    {
        fileIO store;
        // The timed work includes counting the shots, 1000 x 60 = 60,000 in all. Once a run fails
        // the check, correct stays false.
        const Figures all = measure(5, [&] {
            const std::vector<Shooter> shooters = store.loadAllShooters();
            size_t shots = 0;
            for (const Shooter &shooter : shooters)
                shots += shooter.shots().size();
            correct = correct && shooters.size() == size_t(competitors)
                    && shots == size_t(competitors * shotsEach);
        });
        const Figures last = measure(200, [&] {
            // A fresh object for each run, so shots of an earlier lookup cannot add to the count.
            Shooter shooter;
            // && stops at a false left side: after a failed check findShooter is no longer called,
            // and the times count only if correct is still true at the end.
            correct = correct && store.findShooter(competitors, competitors, shooter) == 1
                    && shooter.shots().size() == size_t(shotsEach);
        });
        std::printf("%d competitors x %d shots\n", competitors, shotsEach);
        report("loadAllShooters", all, 1000);
        report("findShooter (last competitor)", last, 5);
    }
    // Comes after the store's block has ended, because an owner of keys writes them back in its
    // destructor and would undo an earlier removal.
    forgetStorePaths();
    if (!correct)
        std::fprintf(stderr, "the files did not read back as written\n");
    return correct ? 0 : 1;
}
