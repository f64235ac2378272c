/*
 * Plays whole working sequences against the real main window: a strip number is typed, shot
 * messages arrive over a pseudo-terminal, and the tests compare the form, the shots table, the
 * log, the files on disk and the bytes sent back. The usual order is connect, pair a start number
 * with a strip number, type the strip number, read the setup command out of the terminal, send
 * shots, confirm. Window and tests share the working directory, so files are named by relative
 * paths. A question that blocks the window needs its answer registered before the step that opens
 * it.
 */
#include "competitionfiles.h"
#include "configfile.h"
#include "logandconfig.h"
#include "mainwindow.h"
#include "modalanswer.h"
#include "protocol.h"
#include "ptypair.h"
#include "serialconnect.h"
#include "simulatorprocess.h"
#include "station.h"
#include "targetsettingsdialog.h"
#include "workdir.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include <memory>

// One shot as the machine reports it: value, distance from the centre in
// 1/100 mm, direction in degrees, mark.
struct MachineShot
{
    // Text with a decimal point, such as "10.5". For a shot with mark "G" it reaches the results
    // file as it stands.
    QString value;
    // Comes back in the results file divided by 100: 150 here is written there as 1.5.
    int distance;
    // The tests keep this at 0, so the first coordinate of a stored shot is 0 and the second is
    // the whole distance.
    int angle;
    // "G" fills a field on a white ground and "Z" on a yellow one. "U" leaves the field empty on a
    // red ground, waiting for a typed value.
    QString mark;
};

// A shot message as the machine sends it: head, five fields per shot,
// checksum character and CR.
static QByteArray shotMessage(const QList<MachineShot> &shots)
{
    // One shot of 9.7 at 150 gives "SC;9.7;150;0;G;0" before framing. All shots of a list share
    // one head and one checksum, so a list of two is a single message and earns a single
    // acknowledgement.
    QStringList fields { "SC" };
    for (const MachineShot &shot : shots) {
        fields << shot.value << QString::number(shot.distance) << QString::number(shot.angle)
               << shot.mark << "0";
    }
    return commandFrame(fields.join(';'));
}

// The window sends this byte ahead of each command, so an expected command is written as enq plus
// the frame.
static const QByteArray enq("\x05");
static const QByteArray ack("\x06");

// The road of one target strip through the real main window, with the test
// playing the scoring machine on the other end of a pseudo-terminal.
class StripEntryTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init before and cleanup after every test function, and again for every data
    // row, so each row gets a window and a terminal of its own.
    void init();
    void cleanup();

    void stripTravelsFromTargetNumberToResultsFile();
    void unpairedTargetNumberIsPairedThenRead();
    void unknownStartNumberIsAddedThenReadAsRifle();
    void tenthShotConfirmsByItselfAndSurplusIsRefused();
    // A slot ending in _data is no test itself. It fills the table whose rows the slot of the same
    // name then fetches, one run per row.
    void innerTensOfAStripFollowTheSetThreshold_data();
    void innerTensOfAStripFollowTheSetThreshold();
    void invalidTypedValueReopensDialog();
    void cancelledQuestionsAndClosedDialogSendNothing();
    void editingCommandsRewriteResultsFile();
    void cleaningTempFilesForgetsEverythingButResults();
    void targetSettingsChangeRefreshesCompetitor();
    void stripBeingReadIsFinishedWithTheSettingsItStartedWith();
    void stripFromSimulatorIsRecorded();
    void unsavedShotsAreAskedAboutBeforeAnotherLookup_data();
    void unsavedShotsAreAskedAboutBeforeAnotherLookup();
    void cancelledStripIsReadAgainFromEmptyFields();
    void quittingAsksAboutValuesOnShow_data();
    void quittingAsksAboutValuesOnShow();
    void quittingStaysWhenTheSavedStripCannotBeWritten();
    void digitsTypedAnywhereInTheWindowGoToTheStripField_data();
    void digitsTypedAnywhereInTheWindowGoToTheStripField();
    void logTellsTheStoryOfOneStrip();
    void liveResultsFollowEveryStripAndCorrection();
    void liveResultsHoldTwoStripsInQuickSuccession_data();
    void liveResultsHoldTwoStripsInQuickSuccession();
    void closingRightAfterAStripLeavesItInTheLiveResults();

private:
    void connectTo(const QString &devicePath);
    void pairInAdvance(const QString &startNumber, const QString &targetNumber);
    void typeTargetNumber(const QString &text);
    void typeIntoFocusWidget(QWidget *window, const QString &text);
    void sendMessage(const QByteArray &message);
    QAction *action(const char *name) const;
    QLabel *formLabel(const char *name) const;
    QDialog *inputDialog() const;
    QLineEdit *field(int i) const;
    QPushButton *inputButton(QDialogButtonBox::StandardButton button) const;
    QTableView *table() const;
    QString cell(int row, int column) const;

    // Declared before the terminal, so plain destruction would take the terminal away first. That
    // is why cleanup resets the two by hand, window first.
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<PtyPair> pty;
};

// The directory, the settings and the competitors must be in place before the window is made,
// because it reads its files as it starts. In shooters.csv the third column is the discipline: 0
// is the pistol, shown as VzPi, and 1 the rifle, shown as VzPu, so number 12 shoots pistol and 13
// rifle throughout.
void StripEntryTest::init()
{
    enterFreshWorkingDirectory();
    removeConfigFile();
    writeCompetitionFile("shooters.csv", "12,Alpha Beta,0,\n13,Gamma Delta,1,\n");
    window = std::make_unique<MainWindow>();
    window->show();
    pty = std::make_unique<PtyPair>();
    // A failed check in init makes Qt Test skip the test function, so no test runs without a
    // terminal.
    QVERIFY(pty->isOpen());
}

void StripEntryTest::cleanup()
{
    // The window goes while its device still exists. A test may have reset the pointer already,
    // and a second reset of an empty pointer does nothing.
    window.reset();
    pty.reset();
}

// A failed QVERIFY or QCOMPARE returns from the function it stands in. In a helper such as this
// one the calling test therefore runs on, although it is already marked as failed.
void StripEntryTest::connectTo(const QString &devicePath)
{
    QVERIFY(connectThroughCustomPort(*window, devicePath));
}

// Goes through the dialog for number pairs as an operator would, by keyboard alone up to the OK
// button. The dialog does not block, since the lines after the trigger already work with it. May
// be called several times in one test, once for each pair.
void StripEntryTest::pairInAdvance(const QString &startNumber, const QString &targetNumber)
{
    action("actionWriteNumberPairs")->trigger();
    auto pairs = window->findChild<QDialog *>("StartNumberDialog");
    QVERIFY(pairs->isVisible());
    auto startEdit = pairs->findChild<QLineEdit *>("startNrEdit");
    auto targetEdit = pairs->findChild<QLineEdit *>("targetNrEdit");
    startEdit->setFocus();
    QTest::keyClicks(startEdit, startNumber);
    // Enter after the start number moves on to the strip number.
    QTest::keyClick(startEdit, Qt::Key_Return);
    QCOMPARE(pairs->focusWidget(), targetEdit);
    QTest::keyClicks(targetEdit, targetNumber);
    QTest::keyClick(targetEdit, Qt::Key_Return);
    // The second Return completes the pair and empties the start number for another one, so an
    // empty field here shows that the pair was taken.
    QVERIFY(startEdit->text().isEmpty());
    pairs->findChild<QPushButton *>("okButton")->click();
    QVERIFY(pairs->isHidden());
}

