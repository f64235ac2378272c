/*
 * Drives the competition settings dialog through its child widgets, looked up by object name, and
 * compares three places: the widgets, the record in the Competition instance and the lines of
 * soutez.ini. A test that needs stored values writes the ini text first and then opens the
 * competition file, since opening is what loads the record. apply() carries input from the widgets
 * to the record and the file, while refresh() fills the widgets from the record. The Competition
 * instance outlives the single test, so values left there by one test are replaced when the next
 * one opens its file.
 */
#include "childnamed.h"
#include "competition.h"
#include "competitionfile.h"
#include "competitionsettingsdialog.h"
#include "configfile.h"
#include "logandconfig.h"
#include "logger.h"
#include "modalanswer.h"
#include "workdir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

// The dialog edits the competition record, which keeps its values in the
// competition file soutez.ini of the working directory: each test opens that
// file in a fresh folder, as the program does at start.
class CompetitionSettingsDialogTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around each test function, so no test sees the folder,
    // log or open file of the one before.
    void init();
    void cleanup();
    void firstStartShowsDefaultsAndWritesThemToTheFile();
    void storedValuesAreShown();
    void appliedValuesAreInTheFileAtOnce();
    void unreadableDateWarnsAndShowsToday();
    void applyTakesTheInputsLogsAndHides();
    void closingWithoutApplyChangesNothing();
    void refreshShowsWhatAnotherStationStored();
    void applyKeepsWhatAnotherStationChangedMeanwhile();
    void failedWriteKeepsTheDialogAndTheValues();
    void formShowsCzechTextsAndItems();

private:
    void openCompetitionFile();

    // Declared before file: members are destroyed in reverse order, so the file object goes first
    // even if cleanup() did not run.
    std::unique_ptr<Logger> logger;
    // Empty until openCompetitionFile() runs. init() leaves it so, because some tests must write
    // soutez.ini before it is opened.
    std::unique_ptr<CompetitionFile> file;
    // The working directory of the running test, needed to build the path expected in a log
    // message and to delete the folder under the open dialog.
    QString folder;
};

// Removing the station's own config file matters to the first-start test, which checks at its end
// that no such file exists.
void CompetitionSettingsDialogTest::init()
{
    folder = enterFreshWorkingDirectory();
    removeConfigFile();
    logger = std::make_unique<Logger>();
}

// Takes things down in the reverse order of their making, so the logger is still there while the
// competition file is closed.
void CompetitionSettingsDialogTest::cleanup()
{
    file.reset();
    logger.reset();
}

// Plays the part of a program start, and may be called again in one test to play a second one.
void CompetitionSettingsDialogTest::openCompetitionFile()
{
    // The old object has to go first. The assignment below would build the new one before
    // destroying the old, and for that moment two of them would be tied to the same Competition
    // instance.
    file.reset();
    file = std::make_unique<CompetitionFile>(Competition::instance(), ConfigFile());
}

void CompetitionSettingsDialogTest::firstStartShowsDefaultsAndWritesThemToTheFile()
{
    openCompetitionFile();
    // Read once, so that the record, the widget and the line in the file are compared with the
    // same day.
    const QDate today = QDate::currentDate();
    CompetitionSettingsDialog dialog;
    const CompetitionInfo info = competitionInfo();
    QVERIFY(info.competitionName.isEmpty());
    QCOMPARE(info.competitionDate, today);
    QVERIFY(!info.longPDFName);
    QVERIFY(!info.threeShotsFinal);
    QVERIFY(!info.liveResults);
    QCOMPARE(childNamed<QDateEdit>(dialog, "dateEdit")->date(), today);
    QVERIFY(childNamed<QLineEdit>(dialog, "nameEdit")->text().isEmpty());
    QVERIFY(childNamed<QLineEdit>(dialog, "placeEdit")->text().isEmpty());
    // The boxes show the two flags as texts: false selects the first item, Krátký or Pět ran, and
    // true the second, Dlouhý or Tři rány.
    QCOMPARE(childNamed<QComboBox>(dialog, "PDFNameBox")->currentText(), QStringLiteral("Krátký"));
    QCOMPARE(childNamed<QComboBox>(dialog, "finalSeriesBox")->currentText(),
             QStringLiteral("Pět ran"));
    QVERIFY(!childNamed<QCheckBox>(dialog, "liveResultsCheckBox")->isChecked());
    // No apply() has run up to here, so the defaults reach the disk without anything done by the
    // user.
    const QStringList lines = competitionIniLines();
    QVERIFY(lines.contains(QStringLiteral("[General]")));
    // The lines are looked up one by one: their order in the file does not matter, and a failure
    // prints the line that is missing.
    for (const QString &line :
         { "competitionDate=" + today.toString(Qt::ISODate), QStringLiteral("competitionName="),
           QStringLiteral("competitionPlace="), QStringLiteral("liveResults=false"),
           QStringLiteral("longPDFName=false"), QStringLiteral("teamSize=3"),
           QStringLiteral("threeShotsFinal=false") })
        QVERIFY2(lines.contains(line), qPrintable(line));
    // The station's own file holds none of the competition.
    QVERIFY(!QFile::exists(ConfigFile::path()));
}

