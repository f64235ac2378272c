// Times the import of a start list of 1,000, 10,000 and 100,000 competitors,
// each with a club, a category and a target strip, into empty competition
// files, as the operator starts it: "Import startovní listiny" in the real main
// window, the column choice accepted, until the import's box appears (target
// for 100,000: under 5 s, and the time per competitor about the same for every
// size). Meanwhile a timer firing every millisecond on the window's thread
// measures the longest the window does not answer (target: one frame, 16 ms),
// beside its longest wait with nothing to do. Start numbers go up to 99,999:
// of 100,000 lines the last is left out.
// Usage: bench_startlistimport [COMPETITORS...]   (default 1000 10000 100000)

#include "configfile.h"
#include "mainwindow.h"
#include "modalanswer.h"
#include "startlist.h"
#include "timing.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

const double importTargetMs = 5000;
const double waitTargetMs = 16;

void writeStartList(const QString &path, int competitors)
{
    QByteArray text = QStringLiteral("Krajský přebor;;\n\nVzduchová pistole;;\n\n;;18.5.2024\n\n\n"
                                     "Poř.;Ročník;St. č.;Příjmení;Jméno;Oddíl;Kategorie;Družstvo;"
                                     "Terč\n")
                              .toUtf8();
    for (int number = 1; number <= competitors; ++number) {
        text += QStringLiteral("%1;%2;%1;Závodník;Číslo%1;SSK Plzeň %3;Muži;\"Družstvo; %3\";%1\n")
                        .arg(number)
                        .arg(1950 + number % 60)
                        .arg(number % 100)
                        .toUtf8();
    }
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text);
}

struct Run
{
    double importMs = 0; // from the command to the import's box
    double longestWaitMs = 0; // of the window meanwhile
    QString summary;
};

// Ticks every millisecond on the window's thread and keeps the longest time
// between two ticks; takes the import's box when it appears.
class WaitWatch : public QObject
{
public:
    WaitWatch()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        connect(&m_timer, &QTimer::timeout, this, &WaitWatch::tick);
    }

    void start()
    {
        m_clock.start();
        m_last = 0;
        m_longest = 0;
        m_boxMs.reset();
        m_timer.start();
    }
    bool boxSeen() const { return m_boxMs.has_value(); }
    Run run() const { return Run { m_boxMs.value_or(0), m_longest, m_summary }; }

private:
    void tick()
    {
        const double now = m_clock.nsecsElapsed() / 1e6;
        m_longest = std::max(m_longest, now - m_last);
        m_last = now;
        auto box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box && !m_boxMs) {
            m_boxMs = now;
            m_summary = box->text();
            m_timer.stop();
            QMetaObject::invokeMethod(box, &QDialog::accept, Qt::QueuedConnection);
        }
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    double m_last = 0;
    double m_longest = 0;
    std::optional<double> m_boxMs;
    QString m_summary;
};

double idleWait()
{
    WaitWatch watch;
    watch.start();
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return watch.run().longestWaitMs;
}

std::optional<Run> importInWindow(int competitors)
{
    QTemporaryDir folder;
    if (!folder.isValid() || !QDir::setCurrent(folder.path()))
        return std::nullopt;
    QFile::remove(ConfigFile::path());
    writeStartList(QStringLiteral("list.csv"), competitors);

    MainWindow window;
    window.show();
    WaitWatch watch;
    answerNextModal([&watch](QWidget *columns) {
        watch.start();
        qobject_cast<QDialog *>(columns)->accept();
    });
    emit window.setStartListFileName(QStringLiteral("list.csv"));
    QElapsedTimer clock;
    clock.start();
    while (!watch.boxSeen() && clock.elapsed() < 120000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::processEvents();
    QFile shooters(QStringLiteral("shooters.csv"));
    shooters.open(QIODevice::ReadOnly);
    if (!watch.boxSeen()
        || shooters.readAll().count('\n') != std::min(competitors, highestStartNumber)) {
        std::fprintf(stderr, "%s\n", qPrintable(watch.run().summary));
        return std::nullopt;
    }
    return watch.run();
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::vector<int> sizes = competitionSizes(argc, argv, { 1000, 10000, 100000 });

    bool correct = true;
    std::printf("idle window: longest wait in 0.5 s %6.2f ms\n", idleWait());
    for (const int competitors : sizes) {
        const std::optional<Run> run = importInWindow(competitors);
        if (!run) {
            std::fprintf(stderr, "the import of %d competitors did not end with every one stored\n",
                         competitors);
            correct = false;
            continue;
        }
        const bool fast = competitors < 100000 || run->importMs < importTargetMs;
        const bool answering = run->longestWaitMs < waitTargetMs;
        std::printf("%7d competitors with strips: import %8.1f ms (%5.2f ms per 1,000)%s  "
                    "longest wait of the window %6.2f ms  target < %g ms  %s\n",
                    competitors, run->importMs, run->importMs * 1000 / competitors,
                    competitors == 100000 ? "  target < 5000 ms" : "", run->longestWaitMs,
                    waitTargetMs, fast && answering ? "ok" : "OVER TARGET");
    }
    QFile::remove(ConfigFile::path());
    return correct ? 0 : 1;
}
