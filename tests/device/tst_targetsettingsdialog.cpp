/*
 * Runs the target settings dialog against real config files and checks four results: the static
 * pistol and rifle records it loads, the widgets it fills, the log and signal it produces on
 * apply, and the file it leaves behind. Data flows from the file's text through the conversion
 * functions into the records, from the records into the inputs, and back to the records only on
 * apply. The file is written when a dialog is destroyed, so tests put the dialog in an inner scope
 * and read the file after it. The records outlive each dialog, which makes the order of the first
 * test matter. The conversion and device command functions are also tested on their own, through
 * data tables.
 */
#include "childnamed.h"
#include "configfile.h"
#include "logandconfig.h"
#include "logger.h"
#include "targetsettingsdialog.h"
#include "workdir.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QtTest>

#include <memory>

// Lets QtTest keep this struct in a data table, where addColumn and QFETCH go through the
// meta-type system.
Q_DECLARE_METATYPE(CompetitionSettings)

class TargetSettingsDialogTest : public QObject
{
    Q_OBJECT

private slots:
    // Has to stay the first test: Qt Test runs the slots in declaration order, and the static
    // records keep their values once a dialog has been built in this process.
    void recordsAreEmptyBeforeTheDialogLoadsThem();
    void init();
    void cleanup();
    void textConversions_data();
    void textConversions();
    void deviceCommand_data();
    void deviceCommand();
    void firstRunLoadsDefaultsAndWritesThemAsNumbers();
    void storedValuesLoadAndAreWrittenBackAsNumbers_data();
    void storedValuesLoadAndAreWrittenBackAsNumbers();
    void unknownKeysSurviveARun();
    void pistolTargetInRifleKeyLeavesNoSelectionAndAppliesAsTenTargetStrip();
    void shotsPerTargetOutsideTheSpinBoxRange_data();
    void shotsPerTargetOutsideTheSpinBoxRange();
    void applyTakesTheInputsLogsHidesAndNotifies();
    void closingWithoutApplyKeepsRecordsAndInputs();
    void formShowsCzechTextsAndItems();

private:
    // Lives for one test function or one data row: made in init, destroyed in cleanup.
    std::unique_ptr<Logger> logger;
};

// Compares six fields one by one. A field added to the struct has to be added here and in
// describe, or a difference in it would go unnoticed.
static bool sameSettings(const CompetitionSettings &a, const CompetitionSettings &b)
{
    return a.target == b.target && a.scoring == b.scoring && a.innerTen == b.innerTen
            && a.shotsPerTarget == b.shotsPerTarget && a.deviceCommand == b.deviceCommand
            && a.targetOrientation == b.targetOrientation;
}

// Gives the failure text for COMPARE_SETTINGS. Each arg call fills the lowest-numbered marker
// still left, so the calls have to follow the order of the markers.
static QString describe(const CompetitionSettings &s)
{
    return QStringLiteral("{target %1, scoring %2, innerTen %3, shots %4, command %5, "
                          "orientation %6}")
            .arg(s.target)
            .arg(s.scoring)
            .arg(s.innerTen)
            .arg(s.shotsPerTarget)
            .arg(s.deviceCommand)
            .arg(s.targetOrientation);
}

// Commas inside braces split macro arguments, so a braced CompetitionSettings has to be wrapped in
// parentheses or named first. The arguments appear twice in the expansion and should have no side
// effects. QVERIFY2 returns from the enclosing function on failure, so the macro belongs directly
// in a test function.
#define COMPARE_SETTINGS(actual, expected)                                                         \
    QVERIFY2(sameSettings(actual, expected),                                                       \
             qPrintable(describe(actual) + QStringLiteral(" != ") + describe(expected)))

void TargetSettingsDialogTest::recordsAreEmptyBeforeTheDialogLoadsThem()
{
    // A value-initialised struct stands for the state before loading. The defaults, such as 2
    // shots for pistol, come from the dialog and not from the struct.
    COMPARE_SETTINGS(TargetSettingsDialog::settingsFor(pistol), CompetitionSettings());
    COMPARE_SETTINGS(TargetSettingsDialog::settingsFor(rifle), CompetitionSettings());
}

