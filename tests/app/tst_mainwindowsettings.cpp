/*
 * Opens a MainWindow over prepared settings files and checks what it takes from them, what it
 * writes back, and how its title and two settings dialogs follow. Files and station name are set
 * before the window is built, because it loads them while it is constructed. The tests then
 * compare the lines of both files, the values held by Competition::instance() and the dialogs
 * found among the window's children. The station name outlives a window, so cleanup() resets it.
 */
#include "competition.h"
#include "competitionsettingsdialog.h"
#include "configfile.h"
#include "logandconfig.h"
#include "mainwindow.h"
#include "station.h"
#include "targetsettingsdialog.h"
#include "workdir.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QtTest>

// What belongs to the competition lives in soutez.ini in the competition
// folder; what belongs to the station in its config.ini.
class MainWindowSettingsTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void firstRunWritesTheCompetitionFileAndTheStationKeepsItsOwn();
    void folderOpenedFirstFromAnOldConfigTakesItsCompetitionKeys();
    void folderWithACompetitionFileOpensAsItSays();
    void windowTitleNamesStationAndCompetition_data();
    void windowTitleNamesStationAndCompetition();
    void dialogsAreCreatedBeforeAndDestroyedInSettingsOrder();
    void targetSettingsActionShowsTheDialog();
    void competitionSettingsActionRefreshesThenShows();
};

// With neither file present, a test that writes none itself sees a first run.
void MainWindowSettingsTest::init()
{
    enterFreshWorkingDirectory();
    removeConfigFile();
}

// QtTest runs this after a failed test too, so a station name cannot leak into the next one, which
// a reset at the end of the test body would not ensure.
void MainWindowSettingsTest::cleanup()
{
    setStationName(QString());
}

void MainWindowSettingsTest::firstRunWritesTheCompetitionFileAndTheStationKeepsItsOwn()
{
    {
        // Building the window is enough to create the competition file; no dialog is applied and
        // nothing is saved by hand.
        MainWindow window;
        const QStringList expected {
            "pistolInnerTen=10.4",
            "pistolScoring=0",
            "pistolTarget=0",
            "pistolShotsPerTarget=2",
            "pistolTargetOrientation=0",
            "rifleInnerTen=10.2",
            "rifleScoring=1",
            "rifleTarget=3",
            "rifleShotsPerTarget=1",
            "rifleTargetOrientation=0",
            "longPDFName=false",
            "competitionName=",
            "competitionPlace=",
            "competitionDate=" + QDate::currentDate().toString(Qt::ISODate),
            "threeShotsFinal=false",
            "liveResults=false",
            "teamSize=3",
            "resultsFileFolder=",
        };
        // Read while the window is still open, so the file must be written at the start and not on
        // closing.
        const QStringList lines = competitionIniLines();
        // The order of the lines is left open. The line itself is the failure message, so a
        // missing one is named.
        for (const QString &line : expected)
            QVERIFY2(lines.contains(line), qPrintable(line));
        QVERIFY(lines.contains("[categories]"));
        // An empty category list is still written, as a section with size 0.
        QVERIFY(lines.contains("size=0"));
    }
    // The station's file holds the station's keys and none of the competition's.
    const QStringList config = configLines();
    QVERIFY(config.contains("shooterFileName=shooters.csv"));
    QVERIFY(config.contains("targetFileName=targets.csv"));
    // The pattern is anchored at both ends of the key: "^teamSize=" finds that key only, not a
    // longer one that contains it.
    for (const char *key : { "competitionName", "competitionDate", "pistolScoring", "rifleTarget",
                             "longPDFName", "resultsFileFolder", "teamSize" })
        QVERIFY2(config.filter(QRegularExpression(QStringLiteral("^%1=").arg(key))).isEmpty(), key);
}

