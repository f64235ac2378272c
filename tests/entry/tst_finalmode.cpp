/*
 * Runs the main window against a simulated scoring machine and checks that final mode sends shots,
 * corrections, totals and live results to the final and leaves the match alone. A test calls start
 * once its files are ready, types a target number, reads the request from the pseudo-terminal,
 * sends shot messages and confirms the strip with OK. Results are then compared in the table, the
 * labels, the log and two files: 12.CSV for the match and f/12.CSV for the final. Bytes read from
 * the terminal are consumed, so each request has to be read before the next one is checked.
 */
#include "competitionfiles.h"
#include "logandconfig.h"
#include "mainwindow.h"
#include "modalanswer.h"
#include "protocol.h"
#include "ptypair.h"
#include "serialconnect.h"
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

// A shot message of the machine with one shot per target, as in a final:
// value, distance from the centre in 1/100 mm, direction 0, mark "G".
static QByteArray finalShotMessage(const QString &value, int distance)
{
    return commandFrame(
            QStringList { "SC", value, QString::number(distance), "0", "G", "0" }.join(';'));
}

// The ASCII control characters ENQ and ACK: the program sends the first ahead of its request and
// answers each shot message with the second.
static const QByteArray enq("\x05");
static const QByteArray ack("\x06");

// The final read strip by strip through the real main window, the test
// playing the scoring machine on the other end of a pseudo-terminal.
class FinalModeTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void finalStripsAndCorrectionsGoToTheFinalFile();
    void modeChangeSettlesHeldValuesFirst_data();
    void modeChangeSettlesHeldValuesFirst();
    void finalThatCannotBeWrittenIsReported();
    void liveResultsFollowTheFinal();
    void finalOnShowFollowsTheSeriesLength();

private:
    void start();
    void typeTargetNumber(const QString &text);
    void sendMessage(const QByteArray &message);
    void readFinalShots(const QStringList &values);
    void chooseFromMenu(int row, int column, int action);
    QAction *finalAction() const;
    QCheckBox *finalCheckBox() const;
    QLabel *formLabel(const char *name) const;
    QDialog *inputDialog() const;
    QLineEdit *field(int i) const;
    QPushButton *okButton() const;
    QTableView *table() const;
    QString cell(int row, int column) const;

    std::unique_ptr<MainWindow> window;
    std::unique_ptr<PtyPair> pty;
};

// Sets up one competitor, paired with target 7, who already has a match shot of 9.5. The window is
// left to start, so that a test can still write settings or a final file before it.
void FinalModeTest::init()
{
    enterFreshWorkingDirectory();
    removeConfigFile();
    writeCompetitionFile("shooters.csv", "12,Alpha Beta,0,\n");
    writeCompetitionFile("targets.csv", "12,7,\n");
    writeCompetitionFile("12.CSV", resultsLine(12, "9.5"));
    pty = std::make_unique<PtyPair>();
    QVERIFY(pty->isOpen());
}

void FinalModeTest::start()
{
    window = std::make_unique<MainWindow>();
    window->show();
    QVERIFY(connectThroughCustomPort(*window, pty->slavePath()));
}

// The window goes first, while the other end of its serial line is still open.
void FinalModeTest::cleanup()
{
    window.reset();
    pty.reset();
}