// Qt Test calls this before each test function and again before each data row, so a config file
// written by one row can't reach the next. The static records are not reset here; a new dialog
// overwrites them.
void TargetSettingsDialogTest::init()
{
    enterFreshWorkingDirectory();
    removeConfigFile();
    logger = std::make_unique<Logger>();
}

void TargetSettingsDialogTest::cleanup()
{
    logger.reset();
}

// The field column picks the converter and expected holds its number. Names and their numbers are
// both accepted. Text that matches neither gives a fixed fallback: 3 for target, 0 for scoring, 0
// for orientation and 1 for shots.
void TargetSettingsDialogTest::textConversions_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");

    QTest::newRow("target name 0") << "target"
                                   << "AirPistolSingle" << 0;
    QTest::newRow("target number 0") << "target"
                                     << "0" << 0;
    QTest::newRow("target name 1") << "target"
                                   << "AirRifleSingle" << 1;
    QTest::newRow("target number 1") << "target"
                                     << "1" << 1;
    QTest::newRow("target name 2") << "target"
                                   << "AirRifleFive" << 2;
    QTest::newRow("target number 2") << "target"
                                     << "2" << 2;
    QTest::newRow("target name 3") << "target"
                                   << "AirRifleTen" << 3;
    // Differs from a valid name only in case, yet gives the fallback 3 and not the 0 of
    // AirPistolSingle.
    QTest::newRow("target names are case-sensitive") << "target"
                                                     << "airpistolsingle" << 3;
    QTest::newRow("target number out of range") << "target"
                                                << "4" << 3;
    QTest::newRow("target empty") << "target"
                                  << "" << 3;
    QTest::newRow("scoring name 1") << "scoring"
                                    << "decimalPoints" << 1;
    QTest::newRow("scoring number 1") << "scoring"
                                      << "1" << 1;
    QTest::newRow("scoring name 0") << "scoring"
                                    << "wholePoints" << 0;
    QTest::newRow("scoring wrong case") << "scoring"
                                        << "DecimalPoints" << 0;
    QTest::newRow("scoring number out of range") << "scoring"
                                                 << "2" << 0;
    QTest::newRow("orientation name 1") << "orientation"
                                        << "ninetyDegClockwise" << 1;
    QTest::newRow("orientation number 1") << "orientation"
                                          << "1" << 1;
    QTest::newRow("orientation name 2") << "orientation"
                                        << "upsidedown" << 2;
    QTest::newRow("orientation number 2") << "orientation"
                                          << "2" << 2;
    QTest::newRow("orientation name 3") << "orientation"
                                        << "ninetyDegCounterClockwise" << 3;
    QTest::newRow("orientation number 3") << "orientation"
                                          << "3" << 3;
    QTest::newRow("orientation name 0") << "orientation"
                                        << "correct" << 0;
    // The accepted spelling is all lower case, upsidedown, so the capital D here leads to the
    // fallback 0.
    QTest::newRow("orientation unknown") << "orientation"
                                         << "upsideDown" << 0;
    QTest::newRow("shots number") << "shots"
                                  << "5" << 5;
    // Only the lower bound is enforced during conversion. 25 passes through unchanged, and the
    // limit of 10 belongs to the spin box.
    QTest::newRow("shots above the spin box range") << "shots"
                                                    << "25" << 25;
    QTest::newRow("shots zero counts as one") << "shots"
                                              << "0" << 1;
    QTest::newRow("shots negative counts as one") << "shots"
                                                  << "-3" << 1;
    QTest::newRow("shots not a number counts as one") << "shots"
                                                      << "two" << 1;
}