// The field is cleared first, as otherwise the new digits would join the number left from the last
// lookup. An empty text leaves just the Return, which asks for the next strip of the competitor on
// show.
void StripEntryTest::typeTargetNumber(const QString &text)
{
    auto edit = window->findChild<QLineEdit *>("targetNrEdit");
    edit->clear();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// Types as the keyboard does: each key goes to the widget that has the focus
// when it is pressed.
void StripEntryTest::typeIntoFocusWidget(QWidget *window, const QString &text)
{
    // The focus is looked up anew for every key, because the first digit may move it to the strip
    // field. The parameter hides the member of the same name on purpose of use: the keys can go to
    // the competitors window as well.
    for (const QChar c : text)
        QTest::keyClick(window->focusWidget(), c.toLatin1());
    QTest::keyClick(window->focusWidget(), Qt::Key_Return);
}

// Needs everything the window has sent before to be read already. One byte is taken from the
// terminal and must be the acknowledgement, so an unread setup command would put its leading enq
// in that place and fail the check. This is why tests call pty->read() after a lookup even when
// they do not compare the result.
void StripEntryTest::sendMessage(const QByteArray &message)
{
    QVERIFY(pty->write(message));
    // Every complete message is acknowledged once it has been taken in.
    QCOMPARE(pty->readExactly(1, 5000), ack);
}

QAction *StripEntryTest::action(const char *name) const
{
    return window->findChild<QAction *>(name);
}

// The search starts at the form and not at the window, because the input dialog has a
// nextTargetLabel too, with another text: after the first strip the form shows "2" and the dialog
// "7/2".
QLabel *StripEntryTest::formLabel(const char *name) const
{
    return window->findChild<QWidget *>("ResultForm")->findChild<QLabel *>(name);
}

// The dialog stays a child of the window while it is hidden, so it can be asked for its state and
// its fields before it opens and after it closes.
QDialog *StripEntryTest::inputDialog() const
{
    return window->findChild<QDialog *>("DisagInputDialog");
}

// The index counts from 0 but the object names count from 1, and the first has no number: field(0)
// is textEdit, field(1) is textEdit_2 and field(3) is textEdit_4. Messages to the operator count
// from 1 as well, so field(3) is shot number 4 there.
QLineEdit *StripEntryTest::field(int i) const
{
    return inputDialog()->findChild<QLineEdit *>(i == 0 ? QString("textEdit")
                                                        : QString("textEdit_%1").arg(i + 1));
}

QPushButton *StripEntryTest::inputButton(QDialogButtonBox::StandardButton button) const
{
    return inputDialog()->findChild<QDialogButtonBox *>("buttonBox")->button(button);
}

QTableView *StripEntryTest::table() const
{
    return window->findChild<QTableView *>("shotsTable");
}

// Row and column count from 0. Columns 0 to 9 hold the ten shots of a series and column 10 their
// sum. A place without a shot reads as an empty string.
QString StripEntryTest::cell(int row, int column) const
{
    return table()->model()->index(row, column).data().toString();
}

// The colour group is named outright, so the answer does not depend on whether the dialog is the
// active window at that moment.
static QColor baseColour(QLineEdit *edit)
{
    return edit->palette().color(QPalette::Active, QPalette::Base);
}

// Follows a pistol strip from the pair to the stored lines, with one shot of each mark, and then
// opens the next strip.
void StripEntryTest::stripTravelsFromTargetNumberToResultsFile()
{
    connectTo(pty->slavePath());
    pairInAdvance("12", "7");
    // The start number comes first and the strip number second, the reverse of the order in which
    // a lookup uses them.
    QCOMPARE(readFile("targets.csv"), QByteArray("12,7,\n"));

    typeTargetNumber("7");
    QCOMPARE(formLabel("targetNrLabel")->text(), QString("7"));
    QCOMPARE(formLabel("categoryLabel")->text(), QString("VzPi"));
    QCOMPARE(formLabel("nameLabel")->text(), QString("Alpha Beta"));
    QCOMPARE(formLabel("nextTargetLabel")->text(), QString("1"));
    QVERIFY(inputDialog()->isVisible());
    // SCH=LP goes with the pistol and SSC=2 with its two shots per target. The rifle gets LG10 and
    // 1. The character before the CR is the checksum, written out here so that a change in its
    // calculation shows up.
    QCOMPARE(pty->read(), enq + "SCH=LP;TEA=ZT;SSC=2;SGE=10;TEM;RIA=ZR;(\r");

    sendMessage(shotMessage({ { "9.7", 150, 0, "G" } }));
    // The shots of a second message continue after those of the first: 9.7 is in field 0 already,
    // so 8.4 goes to field 1 and the 10.5 belongs to field 2.
    sendMessage(shotMessage({ { "8.4", 220, 0, "Z" }, { "10.5", 30, 0, "U" } }));
    QCOMPARE(field(0)->text(), QString("9.7"));
    QCOMPARE(field(1)->text(), QString("8.4"));
    QCOMPARE(field(2)->text(), QString());
    QCOMPARE(baseColour(field(0)), QColor(255, 255, 255));
    QCOMPARE(baseColour(field(1)), QColor(250, 250, 0));
    QCOMPARE(baseColour(field(2)), QColor(250, 0, 0));

    // Registered before the click, because the click does not return until the question is closed.
    // The 3 entered here is the number in the SNS command below.
    answerNextModal([](QWidget *modal) {
        auto question = qobject_cast<QInputDialog *>(modal);
        QVERIFY(question);
        question->setIntValue(3);
        question->accept();
    });
    QTest::mouseClick(inputDialog()->findChild<QPushButton *>("nextTargetShotsButton"),
                      Qt::LeftButton);
    QCOMPARE(pty->read(), enq + "SNS=3;{\r");

    // A decimal comma is accepted and stored as a point. The typed shot replaces the one the
    // machine marked "U", and its position is stored as 0.0 and 0.0, not as the 30 that was
    // reported.
    field(2)->setText("10,5");
    inputButton(QDialogButtonBox::Ok)->click();

    // Each line carries the start number, the value, the inner ten flag and the two coordinates.
    // With no threshold set the pistol counts inner tens from 10.4, so 10.5 gets the flag 1.
    QCOMPARE(readFile("12.CSV"),
             resultsLine(12, "9.7", 0, "0", "1.5") + resultsLine(12, "8.4", 0, "0", "2.2")
                     + resultsLine(12, "10.5", 1, "0.0", "0.0"));
    // Under whole points the tenths are cut off and not rounded: 9.7, 8.4 and 10.5 show as 9, 8
    // and 10. The sum is 27 and not the 28 that 28.6 would give, while the file keeps the tenths.
    QCOMPARE(cell(0, 0), QString("9"));
    QCOMPARE(cell(0, 1), QString("8"));
    QCOMPARE(cell(0, 2), QString("10"));
    QCOMPARE(cell(0, 10), QString("27"));
    QCOMPARE(formLabel("totalLabel")->text(), QString("Celkem: 27 (1×)"));
    QCOMPARE(formLabel("nextTargetLabel")->text(), QString("2"));
    QCOMPARE(inputDialog()->findChild<QLabel *>("nextTargetLabel")->text(), QString("7/2"));
    QVERIFY(inputDialog()->isHidden());
    // Closing the dialog asks the machine for nothing more.
    QCOMPARE(pty->read(500), QByteArray());
    // Without live results the results list waits for its export.
    QVERIFY(!QFile::exists("vysledky.csv"));

    // Enter on the empty field reads the competitor's next strip.
    typeTargetNumber("");
    QVERIFY(inputDialog()->isVisible());
    QVERIFY(field(0)->text().isEmpty());
    QCOMPARE(pty->read(), enq + "SCH=LP;TEA=ZT;SSC=2;SGE=10;TEM;RIA=ZR;(\r");
}

// Strip 9 has no pair. The lookup has to stop at the pairing dialog, without a word to the
// machine, and go on by itself once the pair is known.
void StripEntryTest::unpairedTargetNumberIsPairedThenRead()
{
    connectTo(pty->slavePath());
    typeTargetNumber("9");

    auto pairing = window->findChild<QDialog *>("NoTargetNumberDialog");
    QVERIFY(pairing->isVisible());
    QCOMPARE(pairing->findChild<QLineEdit *>("targetNrEdit")->text(), QString("9"));
    QVERIFY(inputDialog()->isHidden());
    QCOMPARE(pty->read(300), QByteArray());

    auto startEdit = pairing->findChild<QLineEdit *>("startNrEdit");
    QTest::keyClicks(startEdit, "12");
    // A single Return is enough here, since the strip number was carried over from the lookup and
    // just the start number was missing.
    QTest::keyClick(startEdit, Qt::Key_Return);

    QVERIFY(pairing->isHidden());
    QCOMPARE(readFile("targets.csv"), QByteArray("12,9,\n"));
    QCOMPARE(formLabel("targetNrLabel")->text(), QString("9"));
    QCOMPARE(formLabel("nameLabel")->text(), QString("Alpha Beta"));
    QVERIFY(inputDialog()->isVisible());
    QCOMPARE(pty->read(), enq + "SCH=LP;TEA=ZT;SSC=2;SGE=10;TEM;RIA=ZR;(\r");
}

// Number 14 has a pair but no line in shooters.csv. Typing its strip raises two questions one
// after the other, discipline and name, before the strip is read.
void StripEntryTest::unknownStartNumberIsAddedThenReadAsRifle()
{
    connectTo(pty->slavePath());
    pairInAdvance("14", "8");

    answerNextModal([](QWidget *modal) {
        auto discipline = qobject_cast<QInputDialog *>(modal);
        QVERIFY(discipline);
        QCOMPARE(discipline->windowTitle(), QString("Závodníkova disciplína"));
        // The answer to the second question is registered inside the first one, before accept,
        // because accepting the discipline is what brings up the question for the name. Both are
        // input dialogs, so their titles tell them apart.
        answerNextModal([](QWidget *modal) {
            auto name = qobject_cast<QInputDialog *>(modal);
            QVERIFY(name);
            QCOMPARE(name->windowTitle(), QString("Závodníkovo jméno"));
            name->setTextValue("Epsilon Zeta");
            name->accept();
        });
        discipline->setTextValue("VzPu");
        discipline->accept();
    });
    typeTargetNumber("8");

    // The new competitor is added after the existing lines. The chosen VzPu is stored as 1, which
    // is also why the rifle's setup command follows.
    QCOMPARE(readFile("shooters.csv"),
             QByteArray("12,Alpha Beta,0,\n13,Gamma Delta,1,\n14,Epsilon Zeta,1,\n"));
    QCOMPARE(formLabel("nameLabel")->text(), QString("Epsilon Zeta"));
    QCOMPARE(formLabel("categoryLabel")->text(), QString("VzPu"));
    QCOMPARE(pty->read(), enq + "SCH=LG10;TEA=ZT;SSC=1;SGE=10;TEM;RIA=ZR;=\r");
}

void StripEntryTest::tenthShotConfirmsByItselfAndSurplusIsRefused()
{
    connectTo(pty->slavePath());
    pairInAdvance("13", "5");
    typeTargetNumber("5");
    pty->read();

    QList<MachineShot> ten;
    // Gives 10.0 to 10.9 at distances of 0 to 90, which the results file holds as 0 to 0.9.
    for (int i = 0; i < 10; ++i)
        ten << MachineShot { QString("10.%1").arg(i), 10 * i, 0, "G" };
    // Four shots and then six: the strip must stay open after the first message and confirm itself
    // at the tenth shot, without a click on OK.
    sendMessage(shotMessage(ten.mid(0, 4)));
    QVERIFY(!QFile::exists("13.CSV"));
    sendMessage(shotMessage(ten.mid(4)));

    QByteArray expected;
    // The flag turns to 1 at i = 2, because the rifle counts inner tens from 10.2 when nothing
    // else is set. QString::number keeps six significant digits, so 3 * 0.1 becomes "0.3" and not
    // a long binary remainder.
    for (int i = 0; i < 10; ++i) {
        expected += resultsLine(13, QString("10.%1").arg(i), i >= 2 ? 1 : 0, "0",
                                QString::number(i * 0.1));
    }
    QCOMPARE(readFile("13.CSV"), expected);
    QVERIFY(inputDialog()->isHidden());
    // The rifle is scored in tenths: ten times 10 plus 0.0 to 0.9 is 104.5. Its total carries no
    // count of inner tens, unlike the pistol's.
    QCOMPARE(cell(0, 10), QString("104.5"));
    QCOMPARE(formLabel("totalLabel")->text(), QString("Celkem: 104.5"));
    // Ten shots at one per target leave target 11 as the next one.
    QCOMPARE(formLabel("nextTargetLabel")->text(), QString("11"));
    QCOMPARE(pty->read(500), QByteArray());

    QString text;
    // The eleventh shot is written straight to the terminal and not through sendMessage, as what
    // matters is the message box it raises. The test waits for the box's text and then checks that
    // the file has not grown.
    answerNextMessageBox("OK", nullptr, &text);
    QVERIFY(pty->write(shotMessage({ { "9.9", 100, 0, "G" } })));
    QTRY_COMPARE(text, QString("V sérii bylo více ran. Nepřijaté rány: 9.9"));
    QCOMPARE(readFile("13.CSV"), expected);
    QVERIFY(logMessages().contains("<WARNING> Surplus shot refused: 9.9;0;1"));
}

void StripEntryTest::innerTensOfAStripFollowTheSetThreshold_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QString>("flags"); // of the strip 10.3, 10.4, 10.5, 9.9, 10.9
    // Traced for the threshold 10.4: the earlier lines give 10 + 9 and the strip 10 + 10 + 10 + 9
    // + 10, together 68. One earlier line is flagged and three new shots are, hence 4×.
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("warning");

    // The rifle threshold would make 10.3 a pistol inner ten if it were read.
    QTest::newRow("pistol threshold not set") << QByteArray("rifleInnerTen=10.0\n") << "01101"
                                              << "Celkem: 68 (4×)" << QString();
    QTest::newRow("pistol threshold 10.4")
            << QByteArray("pistolInnerTen=10.4\nrifleInnerTen=10.0\n") << "01101"
            << "Celkem: 68 (4×)" << QString();
    // Just 10.9 reaches 10.6, so one new flag joins the earlier one and makes 2×. The points stay
    // at 68, since the threshold has no say in them.
    QTest::newRow("pistol threshold 10.6")
            << QByteArray("pistolInnerTen=10.6\nrifleInnerTen=10.0\n") << "00001"
            << "Celkem: 68 (2×)" << QString();
    // The value is refused, not read as 10.6. Flags and total are therefore those of the 10.4 row,
    // and the log says why.
    QTest::newRow("pistol threshold with a comma")
            << QByteArray("pistolInnerTen=\"10,6\"\nrifleInnerTen=10.0\n") << "01101"
            << "Celkem: 68 (4×)"
            << "pistolInnerTen \"10,6\" is no ten value: inner tens count from 10.4";
}