// The field is cleared because key clicks would be added to a number already in it.
void FinalModeTest::typeTargetNumber(const QString &text)
{
    auto edit = window->findChild<QLineEdit *>("targetNrEdit");
    edit->clear();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// Waiting for the ACK makes sure that the program has taken this message before the next one is
// sent.
void FinalModeTest::sendMessage(const QByteArray &message)
{
    QVERIFY(pty->write(message));
    QCOMPARE(pty->readExactly(1, 5000), ack);
}

// Each final target carries one shot: one message per shot, then OK.
void FinalModeTest::readFinalShots(const QStringList &values)
{
    // The distance grows by 1/100 mm per shot, so shots can be told apart in the file by position:
    // 100 to 104 are stored as 1 to 1.04. The list must not be empty, because its last entry is
    // compared below.
    for (int i = 0; i < values.size(); ++i)
        sendMessage(finalShotMessage(values[i], 100 + i));
    QCOMPARE(field(values.size() - 1)->text(), values.last());
    okButton()->click();
}

// Row, column and action count from 0. The emitted signal stands for a right click in the middle
// of the cell and has to return with the menu open, since the menu is then looked up among the
// children of the form. It is hidden before the action runs, as inserting a shot opens a modal
// question.
void FinalModeTest::chooseFromMenu(int row, int column, int action)
{
    const QModelIndex index = table()->model()->index(row, column);
    emit table()->customContextMenuRequested(table()->visualRect(index).center());
    auto menu = window->findChild<QWidget *>("ResultForm")->findChild<QMenu *>();
    QAction *chosen = menu->actions().at(action);
    menu->hide();
    chosen->trigger();
}

QAction *FinalModeTest::finalAction() const
{
    return window->findChild<QAction *>("actionFinalMode");
}

QCheckBox *FinalModeTest::finalCheckBox() const
{
    return window->findChild<QCheckBox *>("finalModeCheckBox");
}

QLabel *FinalModeTest::formLabel(const char *name) const
{
    return window->findChild<QWidget *>("ResultForm")->findChild<QLabel *>(name);
}

QDialog *FinalModeTest::inputDialog() const
{
    return window->findChild<QDialog *>("DisagInputDialog");
}

// The first field has no number in its name and the second has 2: index 0 is textEdit, index 1 is
// textEdit_2.
QLineEdit *FinalModeTest::field(int i) const
{
    return inputDialog()->findChild<QLineEdit *>(i == 0 ? QString("textEdit")
                                                        : QString("textEdit_%1").arg(i + 1));
}

QPushButton *FinalModeTest::okButton() const
{
    return inputDialog()->findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Ok);
}

QTableView *FinalModeTest::table() const
{
    return window->findChild<QTableView *>("shotsTable");
}

QString FinalModeTest::cell(int row, int column) const
{
    return table()->model()->index(row, column).data().toString();
}

// Takes one competitor through the final, two corrections and back to the match. Each step
// compares both files, since a write to one must leave the other byte for byte the same.
void FinalModeTest::finalStripsAndCorrectionsGoToTheFinalFile()
{
    start();
    const QByteArray matchFile = readFile("12.CSV");
    QVERIFY(!finalAction()->isChecked());
    QVERIFY(!finalCheckBox()->isChecked());
    QVERIFY(formLabel("finalModeLabel")->isHidden());

    // The mode has a menu action and a check box that must follow each other, so the action
    // switches it on here and the check box switches it off later.
    finalAction()->trigger();
    QVERIFY(finalCheckBox()->isChecked());
    QVERIFY(finalAction()->isChecked());
    QVERIFY(formLabel("finalModeLabel")->isVisible());
    QCOMPARE(formLabel("finalModeLabel")->text(), QString("FINÁLE"));

    // The machine is asked for one shot per target; the face stays the
    // discipline's.
    typeTargetNumber("7");
    QCOMPARE(pty->read(), enq + commandFrame("SCH=LP;TEA=ZT;SSC=1;SGE=10;TEM;RIA=ZR;"));
    QCOMPARE(formLabel("totalLabel")->text(), QString("Finále: 0.0 (0 ran)"));
    readFinalShots({ "10.4", "9.8", "10.1", "10.9", "9.9" });

    QCOMPARE(readFile("f/12.CSV"),
             resultsLine(12, "10.4", 1, "0", "1") + resultsLine(12, "9.8", 0, "0", "1.01")
                     + resultsLine(12, "10.1", 0, "0", "1.02")
                     + resultsLine(12, "10.9", 1, "0", "1.03")
                     + resultsLine(12, "9.9", 0, "0", "1.04"));
    QCOMPARE(readFile("12.CSV"), matchFile);
    QVERIFY(logMessages().contains("<INFO> Series stored in the final: start number 12, target 7, "
                                   "5 shots: 10.4, 9.8, 10.1, 10.9, 9.9"));
    // The final in tenths, although the pistol match counts whole points.
    QCOMPARE(formLabel("totalLabel")->text(), QString("Finále: 51.1 (5 ran)"));
    QCOMPARE(cell(0, 0), QString("10.4"));
    QCOMPARE(cell(0, 5), QString("51.1"));
    QCOMPARE(formLabel("nextTargetLabel")->text(), QString("6"));

    // Corrections act on the final shots and rewrite the final file only.
    chooseFromMenu(0, 1, 1); // "Smazat ránu" on final shot 2
    QCOMPARE(readFile("f/12.CSV"),
             resultsLine(12, "10.4", 1, "0", "1") + resultsLine(12, "10.1", 0, "0", "1.02")
                     + resultsLine(12, "10.9", 1, "0", "1.03")
                     + resultsLine(12, "9.9", 0, "0", "1.04"));
    // Armed before the menu is used, because the question blocks until it is answered. The typed
    // 95 is stored as 9.5, with 0.0 for both coordinates.
    answerNextModal([](QWidget *modal) {
        auto question = qobject_cast<QInputDialog *>(modal);
        QVERIFY(question);
        question->setTextValue("95");
        question->accept();
    });
    chooseFromMenu(0, 0, 2); // "Vložit ránu" before final shot 1
    QVERIFY(readFile("f/12.CSV").startsWith(resultsLine(12, "9.5", 0, "0.0", "0.0")));
    QCOMPARE(readFile("12.CSV"), matchFile);
    // 51.1 - 9.8 + 9.5 = 50.8, and the count is back at five.
    QCOMPARE(formLabel("totalLabel")->text(), QString("Finále: 50.8 (5 ran)"));
    QVERIFY(logMessages().contains(
            "<INFO> Correction of start number 12 in the final: shot 2 deleted, was 9.8"));

    // Off again: the match on show and the match file for the next strip.
    finalCheckBox()->click();
    QVERIFY(!finalAction()->isChecked());
    QVERIFY(formLabel("finalModeLabel")->isHidden());
    // The match shot of 9.5 counts as 9 here, while the file keeps the tenth.
    QCOMPARE(cell(0, 0), QString("9"));
    QCOMPARE(formLabel("totalLabel")->text(), QString("Celkem: 9 (0×)"));
    typeTargetNumber("7");
    // SSC is 2 for the match where it was 1 for the final; the rest of the request is the same.
    QCOMPARE(pty->read(), enq + commandFrame("SCH=LP;TEA=ZT;SSC=2;SGE=10;TEM;RIA=ZR;"));
    const QByteArray finalFile = readFile("f/12.CSV");
    sendMessage(finalShotMessage("8.7", 300));
    okButton()->click();
    QCOMPARE(readFile("12.CSV"), matchFile + resultsLine(12, "8.7", 0, "0", "3"));
    QCOMPARE(readFile("f/12.CSV"), finalFile);
    QVERIFY(logMessages().contains("<INFO> Final mode on"));
    QVERIFY(logMessages().contains("<INFO> Final mode off"));
}

