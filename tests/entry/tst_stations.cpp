#include "competitionfiles.h"
#include "competitionlock.h"
#include "disaginputdialog.h"
#include "fileio.h"
#include "logger.h"
#include "modalanswer.h"
#include "resultform.h"
#include "resultslistexport.h"
#include "startnumberdialog.h"
#include "station.h"
#include "targetsettingsdialog.h"
#include "workdir.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QThread>
#include <QtTest>

#include <memory>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#endif

// Several stations on one competition folder, each a process of its own: the
// test process is one station, and it starts itself (with "--role") as the other.

namespace {

const QString stopFile = QStringLiteral("stop");

// Answers a message box with OK if one opens within the time, keeping its text.
QPointer<QTimer> answerBoxIfAny(QString *text, int timeoutMs)
{
    return answerNextModal(
            [text](QWidget *modal) {
                if (auto box = qobject_cast<QMessageBox *>(modal)) {
                    *text = box->text();
                    box->button(QMessageBox::Ok)->click();
                }
            },
            timeoutMs);
}

// The second station: the role and its arguments follow "--role" on the
// command line; it works in the working directory it was started in and tells
// what it did on standard output.
int runStation(const QStringList &arguments)
{
#ifdef Q_OS_LINUX
    // A test that fails leaves no station behind to hold the lock or the
    // test runner's output pipe.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
    const QString role = arguments.value(0);
    QTextStream out(stdout);
    // Read back as UTF-8, whatever the system's 8-bit encoding (Windows' code page).
    out.setCodec("UTF-8");
    Logger logger;
    if (role == QLatin1String("hold-lock")) {
        setStationName(arguments.value(1));
        const CompetitionLock lock;
        out << (lock.isLocked() ? "locked" : "not locked") << Qt::endl;
        for (;;)
            QThread::sleep(1);
    }
    fileIO store;
    if (role == QLatin1String("append-one")) {
        Shooter twelve;
        twelve.setStartNumber(12);
        twelve.setDiscipline(rifle);
        store.writeShotVector(twelve, { Shot { "10.9", "b", "0", Accepted } });
        return 0;
    }
    if (role == QLatin1String("appender")) {
        // Appends strips of competitor 12, adds competitors and pairs them,
        // until the other station is done.
        Shooter twelve;
        twelve.setStartNumber(12);
        twelve.setDiscipline(rifle);
        int rounds = 0;
        for (; rounds < 5000 && !QFile::exists(stopFile); ++rounds) {
            Shooter added;
            added.setStartNumber(1000 + rounds);
            added.setName(QStringLiteral("B%1").arg(rounds));
            store.writeShooter(added);
            store.writeNumberPair(1000 + rounds, 5000 + rounds);
            store.writeShotVector(
                    twelve, { Shot { "9.5", QStringLiteral("b%1").arg(rounds), "0", Accepted } });
            QThread::msleep(8);
        }
        out << rounds << Qt::endl;
        return 0;
    }
    if (role == QLatin1String("pair")) {
        // Pairs its competitor with the strip through the pairing dialog as soon
        // as the other station says go, and reports the box it was shown.
        ResultForm form;
        StartNumberDialog *dialog = form.getStartNumberDialog();
        dialog->show();
        dialog->findChild<QLineEdit *>("startNrEdit")->setText(arguments.value(1));
        auto target = dialog->findChild<QLineEdit *>("targetNrEdit");
        target->setText(arguments.value(2));
        QString text = QStringLiteral("no box");
        answerBoxIfAny(&text, 3000);
        out << "ready" << Qt::endl;
        while (!QFile::exists(QStringLiteral("go")))
            QThread::usleep(100);
        QTest::keyClick(target, Qt::Key_Return);
        QTest::qWait(500);
        out << text << Qt::endl;
        return 0;
    }
    return 3;
}

QProcess *startStation(const QStringList &arguments)
{
    auto station = new QProcess;
    station->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    station->setWorkingDirectory(QDir::currentPath());
    station->start(QCoreApplication::applicationFilePath(),
                   QStringList { QStringLiteral("--role") } + arguments);
    return station;
}

QString readLineOf(QProcess &station, int timeoutMs = 10000)
{
    QElapsedTimer clock;
    clock.start();
    while (!station.canReadLine() && clock.elapsed() < timeoutMs)
        station.waitForReadyRead(100);
    return QString::fromUtf8(station.readLine()).trimmed();
}

QList<QByteArray> linesOf(const QString &path)
{
    QList<QByteArray> lines = readFile(path).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The shot number of the line with that marker in competitor 12's results
// file, which holds only his lines; 0 when there is none.
int shotNumberOf(const QString &marker)
{
    const QList<QByteArray> lines = linesOf(QStringLiteral("12.CSV"));
    for (int i = 0; i < lines.size(); ++i) {
        if (lines.at(i).split(',').value(8) == marker.toLatin1())
            return i + 1;
    }
    return 0;
}

// How often each marker (the x position field of competitor 12's lines) is in
// his results file; a line that is not a whole line of his counts as "torn".
QMap<QString, int> markersOf(const QString &path)
{
    QMap<QString, int> markers;
    for (const QByteArray &line : linesOf(path)) {
        const QList<QByteArray> fields = line.split(',');
        const bool whole = fields.size() == 10 && fields[0] == "12" && line.endsWith('\r');
        ++markers[whole ? QString::fromLatin1(fields[8]) : QStringLiteral("torn")];
    }
    return markers;
}

} // namespace

class StationsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void storesAndCorrectionsOfTwoStationsLoseNothing();
    void stripPairedByTwoStationsAtOnceHasOneOwner();
    void correctionAfterOtherStationsStripIsRefused();
    void lockHeldTooLongStoresNothingAndNamesHolder();
    void startListImportIsOneBlockWhileAnotherStationAppends();
    void startListImportWhileAnotherStationHoldsTheLockImportsNothing();

private:
    void createForm();
    // Imports list.csv through the form with the columns as they are; the
    // text of the box that ends the import.
    QString importStartList();
    void chooseFromMenu(int shotNumber, int action);
    QTableView *table() const;