// The flag of each new shot comes from the discipline's threshold in the
// competition file; the lines written earlier keep theirs, and the total
// counts the flags as the results list does.
void StripEntryTest::innerTensOfAStripFollowTheSetThreshold()
{
    QFETCH(QByteArray, config);
    QFETCH(QString, flags);
    QFETCH(QString, total);
    QFETCH(QString, warning);
    // The window made by init is dropped so that the competition file and the results file stand
    // before the new window starts and reads them.
    window.reset();
    writeCompetitionIni("[General]\n" + config);
    // Both flags contradict every threshold in the table: 10.4 without one and 9.0 with one. If
    // old lines were judged again, the file and the total would both give it away.
    const QByteArray earlier = resultsLine(12, "10.4", 0) + resultsLine(12, "9.0", 1);
    writeCompetitionFile("12.CSV", earlier);
    window = std::make_unique<MainWindow>();
    window->show();
    if (!warning.isEmpty())
        QVERIFY(logMessages().contains(
                "<WARNING> "
                + QDir::toNativeSeparators(QDir::current().absoluteFilePath("soutez.ini")) + ": "
                + warning));

    connectTo(pty->slavePath());
    pairInAdvance("12", "7");
    typeTargetNumber("7");
    pty->read();
    const QStringList values { "10.3", "10.4", "10.5", "9.9", "10.9" };
    QList<MachineShot> strip;
    for (const QString &value : values)
        strip << MachineShot { value, 100, 0, "G" };
    sendMessage(shotMessage(strip));
    inputButton(QDialogButtonBox::Ok)->click();

    QByteArray expected = earlier;
    // digitValue turns the character '0' or '1' into the number. The distance of 100 is the
    // coordinate "1".
    for (int i = 0; i < values.size(); ++i)
        expected += resultsLine(12, values[i], flags.at(i).digitValue(), "0", "1");
    QCOMPARE(readFile("12.CSV"), expected);
    QCOMPARE(formLabel("totalLabel")->text(), total);
}

