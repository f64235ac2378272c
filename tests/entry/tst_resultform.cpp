/*
 * Drives a real result form from the outside, by typed target numbers, menu actions and slots
 * called by name, and compares its labels, table, log and the competition files with what is
 * expected. A test usually writes the competition files into a fresh directory first and then
 * creates the form, which loads the stored pairs as it starts. Modal boxes block the call that
 * opens them, so their answers are armed before the action. The target settings live for the whole
 * run, the logger and the form for one test.
 */
#include "competitionfiles.h"
#include "directorywrites.h"
#include "disaginputdialog.h"
#include "fileio.h"
#include "logandconfig.h"
#include "logger.h"
#include "modalanswer.h"
#include "notargetnumberdialog.h"
#include "resultform.h"
#include "startnumberdialog.h"
#include "targetsettingsdialog.h"
#include "workdir.h"

#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include <functional>
#include <memory>

// A results line as the program writes it.

// The values of the lines of a results file, in order.
static QStringList storedValues(const QString &path)
{
    QStringList values;
    for (const QByteArray &line : readFile(path).split('\n')) {
        // Splitting behind the last line break leaves an empty piece, which would otherwise count
        // as a value.
        if (!line.isEmpty())
            values << QString::fromLatin1(line).section(',', 1, 1);
    }
    return values;
}

// The values repeat every ten shots: shot 1 holds 1.1, shot 9 holds 9.9, shot 10 holds 0.0 and
// shot 11 holds 1.1 again. This makes it visible which shots a correction has moved or removed.
static QByteArray shotsFile(int startNumber, int count)
{
    QByteArray content;
    for (int n = 1; n <= count; ++n)
        content += resultsLine(startNumber, QString("%1.%2").arg(n % 10).arg(n % 10));
    return content;
}

// What a message box showed, read while it is answered with OK.
struct SeenBox
{
    QString title;
    QString text;
    // Only compared as a pointer: some boxes belong to the form, others have no parent at all.
    QWidget *parent = nullptr;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Has to be called before the action that opens the box, as that action does not return until the
// box is closed. The caller's SeenBox is filled at that time, so it must live until then.
static void answerBoxWithOk(SeenBox *seen)
{
    answerNextModal([seen](QWidget *modal) {
        auto box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        *seen = SeenBox { box->windowTitle(), box->text(), box->parentWidget(), box->icon() };
        // Clicked last: closing the box lets the code that opened it go on, and the box may be
        // gone afterwards.
        box->button(QMessageBox::Ok)->click();
    });
}

// Answers the next question box with one of its standard buttons, whatever
// their translated texts, and records what it showed.
static void answerQuestion(QMessageBox::StandardButton answer, SeenBox *seen)
{
    answerNextModal([answer, seen](QWidget *modal) {
        auto box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        *seen = SeenBox { box->windowTitle(), box->text(), box->parentWidget(), box->icon() };
        // A button the box does not offer comes back as null, so this check has to stand before
        // the click.
        QVERIFY(box->button(answer));
        box->button(answer)->click();
    });
}

// The log lines of one level, without the tag.
static QStringList logAt(const QString &tag)
{
    // The tag can reach into the message: "<INFO> Number pair stored: " picks one kind of line and
    // leaves just its details.
    QStringList lines;
    for (const QString &message : logMessages()) {
        if (message.startsWith(tag))
            lines << message.mid(tag.size());
    }
    return lines;
}

// Reads a form's question and answers it from the test.
struct Question
{
    QString title;
    QString label;
};

class ResultFormTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pairedTargetNumberShowsCompetitor_data();
    void pairedTargetNumberShowsCompetitor();
    void unpairedTargetNumberOpensPairingDialog();
    void unpairedTargetNumberBelowOneDoesNothing_data();
    void unpairedTargetNumberBelowOneDoesNothing();
    void textThatIsNoNumberIsRefusedAndEmptied();
    void emptyFieldReadsNextStripOfCompetitorOnShowOnlyWhenConnected();
    void targetNumberIsPairedOnlyOnce();
    void storedPairsAreLoadedAtStartAndNotWrittenAgain();
    void stripPairedAtAnotherStationIsFoundWithoutRestart();
    void pairingRefusesStripPairedAtAnotherStation();
    void unknownStartNumberAsksDisciplineAndName_data();
    void unknownStartNumberAsksDisciplineAndName();
    void unknownStartNumberCancelledStoresNothing_data();
    void unknownStartNumberCancelledStoresNothing();
    void confirmedStripIsStoredAndShown();
    void reloadWhileReadingKeepsReceivedShots_data();
    void reloadWhileReadingKeepsReceivedShots();
    void fileErrorIsShownAsMessage();
    void cleaningForgetsPairsAndCompetitor();

    void deleteRowRemovesTenShotsAndRewritesFile_data();
    void deleteRowRemovesTenShotsAndRewritesFile();
    void deleteShotRewritesFile();
    void deleteShotWithoutShotWarnsAndKeepsFile_data();
    void deleteShotWithoutShotWarnsAndKeepsFile();
    void insertShotAsksUntilValueIsValid();
    void insertShotTakesWholePointsInWholePointScoring();
    void insertShotCancelledChangesNothing();
    void insertShotWhereNoShotCanGoWarns_data();
    void insertShotWhereNoShotCanGoWarns();
    void correctionKeepsInnerTenFlagsOfRifleCompetitor();
    void correctionKeepsFlagsItDoesNotTouch_data();
    void correctionKeepsFlagsItDoesNotTouch();
    void correctionOfChangedResultsIsRefusedAndShowsThem_data();
    void correctionOfChangedResultsIsRefusedAndShowsThem();
    void correctionOfLongFileWritesAndRefreshesOnce();

    void addShooterFromMenuAppendsCompetitor_data();
    void addShooterFromMenuAppendsCompetitor();
    void addShooterFromMenuIgnoresKnownStartNumber();
    void addShooterFromMenuWithDisciplineCancelledWritesNothing();

private:
    void createForm();
    void connectMachine();
    void typeTargetNumber(const QString &text);
    void chooseFromMenu(int row, int column, int action);
    QLabel *label(const char *name) const;
    QLineEdit *targetNrEdit() const;
    QTableView *table() const;
    QString cell(int row, int column) const;

    // Members are destroyed in reverse order, so the settings and the logger outlive the form even
    // without cleanup().
    std::unique_ptr<TargetSettingsDialog> targetSettings;
    std::unique_ptr<Logger> logger;
    std::unique_ptr<ResultForm> form;
    // Counts the form's startTimerAndSendFirstMessage signals, that is, how often it has asked for
    // a strip to be read.
    int readingsStarted = 0;
};

// The target settings are made once, without a config file, so they have no stored values of an
// earlier run to start from.
void ResultFormTest::initTestCase()
{
    enterFreshWorkingDirectory();
    removeConfigFile();
    targetSettings = std::make_unique<TargetSettingsDialog>();
}

// Runs before each test, so that none depends on the files, the configuration or the reading count
// another one left.
void ResultFormTest::init()
{
    enterFreshWorkingDirectory();
    removeConfigFile();
    logger = std::make_unique<Logger>();
    readingsStarted = 0;
}

void ResultFormTest::cleanup()
{
    // The form goes before the logger, so that the logger is still there for whatever the form
    // does while it is destroyed.
    form.reset();
    logger.reset();
}

// Called after the competition files are written, because the pairs are loaded at this point. A
// test that writes targets.csv later does so to act as another station.
void ResultFormTest::createForm()
{
    form = std::make_unique<ResultForm>();
    form->resize(600, 480);
    form->show();
    connect(form.get(), &ResultForm::startTimerAndSendFirstMessage, this,
            [this] { ++readingsStarted; });
}

void ResultFormTest::connectMachine()
{
    // The slot is found by its name at run time; a name that matches no slot makes invokeMethod
    // return false. The direct connection runs it before the call returns.
    QVERIFY(QMetaObject::invokeMethod(form.get(), "enableDisagButton", Qt::DirectConnection));
}