// The last branch takes whatever field name is left, so a new or mistyped field would be tested as
// shots. A new field needs a branch of its own.
void TargetSettingsDialogTest::textConversions()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(int, expected);
    if (field == QLatin1String("target"))
        QCOMPARE(targetFromText(text), expected);
    else if (field == QLatin1String("scoring"))
        QCOMPARE(scoringFromText(text), expected);
    else if (field == QLatin1String("orientation"))
        QCOMPARE(targetOrientationFromText(text), expected);
    else
        QCOMPARE(shotsPerTargetFromText(text), expected);
}

// The target selects the text after SCH= and the shots are inserted after SSC=; the remaining
// parts are the same in these rows. For example, target 2 with 5 shots gives SCH=LG5 and SSC=5.
void TargetSettingsDialogTest::deviceCommand_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("shots");
    QTest::addColumn<QString>("command");

    QTest::newRow("pistol") << 0 << 2 << "SCH=LP;TEA=ZT;SSC=2;SGE=10;TEM;RIA=ZR;";
    QTest::newRow("rifle single") << 1 << 1 << "SCH=LGES;TEA=ZT;SSC=1;SGE=10;TEM;RIA=ZR;";
    QTest::newRow("rifle five") << 2 << 5 << "SCH=LG5;TEA=ZT;SSC=5;SGE=10;TEM;RIA=ZR;";
    QTest::newRow("rifle ten") << 3 << 10 << "SCH=LG10;TEA=ZT;SSC=10;SGE=10;TEM;RIA=ZR;";
    // A target outside 0 to 3 still yields a complete command with the shots filled in; only the
    // SCH value is empty.
    QTest::newRow("unknown target has no code") << 4 << 1 << "SCH=;TEA=ZT;SSC=1;SGE=10;TEM;RIA=ZR;";
    QTest::newRow("negative target has no code")
            << -1 << 3 << "SCH=;TEA=ZT;SSC=3;SGE=10;TEM;RIA=ZR;";
}

void TargetSettingsDialogTest::deviceCommand()
{
    QFETCH(int, target);
    QFETCH(int, shots);
    QFETCH(QString, command);
    QCOMPARE(makeDeviceCommand(target, shots), command);
}

// With no config file present, the constructor has to supply defaults for both records. The inner
// scope separates what holds while the dialog lives from what its destruction writes.
void TargetSettingsDialogTest::firstRunLoadsDefaultsAndWritesThemAsNumbers()
{
    {
        TargetSettingsDialog dialog;
        COMPARE_SETTINGS(TargetSettingsDialog::settingsFor(pistol),
                         (CompetitionSettings { 0, 0, "10.4", 2,
                                                "SCH=LP;TEA=ZT;SSC=2;SGE=10;TEM;RIA=ZR;", 0 }));
        // Named because it is compared twice. The command follows target and shots separately:
        // target 3 gives LG10 even though the default is a single shot per target.
        const CompetitionSettings rifleDefaults {
            3, 1, "10.2", 1, "SCH=LG10;TEA=ZT;SSC=1;SGE=10;TEM;RIA=ZR;", 0
        };
        COMPARE_SETTINGS(TargetSettingsDialog::settingsFor(rifle), rifleDefaults);
        // Any discipline but pistol gets the rifle record.
        COMPARE_SETTINGS(TargetSettingsDialog::settingsFor(static_cast<competitionType>(7)),
                         rifleDefaults);

        QCOMPARE(childNamed<QTabWidget>(dialog, "tabWidget")->currentWidget()->objectName(),
                 QStringLiteral("rifleTab"));
        // The rifle box has no pistol entry, so its index is the target number minus one: target 3
        // is shown at index 2. The scoring and position boxes use the stored number as the index
        // directly.
        QCOMPARE(childNamed<QComboBox>(dialog, "rifleTargetTypeBox")->currentIndex(), 2);
        QCOMPARE(childNamed<QSpinBox>(dialog, "rifleShotsPerTargetBox")->value(), 1);
        QCOMPARE(childNamed<QComboBox>(dialog, "rifleScoringTypeBox")->currentIndex(), 1);
        QCOMPARE(childNamed<QComboBox>(dialog, "rifleTargetPositionBox")->currentIndex(), 0);
        QCOMPARE(childNamed<QComboBox>(dialog, "pistolTargetTypeBox")->currentIndex(), 0);
        QCOMPARE(childNamed<QSpinBox>(dialog, "pistolShotsPerTargetBox")->value(), 2);
        QCOMPARE(childNamed<QComboBox>(dialog, "pistolScoringTypeBox")->currentIndex(), 0);
        QCOMPARE(childNamed<QComboBox>(dialog, "pistolTargetPositionBox")->currentIndex(), 0);
        // Loading defaults doesn't create the file; it appears only once the scope ends and the
        // dialog is destroyed.
        QVERIFY(!QFile::exists(ConfigFile::path()));
    }
    // Five keys are written for each discipline, with enumerated values as numbers. The device
    // command is not among them, since it can be derived from target and shots.
    QCOMPARE(sortedConfigLines(),
             QStringList({ "[General]", "pistolInnerTen=10.4", "pistolScoring=0",
                           "pistolShotsPerTarget=2", "pistolTarget=0", "pistolTargetOrientation=0",
                           "rifleInnerTen=10.2", "rifleScoring=1", "rifleShotsPerTarget=1",
                           "rifleTarget=3", "rifleTargetOrientation=0" }));
}

