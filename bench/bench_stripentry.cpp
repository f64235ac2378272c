// Times what the operator waits for at the end of every strip: from the last
// byte of a ten-shot message from the scoring machine (the tenth shot confirms
// the series, as OK would) to the ten lines being in the competitor's results
// file and the shots table painted with them; and the same from a press of OK on
// ten typed values. The real main window runs on one end of a pseudo-terminal,
// with a shooters file of 1,000 and then 20,000 competitors with 60 shots each;
// the competitor on show has 50 shots. Both are timed again with the results
// list kept current ("Průběžné výsledky"), which writes its page and CSV file
// off the window's thread a moment after the table is shown; then also the
// longest the window does not answer until they are written (target: one
// frame, 16 ms).
// Usage: bench_stripentry [COMPETITORS...]   (default 1000 20000)

#include "competition.h"
#include "competitionsettings.h"
#include "configfile.h"
#include "formats.h"
#include "mainwindow.h"
#include "protocol.h"
#include "ptypair.h"
#include "sampleshooters.h"
#include "serialconnect.h"
#include "timing.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

namespace {

const int targetNumber = 7;
const int shotsBefore = 50;
const double targetMs = 50;
// The results list's page and CSV file follow a moment after the strip, made
// on another thread: the window never waits longer than one frame meanwhile.
const double listsTargetMs = 16;
// The competitor on show is the last line of the shooters file.
int startNumber = 0;

void writeCompetition(int competitors)
{
    startNumber = competitors;
    QFile shooters(QStringLiteral("shooters.csv"));
    shooters.open(QIODevice::WriteOnly);
    for (int number = 1; number <= competitors; ++number) {
        shooters.write(
                shooterLine(number, QStringLiteral("Závodník Číslo%1").arg(number), 1, 0).toUtf8());
    }
    for (int number = 1; number < competitors; ++number) {
        QString lines;
        for (const Shot &shot :
             sampleShooter(rifle, number, QString(), 60, 0, unsigned(number)).shots())
            lines += resultLine(number, shot, rifle);
        QFile results(QString::number(number) + QStringLiteral(".CSV"));
        results.open(QIODevice::WriteOnly);
        results.write(lines.toUtf8());
    }
    QFile targets(QStringLiteral("targets.csv"));
    targets.open(QIODevice::WriteOnly);
    targets.write(targetLine(startNumber, targetNumber).toUtf8());
}

// The competitor's results file as it was before the strip.
void resetResults()
{
    QString lines;
    for (int i = 0; i < shotsBefore; ++i) {
        const Shot shot { QStringLiteral("9.%1").arg(i % 10), QStringLiteral("0.5"),
                          QStringLiteral("-0.25"), Accepted };
        lines += resultLine(startNumber, shot, rifle);
    }
    QFile file(QString::number(startNumber) + QStringLiteral(".CSV"));
    file.open(QIODevice::WriteOnly);
    file.write(lines.toUtf8());
}

int storedLines()
{
    QFile file(QString::number(startNumber) + QStringLiteral(".CSV"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return file.readAll().count('\n');
}

const QString lastValue = QStringLiteral("10.9");

const QString listsName = QStringLiteral("vysledky.csv");

// Notes the moment the table's viewport is painted with the strip's last shot
// in it: what the operator waits for.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QTableView *table) : m_table(table)
    {
        table->viewport()->installEventFilter(this);
    }

    void start()
    {
        m_clock.start();
        m_paintedMs = -1;
    }
    const QElapsedTimer &clock() const { return m_clock; }
    double paintedMs() const { return m_paintedMs; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && m_paintedMs < 0 && showsLastShot())
            m_paintedMs = m_clock.nsecsElapsed() / 1e6;
        return false;
    }

private:
    bool showsLastShot() const
    {
        const int row = (shotsBefore + 9) / 10;
        return m_table->model()->index(row, 9).data().toString() == lastValue;
    }

    QTableView *m_table;
    QElapsedTimer m_clock;
    double m_paintedMs = -1;
};

struct Times
{
    double shown; // the strip in the file and painted in the table
    double stall; // then the longest the event loop did not come back
};

// Runs the event loop until the strip is in the file and shown in the table,
// and until the results lists are written when they are kept current;
// nothing after a minute. The window's waits are counted from the moment the
// strip is shown: what follows is the making of the lists.
std::optional<Times> waitUntilStoredAndShown(const PaintWatch &watch, bool lists)
{
    double stall = 0;
    double before = watch.clock().nsecsElapsed() / 1e6;
    bool shown = false;
    while (watch.clock().elapsed() < 60000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        const double now = watch.clock().nsecsElapsed() / 1e6;
        if (shown)
            stall = std::max(stall, now - before);
        shown = shown || (storedLines() == shotsBefore + 10 && watch.paintedMs() >= 0);
        if (shown && (!lists || QFile::exists(listsName)))
            return Times { watch.paintedMs(), stall };
        before = watch.clock().nsecsElapsed() / 1e6;
    }
    return std::nullopt;
}

// The longest the window does not answer over half a second with nothing to
// do: what the machine's other work alone costs it.
double idleStall()
{
    QElapsedTimer clock;
    clock.start();
    double stall = 0;
    double before = 0;
    while (clock.elapsed() < 500) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        const double now = clock.nsecsElapsed() / 1e6;
        stall = std::max(stall, now - before);
        before = now;
    }
    return stall;
}