// Return is sent for an empty text too, which is how the tests press it in an empty field. A modal
// box opened on the way has to be answered before this call comes back.
void ResultFormTest::typeTargetNumber(const QString &text)
{
    targetNrEdit()->clear();
    QTest::keyClicks(targetNrEdit(), text);
    QTest::keyClick(targetNrEdit(), Qt::Key_Return);
}

// Actions count from 0: delete the row, delete the shot, insert a shot. The table's own signal is
// emitted with the centre of the cell, so no mouse is involved. A failed check here leaves just
// this helper, and the test goes on.
void ResultFormTest::chooseFromMenu(int row, int column, int action)
{
    const QModelIndex index = table()->model()->index(row, column);
    emit table()->customContextMenuRequested(table()->visualRect(index).center());
    auto menu = form->findChild<QMenu *>();
    QVERIFY(menu);
    // The menu must be open without blocking: the emit above has to return while it is still
    // visible.
    QVERIFY(menu->isVisible());
    QCOMPARE(menu->actions().size(), 3);
    QAction *chosen = menu->actions().at(action);
    // Hidden before the action runs, since the action can open a modal box and then returns only
    // when that is answered.
    menu->hide();
    chosen->trigger();
}

QLabel *ResultFormTest::label(const char *name) const
{
    return form->findChild<QLabel *>(name);
}

QLineEdit *ResultFormTest::targetNrEdit() const
{
    return form->findChild<QLineEdit *>("targetNrEdit");
}

QTableView *ResultFormTest::table() const
{
    return form->findChild<QTableView *>("shotsTable");
}

// The text as displayed; a place the model has no data for gives an empty string.
QString ResultFormTest::cell(int row, int column) const
{
    return table()->model()->index(row, column).data().toString();
}

void ResultFormTest::pairedTargetNumberShowsCompetitor_data()
{
    QTest::addColumn<int>("discipline");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("nextTarget");
    QTest::addColumn<QString>("firstShot");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("startNumber");

    // 5 shots: pistol has 2 shots per target and whole points, rifle 1 and tenths.
    QTest::newRow("rifle, connected") << 1 << true << "VzPu"
                                      << "6"
                                      << "1.1"
                                      << "Celkem: 16.5"
                                      << "12";
    // The competitor is shown the same way without a machine; only the input dialog and the
    // reading stay away.
    QTest::newRow("rifle, disconnected") << 1 << false << "VzPu"
                                         << "6"
                                         << "1.1"
                                         << "Celkem: 16.5"
                                         << "12";
    // Whole points drop the tenths of each shot: 1 + 2 + 3 + 4 + 5 = 15, against 1.1 + 2.2 + 3.3 +
    // 4.4 + 5.5 = 16.5 for the rifle. Five shots at two per target fill two targets and half of
    // the third.
    QTest::newRow("pistol, connected") << 0 << true << "VzPi"
                                       << "3"
                                       << "1"
                                       << "Celkem: 15 (0×)"
                                       << "12";
    // Start numbers are numbers, however a hand edit wrote them.
    QTest::newRow("start numbers edited by hand") << 1 << false << "VzPu"
                                                  << "6"
                                                  << "1.1"
                                                  << "Celkem: 16.5"
                                                  << " 012";
}

void ResultFormTest::pairedTargetNumberShowsCompetitor()
{
    QFETCH(int, discipline);
    QFETCH(bool, connected);
    QFETCH(QString, category);
    QFETCH(QString, nextTarget);
    QFETCH(QString, firstShot);
    QFETCH(QString, total);
    QFETCH(QString, startNumber);

    writeCompetitionFile(
            "shooters.csv",
            QString("%1,Alpha Beta,%2,\n").arg(startNumber).arg(discipline).toLatin1());
    writeCompetitionFile("targets.csv", startNumber.toLatin1() + ",7,\n");
    // Only the start number inside the lines follows the hand edit. The file keeps the name
    // 12.CSV, so " 012" has to be read as the number 12 to find it.
    writeCompetitionFile("12.CSV", shotsFile(12, 5).replace("12,", startNumber.toLatin1() + ","));
    createForm();
    if (connected)
        connectMachine();

    typeTargetNumber("7");

    QCOMPARE(label("targetNrLabel")->text(), QString("7"));
    QCOMPARE(label("categoryLabel")->text(), category);
    QCOMPARE(label("nameLabel")->text(), QString("Alpha Beta"));
    QCOMPARE(label("nextTargetLabel")->text(), nextTarget);
    QCOMPARE(cell(0, 0), firstShot);
    QCOMPARE(label("totalLabel")->text(), total);
    QCOMPARE(form->getDisagInputDialog()->isVisible(), connected);
    // A reading starts by itself along with the competitor, but only with the machine connected.
    QCOMPARE(readingsStarted, connected ? 1 : 0);
    QCOMPARE(form->currentDiscipline(), competitionType(discipline));
    // The input dialog shows the strip and the target on it: 7/6 for the rifle after five shots.
    QCOMPARE(form->getDisagInputDialog()->findChild<QLabel *>("nextTargetLabel")->text(),
             "7/" + nextTarget);
    // The number stays selected, so the next one typed replaces it.
    QCOMPARE(targetNrEdit()->selectedText(), QString("7"));
}

// A target number without a competitor opens the pairing dialog with that number filled in. The
// start number typed there stores the pair and shows the competitor at once, without entering the
// target number again.
void ResultFormTest::unpairedTargetNumberOpensPairingDialog()
{
    writeCompetitionFile("shooters.csv", "12,Alpha Beta,1,\n");
    createForm();
    typeTargetNumber("7");

    auto pairing = form->findChild<NoTargetNumberDialog *>();
    QVERIFY(pairing->isVisible());
    // Not modal, so the test can type into it directly instead of arming an answer.
    QVERIFY(!pairing->isModal());
    QCOMPARE(pairing->findChild<QLineEdit *>("targetNrEdit")->text(), QString("7"));
    QVERIFY(label("targetNrLabel")->text().isEmpty());
    QVERIFY(label("nameLabel")->text().isEmpty());

    auto startEdit = pairing->findChild<QLineEdit *>("startNrEdit");
    QTest::keyClicks(startEdit, "12");
    QTest::keyClick(startEdit, Qt::Key_Return);

    // Start number first, then the target number, then an empty last field.
    QCOMPARE(readFile("targets.csv"), QByteArray("12,7,\n"));
    QCOMPARE(label("targetNrLabel")->text(), QString("7"));
    QCOMPARE(label("nameLabel")->text(), QString("Alpha Beta"));
}

// Both parse as numbers, so they are no error, but below 1 they are not offered for pairing
// either.
void ResultFormTest::unpairedTargetNumberBelowOneDoesNothing_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("zero") << "0";
    QTest::newRow("negative") << "-3";
}

void ResultFormTest::unpairedTargetNumberBelowOneDoesNothing()
{
    QFETCH(QString, typed);
    createForm();
    typeTargetNumber(typed);
    QVERIFY(!form->findChild<NoTargetNumberDialog *>()->isVisible());
    // No error box, unlike for text that is no number.
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(label("targetNrLabel")->text().isEmpty());
}

void ResultFormTest::textThatIsNoNumberIsRefusedAndEmptied()
{
    createForm();
    SeenBox seen;
    answerBoxWithOk(&seen);
    typeTargetNumber("abc");
    QCOMPARE(seen.title, QString("Chyba"));
    QCOMPARE(seen.text, QString("Zadaná hodnota není číslo."));
    // This box has no parent, unlike the warnings of the corrections, which belong to the form.
    QCOMPARE(seen.parent, nullptr);
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QVERIFY(targetNrEdit()->text().isEmpty());
}