// The stored values differ from the defaults of a first start, such as teamSize 4 against 3 or
// liveResults true against false, so a value that was not read cannot pass as a read one.
void CompetitionSettingsDialogTest::storedValuesAreShown()
{
    writeCompetitionIni("[General]\n"
                        "competitionDate=2019-06-15\n"
                        "competitionName=Grand Prix\n"
                        "competitionPlace=Plzeň\n"
                        "liveResults=true\n"
                        "longPDFName=true\n"
                        "teamSize=4\n"
                        "threeShotsFinal=true\n");
    openCompetitionFile();
    CompetitionSettingsDialog dialog;
    const CompetitionInfo info = competitionInfo();
    QCOMPARE(info.competitionName, QStringLiteral("Grand Prix"));
    QCOMPARE(info.competitionDate, QDate(2019, 6, 15));
    QCOMPARE(info.competitionPlace, QStringLiteral("Plzeň"));
    QVERIFY(info.longPDFName);
    QVERIFY(info.threeShotsFinal);
    QVERIFY(info.liveResults);
    QCOMPARE(info.teamSize, 4);
    QCOMPARE(childNamed<QDateEdit>(dialog, "dateEdit")->date(), QDate(2019, 6, 15));
    QCOMPARE(childNamed<QLineEdit>(dialog, "nameEdit")->text(), QStringLiteral("Grand Prix"));
    QCOMPARE(childNamed<QLineEdit>(dialog, "placeEdit")->text(), QStringLiteral("Plzeň"));
    QCOMPARE(childNamed<QComboBox>(dialog, "PDFNameBox")->currentText(), QStringLiteral("Dlouhý"));
    QCOMPARE(childNamed<QComboBox>(dialog, "finalSeriesBox")->currentText(),
             QStringLiteral("Tři rány"));
    QVERIFY(childNamed<QCheckBox>(dialog, "liveResultsCheckBox")->isChecked());
}

void CompetitionSettingsDialogTest::appliedValuesAreInTheFileAtOnce()
{
    openCompetitionFile();
    // Comma, semicolon and double quote have a meaning of their own in ini text. A name that holds
    // them comes back whole only if writing and reading agree on how they are escaped.
    const QString name = QStringLiteral("Velká cena města Brna, 2. kolo; \"finále\"");
    {
        // The dialog lives in a block of its own, so it is gone before the second start below,
        // while the file object stays open until then.
        CompetitionSettingsDialog dialog;
        childNamed<QLineEdit>(dialog, "nameEdit")->setText(name);
        childNamed<QLineEdit>(dialog, "placeEdit")->setText(QStringLiteral("Brno, Lesná"));
        childNamed<QDateEdit>(dialog, "dateEdit")->setDate(QDate(2020, 2, 29));
        // Index 1 is the item Dlouhý, whose data is true, hence longPDFName=true in the file.
        childNamed<QComboBox>(dialog, "PDFNameBox")->setCurrentIndex(1);
        dialog.apply();
        // Written before anything closes: a station killed now loses nothing.
        QVERIFY(competitionIniLines().contains(QStringLiteral("competitionDate=2020-02-29")));
        QVERIFY(competitionIniLines().contains(QStringLiteral("longPDFName=true")));
    }
    // Another start reads them back, texts with quotes and commas whole.
    Competition::instance().takeValues(CompetitionValues::defaults());
    // The record was set back to the defaults just before, because it stays in memory when the
    // file object is replaced: without that, the checks below would pass even if nothing were
    // read. This relies on takeValues() leaving the file as it is; had it written the defaults,
    // the applied name would be lost.
    openCompetitionFile();
    const CompetitionInfo info = competitionInfo();
    QCOMPARE(info.competitionName, name);
    QCOMPARE(info.competitionPlace, QStringLiteral("Brno, Lesná"));
    QCOMPARE(info.competitionDate, QDate(2020, 2, 29));
    QVERIFY(info.longPDFName);
    QVERIFY(!info.threeShotsFinal);
}

