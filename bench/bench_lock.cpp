// What the competition lock costs: taking and leaving it (each stored strip and
// each correction takes it once), and a strip of ten shots stored plus one
// correction made, first with no other station, then while another station
// (this program started again with "--busy") stores a strip under the lock
// every few milliseconds. The lock must cost under 5 ms on a local disk. The
// folder is a temporary one; give another with "--folder DIR" (the disk the
// competition folder will be on).

#include "competitionlock.h"
#include "configfile.h"
#include "fileio.h"
#include "timing.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <vector>

namespace {

void report(const char *what, const Figures &figures)
{
    std::printf("%-48s best %7.3f ms  median %7.3f ms  worst %7.3f ms\n", what, figures.best,
                figures.median, figures.worst);
}

Shooter competitor(int startNumber)
{
    Shooter shooter;
    shooter.setStartNumber(startNumber);
    shooter.setDiscipline(rifle);
    return shooter;
}

std::vector<Shot> strip()
{
    std::vector<Shot> shots;
    for (int i = 0; i < 10; ++i)
        shots.push_back(Shot { QStringLiteral("10.%1").arg(i), "0.5", "-0.5", Accepted });
    return shots;
}

// A strip and a correction of the competitor as the form makes them: the
// correction to the shots just read back.
void storeAndCorrect(fileIO &store)
{
    Shooter shown = competitor(12);
    store.writeShotVector(shown, strip());
    store.loadShots(shown);
    store.correctShots(shown, ShotCorrection::deletion(1, 1));
}

// The other station: a strip of another competitor every 2 ms until stopped.
int beBusy()
{
    fileIO store;
    const Shooter other = competitor(13);
    while (!QFile::exists(QStringLiteral("stop"))) {
        store.writeShotVector(other, strip());
        QThread::msleep(2);
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (app.arguments().contains(QStringLiteral("--busy")))
        return beBusy();
    const int folderOption = app.arguments().indexOf(QStringLiteral("--folder"));
    QTemporaryDir folder(folderOption > 0
                                 ? app.arguments().value(folderOption + 1)
                                         + QStringLiteral("/bench_lock-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/bench_lock-XXXXXX"));
    if (!folder.isValid() || !QDir::setCurrent(folder.path())) {
        std::fprintf(stderr, "cannot use a temporary folder\n");
        return 1;
    }
    QFile::remove(ConfigFile::path());

    fileIO store;
    const Figures lock = measure(1000, [] { CompetitionLock taken; });
    const Figures alone = measure(200, [&] { storeAndCorrect(store); });

    QProcess other;
    other.setWorkingDirectory(QDir::currentPath());
    other.setProcessChannelMode(QProcess::ForwardedChannels);
    other.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--busy") });
    other.waitForStarted();
    QThread::msleep(100);
    const Figures shared = measure(200, [&] { storeAndCorrect(store); });
    QFile(QStringLiteral("stop")).open(QIODevice::WriteOnly);
    other.waitForFinished();

    report("lock taken and left", lock);
    report("strip and correction, no other station", alone);
    report("strip and correction, another station busy", shared);
    // Taking the lock creates and writes its file and starts the thread that
    // renews it; leaving it stops that thread, reads the file back and
    // removes it. On a network folder each of these is a round trip to the
    // file server.
    std::printf("lock per change (median): %.3f ms, target < 5 ms %s\n", lock.median,
                lock.median < 5 ? "ok" : "OVER TARGET");
    std::printf("waiting for the other station (median): %.3f ms\n", shared.median - alone.median);
    QFile::remove(ConfigFile::path());
    return 0;
}