// Return in the empty field asks for the next strip of the competitor on show, which takes both a
// competitor and a connected machine. Without the machine the same key press is answered like any
// text that is no number.
void ResultFormTest::emptyFieldReadsNextStripOfCompetitorOnShowOnlyWhenConnected()
{
    writeCompetitionFile("shooters.csv", "12,Alpha Beta,0,\n");
    writeCompetitionFile("targets.csv", "12,7,\n");
    createForm();
    connectMachine();
    typeTargetNumber("7");
    QCOMPARE(readingsStarted, 1);
    // Hidden by hand, so that finding it visible later can only come from the second reading.
    form->getDisagInputDialog()->hide();

    typeTargetNumber("");
    QCOMPARE(readingsStarted, 2);
    QVERIFY(form->getDisagInputDialog()->isVisible());
    QCOMPARE(label("targetNrLabel")->text(), QString("7"));

    QVERIFY(QMetaObject::invokeMethod(form.get(), "disableDisagButton", Qt::DirectConnection));
    QString text;
    answerNextMessageBox("OK", nullptr, &text);
    typeTargetNumber("");
    QCOMPARE(text, QString("Zadaná hodnota není číslo."));
    // Still 2: the refused entry has started no reading.
    QCOMPARE(readingsStarted, 2);
}

// A competitor may have several strips, but a strip only one competitor. Offering 12 and 7 again
// is refused just as 13 and 7 is, and the message names the holder in both cases.
void ResultFormTest::targetNumberIsPairedOnlyOnce()
{
    writeCompetitionFile("shooters.csv", "12,Alpha Beta,0,\n13,Gamma Delta,0,\n");
    createForm();
    auto pairs = form->getStartNumberDialog();
    pairs->show();
    auto startEdit = pairs->findChild<QLineEdit *>("startNrEdit");
    auto targetEdit = pairs->findChild<QLineEdit *>("targetNrEdit");
    auto confirmation = pairs->findChild<QLabel *>("confirmationLabel");
    // Setting the texts offers nothing yet; the Return in the target field does.
    auto offer = [&](const char *start, const char *target) {
        startEdit->setText(start);
        targetEdit->setText(target);
        targetEdit->setFocus();
        QTest::keyClick(targetEdit, Qt::Key_Return);
    };

    offer("12", "7");
    QCOMPARE(confirmation->text(), QString("Uloženo: 12 → 7"));
    offer("12", "8");
    // Pairs are appended in the order they are confirmed, one line each.
    QCOMPARE(readFile("targets.csv"), QByteArray("12,7,\n12,8,\n"));
    QCOMPARE(logAt("<INFO> Number pair stored: "),
             (QStringList { "start number 12, target 7", "start number 12, target 8" }));

    QString text;
    answerNextMessageBox("OK", nullptr, &text);
    offer("12", "7");
    QCOMPARE(text, QString("Toto číslo terče již bylo přiřazeno závodníkovi 12 (Alpha Beta)."));
    // Emptied because the next box shows the same text: a box that never came would otherwise pass
    // unnoticed.
    text.clear();
    answerNextMessageBox("OK", nullptr, &text);
    offer("13", "7");
    QCOMPARE(text, QString("Toto číslo terče již bylo přiřazeno závodníkovi 12 (Alpha Beta)."));
    QCOMPARE(readFile("targets.csv"), QByteArray("12,7,\n12,8,\n"));
    // The refused pair stays in the fields to be corrected.
    QCOMPARE(startEdit->text(), QString("13"));
    QCOMPARE(targetEdit->text(), QString("7"));
    // The refusal also clears the confirmation of the pair stored before, which would otherwise
    // seem to be about this one.
    QVERIFY(confirmation->text().isEmpty());

    // Both strips lead to competitor 12.
    typeTargetNumber("7");
    QCOMPARE(label("nameLabel")->text(), QString("Alpha Beta"));
    typeTargetNumber("8");
    QCOMPARE(label("nameLabel")->text(), QString("Alpha Beta"));
    QCOMPARE(label("targetNrLabel")->text(), QString("8"));
}

// The first line of a strip counts. Later lines that give it to another competitor are left out
// and reported, and the file itself stays as it is.
void ResultFormTest::storedPairsAreLoadedAtStartAndNotWrittenAgain()
{
    writeCompetitionFile("shooters.csv",
                         "12,Alpha Beta,0,\n13,Gamma Delta,1,\n14,Epsilon Zeta,1,\n");
    const QByteArray pairs("12,7,\n13,7,\n13,9,\n14,9,\n12,7,\n14,7,\n");
    writeCompetitionFile("targets.csv", pairs);
    // One box for all the strips paired twice (a second would never be answered).
    SeenBox seen;
    // Armed before the form exists, as the box already appears while createForm() runs.
    answerBoxWithOk(&seen);
    createForm();
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QCOMPARE(seen.title, QString("Chyba"));
    QCOMPARE(seen.text,
             QString("Soubor terčů přiřazuje některé terče více závodníkům. Platí první řádek "
                     "terče, další jsou vynechány:\n\n"
                     "terč 7: závodník 12 (platí), závodník 13\n"
                     "terč 9: závodník 13 (platí), závodník 14\n"
                     "terč 7: závodník 12 (platí), závodník 14"));
    // The log has one warning for each conflicting line, though the box gathers them all.
    QCOMPARE(logAt("<WARNING> Target ").size(), 3);
    QCOMPARE(readFile("targets.csv"), pairs);

    typeTargetNumber("7");
    QCOMPARE(label("nameLabel")->text(), QString("Alpha Beta"));
    typeTargetNumber("9");
    QCOMPARE(label("nameLabel")->text(), QString("Gamma Delta"));
}

// The file changes after the form has loaded its pairs, so strip 9 can only be found if the lookup
// takes in the file again.
void ResultFormTest::stripPairedAtAnotherStationIsFoundWithoutRestart()
{
    writeCompetitionFile("shooters.csv", "12,Alpha Beta,0,\n13,Gamma Delta,1,\n");
    writeCompetitionFile("targets.csv", "12,7,\n");
    createForm();
    writeCompetitionFile("targets.csv", "12,7,\n13,9,\n");

    typeTargetNumber("9");
    QCOMPARE(label("nameLabel")->text(), QString("Gamma Delta"));
    QVERIFY(!form->findChild<NoTargetNumberDialog *>()->isVisible());
    // The pair was found, not made: no line is added for it.
    QCOMPARE(readFile("targets.csv"), QByteArray("12,7,\n13,9,\n"));
}

// Strip 8 was still free when the form started, so the refusal has to go by the file as it is now,
// not by the pairs loaded at the start.
void ResultFormTest::pairingRefusesStripPairedAtAnotherStation()
{
    writeCompetitionFile("shooters.csv", "12,Alpha Beta,0,\n13,Gamma Delta,1,\n");
    createForm();
    writeCompetitionFile("targets.csv", "13,8,\n");
    auto pairs = form->getStartNumberDialog();
    pairs->show();
    pairs->findChild<QLineEdit *>("startNrEdit")->setText("12");
    auto targetEdit = pairs->findChild<QLineEdit *>("targetNrEdit");
    targetEdit->setText("8");
    targetEdit->setFocus();

    QString text;
    answerNextMessageBox("OK", nullptr, &text);
    QTest::keyClick(targetEdit, Qt::Key_Return);
    QCOMPARE(text, QString("Toto číslo terče již bylo přiřazeno závodníkovi 13 (Gamma Delta)."));
    QCOMPARE(readFile("targets.csv"), QByteArray("13,8,\n"));
    // The strip leads to its owner in the file, not to the competitor it was offered to.
    typeTargetNumber("8");
    QCOMPARE(label("nameLabel")->text(), QString("Gamma Delta"));
}