QByteArray tenShotMessage()
{
    QStringList fields { QStringLiteral("SC") };
    for (int i = 0; i < 10; ++i) {
        fields << (i == 9 ? lastValue : QStringLiteral("10.%1").arg(i)) << QString::number(20 * i)
               << QString::number(36 * i) << QStringLiteral("G") << QStringLiteral("0");
    }
    return commandFrame(fields.join(QLatin1Char(';')));
}

void report(const char *what, std::vector<double> times, double target)
{
    std::sort(times.begin(), times.end());
    const double worst = times.back();
    std::printf("%-46s median %7.2f ms  worst %7.2f ms  target < %g ms  %s\n", what,
                times[times.size() / 2], worst, target, worst < target ? "ok" : "OVER TARGET");
}

bool benchCompetition(int competitors, int runs)
{
    QTemporaryDir folder;
    if (!folder.isValid() || !QDir::setCurrent(folder.path())) {
        std::fprintf(stderr, "cannot use a temporary folder\n");
        return false;
    }
    QFile::remove(ConfigFile::path());
    writeCompetition(competitors);

    bool correct = true;
    MainWindow window;
    window.show();
    PtyPair pty;
    if (!pty.isOpen() || !connectThroughCustomPort(window, pty.slavePath())) {
        std::fprintf(stderr, "cannot connect to a pseudo-terminal\n");
        return false;
    }
    auto targetEdit = window.findChild<QLineEdit *>(QStringLiteral("targetNrEdit"));
    auto table = window.findChild<QTableView *>(QStringLiteral("shotsTable"));
    auto input = window.findChild<QDialog *>(QStringLiteral("DisagInputDialog"));
    auto ok = input->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))
                      ->button(QDialogButtonBox::Ok);

    auto startStrip = [&] {
        resetResults();
        targetEdit->setText(QString::number(targetNumber));
        QTest::keyClick(targetEdit, Qt::Key_Return);
        pty.read(500, 50);
    };

    PaintWatch watch(table);
    std::vector<Times> times;
    auto measure = [&](bool lists) {
        const std::optional<Times> taken = waitUntilStoredAndShown(watch, lists);
        correct = taken.has_value() && correct;
        times.push_back(taken.value_or(Times { 60000, 60000 }));
    };

    const QByteArray message = tenShotMessage();
    auto timeFromMessage = [&](bool lists) {
        times.clear();
        for (int run = 0; run < runs; ++run) {
            startStrip();
            pty.write(message.left(message.size() - 1));
            QTest::qWait(50);
            QFile::remove(listsName);
            watch.start();
            pty.write(message.right(1));
            measure(lists);
            pty.read(200, 20);
        }
    };
    auto timeFromOk = [&](bool lists) {
        times.clear();
        for (int run = 0; run < runs; ++run) {
            startStrip();
            for (int i = 0; i < 10; ++i) {
                input->findChild<QLineEdit *>(i == 0 ? QStringLiteral("textEdit")
                                                     : QStringLiteral("textEdit_%1").arg(i + 1))
                        ->setText(i == 9 ? lastValue : QStringLiteral("10%1").arg(i));
            }
            QFile::remove(listsName);
            watch.start();
            ok->click();
            measure(lists);
        }
    };
    auto shown = [&] {
        std::vector<double> values;
        for (const Times &each : times)
            values.push_back(each.shown);
        return values;
    };
    auto stalls = [&] {
        std::vector<double> values;
        for (const Times &each : times)
            values.push_back(each.stall);
        return values;
    };

    std::printf("%d competitors in the shooters file with 60 shots, %d shots before the strip, "
                "%d runs\n",
                competitors, shotsBefore, runs);
    Competition::instance().change(
            [&](CompetitionValues &values) { values.info.liveResults = false; });
    timeFromMessage(false);
    report("last byte of 10-shot message to file+table", shown(), targetMs);
    timeFromOk(false);
    report("OK on 10 typed values to file+table", shown(), targetMs);
    std::vector<double> idle;
    for (int run = 0; run < runs; ++run)
        idle.push_back(idleStall());
    report("idle window: longest wait in 0.5 s (machine)", idle, listsTargetMs);
    Competition::instance().change(
            [&](CompetitionValues &values) { values.info.liveResults = true; });
    std::printf("Results list kept current:\n");
    timeFromMessage(true);
    report("last byte of 10-shot message to file+table", shown(), targetMs);
    report("  then longest wait until lists written", stalls(), listsTargetMs);
    timeFromOk(true);
    report("OK on 10 typed values to file+table", shown(), targetMs);
    report("  then longest wait until lists written", stalls(), listsTargetMs);
    return correct && QFile::exists(listsName);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::vector<int> sizes = competitionSizes(argc, argv, { 1000, 20000 });

    bool correct = true;
    for (const int competitors : sizes) {
        // Every writing of the lists reads all results files: fewer runs for
        // the large competition.
        correct = benchCompetition(competitors, competitors > 5000 ? 10 : 30) && correct;
    }
    QFile::remove(ConfigFile::path());
    if (!correct)
        std::fprintf(stderr, "a strip did not reach the file, the table and the lists\n");
    return correct ? 0 : 1;
}