// One bad value holds back the whole strip: the dialog stays open with the typed text, and the
// valid shots are not stored either. After the correction everything is stored in one go.
void StripEntryTest::invalidTypedValueReopensDialog()
{
    connectTo(pty->slavePath());
    pairInAdvance("12", "7");
    typeTargetNumber("7");
    pty->read();
    sendMessage(shotMessage({ { "9.7", 150, 0, "G" }, { "9.1", 150, 0, "G" } }));

    field(1)->setText("9.0");
    // Field 2 is left empty on purpose, so the bad value is shot number 4 by its place in the
    // dialog, not the third value entered. The gap gets no line in the results file.
    field(3)->setText("0,5");
    QString text;
    answerNextMessageBox("OK", nullptr, &text);
    inputButton(QDialogButtonBox::Ok)->click();

    QCOMPARE(text, QString("Rána číslo 4 není platná - zkontrolujte ji."));
    QVERIFY(inputDialog()->isVisible());
    QCOMPARE(field(3)->text(), QString("0,5"));
    QVERIFY(!QFile::exists("12.CSV"));

    // Digits without a separator are read as tenths, so 85 becomes 8.5. Field 1 was typed over
    // too, which is why 9.0 is stored without the position of the 9.1 it replaced.
    field(3)->setText("85");
    inputButton(QDialogButtonBox::Ok)->click();
    QCOMPARE(readFile("12.CSV"),
             resultsLine(12, "9.7", 0, "0", "1.5") + resultsLine(12, "9.0", 0, "0.0", "0.0")
                     + resultsLine(12, "8.5", 0, "0.0", "0.0"));
}

// Backing out must leave no trace. A rejected question sends no SNS command, and Cancel stores
// nothing and sends nothing, though a shot is already in the dialog.
void StripEntryTest::cancelledQuestionsAndClosedDialogSendNothing()
{
    connectTo(pty->slavePath());
    pairInAdvance("12", "7");
    typeTargetNumber("7");
    pty->read();

    rejectNextDialog();
    QTest::mouseClick(inputDialog()->findChild<QPushButton *>("nextTargetShotsButton"),
                      Qt::LeftButton);
    QCOMPARE(pty->read(500), QByteArray());

    sendMessage(shotMessage({ { "9.7", 150, 0, "G" } }));
    inputButton(QDialogButtonBox::Cancel)->click();
    QVERIFY(inputDialog()->isHidden());
    QCOMPARE(pty->read(500), QByteArray());
    QVERIFY(!QFile::exists("12.CSV"));
}

void StripEntryTest::editingCommandsRewriteResultsFile()
{
    QByteArray shots;
    // Makes 9.1 to 9.9, then 9.0, 9.1 and 9.2: twelve shots that fill one table row of ten and put
    // two into the next. No machine is connected, as corrections work on the file alone.
    for (int n = 1; n <= 12; ++n)
        shots += resultsLine(13, QString("9.%1").arg(n % 10), 0, "0.5", "0.25");
    writeCompetitionFile("13.CSV", shots);
    pairInAdvance("13", "5");
    typeTargetNumber("5");
    QCOMPARE(cell(1, 1), QString("9.2"));

    // Opens the table's context menu by its signal and triggers an entry by its place: 0 deletes
    // the whole item, 1 deletes a shot, 2 inserts one. The menu does not block, since the next
    // line already looks it up. A new entry placed before these would shift the numbers, here and
    // in the other tests that use actions().at(1).
    auto choose = [this](int row, int column, int action) {
        const QModelIndex index = table()->model()->index(row, column);
        emit table()->customContextMenuRequested(table()->visualRect(index).center());
        auto menu = window->findChild<QWidget *>("ResultForm")->findChild<QMenu *>();
        QAction *chosen = menu->actions().at(action);
        menu->hide();
        chosen->trigger();
    };

    choose(0, 0, 1); // "Smazat ránu" on shot 1
    // The expected file is the old one without its first line. The other shots move up one place,
    // so 9.2 is now the first.
    QCOMPARE(readFile("13.CSV"), shots.mid(shots.indexOf('\n') + 1));
    QCOMPARE(cell(0, 0), QString("9.2"));

    answerNextModal([](QWidget *modal) {
        auto question = qobject_cast<QInputDialog *>(modal);
        question->setTextValue("103");
        question->accept();
    });
    // The new shot goes before the one clicked, and the typed 103 is read as 10.3. It is flagged,
    // being above the rifle's 10.2, and has no position.
    choose(0, 1, 2); // "Vložit ránu" before shot 2
    QCOMPARE(cell(0, 1), QString("10.3"));
    QVERIFY(readFile("13.CSV").contains(resultsLine(13, "10.3", 1, "0.0", "0.0")));

    answerNextModal([](QWidget *modal) {
        auto question = qobject_cast<QMessageBox *>(modal);
        QVERIFY(question);
        QCOMPARE(question->windowTitle(), QString("Smazat položku"));
        question->button(QMessageBox::Yes)->click();
    });
    // Deleting from the sum column takes the whole row. After the two corrections the row holds
    // 9.2, 10.3, 9.3 to 9.9 and 9.0, which leaves 9.1 and 9.2 from the second row.
    choose(0, 10, 0); // "Smazat položku" from the sum of the first row
    QCOMPARE(readFile("13.CSV"),
             resultsLine(13, "9.1", 0, "0.5", "0.25") + resultsLine(13, "9.2", 0, "0.5", "0.25"));
    QCOMPARE(cell(0, 0), QString("9.1"));
    QCOMPARE(cell(0, 2), QString());
}