// The strip is paired, but its competitor is missing or has discipline 2, so the form has to ask
// before it can show him. Someone already in the list keeps his name and is asked only for his
// discipline.
void ResultFormTest::unknownStartNumberAsksDisciplineAndName_data()
{
    QTest::addColumn<QByteArray>("shooters");
    QTest::addColumn<QString>("disciplineLabel");
    QTest::addColumn<bool>("nameAsked");
    QTest::addColumn<QByteArray>("appended");
    QTest::addColumn<QString>("shownName");

    QTest::newRow("start number missing")
            << QByteArray() << "Jakou disciplínu tento neznámý závodník střílí?" << true
            << QByteArray("12,Epsilon Zeta,1,\n") << "Epsilon Zeta";
    // The start list import writes discipline 2 when it cannot tell: the line
    // keeps its name, and must not make the lookup ask again and again.
    QTest::newRow("start number with unknown discipline")
            << QByteArray("12,Old Entry,2,\n") << "Jakou disciplínu střílí závodník 12 (Old Entry)?"
            << false << QByteArray("12,Old Entry,1,\n") << "Old Entry";
    // The old line stays and the corrected one is appended, with the details behind the name taken
    // along. The appended line has to win over the old one, or the lookup would meet discipline 2
    // again.
    QTest::newRow("unknown discipline with details, after another competitor")
            << QByteArray("13,Gamma Delta,0,\n12,Old Entry,2,,oddil=SK Brno;kategorie=Juniori\n")
            << "Jakou disciplínu střílí závodník 12 (Old Entry)?" << false
            << QByteArray("12,Old Entry,1,,oddil=SK Brno;kategorie=Juniori\n") << "Old Entry";
}

void ResultFormTest::unknownStartNumberAsksDisciplineAndName()
{
    QFETCH(QByteArray, shooters);
    QFETCH(QString, disciplineLabel);
    QFETCH(bool, nameAsked);
    QFETCH(QByteArray, appended);
    QFETCH(QString, shownName);
    writeCompetitionFile("shooters.csv", shooters);
    writeCompetitionFile("targets.csv", "12,7,\n");
    createForm();
    QList<Question> questions;
    // Answers every question: the discipline with VzPu, a name with a typed
    // one. A question after the expected ones would mean the lookup asks
    // again: it is counted and cancelled, so that the test fails instead of
    // hanging.
    std::function<void(QWidget *)> answer = [&](QWidget *modal) {
        auto question = qobject_cast<QInputDialog *>(modal);
        QVERIFY(question);
        questions << Question { question->windowTitle(), question->labelText() };
        // A competitor missing from the list brings two questions, discipline and name; one with a
        // name brings just the first.
        const int expected = nameAsked ? 2 : 1;
        if (questions.size() > expected) {
            question->reject();
            return;
        }
        if (questions.size() == 1) {
            QCOMPARE(question->comboBoxItems(), (QStringList { "VzPi", "VzPu" }));
            // The default is the other discipline, so VzPu in the file proves that the answer was
            // used.
            QCOMPARE(question->textValue(), QString("VzPi"));
            question->setTextValue("VzPu");
        } else {
            question->setTextValue("Epsilon Zeta");
        }
        // Armed before accept(), since the next question can open as soon as this one closes. The
        // limit of 300 ms is for the last expected question, after which no further one should
        // come.
        answerNextModal(answer, 300);
        question->accept();
    };
    answerNextModal(answer);
    typeTargetNumber("7");
    // Longer than the 300 ms of the last armed answer, so a question too many is still caught, and
    // the answer is over before the variables it refers to are gone.
    QTest::qWait(400);

    QCOMPARE(questions.size(), nameAsked ? 2 : 1);
    QCOMPARE(questions[0].title, QString("Závodníkova disciplína"));
    QCOMPARE(questions[0].label, disciplineLabel);
    if (nameAsked) {
        QCOMPARE(questions[1].title, QString("Závodníkovo jméno"));
        QCOMPARE(questions[1].label, QString("Jak se tento závodník jmenuje?"));
    }
    // The existing lines are kept byte for byte; the answers become one more line at the end.
    QCOMPARE(readFile("shooters.csv"), shooters + appended);
    QCOMPARE(label("nameLabel")->text(), shownName);
    QCOMPARE(label("categoryLabel")->text(), QString("VzPu"));
    // The pair was there before and must not be written a second time.
    QCOMPARE(readFile("targets.csv"), QByteArray("12,7,\n"));
}

// Two ways to the same questions, each given up at the first or at the second of them.
void ResultFormTest::unknownStartNumberCancelledStoresNothing_data()
{
    QTest::addColumn<bool>("viaPairingDialog");
    QTest::addColumn<bool>("cancelAtName");

    QTest::newRow("paired start number, discipline cancelled") << false << false;
    QTest::newRow("paired start number, name cancelled") << false << true;
    QTest::newRow("pairing dialog, discipline cancelled") << true << false;
    QTest::newRow("pairing dialog, name cancelled") << true << true;
}

void ResultFormTest::unknownStartNumberCancelledStoresNothing()
{
    QFETCH(bool, viaPairingDialog);
    QFETCH(bool, cancelAtName);

    const QByteArray shooters("13,Gamma Delta,1,\n");
    // Strip 7 is either paired with the unknown 12 from the start, or left unpaired so that the
    // pairing dialog opens and 12 is typed there.
    const QByteArray targets(viaPairingDialog ? "13,9,\n" : "12,7,\n13,9,\n");
    writeCompetitionFile("shooters.csv", shooters);
    writeCompetitionFile("targets.csv", targets);
    writeCompetitionFile("13.CSV", shotsFile(13, 3));
    createForm();
    typeTargetNumber("9");
    // Competitor 13 is put on show first, as the state a cancelled addition has to leave alone.
    QCOMPARE(label("nameLabel")->text(), QString("Gamma Delta"));

    QStringList titles;
    // Any further question would mean the addition went on.
    auto watchForMore = [&titles] {
        answerNextModal(
                [&titles](QWidget *modal) {
                    titles << modal->windowTitle();
                    if (auto dialog = qobject_cast<QDialog *>(modal))
                        dialog->reject();
                },
                500);
    };
    // Each step arms the next before it closes its own dialog. The titles are gathered in order,
    // so a dialog too many makes the list longer than expected.
    answerNextModal([&](QWidget *discipline) {
        titles << discipline->windowTitle();
        if (cancelAtName) {
            answerNextModal([&](QWidget *name) {
                titles << name->windowTitle();
                watchForMore();
                qobject_cast<QDialog *>(name)->reject();
            });
            // Accepted with its default, as the choice does not matter on the way to the name
            // question.
            qobject_cast<QDialog *>(discipline)->accept();
        } else {
            watchForMore();
            qobject_cast<QDialog *>(discipline)->reject();
        }
    });
    auto pairing = form->findChild<NoTargetNumberDialog *>();
    typeTargetNumber("7");
    if (viaPairingDialog) {
        QVERIFY(pairing->isVisible());
        auto startEdit = pairing->findChild<QLineEdit *>("startNrEdit");
        QTest::keyClicks(startEdit, "12");
        QTest::keyClick(startEdit, Qt::Key_Return);
    }
    // Outlasts the 500 ms during which further questions are watched for.
    QTest::qWait(700);

    QStringList expected { "Závodníkova disciplína" };
    if (cancelAtName)
        expected << "Závodníkovo jméno";
    QCOMPARE(titles, expected);
    QCOMPARE(readFile("shooters.csv"), shooters);
    // On the way through the pairing dialog this also shows that 12 and 7 were not stored: no pair
    // is written for a competitor who was not added.
    QCOMPARE(readFile("targets.csv"), targets);
    QVERIFY(pairing->isHidden());
    QCOMPARE(label("nameLabel")->text(), QString("Gamma Delta"));
    QCOMPARE(label("targetNrLabel")->text(), QString("9"));
    // Nothing was looked up after the questions.
    QCOMPARE(logAt("<INFO> Target 7 looked up: ").size(), 1);

    // The competitor on show is still the one his shots belong to.
    chooseFromMenu(0, 0, 1);
    // Deleting the first shot leaves 2.2 and 3.3 in the file of 13. A switch to 12 made only
    // halfway would show here.
    QCOMPARE(storedValues("13.CSV"), (QStringList { "2.2", "3.3" }));
    QVERIFY(!QFile::exists("12.CSV"));
}