void MainWindowSettingsTest::folderOpenedFirstFromAnOldConfigTakesItsCompetitionKeys()
{
    // The doubled backslash puts the characters \xe1 into the file, the INI escape for á; the l
    // after it is no hex digit and ends the escape. The old file also spells some choices as
    // words, which must come out as numbers: decimalPoints as 1, AirRifleFive as 2, upsidedown as
    // 2.
    const QByteArray old = "[General]\n"
                           "competitionName=Memori\\xe1l\n"
                           "competitionDate=2024-05-18\n"
                           "pistolScoring=decimalPoints\n"
                           "rifleTarget=AirRifleFive\n"
                           "rifleTargetOrientation=upsidedown\n"
                           "resultsFileFolder=vysledky/\n"
                           "startListClubColumn=6\n"
                           "serialPort=/dev/ttyUSB0\n"
                           "operatorNote=keep me\n";
    // Has to come before the window, which looks for old competition keys only while opening a
    // folder without a competition file.
    writeConfigFile(old);
    {
        MainWindow window;
        QCOMPARE(TargetSettingsDialog::settingsFor(pistol).scoring, 1);
        QCOMPARE(TargetSettingsDialog::settingsFor(rifle).target, 2);
        QCOMPARE(competitionInfo().competitionDate, QDate(2024, 5, 18));
        QCOMPARE(Competition::instance().resultsFolder(), QStringLiteral("vysledky/"));
        // The log names the file the values came from, with the platform's own separators, hence
        // the conversion.
        QVERIFY(logMessages().contains("<INFO> Competition file created from "
                                       + QDir::toNativeSeparators(ConfigFile::path())));
        const QStringList lines = competitionIniLines();
        // The new file holds the converted numbers and the name as plain UTF-8, which is why the
        // literals are decoded with fromUtf8.
        for (const char *line : { "competitionName=Memoriál", "competitionDate=2024-05-18",
                                  "pistolScoring=1", "rifleTarget=2", "rifleTargetOrientation=2",
                                  "resultsFileFolder=vysledky/", "startListClubColumn=6" })
            QVERIFY2(lines.contains(QString::fromUtf8(line)), line);
        // Keys of the station and keys the program does not know are not copied. The filter
        // matches anywhere in a line, so a renamed or prefixed copy would be found as well.
        QVERIFY(lines.filter("serialPort").isEmpty());
        QVERIFY(lines.filter("operatorNote").isEmpty());
    }
    // The competition keys stay in config.ini as they were, neither read nor
    // written from now on.
    for (const char *line :
         { "competitionDate=2024-05-18", "pistolScoring=decimalPoints", "rifleTarget=AirRifleFive",
           "resultsFileFolder=vysledky/", "operatorNote=keep me" })
        QVERIFY2(configLines().contains(QLatin1String(line)), line);
}

void MainWindowSettingsTest::folderWithACompetitionFileOpensAsItSays()
{
    // Both files name the competition differently, and only the station's has rifleShotsPerTarget,
    // so the checks can tell where each value came from.
    writeConfigFile("[General]\ncompetitionName=From the station\nrifleShotsPerTarget=5\n");
    writeCompetitionIni("[General]\ncompetitionName=From the folder\n");
    MainWindow window;
    QCOMPARE(competitionInfo().competitionName, QStringLiteral("From the folder"));
    // The folder's file lacks this key, and the default 1 applies. A 5 would mean that the gap was
    // filled from the station's config.
    QCOMPARE(TargetSettingsDialog::settingsFor(rifle).shotsPerTarget, 1);
    QVERIFY(logMessages().filter("Competition file created").isEmpty());
    // A change goes to the folder's file only.
    auto dialog = window.findChild<CompetitionSettingsDialog *>();
    // Typing alone changes nothing in the file; apply() stores the new name.
    dialog->findChild<QLineEdit *>(QStringLiteral("nameEdit"))->setText(QStringLiteral("Changed"));
    dialog->apply();
    QVERIFY(competitionIniLines().contains("competitionName=Changed"));
    QVERIFY(configLines().contains("competitionName=From the station"));
}

// The parts are joined by a dash, and an empty part drops out together with its dash, so "A"
// without a competition gives "Marksel – A".
void MainWindowSettingsTest::windowTitleNamesStationAndCompetition_data()
{
    QTest::addColumn<QString>("station");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::newRow("station and name") << "A"
                                      << "Memoriál J. Nováka"
                                      << "Marksel – A – Memoriál J. Nováka";
    QTest::newRow("name only") << ""
                               << "Memoriál J. Nováka"
                               << "Marksel – Memoriál J. Nováka";
    QTest::newRow("station only") << "A"
                                  << ""
                                  << "Marksel – A";
    QTest::newRow("neither") << ""
                             << ""
                             << "Marksel";
}