// The command empties the competitors and the pairs and clears the form and the table, while the
// results file of number 12 stays as it was.
void StripEntryTest::cleaningTempFilesForgetsEverythingButResults()
{
    writeCompetitionFile("12.CSV", resultsLine(12, "9.0", 0, "0.0", "0.0"));
    pairInAdvance("12", "7");
    typeTargetNumber("7");
    QCOMPARE(formLabel("nameLabel")->text(), QString("Alpha Beta"));
    QCOMPARE(cell(0, 0), QString("9"));

    // The command asks first.
    answerNextMessageBox("Vyprázdnit");
    action("actionCleanTempFiles")->trigger();

    QCOMPARE(readFile("shooters.csv"), QByteArray());
    QCOMPARE(readFile("targets.csv"), QByteArray());
    QCOMPARE(readFile("12.CSV"), resultsLine(12, "9.0", 0, "0.0", "0.0"));
    QVERIFY(formLabel("nameLabel")->text().isEmpty());
    QVERIFY(formLabel("targetNrLabel")->text().isEmpty());
    QCOMPARE(cell(0, 0), QString());
    // With the pairs gone, strip 7 is unknown again and has to be paired like a new one.
    typeTargetNumber("7");
    QVERIFY(window->findChild<QDialog *>("NoTargetNumberDialog")->isVisible());
}

void StripEntryTest::targetSettingsChangeRefreshesCompetitor()
{
    writeCompetitionFile("12.CSV", resultsLine(12, "9.5", 0, "0.0", "0.0"));
    connectTo(pty->slavePath());
    pairInAdvance("12", "7");
    typeTargetNumber("7");
    // The strip must be out of the input dialog before the settings change, because a strip still
    // being read keeps the scoring it began with.
    inputButton(QDialogButtonBox::Cancel)->click();
    pty->read();
    QCOMPARE(cell(0, 0), QString("9"));

    auto settings = window->findChild<QDialog *>("TargetSettingsDialog");
    auto scoring = settings->findChild<QComboBox *>("pistolScoringTypeBox");
    scoring->setCurrentIndex(1);
    // Index 1 is scoring in tenths, so the stored 9.5 is shown as 9.5 where whole points gave 9.
    // The refresh redraws the table but neither opens the input dialog nor sends a new setup
    // command.
    settings->findChild<QPushButton *>("applyButton")->click();

    QCOMPARE(cell(0, 0), QString("9.5"));
    QVERIFY(inputDialog()->isHidden());
    QCOMPARE(pty->read(500), QByteArray());
}

// Another station changes the pistol's scoring and shots per target while a
// strip is in the input dialog: that strip goes on as the machine was set up
// for it, the next one is read with the new settings.
void StripEntryTest::stripBeingReadIsFinishedWithTheSettingsItStartedWith()
{
    writeCompetitionFile("12.CSV", resultsLine(12, "9.5", 0, "0.0", "0.0"));
    connectTo(pty->slavePath());
    pairInAdvance("12", "7");
    typeTargetNumber("7");
    // The checksum is calculated here, so this line checks the settings in the command. The first
    // test compares the same command with its checksum written out.
    QCOMPARE(pty->read(), enq + commandFrame("SCH=LP;TEA=ZT;SSC=2;SGE=10;TEM;RIA=ZR;"));
    QCOMPARE(cell(0, 0), QString("9"));
    writeCompetitionIni("[General]\npistolScoring=decimalPoints\npistolShotsPerTarget=1\n");
    // The running window has to notice the changed file by itself, which takes a moment. Only
    // after the new setting is in force does the unchanged 9 in the table prove that the open
    // strip is left alone.
    QTRY_COMPARE_WITH_TIMEOUT(TargetSettingsDialog::settingsFor(pistol).scoring, 1, 2000);
    QVERIFY(inputDialog()->isVisible());
    QCOMPARE(cell(0, 0), QString("9"));

    sendMessage(shotMessage({ { "9.7", 150, 0, "G" } }));
    // Under whole points, the scoring the strip started with, a typed 9 is 9.0.
    field(1)->setText("9");
    inputButton(QDialogButtonBox::Ok)->click();
    QCOMPARE(readFile("12.CSV"),
             resultsLine(12, "9.5", 0, "0.0", "0.0") + resultsLine(12, "9.7", 0, "0", "1.5")
                     + resultsLine(12, "9.0", 0, "0.0", "0.0"));
    // The strip is done: the table shows the new scoring.
    QCOMPARE(cell(0, 0), QString("9.5"));

    typeTargetNumber("7");
    // The new setting of one shot per target arrives as SSC=1. Three shots are stored by now, so
    // the next target is number 4.
    QCOMPARE(pty->read(), enq + commandFrame("SCH=LP;TEA=ZT;SSC=1;SGE=10;TEM;RIA=ZR;"));
    QCOMPARE(formLabel("nextTargetLabel")->text(), QString("4"));
}

// The shots come from a separate simulator process here, so the test cannot know their values
// beforehand. It collects what the window hands to the input dialog and compares the file with
// that.
void StripEntryTest::stripFromSimulatorIsRecorded()
{
    SimulatorProcess simulator({ "--shots-per-message", "2", "--chunk-pause", "0" });
    QVERIFY(!simulator.devicePath().isEmpty());
    std::vector<Shot> received;
    connect(window.get(), &MainWindow::addShotToInputDialog, [&received](std::vector<Shot> shots) {
        received.insert(received.end(), shots.begin(), shots.end());
    });
    connectTo(simulator.devicePath());
    pairInAdvance("12", "7");
    typeTargetNumber("7");

    QVERIFY(simulator.waitForReport("checksum ok"));
    // A pistol target carries two shots by default.
    QTRY_COMPARE_WITH_TIMEOUT(int(received.size()), 2, 10000);
    inputButton(QDialogButtonBox::Ok)->click();

    // A shot the machine rejected arrives without a value and is not stored.
    QList<QByteArray> expected;
    // The lines are compared just up to the fixed text after the value. The flag and the position
    // are left out.
    for (const Shot &shot : received) {
        if (shot.status != Rejected)
            expected << "12," + shot.value.toLatin1() + ",pomocne1,";
    }
    const QList<QByteArray> lines = readFile("12.CSV").split('\n');
    // The file ends with a line break, so split yields one more, empty, element after the last
    // shot.
    QCOMPARE(lines.size(), expected.size() + 1);
    for (int i = 0; i < expected.size(); ++i)
        QVERIFY2(lines[i].startsWith(expected[i]), lines[i]);
}

void StripEntryTest::unsavedShotsAreAskedAboutBeforeAnotherLookup_data()
{
    // The caption of the button to press. "Return" is no caption but stands for the key.
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("typedForRejected");

    QTest::newRow("save") << "Uložit"
                          << "";
    QTest::newRow("discard") << "Zahodit"
                             << "";
    QTest::newRow("back") << "Zpět"
                          << "";
    // Return, pressed by reflex, is the default answer: back.
    QTest::newRow("Return") << "Return"
                            << "";
    // 11.0 is above the highest value a shot can have, so saving fails and the row must end like
    // "back": nothing stored, no new lookup.
    QTest::newRow("save with an invalid value") << "Uložit"
                                                << "11.0";
}