// Confirming the input dialog stops the reading, stores the strip and brings the table and the
// next target up to date, all before the click returns.
void ResultFormTest::confirmedStripIsStoredAndShown()
{
    writeCompetitionFile("shooters.csv", "12,Alpha Beta,1,\n");
    writeCompetitionFile("targets.csv", "12,7,\n");
    createForm();
    connectMachine();
    int readingsStopped = 0;
    connect(form.get(), &ResultForm::stopTimerAndDontSendAnything,
            [&readingsStopped] { ++readingsStopped; });
    typeTargetNumber("7");

    DisagInputDialog *input = form->getDisagInputDialog();
    QVERIFY(input->isVisible());
    // Both values need repair: the comma becomes a point, and 97 becomes 9.7.
    input->findChild<QLineEdit *>("textEdit")->setText("10,3");
    input->findChild<QLineEdit *>("textEdit_2")->setText("97");
    input->findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Ok)->click();

    QCOMPARE(readingsStopped, 1);
    // The 10.3 is stored with flag 1, because the rifle's inner ten starts at 10.2 by default.
    QCOMPARE(readFile("12.CSV"), resultsLine(12, "10.3", 1) + resultsLine(12, "9.7"));
    QCOMPARE(cell(0, 0), QString("10.3"));
    QCOMPARE(cell(0, 1), QString("9.7"));
    // Column 10 holds the sum of the row: 10.3 + 9.7 = 20.0.
    QCOMPARE(cell(0, 10), QString("20.0"));
    // Two shots at one per target, so target 3 comes next.
    QCOMPARE(label("nextTargetLabel")->text(), QString("3"));
    QCOMPARE(input->findChild<QLabel *>("nextTargetLabel")->text(), QString("7/3"));
}

void ResultFormTest::reloadWhileReadingKeepsReceivedShots_data()
{
    QTest::addColumn<bool>("byCorrection");
    QTest::newRow("shot deleted from the table") << true;
    QTest::newRow("target settings changed") << false;
}

// Shots received but not yet confirmed are only in the input dialog, not in the file. A reload of
// the competitor must leave them there and let the next shot follow behind them.
void ResultFormTest::reloadWhileReadingKeepsReceivedShots()
{
    QFETCH(bool, byCorrection);

    writeCompetitionFile("shooters.csv", "12,Alpha Beta,1,\n");
    writeCompetitionFile("targets.csv", "12,7,\n");
    writeCompetitionFile("12.CSV", shotsFile(12, 3));
    createForm();
    connectMachine();
    typeTargetNumber("7");
    DisagInputDialog *input = form->getDisagInputDialog();
    // Plays the machine: hands over one accepted shot per call and returns when the dialog has
    // taken it.
    auto receive = [input](const QString &value) {
        const std::vector<Shot> shots { Shot { value, "0.1", "0.2", Accepted } };
        QVERIFY(QMetaObject::invokeMethod(input, "nextShot", Qt::DirectConnection,
                                          Q_ARG(std::vector<Shot>, shots)));
    };
    receive("9.7");
    receive("8.4");

    // The form reloads the competitor while his strip is still being read.
    if (byCorrection)
        chooseFromMenu(0, 0, 1);
    else
        QVERIFY(QMetaObject::invokeMethod(form.get(), "refreshCompetitor", Qt::DirectConnection));
    receive("10.1");

    // The first shot is still in the first field and the new one is in the third, so the reload
    // has neither emptied the strip nor started it again.
    QCOMPARE(input->findChild<QLineEdit *>("textEdit")->text(), QString("9.7"));
    QCOMPARE(input->findChild<QLineEdit *>("textEdit_3")->text(), QString("10.1"));
    input->findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Ok)->click();
    // Three shots were stored before. The correction removed one of them, so the new strip begins
    // at index 2 instead of 3.
    QCOMPARE(storedValues("12.CSV").mid(byCorrection ? 2 : 3),
             (QStringList { "9.7", "8.4", "10.1" }));
}

void ResultFormTest::fileErrorIsShownAsMessage()
{
    createForm();
    SeenBox seen;
    answerBoxWithOk(&seen);
    // The emitted signal takes the place of a real failure to open a file; the form has to show
    // its text unchanged.
    emit form->getFileIO()->errorMessage("Soubor nelze otevřít.");
    QCOMPARE(seen.title, QString("Chyba"));
    QCOMPARE(seen.text, QString("Soubor nelze otevřít."));
    QCOMPARE(seen.parent, nullptr);
    QCOMPARE(seen.icon, QMessageBox::Critical);
}

// Cleaning takes three steps, for the files, the pairs the form keeps and the competitor on show;
// what follows checks that none of them has left anything behind.
void ResultFormTest::cleaningForgetsPairsAndCompetitor()
{
    writeCompetitionFile("shooters.csv", "12,Alpha Beta,0,\n");
    writeCompetitionFile("targets.csv", "12,7,\n");
    createForm();
    connectMachine();
    typeTargetNumber("7");
    form->getDisagInputDialog()->hide();

    // As the menu command does: the files first, then what the form keeps.
    form->getFileIO()->cleanTempFiles();
    QVERIFY(QMetaObject::invokeMethod(form.get(), "cleanNumberPairs", Qt::DirectConnection));
    QVERIFY(QMetaObject::invokeMethod(form.get(), "cleanCurrentShooter", Qt::DirectConnection));

    // The name goes into the failure report, as the loop would otherwise not tell which label
    // still had a text.
    for (const char *name :
         { "targetNrLabel", "categoryLabel", "nameLabel", "nextTargetLabel", "totalLabel" })
        QVERIFY2(label(name)->text().isEmpty(), name);
    QString text;
    answerNextMessageBox("OK", nullptr, &text);
    // The machine is still connected, but without a competitor on show there is nobody to read a
    // strip for, so the empty field is an error.
    typeTargetNumber("");
    QCOMPARE(text, QString("Zadaná hodnota není číslo."));

    typeTargetNumber("7");
    // Strip 7 had a pair before; asking for one again shows that it is forgotten.
    QVERIFY(form->findChild<NoTargetNumberDialog *>()->isVisible());
}

void ResultFormTest::deleteRowRemovesTenShotsAndRewritesFile_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<QString>("question"); // empty: no question is asked
    QTest::addColumn<int>("remaining");
    QTest::addColumn<QString>("lastValue");
    QTest::addColumn<QString>("thirdRowFirstCell");

    // Shot n holds the value n%10 "." n%10.
    const QString secondRow("Smazat řádek 2 (rány 11 až 20: 1.1, 2.2, 3.3, 4.4, 5.5, 6.6, 7.7, "
                            "8.8, 9.9, 0.0)?");
    // Shots 11 to 20 go and 25 - 10 = 15 remain. The last is still the former shot 25 with 5.5,
    // but it has moved up into the second row, so the third is empty.
    QTest::newRow("second row") << 1 << 3 << true << secondRow << 15 << "5.5"
                                << "";
    // For deleting a whole row, the sum column counts as a part of it.
    QTest::newRow("second row from its sum") << 1 << 10 << true << secondRow << 15 << "5.5"
                                             << "";
    QTest::newRow("second row, answered No") << 1 << 3 << false << secondRow << 25 << "5.5"
                                             << "1.1";
    // The question names only the five shots that exist. Without them shot 20, which holds 0.0, is
    // the last.
    QTest::newRow("last, partial row")
            << 2 << 0 << true << "Smazat řádek 3 (rány 21 až 25: 1.1, 2.2, 3.3, 4.4, 5.5)?" << 20
            << "0.0"
            << "";
    // Without shots there is no question, and nothing changes.
    QTest::newRow("row without shots") << 4 << 0 << true << "" << 25 << "5.5"
                                       << "1.1";
}