// Each row gives the file content, both records expected after loading, and the lines that must be
// in the file afterwards. Keys left out of the content keep their defaults, so the "names" row
// still expects 2 pistol shots and 1 rifle shot.
void TargetSettingsDialogTest::storedValuesLoadAndAreWrittenBackAsNumbers_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<CompetitionSettings>("pistolSettings");
    QTest::addColumn<CompetitionSettings>("rifleSettings");
    QTest::addColumn<QStringList>("written");

    QTest::newRow("names")
            << QByteArray("[General]\n"
                          "pistolScoring=decimalPoints\n"
                          "pistolTargetOrientation=upsidedown\n"
                          "rifleScoring=wholePoints\n"
                          "rifleTarget=AirRifleFive\n"
                          "rifleTargetOrientation=ninetyDegCounterClockwise\n")
            << CompetitionSettings { 0, 1, "10.4", 2, "SCH=LP;TEA=ZT;SSC=2;SGE=10;TEM;RIA=ZR;", 2 }
            << CompetitionSettings { 2, 0, "10.2", 1, "SCH=LG5;TEA=ZT;SSC=1;SGE=10;TEM;RIA=ZR;", 3 }
            << QStringList { "pistolScoring=1", "pistolTargetOrientation=2", "rifleScoring=0",
                             "rifleTarget=2", "rifleTargetOrientation=3" };
    QTest::newRow("numbers")
            << QByteArray("[General]\n"
                          "pistolInnerTen=10.5\n"
                          "pistolScoring=1\n"
                          "pistolShotsPerTarget=1\n"
                          "pistolTargetOrientation=1\n"
                          "rifleTarget=1\n"
                          "rifleShotsPerTarget=10\n")
            << CompetitionSettings { 0, 1, "10.5", 1, "SCH=LP;TEA=ZT;SSC=1;SGE=10;TEM;RIA=ZR;", 1 }
            << CompetitionSettings { 1, 1, "10.2", 10, "SCH=LGES;TEA=ZT;SSC=10;SGE=10;TEM;RIA=ZR;",
                                     0 }
            << QStringList { "pistolInnerTen=10.5",    "pistolScoring=1",
                             "pistolShotsPerTarget=1", "pistolTargetOrientation=1",
                             "rifleTarget=1",          "rifleShotsPerTarget=10" };
    // A key with unusable text is not treated like a missing key. Without rifleScoring the rifle
    // record gets its default 1, but the empty value here converts to 0. Likewise pistolTarget=LP
    // becomes the general fallback 3 and not the pistol default 0, so the pistol command carries
    // LG10. "Desetiny" is the text shown in the scoring box, not a name the file format accepts.
    QTest::newRow("unrecognised texts fall back")
            << QByteArray("[General]\n"
                          "pistolScoring=Desetiny\n"
                          "pistolTarget=LP\n"
                          "pistolTargetOrientation=sideways\n"
                          "rifleScoring=\n"
                          "rifleTarget=AirRifle\n"
                          "rifleTargetOrientation=9\n")
            << CompetitionSettings { 3,
                                     0,
                                     "10.4",
                                     2,
                                     "SCH=LG10;TEA=ZT;SSC=2;"
                                     "SGE=10;TEM;RIA=ZR;",
                                     0 }
            << CompetitionSettings { 3,
                                     0,
                                     "10.2",
                                     1,
                                     "SCH=LG10;TEA=ZT;SSC=1;"
                                     "SGE=10;TEM;RIA=ZR;",
                                     0 }
            << QStringList { "pistolScoring=0", "pistolTarget=3", "pistolTargetOrientation=0",
                             "rifleScoring=0",  "rifleTarget=3",  "rifleTargetOrientation=0" };
}