void CompetitionSettingsDialogTest::unreadableDateWarnsAndShowsToday()
{
    writeCompetitionIni("[General]\ncompetitionDate=15.6.2019\ncompetitionName=Pohár\n");
    openCompetitionFile();
    // A date that cannot be read leaves an invalid QDate in the record. That differs from a first
    // start without a file, where the record gets today.
    QVERIFY(!competitionInfo().competitionDate.isValid());
    // The warning comes from opening the file, so it is looked for before there is a dialog. It
    // quotes the text as found and names the file with the separators of the platform.
    QVERIFY(logMessages().contains(
            QStringLiteral("<WARNING> %1: competitionDate \"15.6.2019\" is no date (YYYY-MM-DD), "
                           "no date used")
                    .arg(QDir::toNativeSeparators(folder + "/soutez.ini"))));
    CompetitionSettingsDialog dialog;
    // A date widget has to show some date, so today takes the place of the invalid one. With
    // apply() the shown date then goes into the record and replaces the unreadable text in the
    // file.
    QCOMPARE(childNamed<QDateEdit>(dialog, "dateEdit")->date(), QDate::currentDate());
    dialog.apply();
    QCOMPARE(competitionInfo().competitionDate, QDate::currentDate());
    QVERIFY(competitionIniLines().contains("competitionDate="
                                           + QDate::currentDate().toString(Qt::ISODate)));
    // One bad value does not spoil its neighbours: the name from the same file is kept through
    // loading and applying.
    QCOMPARE(competitionInfo().competitionName, QStringLiteral("Pohár"));
}

void CompetitionSettingsDialogTest::applyTakesTheInputsLogsAndHides()
{
    openCompetitionFile();
    CompetitionSettingsDialog dialog;
    // A dialog that was never shown counts as hidden too, so without this call the isHidden()
    // check after the click would prove nothing.
    dialog.show();
    // The blanks at both ends must survive, as the record is expected to hold the name exactly as
    // typed.
    childNamed<QLineEdit>(dialog, "nameEdit")->setText(QStringLiteral("  Memoriál Jana Nováka "));
    childNamed<QDateEdit>(dialog, "dateEdit")->setDate(QDate(2021, 11, 6));
    childNamed<QLineEdit>(dialog, "placeEdit")->setText(QStringLiteral("Praha"));
    childNamed<QComboBox>(dialog, "PDFNameBox")->setCurrentIndex(1);
    childNamed<QComboBox>(dialog, "finalSeriesBox")->setCurrentIndex(1);
    childNamed<QCheckBox>(dialog, "liveResultsCheckBox")->setChecked(true);

    // A real click also tests that the button is connected, which a direct call of apply() would
    // not.
    QTest::mouseClick(childNamed<QPushButton>(dialog, "applyButton"), Qt::LeftButton);

    QVERIFY(dialog.isHidden());
    const CompetitionInfo info = competitionInfo();
    QCOMPARE(info.competitionName, QStringLiteral("  Memoriál Jana Nováka "));
    QCOMPARE(info.competitionDate, QDate(2021, 11, 6));
    QCOMPARE(info.competitionPlace, QStringLiteral("Praha"));
    QVERIFY(info.longPDFName);
    QVERIFY(info.threeShotsFinal);
    QVERIFY(info.liveResults);
    // Three blanks follow the colon: one belongs to the message and two to the name.
    QVERIFY(logMessages().contains(
            QStringLiteral("<INFO> Competition name:   Memoriál Jana Nováka ")));

    // Now the way back from true to false. The first round alone would not notice a flag that can
    // be switched on but not off. The dialog is hidden by now, and apply() has to work all the
    // same.
    childNamed<QComboBox>(dialog, "PDFNameBox")->setCurrentIndex(0);
    childNamed<QComboBox>(dialog, "finalSeriesBox")->setCurrentIndex(0);
    childNamed<QCheckBox>(dialog, "liveResultsCheckBox")->setChecked(false);
    dialog.apply();
    QVERIFY(!competitionInfo().longPDFName);
    QVERIFY(!competitionInfo().threeShotsFinal);
    QVERIFY(!competitionInfo().liveResults);
}