    std::unique_ptr<TargetSettingsDialog> targetSettings;
    std::unique_ptr<Logger> logger;
    std::unique_ptr<ResultForm> form;
    std::unique_ptr<QProcess> station;
};

void StationsTest::initTestCase()
{
    enterFreshWorkingDirectory();
    removeConfigFile();
    targetSettings = std::make_unique<TargetSettingsDialog>();
}

void StationsTest::init()
{
    enterFreshWorkingDirectory();
    removeConfigFile();
    logger = std::make_unique<Logger>();
}

void StationsTest::cleanup()
{
    if (station) {
        station->kill();
        station->waitForFinished();
    }
    station.reset();
    form.reset();
    logger.reset();
}

void StationsTest::createForm()
{
    form = std::make_unique<ResultForm>();
    form->resize(900, 900);
    form->show();
}

QTableView *StationsTest::table() const
{
    return form->findChild<QTableView *>("shotsTable");
}

void StationsTest::chooseFromMenu(int shotNumber, int action)
{
    const QModelIndex index = table()->model()->index((shotNumber - 1) / 10, (shotNumber - 1) % 10);
    table()->scrollTo(index);
    emit table()->customContextMenuRequested(table()->visualRect(index).center());
    auto menu = form->findChild<QMenu *>();
    QVERIFY(menu && menu->isVisible());
    menu->hide();
    menu->actions().at(action)->trigger();
}