void ResultFormTest::deleteRowRemovesTenShotsAndRewritesFile()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(bool, confirmed);
    QFETCH(QString, question);
    QFETCH(int, remaining);
    QFETCH(QString, lastValue);
    QFETCH(QString, thirdRowFirstCell);

    writeCompetitionFile("shooters.csv", "12,Alpha Beta,1,\n");
    writeCompetitionFile("targets.csv", "12,7,\n");
    const QByteArray shots = shotsFile(12, 25);
    writeCompetitionFile("12.CSV", shots);
    createForm();
    typeTargetNumber("7");

    SeenBox seen;
    // With no question expected no answer is armed; seen then stays empty and equals the empty
    // text compared below.
    if (!question.isEmpty())
        answerQuestion(confirmed ? QMessageBox::Yes : QMessageBox::No, &seen);
    chooseFromMenu(row, column, 0);

    QCOMPARE(seen.text, question);
    if (!question.isEmpty()) {
        QCOMPARE(seen.title, QString("Smazat položku"));
        QCOMPARE(seen.parent, form.get());
    }
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    const QStringList values = storedValues("12.CSV");
    QCOMPARE(values.size(), remaining);
    QCOMPARE(values.last(), lastValue);
    QCOMPARE(values.first(), QString("1.1"));
    QCOMPARE(cell(2, 0), thirdRowFirstCell);
    // Equal to the byte: a row not deleted must not lead to the file being written back in another
    // form.
    if (remaining == 25)
        QCOMPARE(readFile("12.CSV"), shots);
    // Only shots that exist are deleted: no failed deletions are logged.
    QCOMPARE(logAt("<WARNING> "), QStringList());
    // The whole row is logged as one correction, not as one for each shot.
    QCOMPARE(logAt("<INFO> Correction of start number 12: ").size(), remaining == 25 ? 0 : 1);
}

void ResultFormTest::deleteShotRewritesFile()
{
    writeCompetitionFile("shooters.csv", "12,Alpha Beta,1,\n");
    writeCompetitionFile("targets.csv", "12,7,\n");
    // The last two arguments differ in form, -2 without a decimal among them, to show that the
    // lines not deleted are written back as they were.
    writeCompetitionFile("12.CSV",
                         resultsLine(12, "9.1", 0, "1.5", "-2") + resultsLine(12, "9.2")
                                 + resultsLine(12, "9.3", 0, "0.3", "0.4"));
    createForm();
    typeTargetNumber("7");

    chooseFromMenu(0, 1, 1);

    QCOMPARE(readFile("12.CSV"),
             resultsLine(12, "9.1", 0, "1.5", "-2") + resultsLine(12, "9.3", 0, "0.3", "0.4"));
    // The shot behind the deleted one moves up by one place, and its old cell becomes empty.
    QCOMPARE(cell(0, 1), QString("9.3"));
    QCOMPARE(cell(0, 2), QString());
}

void ResultFormTest::deleteShotWithoutShotWarnsAndKeepsFile_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    // With 12 shots the second row holds only two, so its column 5 is empty.
    QTest::newRow("empty cell") << 1 << 5;
    // Column 10 shows a sum, which is no shot to delete although the row in front of it is full.
    QTest::newRow("sum column") << 0 << 10;
}

void ResultFormTest::deleteShotWithoutShotWarnsAndKeepsFile()
{
    QFETCH(int, row);
    QFETCH(int, column);

    writeCompetitionFile("shooters.csv", "12,Alpha Beta,1,\n");
    writeCompetitionFile("targets.csv", "12,7,\n");
    const QByteArray shots = shotsFile(12, 12);
    writeCompetitionFile("12.CSV", shots);
    createForm();
    typeTargetNumber("7");

    SeenBox seen;
    answerBoxWithOk(&seen);
    chooseFromMenu(row, column, 1);
    QCOMPARE(seen.title, QString("Chyba"));
    QCOMPARE(seen.text, QString("Rána nebyla smazána"));
    QCOMPARE(seen.parent, form.get());
    QCOMPARE(seen.icon, QMessageBox::Warning);
    QCOMPARE(readFile("12.CSV"), shots);
    // Shot 12 is still in its place.
    QCOMPARE(cell(1, 1), QString("2.2"));
}

void ResultFormTest::insertShotAsksUntilValueIsValid()
{
    writeCompetitionFile("shooters.csv", "12,Alpha Beta,1,\n");
    writeCompetitionFile("targets.csv", "12,7,\n");
    writeCompetitionFile("12.CSV", shotsFile(12, 4));
    createForm();
    typeTargetNumber("7");

    QList<Question> questions;
    // Answers one question with the first value and arms itself with the rest; the last value arms
    // nothing. The list is captured by value, since the call that passed it is over when the
    // question opens. The function refers to itself by reference and has to live until the last
    // answer.
    std::function<void(QStringList)> answer = [&](QStringList answers) {
        answerNextModal([&, answers](QWidget *modal) {
            auto question = qobject_cast<QInputDialog *>(modal);
            QVERIFY(question);
            questions << Question { question->windowTitle(), question->labelText() };
            // Each question starts with an empty field, also after a refused value.
            QVERIFY(question->textValue().isEmpty());
            question->setTextValue(answers.first());
            // Armed before accept(), because a refused value brings up the next question at once.
            if (answers.size() > 1)
                answer(answers.mid(1));
            question->accept();
        });
    };
    // A rifle competitor scores in tenths: a single digit is no value.
    answer({ "12.5", "", "9", "9,5" });
    chooseFromMenu(0, 2, 2);

    QCOMPARE(questions.size(), 4);
    QCOMPARE(questions[0].title, QString("Hodnota vložené rány"));
    QCOMPARE(questions[0].label, QString("Vložte hodnotu rány, kterou chcete vložit"));
    // Asked again, the question says why the value typed was not taken.
    for (const auto &[index, typed] : { std::pair { 1, "12.5" }, { 2, "" }, { 3, "9" } }) {
        // Each question quotes the answer to the one before: the second 12.5, the third an empty
        // text, the fourth the single 9. OK on an empty field is thus a refused value, not a
        // cancellation. The fourth answer, 9,5, is valid and ends the asking.
        QCOMPARE(questions[index].label,
                 QString("„%1“ není platná hodnota rány: platí 1.0 až 10.9, nebo 0.0 pro ránu "
                         "mimo terč.\n\nVložte hodnotu rány, kterou chcete vložit")
                         .arg(typed));
    }
    // Column 2 is the third place, so 9.5 goes in front of 3.3.
    QCOMPARE(storedValues("12.CSV"), (QStringList { "1.1", "2.2", "9.5", "3.3", "4.4" }));
    QVERIFY(readFile("12.CSV").contains(resultsLine(12, "9.5", 0, "0.0", "0.0")));
    QCOMPARE(cell(0, 2), QString("9.5"));

    // Right after the last shot it appends; two digits are repaired.
    answer({ "95" });
    // Five shots fill columns 0 to 4, which makes column 5 the first free place.
    chooseFromMenu(0, 5, 2);
    QCOMPARE(storedValues("12.CSV").last(), QString("9.5"));
    QCOMPARE(storedValues("12.CSV").size(), 6);
    QCOMPARE(logAt("<INFO> Correction of start number 12: "),
             (QStringList { "shot 3 inserted, 9.5", "shot 6 inserted, 9.5" }));
}

// Where whole points count, a whole number is a complete value: 9 is stored as 9.0, while the same
// 9 is refused for a rifle competitor.
void ResultFormTest::insertShotTakesWholePointsInWholePointScoring()
{
    writeCompetitionFile("shooters.csv", "12,Alpha Beta,0,\n");
    writeCompetitionFile("targets.csv", "12,7,\n");
    writeCompetitionFile("12.CSV", shotsFile(12, 2));
    createForm();
    typeTargetNumber("7");

    for (const char *typed : { "9", "10" }) {
        answerNextModal([typed](QWidget *modal) {
            auto question = qobject_cast<QInputDialog *>(modal);
            QVERIFY(question);
            question->setTextValue(typed);
            question->accept();
        });
        // The number of stored shots is also the column right after the last one: 2 for the 9,
        // then 3 for the 10.
        chooseFromMenu(0, int(storedValues("12.CSV").size()), 2);
    }
    QCOMPARE(storedValues("12.CSV"), (QStringList { "1.1", "2.2", "9.0", "10.0" }));
}