// A strip whose rejected shot still waits for its value does not confirm
// itself; looking up another strip must not drop its shots unseen.
void StripEntryTest::unsavedShotsAreAskedAboutBeforeAnotherLookup()
{
    QFETCH(QString, answer);
    QFETCH(QString, typedForRejected);

    connectTo(pty->slavePath());
    pairInAdvance("12", "7");
    pairInAdvance("13", "5");
    typeTargetNumber("7");
    pty->read();
    const QStringList values {
        "9.1", "9.2", "9.3", "9.4", "9.5", "9.6", "9.7", "9.8", "9.9", "10.0"
    };
    // The fourth shot is marked "U" and leaves its field empty. Without that gap the tenth shot
    // would confirm the strip and there would be nothing to ask about.
    for (int i = 0; i < values.size(); ++i)
        sendMessage(shotMessage({ { values[i], 100, 0, i == 3 ? "U" : "G" } }));
    QVERIFY(inputDialog()->isVisible());
    QVERIFY(!QFile::exists("12.CSV"));
    field(3)->setText(typedForRejected);

    // Saving counts as done only when no bad value stands in the way. The other strip is then
    // looked up after a save that worked or after a discard, and in no other case.
    const bool saved = answer == "Uložit" && typedForRejected.isEmpty();
    const bool lookedUp = saved || answer == "Zahodit";
    QString title, text, invalidText;
    answerNextModal([&](QWidget *modal) {
        auto box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        title = box->windowTitle();
        text = box->text();
        // Has to be registered before the button below is pressed: saving with 11.0 opens the
        // second box from within that click. For "Return" the loop over the buttons finds no match
        // and presses nothing.
        if (!typedForRejected.isEmpty())
            answerNextMessageBox("OK", nullptr, &invalidText);
        if (answer == "Return")
            QTest::keyClick(box, Qt::Key_Return);
        for (QAbstractButton *button : box->buttons()) {
            if (button->text() == answer)
                button->click();
        }
    });
    typeTargetNumber("5");
    QTRY_VERIFY(!title.isEmpty());

    QCOMPARE(title, QString("Neuložené rány"));
    // The shots the question must list. With the red field empty these are nine values without
    // 9.4. With 11.0 typed in they are ten, with the bad value in the place of 9.4.
    QStringList held = values;
    if (typedForRejected.isEmpty())
        held.removeAt(3);
    else
        held[3] = typedForRejected;
    // The red field still empty is named: saving drops its shot.
    QCOMPARE(text,
             "Rány terče 7 (závodník 12) nejsou uloženy: " + held.join(", ")
                     + (typedForRejected.isEmpty()
                                ? "\n\nPrázdná červená pole (4) se při uložení zahodí."
                                : ""));

    QByteArray stored;
    for (const QString &value : held)
        stored += resultsLine(12, value, 0, "0", "1");
    // Without a save the file must not exist or must be empty; readFile gives an empty array
    // either way.
    QCOMPARE(readFile("12.CSV"), saved ? stored : QByteArray());
    const QStringList log = logMessages();
    QCOMPARE(log.contains("<INFO> Series stored: start number 12, target 7, 9 shots: "
                          + held.join(", ")),
             saved);
    QStringList discarded;
    for (const QString &line : log) {
        // Parts are counted from 0 between the separators ": ". In "<WARNING> Unsaved shot
        // discarded: start number 12, target 7, shot 1 of the series: 9.1" part 2 is the value
        // 9.1.
        if (line.startsWith("<WARNING> Unsaved shot discarded: start number 12, target 7, "))
            discarded << line.section(": ", 2);
    }
    QCOMPARE(discarded, answer == "Zahodit" ? held : QStringList());
    QCOMPARE(log.contains("<INFO> Target 5 looked up: start number 13"), lookedUp);

    if (!typedForRejected.isEmpty())
        QCOMPARE(invalidText, QString("Rána číslo 4 není platná - zkontrolujte ji."));
    if (lookedUp) {
        QCOMPARE(formLabel("nameLabel")->text(), QString("Gamma Delta"));
        QVERIFY(inputDialog()->isVisible());
        QVERIFY(field(0)->text().isEmpty());
        QCOMPARE(pty->read(), enq + "SCH=LG10;TEA=ZT;SSC=1;SGE=10;TEM;RIA=ZR;=\r");
    } else {
        // Nothing changed: the shots wait in the dialog for the operator.
        QCOMPARE(formLabel("nameLabel")->text(), QString("Alpha Beta"));
        QCOMPARE(formLabel("targetNrLabel")->text(), QString("7"));
        QVERIFY(inputDialog()->isVisible());
        QCOMPARE(field(0)->text(), QString("9.1"));
        QCOMPARE(field(9)->text(), QString("10.0"));
        QCOMPARE(pty->read(300), QByteArray());
    }
}

// A cancelled strip read again is stored once, with the shots read again.
void StripEntryTest::cancelledStripIsReadAgainFromEmptyFields()
{
    connectTo(pty->slavePath());
    pairInAdvance("12", "7");
    typeTargetNumber("7");
    pty->read();
    sendMessage(shotMessage({ { "9.5", 150, 0, "G" } }));
    inputButton(QDialogButtonBox::Cancel)->click();
    // Cancel empties the fields, and the dropped shot survives in the log alone. If 9.5 stayed in
    // its field, the second reading would add to it and store the shot twice.
    QVERIFY(field(0)->text().isEmpty());
    QVERIFY(logMessages().contains(
            "<WARNING> Cancelled strip, shot dropped: start number 12, target 7, shot 1 of the "
            "series: 9.5"));

    QStringList asked;
    // Collects any question that comes up. The list must still be empty after the wait, since a
    // cancelled strip holds no values to ask about.
    rejectAnyModal(&asked);
    typeTargetNumber("");
    QTest::qWait(400);
    QCOMPARE(asked, QStringList());
    QVERIFY(inputDialog()->isVisible());
    QVERIFY(field(0)->text().isEmpty());
    QCOMPARE(pty->read(), enq + "SCH=LP;TEA=ZT;SSC=2;SGE=10;TEM;RIA=ZR;(\r");

    sendMessage(shotMessage({ { "9.5", 150, 0, "G" } }));
    // Return in the focused field confirms the strip just as the OK button does.
    QTest::keyClick(inputDialog()->focusWidget(), Qt::Key_Return);
    QCOMPARE(readFile("12.CSV"), resultsLine(12, "9.5", 0, "0", "1.5"));
}

void StripEntryTest::quittingAsksAboutValuesOnShow_data()
{
    QTest::addColumn<bool>("held");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("byClosingTheWindow");
    QTest::addColumn<bool>("closed");

    // The columns are: values in the dialog, the answer, closing the window instead of using the
    // menu command, and whether the window is gone afterwards. Return picks the default answer,
    // which keeps the window open.
    QTest::newRow("save, Ctrl+Q") << true << "Uložit" << false << true;
    QTest::newRow("discard, window closed") << true << "Zahodit" << true << true;
    QTest::newRow("back, Ctrl+Q") << true << "Zpět" << false << false;
    QTest::newRow("Return, window closed") << true << "Return" << true << false;
    QTest::newRow("nothing on show, Ctrl+Q") << false << "" << false << true;
}

void StripEntryTest::quittingAsksAboutValuesOnShow()
{
    QFETCH(bool, held);
    QFETCH(QString, answer);
    QFETCH(bool, byClosingTheWindow);
    QFETCH(bool, closed);

    connectTo(pty->slavePath());
    pairInAdvance("12", "7");
    typeTargetNumber("7");
    pty->read();
    sendMessage(shotMessage({ { "9.7", 150, 0, "G" }, { "8.4", 220, 0, "G" } }));
    // Cancelling drops the values, so the window must then close without a question.
    if (!held)
        inputButton(QDialogButtonBox::Cancel)->click();

    QStringList titles;
    answerNextModal(
            [&](QWidget *modal) {
                auto box = qobject_cast<QMessageBox *>(modal);
                QVERIFY(box);
                titles << box->windowTitle();
                if (answer == "Return")
                    QTest::keyClick(box, Qt::Key_Return);
                for (QAbstractButton *button : box->buttons()) {
                    if (button->text() == answer)
                        button->click();
                }
            },
            held ? 10000 : 300);
    if (byClosingTheWindow)
        window->close();
    else
        action("actionQuit")->trigger();
    // When no question is expected, the 400 ms outlast the 300 given to answerNextModal above, so
    // a late box would still be seen in titles.
    QTest::qWait(held ? 0 : 400);

    QCOMPARE(titles, held ? QStringList { "Neuložené rány" } : QStringList());
    // Both ways out, window->close() and the quit command, have to pass the same question. Going
    // back leaves the window and the typed values as they were.
    QCOMPARE(window->isVisible(), !closed);
    QCOMPARE(readFile("12.CSV"),
             answer == "Uložit"
                     ? resultsLine(12, "9.7", 0, "0", "1.5") + resultsLine(12, "8.4", 0, "0", "2.2")
                     : QByteArray());
    QCOMPARE(logMessages().contains("<WARNING> Unsaved shot discarded: start number 12, target 7, "
                                    "shot 2 of the series: 8.4"),
             answer == "Zahodit");
    if (!closed) {
        QVERIFY(inputDialog()->isVisible());
        QCOMPARE(field(1)->text(), QString("8.4"));
    }
}