// One station appends strips of competitor 12 and adds and pairs competitors
// while the other stores strips of 12 through its form and deletes every
// second of them again, through the menu, whatever the table showed.
void StationsTest::storesAndCorrectionsOfTwoStationsLoseNothing()
{
    writeCompetitionFile("shooters.csv", "12,Alpha Beta,1,\n");
    writeCompetitionFile("targets.csv", "12,7,\n");
    createForm();
    QLineEdit *edit = form->findChild<QLineEdit *>("targetNrEdit");
    QTest::keyClicks(edit, "7");
    QTest::keyClick(edit, Qt::Key_Return);

    // Every box is answered: the refusals of corrections made to a table that
    // no longer showed the file.
    int refusals = 0;
    QTimer answerer;
    connect(&answerer, &QTimer::timeout, [&refusals] {
        if (auto box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            QCOMPARE(box->text(),
                     QString("Výsledky závodníka 12 se mezitím změnily, zobrazuji aktuální "
                             "stav. Opravu zopakujte."));
            ++refusals;
            QMetaObject::invokeMethod(box->button(QMessageBox::Ok), &QPushButton::click,
                                      Qt::QueuedConnection);
        }
    });
    answerer.start(2);

    station.reset(startStation({ "appender" }));
    QVERIFY(station->waitForStarted());
    Shooter twelve;
    twelve.setStartNumber(12);
    twelve.setDiscipline(rifle);
    const int rounds = 200;
    int corrections = 0;
    for (int round = 0; round < rounds; ++round) {
        const QString marker = QStringLiteral("a%1").arg(round);
        emit form->getDisagInputDialog()->toWrite(twelve,
                                                  { Shot { "8.5", marker, "0", Accepted } });
        if (round % 2 == 1)
            continue;
        // The other station appends meanwhile: the first attempt is often made
        // to a table that is behind the file, and refused. The operator makes
        // it again to what is on show then; with the other station storing a
        // strip every few milliseconds, the table is brought up to date first.
        QTest::qWait(10);
        chooseFromMenu(shotNumberOf(marker), 1);
        // Tried for a while rather than a number of times: on a slow system
        // (Windows under Wine) the other station stores between more of them.
        const QDeadlineTimer patience(20000);
        while (shotNumberOf(marker) > 0 && !patience.hasExpired()) {
            QVERIFY(QMetaObject::invokeMethod(form.get(), "refreshCompetitor",
                                              Qt::DirectConnection));
            chooseFromMenu(shotNumberOf(marker), 1);
        }
        QVERIFY2(!markersOf("12.CSV").contains(marker), qPrintable(marker));
        ++corrections;
    }
    writeCompetitionFile(stopFile, "");
    QVERIFY(station->waitForFinished(30000));
    bool isNumber = false;
    const int appended =
            QString::fromUtf8(station->readAllStandardOutput()).trimmed().toInt(&isNumber);
    QVERIFY(isNumber);
    QVERIFY2(appended > 20, "the stations worked at the same time");
    answerer.stop();

    const QMap<QString, int> markers = markersOf("12.CSV");
    QCOMPARE(markers.value("torn"), 0);
    for (int round = 0; round < rounds; ++round)
        QCOMPARE(markers.value(QStringLiteral("a%1").arg(round)), round % 2);
    for (int round = 0; round < appended; ++round)
        QCOMPARE(markers.value(QStringLiteral("b%1").arg(round)), 1);
    QCOMPARE(markers.size(), rounds / 2 + appended);
    QCOMPARE(corrections, rounds / 2);

    QList<QByteArray> shooters = linesOf("shooters.csv");
    QList<QByteArray> pairs = linesOf("targets.csv");
    QCOMPARE(shooters.size(), appended + 1);
    QCOMPARE(pairs.size(), appended + 1);
    for (int round = 0; round < appended; ++round) {
        QCOMPARE(shooters.at(round + 1),
                 QString("%1,B%2,0,").arg(1000 + round).arg(round).toUtf8());
        QCOMPARE(pairs.at(round + 1),
                 QString("%1,%2,").arg(1000 + round).arg(5000 + round).toUtf8());
    }
    qInfo("%d strips appended by the other station, %d refused corrections", appended, refusals);
}

void StationsTest::stripPairedByTwoStationsAtOnceHasOneOwner()
{
    writeCompetitionFile("shooters.csv", "5,Alpha Beta,0,\n6,Gamma Delta,0,\n");
    createForm();
    station.reset(startStation({ "pair", "6", "7000" }));
    QCOMPARE(readLineOf(*station), QString("ready"));

    StartNumberDialog *dialog = form->getStartNumberDialog();
    dialog->show();
    dialog->findChild<QLineEdit *>("startNrEdit")->setText("5");
    auto target = dialog->findChild<QLineEdit *>("targetNrEdit");
    target->setText("7000");
    QString text = QStringLiteral("no box");
    const QPointer<QTimer> watch = answerBoxIfAny(&text, 3000);
    writeCompetitionFile("go", "");
    QTest::keyClick(target, Qt::Key_Return);
    QTest::qWait(500);
    const QString otherText = readLineOf(*station);
    delete watch;

    const QList<QByteArray> pairs = linesOf("targets.csv");
    QCOMPARE(pairs.size(), 1);
    const bool firstWon = pairs.first() == "5,7000,";
    QVERIFY2(firstWon || pairs.first() == "6,7000,", pairs.first().constData());
    QCOMPARE(firstWon ? otherText : text,
             firstWon ? QString("Toto číslo terče již bylo přiřazeno závodníkovi 5 (Alpha Beta).")
                      : QString("Toto číslo terče již bylo přiřazeno závodníkovi 6 (Gamma "
                                "Delta)."));
    QCOMPARE(firstWon ? text : otherText, QString("no box"));
}