// Return is a key and not a button text. Its row expects the same as Zpět, so that a hasty Return
// neither changes the mode nor loses the held values.
void FinalModeTest::modeChangeSettlesHeldValuesFirst_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("modeChanged");
    QTest::addColumn<QByteArray>("matchAdded");

    QTest::newRow("save") << "Uložit" << true << resultsLine(12, "9.1", 0, "0", "1");
    QTest::newRow("discard") << "Zahodit" << true << QByteArray();
    QTest::newRow("back") << "Zpět" << false << QByteArray();
    QTest::newRow("Return") << "Return" << false << QByteArray();
}

// Values read for the match must not slip into the final, nor be lost unseen.
void FinalModeTest::modeChangeSettlesHeldValuesFirst()
{
    QFETCH(QString, answer);
    QFETCH(bool, modeChanged);
    QFETCH(QByteArray, matchAdded);

    start();
    const QByteArray matchFile = readFile("12.CSV");
    typeTargetNumber("7");
    // Takes the request for this strip off the line, so that the reads at the end see only what is
    // sent after the answer.
    pty->read();
    sendMessage(finalShotMessage("9.1", 100));

    QString title;
    answerNextModal([&](QWidget *modal) {
        auto box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        title = box->windowTitle();
        if (answer == "Return")
            QTest::keyClick(box, Qt::Key_Return);
        for (QAbstractButton *button : box->buttons()) {
            if (button->text() == answer)
                button->click();
        }
    });
    QTest::keyClick(window.get(), Qt::Key_F, Qt::ControlModifier);
    QTRY_COMPARE(title, QString("Neuložené rány"));

    // The shortcut works on a checkable action, so going back has to leave the action, the check
    // box and the label all in the old state.
    QCOMPARE(finalAction()->isChecked(), modeChanged);
    QCOMPARE(finalCheckBox()->isChecked(), modeChanged);
    QCOMPARE(formLabel("finalModeLabel")->isVisible(), modeChanged);
    QCOMPARE(readFile("12.CSV"), matchFile + matchAdded);
    QVERIFY(!QFile::exists("f/12.CSV"));
    QCOMPARE(field(0)->text(), modeChanged ? QString() : QString("9.1"));
    // After going back the strip on hand is still the old one, so the machine must get no new
    // request.
    if (!modeChanged)
        QCOMPARE(pty->read(300), QByteArray());
    // A strip still open is read afresh with the targets of the final.
    else if (inputDialog()->isVisible())
        QCOMPARE(pty->read(), enq + commandFrame("SCH=LP;TEA=ZT;SSC=1;SGE=10;TEM;RIA=ZR;"));
}