void MainWindowSettingsTest::windowTitleNamesStationAndCompetition()
{
    QFETCH(QString, station);
    QFETCH(QString, name);
    QFETCH(QString, title);
    // Set before the window is built, so that the very first title already contains it.
    setStationName(station);
    writeCompetitionIni(("[General]\ncompetitionName=" + name + "\n").toUtf8());
    MainWindow window;
    QCOMPARE(window.windowTitle(), title);
    // The title follows the competition, also when another station renames it.
    writeCompetitionIni("[General]\ncompetitionName=Zimní pohár\n");
    // The file is changed behind the window's back, and the window notices only once events are
    // processed. The macro keeps processing them and compares again for up to 2000 ms. The new
    // name appears in the rows that began without one, too.
    QTRY_COMPARE_WITH_TIMEOUT(window.windowTitle(),
                              station.isEmpty() ? QStringLiteral("Marksel – Zimní pohár")
                                                : "Marksel – " + station + " – Zimní pohár",
                              2000);
}

void MainWindowSettingsTest::dialogsAreCreatedBeforeAndDestroyedInSettingsOrder()
{
    // Declared outside the block because the lambdas write to it while the window is being
    // destroyed.
    QStringList destroyed;
    {
        MainWindow window;
        QObject *target = window.findChild<TargetSettingsDialog *>();
        QObject *competition = window.findChild<CompetitionSettingsDialog *>();
        QVERIFY(target && competition);
        const QObjectList children = window.children();
        // Children are listed in the order they were created, so the lower index belongs to the
        // older dialog.
        QVERIFY(children.indexOf(target) < children.indexOf(competition));
        // The test object is the context, and it outlives the window, so the connection is still
        // there when the signal comes.
        connect(target, &QObject::destroyed, this, [&destroyed] { destroyed << "target"; });
        connect(competition, &QObject::destroyed, this,
                [&destroyed] { destroyed << "competition"; });
    }
    // The reverse of creation. QObject deletes leftover children from the front of the list, which
    // would give target first, so the window has to destroy the dialogs before that happens.
    QCOMPARE(destroyed, QStringList({ "competition", "target" }));
}

void MainWindowSettingsTest::targetSettingsActionShowsTheDialog()
{
    MainWindow window;
    auto dialog = window.findChild<TargetSettingsDialog *>();
    QVERIFY(dialog->isHidden());
    window.findChild<QAction *>(QStringLiteral("actionTargetSettings"))->trigger();
    // A dialog is a window of its own and can be visible although the main window was not shown.
    QVERIFY(dialog->isVisible());
    // Not modal, so trigger() returns at once and needs no answer arranged beforehand.
    QVERIFY(!dialog->isModal());
}

void MainWindowSettingsTest::competitionSettingsActionRefreshesThenShows()
{
    MainWindow window;
    auto dialog = window.findChild<CompetitionSettingsDialog *>();
    auto nameEdit = dialog->findChild<QLineEdit *>(QStringLiteral("nameEdit"));
    // Leaves the dialog with text that differs from the stored name, as after an edit that was
    // abandoned.
    nameEdit->setText(QStringLiteral("typed, not applied"));
    // Changes the competition without going through the dialog, as an import would.
    Competition::instance().change([](CompetitionValues &values) {
        values.info.competitionName = QStringLiteral("Imported from the start list");
    });
    QVERIFY(dialog->isHidden());
    window.findChild<QAction *>(QStringLiteral("actionSettings"))->trigger();
    QVERIFY(dialog->isVisible());
    QVERIFY(!dialog->isModal());
    // Opening reloads the fields from the competition, so the abandoned text is gone and cannot be
    // applied over the newer name.
    QCOMPARE(nameEdit->text(), QStringLiteral("Imported from the start list"));
}

QTEST_MAIN(MainWindowSettingsTest)
#include "tst_mainwindowsettings.moc"