void StationsTest::correctionAfterOtherStationsStripIsRefused()
{
    writeCompetitionFile("shooters.csv", "12,Alpha Beta,1,\n");
    writeCompetitionFile("targets.csv", "12,7,\n");
    const QByteArray shots = resultsLine(12, "9.1") + resultsLine(12, "9.2");
    writeCompetitionFile("12.CSV", shots);
    createForm();
    QLineEdit *edit = form->findChild<QLineEdit *>("targetNrEdit");
    QTest::keyClicks(edit, "7");
    QTest::keyClick(edit, Qt::Key_Return);

    station.reset(startStation({ "append-one" }));
    QVERIFY(station->waitForFinished(10000));
    const QByteArray changed = shots + resultsLine(12, "10.9", 1, "b", "0");
    QCOMPARE(readFile("12.CSV"), changed);

    QString text;
    answerNextMessageBox("OK", nullptr, &text);
    chooseFromMenu(1, 1);
    QCOMPARE(text,
             QString("Výsledky závodníka 12 se mezitím změnily, zobrazuji aktuální stav. "
                     "Opravu zopakujte."));
    QCOMPARE(readFile("12.CSV"), changed);
    QCOMPARE(table()->model()->index(0, 2).data().toString(), QString("10.9"));

    // Made again to what is on show now, it is made.
    chooseFromMenu(1, 1);
    QCOMPARE(readFile("12.CSV"), resultsLine(12, "9.2") + resultsLine(12, "10.9", 1, "b", "0"));
}

void StationsTest::lockHeldTooLongStoresNothingAndNamesHolder()
{
    station.reset(startStation({ "hold-lock", "B" }));
    QCOMPARE(readLineOf(*station), QString("locked"));

    fileIO store;
    QSignalSpy errors(&store, &fileIO::errorMessage);
    Shooter twelve;
    twelve.setStartNumber(12);
    QElapsedTimer clock;
    clock.start();
    store.writeShotVector(twelve, { Shot { "9.5", "0", "0", Accepted } });
    const qint64 waited = clock.elapsed();
    QVERIFY2(waited >= CompetitionLock::waitMs && waited < CompetitionLock::waitMs + 2000,
             qPrintable(QString::number(waited)));
    QVERIFY(!QFile::exists("12.CSV"));
    QCOMPARE(errors.count(), 1);
    const QString text = errors.at(0).at(0).toString();
    QVERIFY2(text.contains(QStringLiteral("Soubory závodu drží stanoviště B (počítač %1) už 3 s")
                                   .arg(hostName())),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("9.5")), qPrintable(text));

    // The results lists are not written either; the box names the holder.
    QString listText;
    answerBoxIfAny(&listText, 10000);
    writeLiveResultsLists(nullptr, {}, DisciplineScoring {}, {}, competitionInfo());
    QVERIFY2(listText.contains(QStringLiteral("drží stanoviště B (počítač %1)").arg(hostName())),
             qPrintable(listText));
    QVERIFY(!QFile::exists("vysledky.html"));
    QVERIFY(!QFile::exists("vysledky.csv"));

    // A station that dies holding the lock does not keep the others waiting.
    station->kill();
    QVERIFY(station->waitForFinished(5000));
    clock.restart();
    store.writeShotVector(twelve, { Shot { "9.5", "0", "0", Accepted } });
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(readFile("12.CSV"), resultsLine(12, "9.5", 0, "0", "0"));
    QCOMPARE(errors.count(), 1);
    writeLiveResultsLists(nullptr, {}, DisciplineScoring {}, {}, competitionInfo());
    QVERIFY(QFile::exists("vysledky.html"));
}