// Choosing to save is no permission to lose the shots. When the write fails, the window must stay
// open and the log must name the value in an error line.
void StripEntryTest::quittingStaysWhenTheSavedStripCannotBeWritten()
{
    connectTo(pty->slavePath());
    pairInAdvance("12", "7");
    typeTargetNumber("7");
    pty->read();
    sendMessage(shotMessage({ { "9.7", 150, 0, "G" } }));
    // A folder where the results file should be: every append to it fails.
    QVERIFY(QDir().mkdir("12.CSV"));

    QStringList titles;
    answerNextModal([&](QWidget *modal) {
        auto box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        titles << box->windowTitle();
        // The failed write raises a message box of its own while the save button is still being
        // clicked, so its answer is registered first.
        answerNextMessageBox("OK");
        for (QAbstractButton *button : box->buttons()) {
            if (button->text() == "Uložit")
                button->click();
        }
    });
    action("actionQuit")->trigger();

    QCOMPARE(titles, QStringList { "Neuložené rány" });
    QVERIFY(window->isVisible());
    QVERIFY(logMessages().filter("<ERROR>").filter("9.7").size() > 0);
}

void StripEntryTest::digitsTypedAnywhereInTheWindowGoToTheStripField_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("routed");

    QTest::newRow("after a click in the table") << "table" << true;
    QTest::newRow("after a right-click correction") << "correction" << true;
    // The competitors window is a window of its own, and digits typed there must not start a
    // lookup.
    QTest::newRow("in the competitors window") << "competitors" << false;
}

// The number typed after a click elsewhere replaces the strip on show, so the
// Enter after it reads that strip and not the next one of the competitor on
// show.
void StripEntryTest::digitsTypedAnywhereInTheWindowGoToTheStripField()
{
    QFETCH(QString, where);
    QFETCH(bool, routed);

    writeCompetitionFile("12.CSV",
                         resultsLine(12, "9.1", 0, "0.0", "0.0")
                                 + resultsLine(12, "9.2", 0, "0.0", "0.0"));
    connectTo(pty->slavePath());
    pairInAdvance("12", "7");
    pairInAdvance("13", "15");
    typeTargetNumber("7");
    inputButton(QDialogButtonBox::Cancel)->click();
    pty->read();
    auto stripField = window->findChild<QLineEdit *>("targetNrEdit");

    QWidget *typedIn = window.get();
    if (where == "table") {
        const QRect cellRect = table()->visualRect(table()->model()->index(0, 1));
        // Mouse events of an item view arrive at its viewport, so the click is sent there. The
        // focus goes to the table itself, which takes the digits away from the strip field unless
        // they are passed on.
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, cellRect.center());
        QCOMPARE(window->focusWidget(), table());
    } else if (where == "correction") {
        const QRect cellRect = table()->visualRect(table()->model()->index(0, 0));
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, cellRect.center());
        emit table()->customContextMenuRequested(cellRect.center());
        auto menu = window->findChild<QWidget *>("ResultForm")->findChild<QMenu *>();
        QAction *deleteShot = menu->actions().at(1);
        menu->hide();
        deleteShot->trigger();
        QCOMPARE(readFile("12.CSV"), resultsLine(12, "9.2", 0, "0.0", "0.0"));
        // A correction hands the focus back to the strip field, so the number typed next lands
        // there directly.
        QCOMPARE(window->focusWidget(), stripField);
    } else {
        action("actionCompetitors")->trigger();
        typedIn = window->findChild<QWidget *>("competitorsWindow");
        QVERIFY(typedIn->isVisible());
        auto competitors = typedIn->findChild<QTableView *>("competitorsTable");
        competitors->setFocus();
        QCOMPARE(typedIn->focusWidget(), competitors);
    }
    typeIntoFocusWidget(typedIn, "15");

    if (routed) {
        // The field still held 7 from the last lookup. Digits that were merely added would make
        // 715, a strip without a pair.
        QCOMPARE(stripField->text(), QString("15"));
        QCOMPARE(formLabel("nameLabel")->text(), QString("Gamma Delta"));
        QCOMPARE(formLabel("targetNrLabel")->text(), QString("15"));
        QCOMPARE(pty->read(), enq + "SCH=LG10;TEA=ZT;SSC=1;SGE=10;TEM;RIA=ZR;=\r");
    } else {
        QCOMPARE(stripField->text(), QString("7"));
        QCOMPARE(formLabel("nameLabel")->text(), QString("Alpha Beta"));
        QVERIFY(inputDialog()->isHidden());
        QCOMPARE(pty->read(300), QByteArray());
    }
}

void StripEntryTest::logTellsTheStoryOfOneStrip()
{
    connectTo(pty->slavePath());
    pairInAdvance("12", "7");
    typeTargetNumber("7");
    pty->read();
    sendMessage(shotMessage({ { "9.7", 150, 0, "G" }, { "8.4", 220, 0, "G" } }));
    // Whole numbers typed for a pistol competitor (whole points) mean points.
    field(1)->setText("9");
    field(2)->setText("10");
    inputButton(QDialogButtonBox::Ok)->click();
    QCOMPARE(readFile("12.CSV"),
             resultsLine(12, "9.7", 0, "0", "1.5") + resultsLine(12, "9.0", 0, "0.0", "0.0")
                     + resultsLine(12, "10.0", 0, "0.0", "0.0"));

    const QModelIndex first = table()->model()->index(0, 0);
    emit table()->customContextMenuRequested(table()->visualRect(first).center());
    auto menu = window->findChild<QWidget *>("ResultForm")->findChild<QMenu *>();
    menu->hide();
    menu->actions().at(1)->trigger(); // "Smazat ránu"
    action("actionDisconnect")->trigger();

    QStringList story;
    // Leaves out debug lines and the raw traffic with the device, so that what remains can be
    // compared line by line and in order.
    for (const QString &line : logMessages()) {
        if (!line.startsWith("<DEBUG>") && !line.contains(" to device: ")
            && !line.contains(" from device: "))
            story << line;
    }
    const QString port = pty->slavePath();
    const QString competitionIni = QDir::current().absoluteFilePath("soutez.ini");
    // The order is part of the check. The correction is logged ahead of the stored series it
    // belongs to, and the deleted shot is named with its stored 9.7, although the table shows 9.
    QCOMPARE(story,
             (QStringList {
                     "<INFO> Program started, logging enabled", "<INFO> Host " + hostName(),
                     "<INFO> Settings file: " + ConfigFile::path(),
                     "<INFO> Competition file: " + competitionIni,
                     "<INFO> Competition file created from " + ConfigFile::path(),
                     "<INFO> Connected to " + port + ": 9600, 8, None, 1, None",
                     "<INFO> Number pair stored: start number 12, target 7",
                     "<INFO> Target 7 looked up: start number 12",
                     "<INFO> Correction of start number 12, target 7: shot 2 of the series "
                     "changed from 8.4 to 9.0",
                     "<INFO> Series stored: start number 12, target 7, 3 shots: 9.7, 9.0, 10.0",
                     "<INFO> Correction of start number 12: shot 1 deleted, was 9.7",
                     "<INFO> Disconnected from " + port }));
}

