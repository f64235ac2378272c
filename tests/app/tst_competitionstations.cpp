/*
 * Tests several stations at once by letting one executable play them all: main runs the tests when
 * the role variable is unset, and otherwise becomes the station that runStation describes. The
 * processes share the test's working directory, and with it the competition's files. A station
 * reports by printing lines, which the test reads in the same order, and the test signals back by
 * creating the file "go". Each station's own settings lie beside config.ini, outside the working
 * directory, so cleanup removes them separately.
 */
#include "competition.h"
#include "commandline.h"
#include "competitionsettingsdialog.h"
#include "configfile.h"
#include "logandconfig.h"
#include "mainwindow.h"
#include "pdfreader.h"
#include "settingsdialog.h"
#include "shooter.h"
#include "targetsettingsdialog.h"
#include "workdir.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QtTest>

#include <memory>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#endif

// Stations sharing one competition, each a process of its own: the test
// process is one station and starts itself (the role in the environment) as
// the others.

namespace {

const char roleVariable[] = "MARKSEL_STATION_ROLE";
// A relative name that means the same file in both processes, since a station is started in the
// test's current folder.
const QString goFile = QStringLiteral("go");

// Gives up after 20 seconds, so a test that failed earlier cannot leave the station waiting
// forever. qWait keeps handling events, so the station's window stays alive meanwhile.
void waitForGo()
{
    QElapsedTimer clock;
    clock.start();
    while (!QFile::exists(goFile) && clock.elapsed() < 20000)
        QTest::qWait(10);
}

// Goes through the window's own dialog, as a user would, so the change takes the program's real
// path to the shared files.
void applyCompetitionName(MainWindow &window, const QString &name, const QString &place)
{
    auto dialog = window.findChild<CompetitionSettingsDialog *>();
    dialog->refresh();
    dialog->findChild<QLineEdit *>(QStringLiteral("nameEdit"))->setText(name);
    dialog->findChild<QLineEdit *>(QStringLiteral("placeEdit"))->setText(place);
    dialog->apply();
}

// The other station. Its arguments, if any, are the program's own options.
int runStation(const QString &role, QApplication &application)
{
#ifdef Q_OS_LINUX
    // A test that fails leaves no station behind.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
    // Each line ends with Qt::endl, which also flushes; without that the test would wait for text
    // still held in the buffer.
    QTextStream out(stdout);
    // Read back as UTF-8 whatever the system's own encoding of a console.
    out.setCodec("UTF-8");
    if (role == QLatin1String("follow")) {
        // Waits for the competition's new name, then writes a sheet.
        MainWindow window;
        window.show();
        out << "ready" << Qt::endl;
        waitForGo();
        const QString wanted = qEnvironmentVariable("MARKSEL_WANTED_NAME");
        QElapsedTimer clock;
        clock.start();
        // The new name was applied before "go" was created, so these two seconds are all the time
        // the station has to notice it. Events must run for that, hence qWait rather than a plain
        // sleep.
        while (competitionInfo().competitionName != wanted && clock.elapsed() < 2000)
            QTest::qWait(10);
        out << (competitionInfo().competitionName == wanted ? "seen" : "not seen") << Qt::endl;
        out << window.windowTitle() << Qt::endl;
        Shooter twelve;
        twelve.setStartNumber(12);
        twelve.setName(QStringLiteral("Alpha Beta"));
        twelve.setDiscipline(rifle);
        QDir().mkdir(QStringLiteral("B"));
        out << (twelve.createPDF(QStringLiteral("B/"), 0) ? "sheet" : "no sheet") << Qt::endl;
        return 0;
    }
    if (role == QLatin1String("change-and-die")) {
        MainWindow window;
        auto target = window.findChild<TargetSettingsDialog *>();
        target->findChild<QSpinBox *>(QStringLiteral("rifleShotsPerTargetBox"))->setValue(5);
        target->apply();
        applyCompetitionName(window, QStringLiteral("Nezapomenutý pohár"), QString());
        // Printed only after both dialogs were applied: from this line on, the test may kill the
        // process at any moment.
        out << "applied" << Qt::endl;
        // Never returns, so the window's destructor does not run and cannot be what saved the
        // settings.
        for (;;)
            QTest::qWait(1000);
    }
    if (role == QLatin1String("port")) {
        // Started as the program is, with its options.
        if (!applyCommandLine(application))
            return 2;
        MainWindow window;
        auto dialog = window.findChild<SettingsDialog *>();
        out << "port " << dialog->settings().portName << Qt::endl;
        out << "settings " << QFileInfo(ConfigFile::path()).fileName() << Qt::endl;
        out << "title " << window.windowTitle() << Qt::endl;
        const QString port = qEnvironmentVariable("MARKSEL_NEW_PORT");
        // Without a new port the station only reports what it has stored, which is how the second
        // round checks the first.
        if (!port.isEmpty()) {
            auto ports = dialog->findChild<QComboBox *>(QStringLiteral("serialPortInfoListBox"));
            // The entry is selected before the text is set, because changing the index replaces
            // the text in the edit field.
            ports->setCurrentIndex(ports->count() - 1);
            ports->setEditText(port);
            dialog->findChild<QPushButton *>(QStringLiteral("applyButton"))->click();
        }
        return 0;
    }
    // An unknown role ends with a code of its own instead of running the tests again in the child.
    return 3;
}

// Waits in steps of 100 ms until a whole line is there, so half a line is not mistaken for an
// answer. After the timeout it returns whatever has arrived, possibly nothing, and the caller's
// comparison fails. trimmed removes the line end, CR LF included.
QString readLineOf(QProcess &station, int timeoutMs = 20000)
{
    QElapsedTimer clock;
    clock.start();
    while (!station.canReadLine() && clock.elapsed() < timeoutMs)
        station.waitForReadyRead(100);
    return QString::fromUtf8(station.readLine()).trimmed();
}

} // namespace

class CompetitionStationsTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void nameSetAtOneStationIsOnTheOthersNextSheet();
    void killedStationLosesNoSetting();
    void twoStationsOfOneExecutableFolderKeepTheirPorts();

private:
    // The caller owns the returned process.
    QProcess *startStation(const QString &role, const QStringList &arguments = {},
                           const QProcessEnvironment &extra = {});
    // Runs a station to its end and returns what it printed.
    QStringList runPortStation(const QString &name, const QString &newPort);
    QString stationFile(const QString &name) const;

    // A member rather than a local, so that cleanup can still end the station when a failed check
    // leaves the test early.
    std::unique_ptr<QProcess> station;
};

void CompetitionStationsTest::init()
{
    enterFreshWorkingDirectory();
    removeConfigFile();
}

// The station is stopped before its files are removed, so that it cannot write them again.
void CompetitionStationsTest::cleanup()
{
    if (station) {
        station->kill();
        station->waitForFinished();
    }
    station.reset();
    for (const char *name : { "A", "B" })
        QFile::remove(stationFile(QLatin1String(name)));
}

// For "A" this is config-A.ini in the folder of the current settings file.
QString CompetitionStationsTest::stationFile(const QString &name) const
{
    return QFileInfo(ConfigFile::path()).dir().filePath(QStringLiteral("config-%1.ini").arg(name));
}

QProcess *CompetitionStationsTest::startStation(const QString &role, const QStringList &arguments,
                                                const QProcessEnvironment &extra)
{
    auto process = new QProcess;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(roleVariable), role);
    // Inserted last, so the extra values win over inherited ones of the same name.
    for (const QString &key : extra.keys())
        environment.insert(key, extra.value(key));
    process->setProcessEnvironment(environment);
    // Errors go straight to the test's own error stream, which keeps standard output for the lines
    // the test reads.
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->setWorkingDirectory(QDir::currentPath());
    process->start(QCoreApplication::applicationFilePath(), arguments);
    return process;
}