// Loads and destroys a dialog without applying, so the file must show the loaded records converted
// to numbers, with no input from the widgets.
void TargetSettingsDialogTest::storedValuesLoadAndAreWrittenBackAsNumbers()
{
    QFETCH(QByteArray, stored);
    QFETCH(CompetitionSettings, pistolSettings);
    QFETCH(CompetitionSettings, rifleSettings);
    QFETCH(QStringList, written);

    writeConfigFile(stored);
    {
        TargetSettingsDialog dialog;
        COMPARE_SETTINGS(TargetSettingsDialog::settingsFor(pistol), pistolSettings);
        COMPARE_SETTINGS(TargetSettingsDialog::settingsFor(rifle), rifleSettings);
        QCOMPARE(childNamed<QComboBox>(dialog, "pistolScoringTypeBox")->currentIndex(),
                 pistolSettings.scoring);
        QCOMPARE(childNamed<QComboBox>(dialog, "pistolTargetPositionBox")->currentIndex(),
                 pistolSettings.targetOrientation);
        // Shifted by one because the first rifle entry is target 1; the fallback target 3 selects
        // index 2.
        QCOMPARE(childNamed<QComboBox>(dialog, "rifleTargetTypeBox")->currentIndex(),
                 rifleSettings.target - 1);
        QCOMPARE(childNamed<QComboBox>(dialog, "rifleScoringTypeBox")->currentIndex(),
                 rifleSettings.scoring);
        QCOMPARE(childNamed<QComboBox>(dialog, "rifleTargetPositionBox")->currentIndex(),
                 rifleSettings.targetOrientation);
    }
    // Comparing the missing lines with an empty list makes a failure print exactly which lines
    // were not written. Other lines in the file are ignored.
    QCOMPARE(linesMissingFromConfig(written), QStringList());
}

// Saving must update the dialog's own keys in place and leave foreign keys and sections alone.
void TargetSettingsDialogTest::unknownKeysSurviveARun()
{
    writeConfigFile("[General]\n"
                    "competitionName=Grand Prix\n"
                    "rifleTarget=AirRifleSingle\n"
                    "someFutureKey=42\n"
                    "[Printer]\n"
                    "paper=A4\n");
    {
        // Building and destroying the dialog is the whole run: the constructor reads the file and
        // the destruction rewrites it.
        TargetSettingsDialog dialog;
    }
    const QStringList lines = configLines();
    QVERIFY(lines.contains("competitionName=Grand Prix"));
    QVERIFY(lines.contains("someFutureKey=42"));
    QVERIFY(lines.contains("[Printer]"));
    QVERIFY(lines.contains("paper=A4"));
    QVERIFY(lines.contains("rifleTarget=1"));
    // The exact count also catches duplicates: rifleTarget has to be replaced by its numeric form,
    // not added next to the old line.
    QCOMPARE(lines.size(), 15); // two sections, the ten own keys and the three others
}