void FinalModeTest::finalThatCannotBeWrittenIsReported()
{
    // Written before start, so that it is in place when the window is created. The folder does not
    // exist, and the failed save must not create it.
    writeCompetitionIni("[General]\nresultsFileFolder=missing/\n");
    start();
    finalAction()->trigger();
    typeTargetNumber("7");
    pty->read();
    sendMessage(finalShotMessage("10.2", 100));
    sendMessage(finalShotMessage("9.6", 100));

    QString text;
    answerNextMessageBox("OK", nullptr, &text);
    okButton()->click();
    QTRY_VERIFY(!text.isEmpty());
    QCOMPARE(text,
             QString("Rány se nepodařilo uložit do souboru %1.\n\nNeuložené hodnoty: 10.2, "
                     "9.6\n\nZkontrolujte složku s výsledky a tyto rány zadejte znovu.")
                     .arg(QDir::toNativeSeparators(
                             QDir::current().absoluteFilePath("missing/f/12.CSV"))));
    QVERIFY(!QDir("missing").exists());
}

void FinalModeTest::liveResultsFollowTheFinal()
{
    start();
    // The trigger returns with the settings dialog open, so the dialog is worked on directly and
    // needs no armed answer.
    window->findChild<QAction *>("actionSettings")->trigger();
    auto settings = window->findChild<QDialog *>("CompetitionSettingsDialog");
    settings->findChild<QCheckBox *>("liveResultsCheckBox")->setChecked(true);
    settings->findChild<QPushButton *>("applyButton")->click();

    finalAction()->trigger();
    typeTargetNumber("7");
    pty->read();
    readFinalShots({ "10.4", "9.8" });
    // 10.4 + 9.8 is written as 20,2 with a decimal comma, followed further on by the number of
    // shots. The file is waited for, since it need not be complete when the click on OK returns.
    QTRY_VERIFY(
            readFile("vysledky.csv").contains("VzPi-finale;1;12;Alpha Beta;;;;;;;;;;20,2;;2;\n"));

    chooseFromMenu(0, 0, 1); // "Smazat ránu" on final shot 1
    QTRY_VERIFY(
            readFile("vysledky.csv").contains("VzPi-finale;1;12;Alpha Beta;;;;;;;;;;9,8;;1;\n"));
    QVERIFY(QString::fromUtf8(readFile("vysledky.html")).contains("Finále"));
}

// The stored shots are laid out anew when the series length changes, without another strip being
// read. Five to a row give 5 + 1 columns and a sum of 51.5; three to a row give 3 + 1 columns,
// with 10.1 + 10.2 + 10.3 = 30.6 and then 10.4 + 10.5 = 20.9.
void FinalModeTest::finalOnShowFollowsTheSeriesLength()
{
    QDir().mkdir("f");
    QByteArray final;
    for (const char *value : { "10.1", "10.2", "10.3", "10.4", "10.5" })
        final += resultsLine(12, value);
    writeCompetitionFile("f/12.CSV", final);
    start();
    finalAction()->trigger();
    typeTargetNumber("7");
    QCOMPARE(table()->model()->columnCount(), 6);
    QCOMPARE(cell(0, 5), QString("51.5"));

    window->findChild<QAction *>("actionSettings")->trigger();
    auto settings = window->findChild<QDialog *>("CompetitionSettingsDialog");
    auto series = settings->findChild<QComboBox *>("finalSeriesBox");
    series->setCurrentIndex(series->findText("Tři rány"));
    settings->findChild<QPushButton *>("applyButton")->click();

    QCOMPARE(table()->model()->columnCount(), 4);
    QCOMPARE(cell(0, 3), QString("30.6"));
    QCOMPARE(cell(1, 1), QString("10.5"));
    QCOMPARE(cell(1, 3), QString("20.9"));
}

QTEST_MAIN(FinalModeTest)
#include "tst_finalmode.moc"