// Cancelling the repeated question ends the insertion as well, with the file untouched and no box
// left open.
void ResultFormTest::insertShotCancelledChangesNothing()
{
    writeCompetitionFile("shooters.csv", "12,Alpha Beta,1,\n");
    writeCompetitionFile("targets.csv", "12,7,\n");
    const QByteArray shots = shotsFile(12, 4);
    writeCompetitionFile("12.CSV", shots);
    createForm();
    typeTargetNumber("7");

    answerNextModal([](QWidget *modal) {
        auto question = qobject_cast<QInputDialog *>(modal);
        question->setTextValue("12.5");
        // The refused answer is asked again; that question is cancelled.
        rejectNextDialog();
        question->accept();
    });
    chooseFromMenu(0, 1, 2);

    QCOMPARE(readFile("12.CSV"), shots);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QCOMPARE(cell(0, 1), QString("2.2"));
}

void ResultFormTest::insertShotWhereNoShotCanGoWarns_data()
{
    QTest::addColumn<int>("shotCount");
    QTest::addColumn<int>("column");

    // Four shots fill columns 0 to 3, and column 4 would append. Column 6 would leave a gap, so it
    // is refused.
    QTest::newRow("two places behind the last shot") << 4 << 6;
    // Counted as a place, row 0 and column 10 give 0 * 10 + 10 = 10, which is where an eleventh
    // shot would go. The column has to be refused for being the sum.
    QTest::newRow("sum column after a full row") << 10 << 10;
}

void ResultFormTest::insertShotWhereNoShotCanGoWarns()
{
    QFETCH(int, shotCount);
    QFETCH(int, column);

    writeCompetitionFile("shooters.csv", "12,Alpha Beta,1,\n");
    writeCompetitionFile("targets.csv", "12,7,\n");
    const QByteArray shots = shotsFile(12, shotCount);
    writeCompetitionFile("12.CSV", shots);
    createForm();
    typeTargetNumber("7");

    SeenBox seen;
    // The value is asked for first and the place refused afterwards, so two boxes come. The answer
    // to the warning is armed before the question is accepted.
    answerNextModal([&seen](QWidget *modal) {
        auto question = qobject_cast<QInputDialog *>(modal);
        question->setTextValue("9.0");
        answerBoxWithOk(&seen);
        question->accept();
    });
    chooseFromMenu(0, column, 2);
    QCOMPARE(seen.text, QString("Rána nebyla přidána"));
    QCOMPARE(seen.icon, QMessageBox::Warning);
    QCOMPARE(readFile("12.CSV"), shots);
}

void ResultFormTest::correctionKeepsInnerTenFlagsOfRifleCompetitor()
{
    writeCompetitionFile("shooters.csv", "12,Alpha Beta,1,\n");
    writeCompetitionFile("targets.csv", "12,7,\n");
    writeCompetitionFile("12.CSV",
                         resultsLine(12, "9.0") + resultsLine(12, "10.3", 1, "0.01", "0.02"));
    createForm();
    typeTargetNumber("7");

    // Deletes the 9.0. The 10.3 has to be written back with its flag and the values behind it.
    chooseFromMenu(0, 0, 1);
    QCOMPARE(readFile("12.CSV"), resultsLine(12, "10.3", 1, "0.01", "0.02"));
}

void ResultFormTest::correctionKeepsFlagsItDoesNotTouch_data()
{
    QTest::addColumn<int>("discipline");
    QTest::addColumn<int>("action"); // 1: delete the third shot, 2: insert before the first
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<QByteArray>("content");

    // The flags as another rule or a hand edit wrote them.
    const QByteArray a = resultsLine(12, "10.4", 1), b = resultsLine(12, "10.6", 0),
                     c = resultsLine(12, "9.0", 1);
    // The 10.6 without a flag and the 9.0 with one follow neither discipline's limit. Working out
    // the flags of all lines anew would change both and fail the comparison.
    QTest::newRow("pistol, shot deleted") << 0 << 1 << QString() << a + b;
    QTest::newRow("pistol, 10.5 inserted")
            << 0 << 2 << "10.5" << resultsLine(12, "10.5", 1) + a + b + c;
    QTest::newRow("rifle, 10.5 inserted")
            << 1 << 2 << "10.5" << resultsLine(12, "10.5", 1) + a + b + c;
    // The pistol's inner ten starts at 10.4 by default, the rifle's at 10.2.
    QTest::newRow("pistol, 10.4 inserted")
            << 0 << 2 << "10.4" << resultsLine(12, "10.4", 1) + a + b + c;
    // Just below the limit: 10.3 is under the pistol's 10.4, as 10.1 below is under the rifle's
    // 10.2, so the new shot gets flag 0.
    QTest::newRow("pistol, 10.3 inserted")
            << 0 << 2 << "10.3" << resultsLine(12, "10.3", 0) + a + b + c;
    QTest::newRow("rifle, 10.1 inserted")
            << 1 << 2 << "10.1" << resultsLine(12, "10.1", 0) + a + b + c;
}

void ResultFormTest::correctionKeepsFlagsItDoesNotTouch()
{
    QFETCH(int, discipline);
    QFETCH(int, action);
    QFETCH(QString, inserted);
    QFETCH(QByteArray, content);

    writeCompetitionFile("shooters.csv", QString("12,Alpha Beta,%1,\n").arg(discipline).toUtf8());
    writeCompetitionFile("targets.csv", "12,7,\n");
    writeCompetitionFile("12.CSV",
                         resultsLine(12, "10.4", 1) + resultsLine(12, "10.6", 0)
                                 + resultsLine(12, "9.0", 1));
    createForm();
    typeTargetNumber("7");

    if (action == 2) {
        answerNextModal([inserted](QWidget *modal) {
            auto question = qobject_cast<QInputDialog *>(modal);
            QVERIFY(question);
            question->setTextValue(inserted);
            question->accept();
        });
    }
    // Deleting takes column 2, the third shot; inserting takes column 0, in front of the first.
    chooseFromMenu(0, action == 1 ? 2 : 0, action);
    QCOMPARE(readFile("12.CSV"), content);
}

void ResultFormTest::correctionOfChangedResultsIsRefusedAndShowsThem_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("action");

    QTest::newRow("Smazat položku") << 0 << 0;
    QTest::newRow("Smazat ránu") << 0 << 1;
    QTest::newRow("Vložit ránu") << 0 << 2;
}

// A correction is meant for the shots on show. If the file holds others by then, it is refused,
// the file is left alone and the table takes over the new state, from which the correction can be
// repeated.
void ResultFormTest::correctionOfChangedResultsIsRefusedAndShowsThem()
{
    QFETCH(int, column);
    QFETCH(int, action);

    writeCompetitionFile("shooters.csv", "12,Alpha Beta,1,\n");
    writeCompetitionFile("targets.csv", "12,7,\n");
    writeCompetitionFile("12.CSV", shotsFile(12, 3));
    createForm();
    typeTargetNumber("7");
    // Another station stores a strip of the same competitor meanwhile.
    const QByteArray changed = shotsFile(12, 3) + resultsLine(12, "10.9");
    writeCompetitionFile("12.CSV", changed);

    SeenBox seen;
    // The first box depends on the action: the question about the row, the question for the new
    // value or, since a single shot is deleted without asking, the refusal itself.
    answerNextModal([action, &seen](QWidget *modal) {
        if (action == 0) {
            // Confirms the row's deletion, then reads the box that refuses it.
            answerBoxWithOk(&seen);
            qobject_cast<QMessageBox *>(modal)->button(QMessageBox::Yes)->click();
        } else if (action == 2) {
            answerBoxWithOk(&seen);
            auto question = qobject_cast<QInputDialog *>(modal);
            question->setTextValue("9.5");
            question->accept();
        } else {
            auto box = qobject_cast<QMessageBox *>(modal);
            seen = SeenBox { box->windowTitle(), box->text(), box->parentWidget(), box->icon() };
            box->button(QMessageBox::Ok)->click();
        }
    });
    chooseFromMenu(0, column, action);

    QCOMPARE(seen.text,
             QString("Výsledky závodníka 12 se mezitím změnily, zobrazuji aktuální stav. "
                     "Opravu zopakujte."));
    QCOMPARE(readFile("12.CSV"), changed);
    // The other station's shot is now on show, and the shot meant to be deleted is still there.
    QCOMPARE(cell(0, 3), QString("10.9"));
    QCOMPARE(cell(0, 0), QString("1.1"));
    // The refusal is logged as one warning, and no correction is logged, as none took place.
    QCOMPARE(logAt("<WARNING> Results file ").size(), 1);
    QCOMPARE(logAt("<INFO> Correction of start number 12: "), QStringList());
}