// Covers a target that is valid in itself but has no entry in the rifle box. Number 0 maps to
// index 0 - 1 = -1, which a combo box shows as no selection. The record keeps 0 until apply reads
// the box back.
void TargetSettingsDialogTest::pistolTargetInRifleKeyLeavesNoSelectionAndAppliesAsTenTargetStrip()
{
    writeConfigFile("[General]\nrifleTarget=AirPistolSingle\n");
    {
        TargetSettingsDialog dialog;
        QCOMPARE(TargetSettingsDialog::settingsFor(rifle).target, 0);
        QCOMPARE(childNamed<QComboBox>(dialog, "rifleTargetTypeBox")->currentIndex(), -1);
        dialog.apply();
        // With nothing selected, apply arrives at 3, the same value targetFromText gives for empty
        // text.
        QCOMPARE(TargetSettingsDialog::settingsFor(rifle).target, 3);
        // A command stored by apply has RIA=ZR; directly after SCH, while one stored on loading or
        // built by makeDeviceCommand has it at the end. Comparisons of the full string have to use
        // the right form.
        QCOMPARE(TargetSettingsDialog::settingsFor(rifle).deviceCommand,
                 QStringLiteral("SCH=LG10;RIA=ZR;TEA=ZT;SSC=1;SGE=10;TEM;"));
    }
    QVERIFY(configLines().contains("rifleTarget=3"));
}

// loaded is the value in the record after construction, and shown is what the spin box displays
// and what apply then stores. For "25" these are 25 and 10.
void TargetSettingsDialogTest::shotsPerTargetOutsideTheSpinBoxRange_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("loaded");
    QTest::addColumn<int>("shown");

    // More than the spin box allows is kept until the operator applies the dialog;
    // less than one shot per target is taken as one at once.
    QTest::newRow("25") << "25" << 25 << 10;
    QTest::newRow("0") << "0" << 1 << 1;
    QTest::newRow("negative") << "-2" << 1 << 1;
    QTest::newRow("not a number") << "zwei" << 1 << 1;
}

// Uses two dialogs in turn. The first is destroyed without apply and must write back the loaded
// value; the second reads that file and applies, which must replace it with the shown value. For
// "25" the file holds 25 after the first block and 10 after the second.
void TargetSettingsDialogTest::shotsPerTargetOutsideTheSpinBoxRange()
{
    QFETCH(QString, stored);
    QFETCH(int, loaded);
    QFETCH(int, shown);

    const QString key = QStringLiteral("pistolShotsPerTarget=");
    writeConfigFile(("[General]\n" + key + stored + '\n').toUtf8());
    {
        TargetSettingsDialog dialog;
        QCOMPARE(TargetSettingsDialog::settingsFor(pistol).shotsPerTarget, loaded);
        // Target 0 is the pistol default, as the file sets only the shots. The command is built
        // from the loaded 25, not from the 10 on display.
        QCOMPARE(TargetSettingsDialog::settingsFor(pistol).deviceCommand,
                 makeDeviceCommand(0, loaded));
        QCOMPARE(childNamed<QSpinBox>(dialog, "pistolShotsPerTargetBox")->value(), shown);
    }
    QVERIFY(configLines().contains(key + QString::number(loaded)));
    {
        TargetSettingsDialog dialog;
        dialog.apply();
        QCOMPARE(TargetSettingsDialog::settingsFor(pistol).shotsPerTarget, shown);
    }
    QVERIFY(configLines().contains(key + QString::number(shown)));
}