// With live results switched on, the lists are rewritten after a confirmed strip and after a
// correction, but not for single shots that are still in the dialog.
void StripEntryTest::liveResultsFollowEveryStripAndCorrection()
{
    action("actionSettings")->trigger();
    auto settings = window->findChild<QDialog *>("CompetitionSettingsDialog");
    settings->findChild<QCheckBox *>("liveResultsCheckBox")->setChecked(true);
    settings->findChild<QPushButton *>("applyButton")->click();

    connectTo(pty->slavePath());
    pairInAdvance("12", "7");
    typeTargetNumber("7");
    pty->read();
    sendMessage(shotMessage({ { "9.7", 150, 0, "G" }, { "8.4", 220, 0, "G" } }));
    sendMessage(shotMessage({ { "10.5", 30, 0, "G" } }));
    QVERIFY(!QFile::exists("vysledky.csv"));
    inputButton(QDialogButtonBox::Ok)->click();
    // The lists follow once the table is shown.
    QVERIFY(!QFile::exists("vysledky.csv"));
    QTRY_VERIFY(QFile::exists("vysledky.csv"));

    // The three bytes in front mark the file as UTF-8. A hex escape runs on as long as hex digits
    // follow, so it ends here at the s; a first heading starting with a to f would be swallowed by
    // it.
    const QByteArray header = "\xEF\xBB\xBFsekce;poradi;startovni_cislo;jmeno;oddil;rocnik;"
                              "kategorie;serie1;serie2;serie3;serie4;serie5;serie6;celkem;"
                              "vnitrni_desitky;pocet_ran;clenove\n";
    // A competitor without shots is listed all the same, with 0 shots and with rank and total left
    // empty.
    const QByteArray withoutRifleResult = "VzPu;;13;Gamma Delta;;;;;;;;;;;;0;\n";
    QCOMPARE(readFile("vysledky.csv"),
             header + "VzPi;1;12;Alpha Beta;;;;27;;;;;;27;1;3;\n" + withoutRifleResult);
    const QString page = QString::fromUtf8(readFile("vysledky.html"));
    QVERIFY(page.contains("<meta http-equiv=\"refresh\" content=\"30\">"));
    QVERIFY(page.contains(">Alpha Beta</a></td><td>27</td>"));
    QVERIFY(!QFile::exists("vysledky.pdf"));
    // One writing for the strip, not one per shot. The writer's log lines
    // reach the log once its files are written.
    QTRY_COMPARE(logMessages().filter("Results list ranked").size(), 1);
    // Leaves time for a second writing to show up before the count is taken again.
    QTest::qWait(300);
    QCOMPARE(logMessages().filter("Results list ranked").size(), 1);

    // "Smazat ránu" on the first shot.
    const QModelIndex first = table()->model()->index(0, 0);
    emit table()->customContextMenuRequested(table()->visualRect(first).center());
    auto menu = window->findChild<QWidget *>("ResultForm")->findChild<QMenu *>();
    menu->hide();
    menu->actions().at(1)->trigger();
    // Without the 9 of the first shot, 8 + 10 makes 18. The 10.5 is still there, so one inner ten
    // remains among two shots.
    QTRY_COMPARE(readFile("vysledky.csv"),
                 header + "VzPi;1;12;Alpha Beta;;;;18;;;;;;18;1;2;\n" + withoutRifleResult);
    QVERIFY(QString::fromUtf8(readFile("vysledky.html")).contains("<td>18</td>"));
    // The numbers count the ranked competitors of each discipline: one pistol shooter, and no
    // rifle shooter as number 13 has no shots.
    QVERIFY(logMessages().contains("<INFO> Results list ranked: VzPi 1, VzPu 0"));
}

void StripEntryTest::liveResultsHoldTwoStripsInQuickSuccession_data()
{
    QTest::addColumn<int>("pauseMs");
    QTest::newRow("one after the other") << 0;
    // About when the lists of the first strip are being written.
    QTest::newRow("as the first lists are written") << 210;
}

// The second strip is confirmed while the lists of the first may still be waiting or being
// written. The files must end up with both strips, and an older state must not overwrite the newer
// one.
void StripEntryTest::liveResultsHoldTwoStripsInQuickSuccession()
{
    QFETCH(int, pauseMs);
    action("actionSettings")->trigger();
    auto settings = window->findChild<QDialog *>("CompetitionSettingsDialog");
    settings->findChild<QCheckBox *>("liveResultsCheckBox")->setChecked(true);
    settings->findChild<QPushButton *>("applyButton")->click();
    connectTo(pty->slavePath());
    pairInAdvance("12", "7");
    pairInAdvance("13", "8");

    typeTargetNumber("7");
    pty->read();
    sendMessage(shotMessage({ { "9.7", 150, 0, "G" }, { "8.4", 220, 0, "G" } }));
    inputButton(QDialogButtonBox::Ok)->click();
    QTest::qWait(pauseMs);
    typeTargetNumber("8");
    pty->read();
    sendMessage(shotMessage({ { "10.1", 30, 0, "G" } }));
    inputButton(QDialogButtonBox::Ok)->click();

    // The list writes tenths with a comma, 10,1, while the HTML page below shows 10.1. The column
    // for inner tens is empty for the rifle and 0 for the pistol, where neither 9.7 nor 8.4
    // counts.
    const QByteArray both = "VzPi;1;12;Alpha Beta;;;;17;;;;;;17;0;2;\n"
                            "VzPu;1;13;Gamma Delta;;;;10,1;;;;;;10,1;;1;\n";
    QTRY_VERIFY(readFile("vysledky.csv").endsWith(both));
    // Nothing older comes after.
    QTest::qWait(500);
    QVERIFY(readFile("vysledky.csv").endsWith(both));
    QVERIFY(QString::fromUtf8(readFile("vysledky.html"))
                    .contains(">Gamma Delta</a></td><td>10.1<"));
}

void StripEntryTest::closingRightAfterAStripLeavesItInTheLiveResults()
{
    action("actionSettings")->trigger();
    auto settings = window->findChild<QDialog *>("CompetitionSettingsDialog");
    settings->findChild<QCheckBox *>("liveResultsCheckBox")->setChecked(true);
    settings->findChild<QPushButton *>("applyButton")->click();
    connectTo(pty->slavePath());
    pairInAdvance("12", "7");
    typeTargetNumber("7");
    pty->read();
    sendMessage(shotMessage({ { "9.7", 150, 0, "G" }, { "8.4", 220, 0, "G" } }));
    inputButton(QDialogButtonBox::Ok)->click();
    // The lists normally follow a little after the strip is confirmed, so destroying the window at
    // once catches them unwritten. They must be complete when the destructor returns, which is why
    // the next line reads the file without waiting.
    window.reset();
    QVERIFY(readFile("vysledky.csv").contains("VzPi;1;12;Alpha Beta;;;;17;;;;;;17;0;2;\n"));
}

// Supplies main with an application object and runs the test slots. The class is declared in a
// .cpp file, so the moc output for Q_OBJECT has to be included below it.
QTEST_MAIN(StripEntryTest)
#include "tst_stripentry.moc"