void CompetitionSettingsDialogTest::closingWithoutApplyChangesNothing()
{
    writeCompetitionIni("[General]\ncompetitionName=Old name\n");
    openCompetitionFile();
    // Taken after opening, not from the text written above, because opening can add lines of its
    // own, as the first start shows.
    const QStringList stored = competitionIniLines();
    CompetitionSettingsDialog dialog;
    dialog.show();
    childNamed<QLineEdit>(dialog, "nameEdit")->setText(QStringLiteral("New name"));
    childNamed<QComboBox>(dialog, "PDFNameBox")->setCurrentIndex(1);
    // QDialog answers Escape with reject(), which hides the dialog without passing through
    // apply().
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(dialog.isHidden());
    QCOMPARE(competitionInfo().competitionName, QStringLiteral("Old name"));
    QVERIFY(!competitionInfo().longPDFName);
    QCOMPARE(competitionIniLines(), stored);

    // Opened again, it shows what is stored, not what was typed.
    dialog.refresh();
    dialog.show();
    QCOMPARE(childNamed<QLineEdit>(dialog, "nameEdit")->text(), QStringLiteral("Old name"));
    QCOMPARE(childNamed<QComboBox>(dialog, "PDFNameBox")->currentIndex(), 0);
}

void CompetitionSettingsDialogTest::refreshShowsWhatAnotherStationStored()
{
    openCompetitionFile();
    CompetitionSettingsDialog dialog;
    // Written past the open file object, the way another station sharing the folder would do it.
    writeCompetitionIni("[General]\ncompetitionName=Imported\ncompetitionDate=2022-03-19\n");
    // The record follows the file by itself, but not at once. The macro keeps the event loop
    // running until the name arrives, and fails after 2000 ms; a plain comparison would come too
    // early.
    QTRY_COMPARE_WITH_TIMEOUT(competitionInfo().competitionName, QStringLiteral("Imported"), 2000);
    // The record has changed but the widgets have not. They wait for refresh(), so a change by
    // another station does not overwrite what somebody is typing.
    QVERIFY(childNamed<QLineEdit>(dialog, "nameEdit")->text().isEmpty());
    dialog.refresh();
    QCOMPARE(childNamed<QLineEdit>(dialog, "nameEdit")->text(), QStringLiteral("Imported"));
    QCOMPARE(childNamed<QDateEdit>(dialog, "dateEdit")->date(), QDate(2022, 3, 19));
}

void CompetitionSettingsDialogTest::applyKeepsWhatAnotherStationChangedMeanwhile()
{
    // The dialog offers no input for someFutureKey in these tests; the line is there to show that
    // saving keeps entries it has nothing to do with.
    writeCompetitionIni("[General]\ncompetitionName=Pohár\nlongPDFName=false\n"
                        "someFutureKey=42\n");
    openCompetitionFile();
    CompetitionSettingsDialog dialog;
    dialog.refresh();
    dialog.show();
    // Another station switches to long names; this one has not seen it yet.
    writeCompetitionIni("[General]\ncompetitionName=Pohár\nlongPDFName=true\n"
                        "someFutureKey=42\n");
    childNamed<QLineEdit>(dialog, "placeEdit")->setText(QStringLiteral("Ostrava"));
    // PDFNameBox still stands at Krátký from the last refresh. If apply() stored every input as
    // shown, it would put longPDFName back to false; the place, which was edited here, has to be
    // saved without undoing the other station's change.
    dialog.apply();
    const QStringList lines = competitionIniLines();
    QVERIFY(lines.contains(QStringLiteral("competitionPlace=Ostrava")));
    QVERIFY(lines.contains(QStringLiteral("longPDFName=true")));
    QVERIFY(lines.contains(QStringLiteral("someFutureKey=42")));
    // The same call also brings the other station's value into this station's record, not just
    // into the file.
    QVERIFY(competitionInfo().longPDFName);
}