// Changes inputs on both tabs and presses the real button, so the connection from the button to
// apply is tested too.
void TargetSettingsDialogTest::applyTakesTheInputsLogsHidesAndNotifies()
{
    TargetSettingsDialog dialog;
    // The spy only counts signals sent after it is created, so it has to exist before the click.
    QSignalSpy changed(&dialog, &TargetSettingsDialog::settingsChanged);
    dialog.show();
    // Index 1 is the second rifle entry, AirRifleFive, which is expected as target 2 below. The
    // pistol target box is left alone because it has a single entry.
    childNamed<QComboBox>(dialog, "rifleTargetTypeBox")->setCurrentIndex(1);
    childNamed<QSpinBox>(dialog, "rifleShotsPerTargetBox")->setValue(5);
    childNamed<QComboBox>(dialog, "rifleScoringTypeBox")->setCurrentIndex(0);
    childNamed<QComboBox>(dialog, "rifleTargetPositionBox")->setCurrentIndex(3);
    childNamed<QSpinBox>(dialog, "pistolShotsPerTargetBox")->setValue(4);
    childNamed<QComboBox>(dialog, "pistolScoringTypeBox")->setCurrentIndex(1);
    childNamed<QComboBox>(dialog, "pistolTargetPositionBox")->setCurrentIndex(1);

    QTest::mouseClick(childNamed<QPushButton>(dialog, "applyButton"), Qt::LeftButton);

    QVERIFY(dialog.isHidden());
    // One signal covers both disciplines, although both records changed.
    QCOMPARE(changed.count(), 1);
    const QStringList log = logMessages();
    // Looks only at the last two messages, so earlier log output doesn't matter. The pistol line
    // has to come before the rifle line.
    QCOMPARE(log.mid(log.size() - 2),
             QStringList(
                     { "<INFO> PistolSettings changed: SCH=LP;RIA=ZR;TEA=ZT;SSC=4;SGE=10;TEM;",
                       "<INFO> RifleSettings changed: SCH=LG5;RIA=ZR;TEA=ZT;SSC=5;SGE=10;TEM;" }));
    const CompetitionSettings rifleNow = TargetSettingsDialog::settingsFor(rifle);
    // innerTen stays at its default "10.2", as none of the inputs set above affects it.
    COMPARE_SETTINGS(rifleNow,
                     (CompetitionSettings { 2, 0, "10.2", 5,
                                            "SCH=LG5;RIA=ZR;TEA=ZT;SSC=5;SGE=10;TEM;", 3 }));
    // What goes to the machine is built afresh from the applied values.
    QCOMPARE(makeDeviceCommand(rifleNow.target, rifleNow.shotsPerTarget),
             QStringLiteral("SCH=LG5;TEA=ZT;SSC=5;SGE=10;TEM;RIA=ZR;"));
    COMPARE_SETTINGS(
            TargetSettingsDialog::settingsFor(pistol),
            (CompetitionSettings { 0, 1, "10.4", 4, "SCH=LP;RIA=ZR;TEA=ZT;SSC=4;SGE=10;TEM;", 1 }));
}

// Leaving the dialog without apply must change neither record, yet the same dialog object keeps
// what was typed for the next time it is shown.
void TargetSettingsDialogTest::closingWithoutApplyKeepsRecordsAndInputs()
{
    {
        TargetSettingsDialog dialog;
        QSignalSpy changed(&dialog, &TargetSettingsDialog::settingsChanged);
        dialog.show();
        childNamed<QSpinBox>(dialog, "rifleShotsPerTargetBox")->setValue(7);
        // Hides the dialog without destroying it, so the unsaved 7 survives in the spin box while
        // the record still holds the default 1.
        dialog.reject();
        QCOMPARE(TargetSettingsDialog::settingsFor(rifle).shotsPerTarget, 1);
        // Showing the dialog again doesn't refill the inputs from the records; that happens on
        // construction.
        dialog.show();
        QCOMPARE(childNamed<QSpinBox>(dialog, "rifleShotsPerTargetBox")->value(), 7);
        QCOMPARE(changed.count(), 0);
    }
    // Proves that the final write takes its values from the records: the spin box still held 7
    // when the dialog was destroyed.
    QVERIFY(configLines().contains("rifleShotsPerTarget=1"));
}