// Each refresh reads the competitor's files again, so a refresh per line would
// make a correction of a long file take a time that grows with its square.
void ResultFormTest::correctionOfLongFileWritesAndRefreshesOnce()
{
#ifdef Q_OS_WIN
    QSKIP("The writes are counted with Linux's inotify");
#else
    writeCompetitionFile("shooters.csv", "12,Alpha Beta,1,\n");
    writeCompetitionFile("targets.csv", "12,7,\n");
    writeCompetitionFile("12.CSV", shotsFile(12, 3000));
    createForm();
    typeTargetNumber("7");
    // Both counters are set up after the competitor is on show, so neither the test's own writing
    // of 12.CSV nor the first display is counted.
    QSignalSpy refreshes(form->getFileIO(), &fileIO::shouldRefresh);
    DirectoryWrites writes(QDir::currentPath());

    // Deleting the first shot moves all the 2999 lines behind it, the most a single shot can move
    // in this file.
    chooseFromMenu(0, 0, 1);

    QCOMPARE(refreshes.count(), 1);
    QCOMPARE(writes.of("12.CSV"), 1);
    QCOMPARE(storedValues("12.CSV").size(), 2999);
    QCOMPARE(cell(0, 0), QString("2.2"));
#endif
}

void ResultFormTest::addShooterFromMenuAppendsCompetitor_data()
{
    QTest::addColumn<QByteArray>("shooters");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("nameAsked");
    QTest::addColumn<QByteArray>("stored");

    const QByteArray other("13,Gamma Delta,0,\n");
    QTest::newRow("new start number")
            << other << "Alpha Beta" << true << QByteArray("12,Alpha Beta,1,\n");
    // The list has a name for 12, so only the discipline is asked for, and the completed line is
    // appended behind the old one.
    QTest::newRow("start number with unknown discipline")
            << other + "12,Alpha Beta,2,\n"
            << QString() << false << QByteArray("12,Alpha Beta,1,\n");
    // A name pasted from a spreadsheet cell stays one competitor on one line.
    QTest::newRow("pasted cell") << other << "Alpha Beta\r\n"
                                 << true << QByteArray("12,Alpha Beta,1,\n");
    // The break becomes a space; kept as it is, it would split the competitor over two lines of
    // the file.
    QTest::newRow("line break inside")
            << other << "Alpha\nBeta" << true << QByteArray("12,Alpha Beta,1,\n");
    // The tab in front and the space at the end are cut off, and the escape character becomes a
    // space, while the printable [1m behind it stays. In the literal the hex escape ends at the
    // bracket, which is no hex digit.
    QTest::newRow("tab and terminal escape")
            << other << "\tAlpha\x1b[1mBeta " << true << QByteArray("12,Alpha [1mBeta,1,\n");
}

void ResultFormTest::addShooterFromMenuAppendsCompetitor()
{
    QFETCH(QByteArray, shooters);
    QFETCH(QString, typed);
    QFETCH(bool, nameAsked);
    writeCompetitionFile("shooters.csv", shooters);
    createForm();
    QList<Question> questions;
    bool askedForName = false;
    // The three answers are nested in the order of the questions, start number, discipline and
    // name, each armed before the dialog in front of it is accepted. The one for the name has a
    // limit of 300 ms, because that question does not come for a name already in the list.
    answerNextModal([&](QWidget *modal) {
        auto question = qobject_cast<QInputDialog *>(modal);
        QVERIFY(question);
        questions << Question { question->windowTitle(), question->labelText() };
        QCOMPARE(question->intMinimum(), 1);
        QCOMPARE(question->intMaximum(), 100000);
        question->setIntValue(12);
        answerNextModal([&](QWidget *modal) {
            auto discipline = qobject_cast<QInputDialog *>(modal);
            discipline->setTextValue("VzPu");
            answerNextModal(
                    [&askedForName, typed](QWidget *modal) {
                        askedForName = true;
                        auto name = qobject_cast<QInputDialog *>(modal);
                        name->setTextValue(typed);
                        name->accept();
                    },
                    300);
            discipline->accept();
        });
        question->accept();
    });
    bool added = false;
    QVERIFY(QMetaObject::invokeMethod(form.get(), "addShooter", Qt::DirectConnection,
                                      Q_RETURN_ARG(bool, added)));
    // Lets the 300 ms for the name question run out before askedForName is read and goes out of
    // scope.
    QTest::qWait(400);
    QVERIFY(added);
    QCOMPARE(askedForName, nameAsked);
    QCOMPARE(questions[0].title, QString("Startovní číslo"));
    QCOMPARE(questions[0].label, QString("Vložte startovní číslo závodníka"));
    QFETCH(QByteArray, stored);
    QCOMPARE(readFile("shooters.csv"), shooters + stored);
    // Adding a competitor does not pair a strip with him.
    QCOMPARE(readFile("targets.csv"), QByteArray());
}

// A start number with a known discipline has nothing to add: the slot returns false, asks no
// further question and leaves the file as it is.
void ResultFormTest::addShooterFromMenuIgnoresKnownStartNumber()
{
    writeCompetitionFile("shooters.csv", "12,Alpha Beta,0,\n");
    createForm();
    answerNextModal([](QWidget *modal) {
        auto question = qobject_cast<QInputDialog *>(modal);
        question->setIntValue(12);
        question->accept();
    });
    // Starts as true, so that false can only come from the slot.
    bool added = true;
    QVERIFY(QMetaObject::invokeMethod(form.get(), "addShooter", Qt::DirectConnection,
                                      Q_RETURN_ARG(bool, added)));
    QVERIFY(!added);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QCOMPARE(readFile("shooters.csv"), QByteArray("12,Alpha Beta,0,\n"));
}

void ResultFormTest::addShooterFromMenuWithDisciplineCancelledWritesNothing()
{
    // The list starts empty, so 12 is unknown and the name would be the next question after the
    // discipline.
    writeCompetitionFile("shooters.csv", "");
    createForm();
    bool nameAsked = false;
    answerNextModal([&nameAsked](QWidget *modal) {
        auto question = qobject_cast<QInputDialog *>(modal);
        question->setIntValue(12);
        answerNextModal([&nameAsked](QWidget *modal) {
            // Backing out of the discipline abandons the addition: no name question.
            answerNextModal(
                    [&nameAsked](QWidget *modal) {
                        nameAsked = true;
                        auto name = qobject_cast<QInputDialog *>(modal);
                        name->setTextValue("Alpha Beta");
                        name->accept();
                    },
                    300);
            qobject_cast<QDialog *>(modal)->reject();
        });
        question->accept();
    });
    bool added = true;
    QVERIFY(QMetaObject::invokeMethod(form.get(), "addShooter", Qt::DirectConnection,
                                      Q_RETURN_ARG(bool, added)));
    QVERIFY(!added);
    // Gives a name question its full 300 ms to turn up before its absence is checked.
    QTest::qWait(400);
    QVERIFY(!nameAsked);
    QCOMPARE(readFile("shooters.csv"), QByteArray());
}

QTEST_MAIN(ResultFormTest)
#include "tst_resultform.moc"