void CompetitionSettingsDialogTest::failedWriteKeepsTheDialogAndTheValues()
{
#ifdef Q_OS_WIN
    // QSKIP leaves the function, so nothing below it runs on Windows.
    QSKIP("Windows does not let a process remove its own working directory");
#endif
    openCompetitionFile();
    CompetitionSettingsDialog dialog;
    dialog.show();
    childNamed<QLineEdit>(dialog, "nameEdit")->setText(QStringLiteral("Lost"));
    // The competition folder has gone (a network folder lost, a stick pulled).
    QVERIFY(QDir(folder).removeRecursively());
    QString title;
    QString text;
    // Arranged before apply(), because a modal box holds up the call until it is answered. The two
    // strings receive what the box showed and are checked afterwards.
    answerNextMessageBox(QString(), &title, &text);
    dialog.apply();
    QCOMPARE(title, QStringLiteral("Chyba"));
    // Just the opening sentence is compared, which leaves room for details after it. On failure
    // the whole text is printed.
    QVERIFY2(text.startsWith(QStringLiteral("Nastavení soutěže se nepodařilo uložit.")),
             qPrintable(text));
    QVERIFY(dialog.isVisible());
    // The record must not run ahead of the file: the name stays empty as before, while the typed
    // text remains in the visible dialog for another attempt.
    QVERIFY(competitionInfo().competitionName.isEmpty());
    QCOMPARE(childNamed<QLineEdit>(dialog, "nameEdit")->text(), QStringLiteral("Lost"));
}

void CompetitionSettingsDialogTest::formShowsCzechTextsAndItems()
{
    // No competition file is opened here, as the checks concern the fixed parts of the form and
    // not the values shown in it.
    CompetitionSettingsDialog dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("CompetitionSettingsDialog"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Nastavení soutěže"));
    QCOMPARE(dialog.size(), QSize(333, 331));
    auto box = childNamed<QGroupBox>(dialog, "competitionBox");
    QCOMPARE(box->title(), QStringLiteral("Informace o soutěži"));
    const QList<QPair<const char *, QString>> labels = {
        { "dateLabel", "Datum konání soutěže" },
        { "nameLabel", "Název soutěže" },
        { "placeLabel", "Místo" },
        { "PDFNameLabel", "Název PDF souborů" },
        { "finalSeriesLabel", "Finálové série" },
    };
    for (const auto &label : labels) {
        auto widget = childNamed<QLabel>(dialog, label.first);
        QVERIFY2(widget, label.first);
        QCOMPARE(widget->text(), label.second);
        // Labels and inputs must be children of the group box itself, not just of the dialog; the
        // button further down is not held to that.
        QCOMPARE(widget->parentWidget(), box);
    }
    for (const char *input : { "dateEdit", "nameEdit", "placeEdit", "PDFNameBox", "finalSeriesBox",
                               "liveResultsCheckBox" })
        QCOMPARE(childNamed<QWidget>(dialog, input)->parentWidget(), box);
    QCOMPARE(childNamed<QCheckBox>(dialog, "liveResultsCheckBox")->text(),
             QStringLiteral("Průběžné výsledky"));
    QCOMPARE(childNamed<QPushButton>(dialog, "applyButton")->text(), QStringLiteral("Použít"));

    // Written as text=data in the order of the items. The order counts, because other tests pick
    // the flags by index: 0 for false and 1 for true.
    const QList<QPair<const char *, QStringList>> boxes = {
        { "PDFNameBox", { "Krátký=false", "Dlouhý=true" } },
        { "finalSeriesBox", { "Pět ran=false", "Tři rány=true" } },
    };
    for (const auto &entry : boxes) {
        auto combo = childNamed<QComboBox>(dialog, entry.first);
        QStringList items;
        for (int i = 0; i < combo->count(); ++i) {
            const QVariant data = combo->itemData(i, Qt::UserRole);
            // A QVariant holding the string "true" would give the same text as the bool true, so
            // the type is checked before the data is turned into text.
            QCOMPARE(data.type(), QVariant::Bool);
            items << combo->itemText(i) + '=' + data.toString();
        }
        QCOMPARE(items, entry.second);
    }
}

// Widgets need a QApplication, which this macro creates before it runs the tests.
QTEST_MAIN(CompetitionSettingsDialogTest)
#include "tst_competitionsettingsdialog.moc"