// Pins the visible texts along with the object names and item data that the other tests rely on.
// The widgets are looked up by name, so renaming one in the form breaks those tests.
void TargetSettingsDialogTest::formShowsCzechTextsAndItems()
{
    TargetSettingsDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Nastavení terče"));
    QCOMPARE(dialog.size(), QSize(330, 279));
    auto tabs = childNamed<QTabWidget>(dialog, "tabWidget");
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->widget(0)->objectName(), QStringLiteral("rifleTab"));
    QCOMPARE(tabs->tabText(0), QStringLiteral("VzPu"));
    QCOMPARE(tabs->widget(1)->objectName(), QStringLiteral("pistolTab"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("VzPi"));
    QCOMPARE(childNamed<QGroupBox>(dialog, "targetBox")->title(), QStringLiteral("Terč"));
    QCOMPARE(childNamed<QGroupBox>(dialog, "pistolTargetBox")->title(), QStringLiteral("Terč"));
    QCOMPARE(childNamed<QPushButton>(dialog, "applyButton")->text(), QStringLiteral("Nastavit"));

    // Keys are name endings. Prefixed with the discipline they give the full object name, for
    // example rifle + TargetTypeLabel.
    const QList<QPair<QString, QString>> labels = {
        { "TargetTypeLabel", "Druh terče" },
        { "ShotsPerTargetLabel", "Počet ran v terči" },
        { "ScoringTypeLabel", "Bodování" },
        { "TargetPositionLabel", "Poloha terče" },
    };
    // The list holds plain C strings; turning each into a QString is what allows joining with +
    // below.
    for (const QString discipline : { "rifle", "pistol" }) {
        for (const auto &label : labels) {
            // findChild returns null when there is no such label, and the next check then reports
            // the name that was looked for.
            auto widget = dialog.findChild<QLabel *>(discipline + label.first);
            QVERIFY2(widget, qPrintable(discipline + label.first));
            QCOMPARE(widget->text(), label.second);
        }
        // These limits explain why a stored 25 is shown as 10.
        auto spin = dialog.findChild<QSpinBox *>(discipline + "ShotsPerTargetBox");
        QCOMPARE(spin->minimum(), 1);
        QCOMPARE(spin->maximum(), 10);
    }

    // Each expected entry is written as visible text, an equals sign, and the item's user data.
    // The user data are the names the conversion functions accept. The order matters as well:
    // scoring and position entries sit at the index equal to their number, and rifle targets at
    // their number minus one.
    const QList<QPair<const char *, QStringList>> boxes = {
        { "pistolTargetTypeBox", { "Jeden terč=AirPistolSingle" } },
        { "rifleTargetTypeBox",
          { "Jeden terč=AirRifleSingle", "Pásek - 5 terčů=AirRifleFive",
            "Pásek - 10 terčů=AirRifleTen" } },
        { "pistolScoringTypeBox", { "Celé body=wholePoints", "Desetiny=decimalPoints" } },
        { "rifleScoringTypeBox", { "Celé body=wholePoints", "Desetiny=decimalPoints" } },
        { "pistolTargetPositionBox",
          { "Správně=correct", "90° ve směru=ninetyDegClockwise", "Vzhůru nohama=upsidedown",
            "90° proti směru=ninetyDegCounterClockwise" } },
        { "rifleTargetPositionBox",
          { "Správně=correct", "90° ve směru=ninetyDegClockwise", "Vzhůru nohama=upsidedown",
            "90° proti směru=ninetyDegCounterClockwise" } },
    };
    for (const auto &box : boxes) {
        auto combo = childNamed<QComboBox>(dialog, box.first);
        QStringList items;
        // Collects the whole box before comparing, so an extra, missing or reordered entry fails
        // as well as a wrong text.
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i) + '=' + combo->itemData(i, Qt::UserRole).toString();
        QCOMPARE(items, box.second);
    }
}

// Supplies main and runs the slots of the class. The .moc include after it is needed because a
// Q_OBJECT class declared in a .cpp file has its meta-object code compiled in here.
QTEST_MAIN(TargetSettingsDialogTest)
#include "tst_targetsettingsdialog.moc"