QString StationsTest::importStartList()
{
    QString title;
    QString text;
    answerNextModal([&](QWidget *columns) {
        qobject_cast<QDialog *>(columns)->accept();
        answerNextMessageBoxAfterProgress("OK", &title, &text);
    });
    if (!QMetaObject::invokeMethod(form.get(), "setStartListFileName", Qt::DirectConnection,
                                   Q_ARG(QString, "list.csv")))
        return QString();
    QElapsedTimer clock;
    clock.start();
    while (title.isEmpty() && clock.elapsed() < 30000)
        QTest::qWait(10);
    return text;
}

// The import holds the lock once for all its lines: the other station's
// competitors and pairs come before or after its block, never inside it.
void StationsTest::startListImportIsOneBlockWhileAnotherStationAppends()
{
    const int competitors = 3000;
    QByteArray list = "Cup\n\npuska\n\n;;1.1.2024\n\n\n\n";
    for (int i = 1; i <= competitors; ++i)
        list += QString("%1;;%2;Imported;N%1;;;;%3\n")
                        .arg(i)
                        .arg(10000 + i)
                        .arg(20000 + i)
                        .toUtf8();
    writeCompetitionFile("list.csv", list);
    createForm();
    station.reset(startStation({ "appender" }));
    QVERIFY(station->waitForStarted());
    QTRY_VERIFY(linesOf("shooters.csv").size() >= 5);

    const QString text = importStartList();
    QVERIFY2(text.startsWith(QString("Přidáno závodníků: %1\n").arg(competitors)),
             qPrintable(text));
    const int afterImport = linesOf("targets.csv").size();
    QTRY_VERIFY(linesOf("targets.csv").size() >= afterImport + 3);
    writeCompetitionFile(stopFile, "");
    QVERIFY(station->waitForFinished(30000));
    const int appended = QString::fromUtf8(station->readAllStandardOutput()).trimmed().toInt();

    for (const QString &path : { QString("shooters.csv"), QString("targets.csv") }) {
        const QList<QByteArray> lines = linesOf(path);
        QCOMPARE(lines.size(), appended + competitors);
        int first = -1;
        for (int i = 0; i < lines.size() && first < 0; ++i) {
            if (lines[i].split(',').at(0).toInt() > 10000)
                first = i;
        }
        QVERIFY2(first > 0 && first + competitors < lines.size(),
                 "the other station appended before and after the import");
        for (int i = 0; i < competitors; ++i) {
            const QByteArray expected = path == "shooters.csv"
                    ? QString("%1,Imported N%2,1,%3")
                              .arg(10001 + i)
                              .arg(1 + i)
                              .arg(20001 + i)
                              .toUtf8()
                    : QString("%1,%2,").arg(10001 + i).arg(20001 + i).toUtf8();
            QCOMPARE(lines[first + i], expected);
        }
    }
}

void StationsTest::startListImportWhileAnotherStationHoldsTheLockImportsNothing()
{
    writeCompetitionFile("list.csv", "Cup\n\npuska\n\n;;1.1.2024\n\n\n\n1;;12;Novák;Jan;;;;5\n");
    station.reset(startStation({ "hold-lock", "B" }));
    QCOMPARE(readLineOf(*station), QString("locked"));
    createForm();

    const QString text = importStartList();
    QVERIFY2(text.startsWith("Startovní listinu se nepodařilo importovat.\n\n"), qPrintable(text));
    QVERIFY2(text.contains("stanoviště B"), qPrintable(text));
    QVERIFY2(text.endsWith("\n\nNic nebylo importováno, soubory závodu zůstaly beze změny. Import "
                           "opakujte, až bude zápis možný."),
             qPrintable(text));
    QCOMPARE(readFile("shooters.csv"), QByteArray());
    QCOMPARE(readFile("targets.csv"), QByteArray());
}

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const int role = application.arguments().indexOf(QStringLiteral("--role"));
    if (role > 0)
        return runStation(application.arguments().mid(role + 1));
    StationsTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_stations.moc"