// The test process is the station where the name is set, the child is the one that has to follow:
// "ready", then the change, then "go", then the child's report and its sheet.
void CompetitionStationsTest::nameSetAtOneStationIsOnTheOthersNextSheet()
{
    MainWindow window;
    QProcessEnvironment wanted;
    wanted.insert(QStringLiteral("MARKSEL_WANTED_NAME"), QStringLiteral("Memoriál J. Nováka"));
    station.reset(startStation(QStringLiteral("follow"), {}, wanted));
    // The child's window must already be open when the name changes; otherwise it would simply
    // load the new name at its start.
    QCOMPARE(readLineOf(*station), QStringLiteral("ready"));

    applyCompetitionName(window, QStringLiteral("Memoriál J. Nováka"), QStringLiteral("Praha"));
    // Opening the file creates it, and its existence is the whole signal. It comes after the name
    // was applied, so the child's two seconds begin with the change in place.
    QVERIFY(QFile(goFile).open(QIODevice::WriteOnly));
    // Within two seconds, without a restart.
    QCOMPARE(readLineOf(*station), QStringLiteral("seen"));
    QCOMPARE(readLineOf(*station), QStringLiteral("Marksel – Memoriál J. Nováka"));
    QCOMPARE(readLineOf(*station), QStringLiteral("sheet"));
    QVERIFY(station->waitForFinished(10000));
    const QStringList sheets = QDir(QStringLiteral("B")).entryList({ "*.pdf" });
    QCOMPARE(sheets.size(), 1);
#ifdef Q_OS_WIN
    // Placed after the checks that need no PDF tools, so those still run on Windows.
    QSKIP("The sheet's text is read with poppler's tools, which Windows lacks");
#endif
    const QString text = pdfText(QStringLiteral("B/") + sheets.first());
    QVERIFY2(text.contains(QStringLiteral("Memoriál J. Nováka")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Praha")), qPrintable(text));
}

void CompetitionStationsTest::killedStationLosesNoSetting()
{
    station.reset(startStation(QStringLiteral("change-and-die")));
    QCOMPARE(readLineOf(*station), QStringLiteral("applied"));
    // Killed at once, with no chance to write anything at its end.
    station->kill();
    QVERIFY(station->waitForFinished(5000));

    // A new window in the same folder plays the restarted station: what it knows can only come
    // from what the killed one had already written.
    MainWindow window;
    QCOMPARE(TargetSettingsDialog::settingsFor(rifle).shotsPerTarget, 5);
    QCOMPARE(competitionInfo().competitionName, QStringLiteral("Nezapomenutý pohár"));
}

QStringList CompetitionStationsTest::runPortStation(const QString &name, const QString &newPort)
{
    QProcessEnvironment port;
    port.insert(QStringLiteral("MARKSEL_NEW_PORT"), newPort);
    std::unique_ptr<QProcess> process(
            startStation(QStringLiteral("port"), { QStringLiteral("--station"), name }, port));
    // A failure is returned as a single line, so the caller's comparison fails and shows which
    // station it was.
    if (!process->waitForFinished(30000) || process->exitCode() != 0)
        return { QStringLiteral("station %1 failed").arg(name) };
    // Lines end with CR LF on Windows.
    return QString::fromUtf8(process->readAllStandardOutput())
            .split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
}

void CompetitionStationsTest::twoStationsOfOneExecutableFolderKeepTheirPorts()
{
    writeConfigFile("[General]\nserialPort=/dev/ttyBASE\n");
    // The first time, each starts from config.ini: nothing is typed twice.
    QCOMPARE(runPortStation("A", "/dev/ttyA"),
             QStringList({ "port /dev/ttyBASE", "settings config-A.ini", "title Marksel – A" }));
    QCOMPARE(runPortStation("B", "/dev/ttyB"),
             QStringList({ "port /dev/ttyBASE", "settings config-B.ini", "title Marksel – B" }));
    // value(0) gives an empty string if nothing was printed, so the comparison fails instead of
    // reading past the list.
    QCOMPARE(runPortStation("A", QString()).value(0), QStringLiteral("port /dev/ttyA"));
    QCOMPARE(runPortStation("B", QString()).value(0), QStringLiteral("port /dev/ttyB"));
    QVERIFY(configLines().contains(QStringLiteral("serialPort=/dev/ttyBASE")));
}

// Written out instead of using QTEST_MAIN, because the role has to be checked before any test
// runs. The application object comes first, as both branches open windows.
int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const QString role = qEnvironmentVariable(roleVariable);
    if (!role.isEmpty())
        return runStation(role, application);
    CompetitionStationsTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_competitionstations.moc"
