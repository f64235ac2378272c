/*
 * Drives a DisagInputDialog from outside and checks what it emits, shows and logs while a strip of
 * up to ten shots is read, typed, confirmed or dropped. Before a test, init() builds and shows a
 * new dialog for start number 12 and target 7 and ties its three signals to one Emitted record, so
 * order across signals can be checked as well as contents. Shots arrive through sendShots(), typed
 * values through field(), and pressOk() confirms them. The Logger is built once for the whole run,
 * so log checks see lines of earlier tests too. A modal question blocks the call that raises it,
 * so its answer must be armed before that call.
 */
#include "disaginputdialog.h"
#include "logger.h"
#include "modalanswer.h"
#include "workdir.h"

#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include <memory>

// What the dialog emitted, in order.
struct Emitted
{
    // Signal names from all three signals in one list, so a test can demand that stopTimer comes
    // before toWrite, or that a refused series yields stopTimer alone.
    QStringList events;
    // One entry per toWrite, with the competitor and the slots as they were handed over. Checking
    // that the size is 1 also rules out a second write of the same series.
    std::vector<std::pair<Shooter, std::vector<Shot>>> written;
    QList<int> nextTargetShots;
};

// Qt Test runs these slots in declaration order. A slot with a twin ending in _data runs once per
// row of that table, with init() and cleanup() around every row, so rows share no dialog state;
// what they do share is the log.
class DisagInputDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void shotsFillFieldsInArrivalOrderColouredByMark();
    void okWritesAllTenSlotsWithTypedValuesRepaired();
    void okWithEmptyFieldsWritesTenEmptySlots();
    void typedWholeNumbersMeanPoints_data();
    void typedWholeNumbersMeanPoints();
    void invalidValueReopensDialogWithItsNumber_data();
    void invalidValueReopensDialogWithItsNumber();
    void tenthShotConfirmsByItself();
    void tenthShotWaitsForValueOfRejectedShot_data();
    void tenthShotWaitsForValueOfRejectedShot();
    void shotsBeyondTheTenthAreReportedAndDropped();
    void invalidTenthShotKeepsSeriesAndRefusesFurtherShots();
    void cancelDropsTheStripAndLogsEachValue_data();
    void cancelDropsTheStripAndLogsEachValue();
    void enterConfirmsWhateverWasClickedBefore_data();
    void enterConfirmsWhateverWasClickedBefore();
    void unsavedQuestionDefaultsToBackAndNamesEmptyRedFields_data();
    void unsavedQuestionDefaultsToBackAndNamesEmptyRedFields();
    void valuesNotOnShowAreDroppedWithoutQuestion();
    void chosenShotCountIsLoggedAndAnnounced();
    void cancelledShotCountQuestionAnnouncesNothing();
    void labelShowsTargetAndNextTargetNumber();
    void headerNamesExtraTargetUntilTheStripEnds_data();
    void headerNamesExtraTargetUntilTheStripEnds();
    void anotherCompetitorNeverGetsShotsShownForThePrevious_data();
    void anotherCompetitorNeverGetsShotsShownForThePrevious();

private:
    QLineEdit *field(int i) const;
    void sendShots(const std::vector<Shot> &shots);
    void pressOk();
    QByteArray log() const;

    // Built once in initTestCase() and kept until the test object goes, while the dialog below is
    // replaced for every test.
    std::unique_ptr<Logger> logger;
    std::unique_ptr<DisagInputDialog> dialog;
    Emitted emitted;
};

// The default position is deliberately not zero: a slot that kept the machine's position can be
// told from one reset to "0.0", and the surplus and not-taken log lines can be matched in full,
// such as "7.0;1.5;-0.3333".
static Shot shot(const QString &value, ShotStatus status = Accepted, const QString &x = "1.5",
                 const QString &y = "-0.3333")
{
    return Shot { value, x, y, status };
}

// Reads the Active colour group by name, so the result does not depend on whether the test window
// happens to have the focus.
static QColor baseColour(QLineEdit *edit)
{
    return edit->palette().color(QPalette::Active, QPalette::Base);
}

void DisagInputDialogTest::initTestCase()
{
    // The directory is settled before the Logger exists, because log() later reads log.log by a
    // relative path and both must mean the same place.
    enterFreshWorkingDirectory();
    logger = std::make_unique<Logger>();
}

void DisagInputDialogTest::init()
{
    dialog = std::make_unique<DisagInputDialog>();
    // Cleared before the signals are connected. The connections in turn come before setShooter()
    // and show(), so anything emitted during setup would land in the record and show up in tests
    // that expect no events.
    emitted = Emitted();
    connect(dialog.get(), &DisagInputDialog::stopTimer, this,
            [this] { emitted.events << "stopTimer"; });
    connect(dialog.get(), &DisagInputDialog::toWrite, this,
            [this](Shooter shooter, std::vector<Shot> shots) {
                emitted.events << "toWrite";
                emitted.written.emplace_back(shooter, shots);
            });
    connect(dialog.get(), &DisagInputDialog::nextTargetShots, this, [this](int shots) {
        emitted.events << "nextTargetShots";
        emitted.nextTargetShots << shots;
    });
    Shooter shooter;
    shooter.setStartNumber(12);
    shooter.setTargetNumber(7);
    dialog->setShooter(shooter);
    dialog->show();
}

void DisagInputDialogTest::cleanup()
{
    // Destroying the dialog also ends its connections, so nothing from this test can write into
    // the record of the next one.
    dialog.reset();
}

// Maps a zero-based index to the object name in the form, which has no suffix for the first field
// and counts from 2 after that: 0 gives "textEdit", 3 gives "textEdit_4", 9 gives "textEdit_10".
// Messages and log lines use the same one-based count, hence the "+ 1" in the tests.
QLineEdit *DisagInputDialogTest::field(int i) const
{
    return dialog->findChild<QLineEdit *>(i == 0 ? QString("textEdit")
                                                 : QString("textEdit_%1").arg(i + 1));
}

void DisagInputDialogTest::sendShots(const std::vector<Shot> &shots)
{
    // Calls the slot by name through the meta-object system. The direct connection makes it run
    // before invokeMethod() returns, so fields and signals can be checked on the next line.
    // QVERIFY fails if the slot is not found under this name and argument type, but it returns
    // only from this helper and not from the calling test.
    QVERIFY(QMetaObject::invokeMethod(dialog.get(), "nextShot", Qt::DirectConnection,
                                      Q_ARG(std::vector<Shot>, shots)));
}

void DisagInputDialogTest::pressOk()
{
    // click() runs the connected slots before it returns, so the written series, or the message
    // box that refuses it, has been dealt with by the time pressOk() ends.
    dialog->findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Ok)->click();
}

QByteArray DisagInputDialogTest::log() const
{
    return readFile("log.log");
}

// Two batches must fill one continuous series: the second starts in the fourth field because the
// rejected shot used up the third. That field stays empty and turns red, so the value 10.2 the
// machine sent for it is not shown. Five shots do not complete a series, so no signal is expected.
void DisagInputDialogTest::shotsFillFieldsInArrivalOrderColouredByMark()
{
    sendShots({ shot("9.7"), shot("8.4", Flagged), shot("10.2", Rejected) });
    sendShots({ shot("7.1"), shot("10.9") });

    const QStringList expected { "9.7", "8.4", "", "7.1", "10.9", "", "", "", "", "" };
    for (int i = 0; i < 10; ++i)
        QCOMPARE(field(i)->text(), expected.at(i));
    QCOMPARE(baseColour(field(0)), QColor(255, 255, 255));
    QCOMPARE(baseColour(field(1)), QColor(250, 250, 0));
    QCOMPARE(baseColour(field(2)), QColor(250, 0, 0));
    QCOMPARE(baseColour(field(3)), QColor(255, 255, 255));
    // The Inactive group is checked too, so the mark must stay visible when the window loses the
    // focus.
    QCOMPARE(field(1)->palette().color(QPalette::Inactive, QPalette::Base), QColor(250, 250, 0));
    QVERIFY(emitted.events.isEmpty());
}

// Mixes an untouched shot, a typed-over one, a value typed into a rejected slot and one typed into
// an unused slot, so that each source of a value is covered in a single write.
void DisagInputDialogTest::okWritesAllTenSlotsWithTypedValuesRepaired()
{
    sendShots({ shot("9.7", Accepted, "1.5", "-2"), shot("8.4", Flagged, "0.1", "0.2"),
                shot("10.2", Rejected) });
    field(1)->setText("8.5");
    field(2)->setText("10,2");
    field(3)->setText("95");

    pressOk();

    QCOMPARE(emitted.events, (QStringList { "stopTimer", "toWrite" }));
    const Shooter &shooter = emitted.written.at(0).first;
    const std::vector<Shot> &shots = emitted.written.at(0).second;
    QCOMPARE(shooter.startNumber(), 12);
    // The series is written with all ten slots, empty ones included, so a slot's index stays its
    // shot number; here slots 4 to 9 carry no value.
    QCOMPARE(shots.size(), size_t(10));
    QCOMPARE(shots[0].value, QString("9.7"));
    QCOMPARE(shots[0].xPos, QString("1.5"));
    QCOMPARE(shots[0].yPos, QString("-2"));
    QCOMPARE(shots[1].value, QString("8.5"));
    // A typed value does not inherit the machine's data: 8.4 at 0.1/0.2 and Flagged becomes 8.5 at
    // 0.0 and Accepted. The untouched first shot keeps its 1.5/-2.
    QCOMPARE(shots[1].xPos, QString("0.0"));
    QCOMPARE(shots[1].status, Accepted);
    QCOMPARE(shots[2].value, QString("10.2"));
    QCOMPARE(shots[2].yPos, QString("0.0"));
    QCOMPARE(shots[3].value, QString("9.5"));
    for (int i = 4; i < 10; ++i)
        QVERIFY(shots[i].value.isEmpty());

    QVERIFY(dialog->isHidden());
    for (int i = 0; i < 10; ++i) {
        QVERIFY(field(i)->text().isEmpty());
        QCOMPARE(baseColour(field(i)), QColor(255, 255, 255));
    }

    // The emptied dialog starts the next series in the first field once the
    // next strip shows it again.
    dialog->show();
    sendShots({ shot("6.6") });
    QCOMPARE(field(0)->text(), QString("6.6"));
}

// No answer is armed here, because an empty field counts as a missing shot and not as an invalid
// one: OK must go through without a question.
void DisagInputDialogTest::okWithEmptyFieldsWritesTenEmptySlots()
{
    pressOk();
    QCOMPARE(emitted.written.size(), size_t(1));
    QCOMPARE(emitted.written[0].second.size(), size_t(10));
    for (const Shot &stripSlot : emitted.written[0].second)
        QVERIFY(stripSlot.value.isEmpty());
}

// The scoring column is 0 for whole points and 1 for decimal points. It matters for 9 and 0, which
// become 9.0 and 0.0 with whole points but are refused with decimal points. 10 is accepted either
// way, and larger whole numbers are read as tenths, so 95 is 9.5 and 104 is 10.4.
void DisagInputDialogTest::typedWholeNumbersMeanPoints_data()
{
    QTest::addColumn<int>("scoring");
    QTest::addColumn<bool>("fromMachine");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("stored"); // empty: refused as invalid

    QTest::newRow("10, whole points") << 0 << false << "10"
                                      << "10.0";
    QTest::newRow("10, decimal points") << 1 << false << "10"
                                        << "10.0";
    QTest::newRow("9, whole points") << 0 << false << "9"
                                     << "9.0";
    QTest::newRow("9, decimal points") << 1 << false << "9"
                                       << "";
    QTest::newRow("0, whole points") << 0 << false << "0"
                                     << "0.0";
    QTest::newRow("0, decimal points") << 1 << false << "0"
                                       << "";
    QTest::newRow("95") << 0 << false << "95"
                        << "9.5";
    QTest::newRow("104") << 0 << false << "104"
                         << "10.4";
    QTest::newRow("10,4") << 1 << false << "10,4"
                          << "10.4";
    // Repair applies to typed text only. The same 9 that is stored as 9.0 when typed under whole
    // points is refused when it came from the machine.
    QTest::newRow("9 from the machine stays as it came") << 0 << true << "9"
                                                         << "";
}

void DisagInputDialogTest::typedWholeNumbersMeanPoints()
{
    QFETCH(int, scoring);
    QFETCH(bool, fromMachine);
    QFETCH(QString, value);
    QFETCH(QString, stored);

    Shooter shooter;
    shooter.setStartNumber(12);
    shooter.setTargetNumber(7);
    shooter.setScoring(scoring);
    dialog->setShooter(shooter);
    if (fromMachine)
        sendShots({ shot(value) });
    else
        field(0)->setText(value);
    QString text;
    // Armed only for the rows that expect a refusal, since the others raise no message box that
    // would use up the answer.
    if (stored.isEmpty())
        answerNextMessageBox("OK", nullptr, &text);
    pressOk();

    if (stored.isEmpty()) {
        QCOMPARE(text, QString("Rána číslo 1 není platná - zkontrolujte ji."));
        QVERIFY(emitted.written.empty());
        return;
    }
    QCOMPARE(emitted.written.size(), size_t(1));
    QCOMPARE(emitted.written[0].second[0].value, stored);
}

// The logged column differs from the typed one where a comma was repaired: 0,5 is logged as 0.5,
// although the field goes on showing what the operator typed.
void DisagInputDialogTest::invalidValueReopensDialogWithItsNumber_data()
{
    QTest::addColumn<int>("fieldIndex");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("logged");

    QTest::newRow("0,5 in field 4") << 3 << "0,5"
                                    << "0.5";
    QTest::newRow("11.0 in field 1") << 0 << "11.0"
                                     << "11.0";
    QTest::newRow("letters in field 10") << 9 << "x"
                                         << "x";
}

void DisagInputDialogTest::invalidValueReopensDialogWithItsNumber()
{
    QFETCH(int, fieldIndex);
    QFETCH(QString, typed);
    QFETCH(QString, logged);

    // A valid value with a comma in an earlier field shows that a refusal further on does not lose
    // it: 9,1 must come out as 9.1 in the later write. The row for field 1 has no earlier field to
    // use.
    if (fieldIndex != 0)
        field(0)->setText("9,1");
    field(fieldIndex)->setText(typed);
    QString title;
    QString text;
    answerNextMessageBox("OK", &title, &text);
    pressOk();

    QCOMPARE(title, QString("Chyba"));
    QCOMPARE(text, QString("Rána číslo %1 není platná - zkontrolujte ji.").arg(fieldIndex + 1));
    QVERIFY(log().contains(QString("<WARNING> Shot number %1 invalid: value: %2")
                                   .arg(fieldIndex + 1)
                                   .arg(logged)
                                   .toUtf8()));
    // The timer is stopped even when the series is refused; only toWrite is held back.
    QCOMPARE(emitted.events, QStringList { "stopTimer" });
    QVERIFY(dialog->isVisible());
    QCOMPARE(field(fieldIndex)->text(), typed);

    // Corrected, the series goes through, the repaired earlier value included.
    field(fieldIndex)->setText("12");
    pressOk();
    QCOMPARE(emitted.written.size(), size_t(1));
    QCOMPARE(emitted.written[0].second[fieldIndex].value, QString("1.2"));
    if (fieldIndex != 0)
        QCOMPARE(emitted.written[0].second[0].value, QString("9.1"));
}

// Eight shots leave the dialog waiting. The last two come in one batch, and the tenth triggers the
// same stopTimer and toWrite as OK without any click, after which the dialog is hidden and empty.
void DisagInputDialogTest::tenthShotConfirmsByItself()
{
    sendShots({ shot("9.1"), shot("9.2"), shot("9.3"), shot("9.4"), shot("9.5"), shot("9.6"),
                shot("9.7"), shot("9.8") });
    QVERIFY(emitted.events.isEmpty());
    sendShots({ shot("9.9"), shot("10.0", Accepted, "0.01", "0.02") });

    QCOMPARE(emitted.events, (QStringList { "stopTimer", "toWrite" }));
    const std::vector<Shot> &shots = emitted.written.at(0).second;
    QCOMPARE(shots[0].value, QString("9.1"));
    QCOMPARE(shots[9].value, QString("10.0"));
    QCOMPARE(shots[9].xPos, QString("0.01"));
    QVERIFY(dialog->isHidden());
    QVERIFY(field(9)->text().isEmpty());
}

// An empty red field holds back the automatic confirmation, whether it belongs to the tenth shot
// itself or to an earlier one. Once its value is typed before the tenth shot arrives, the series
// confirms itself as usual.
void DisagInputDialogTest::tenthShotWaitsForValueOfRejectedShot_data()
{
    QTest::addColumn<int>("rejected");
    QTest::addColumn<bool>("typedBeforeTenth");

    QTest::newRow("tenth shot rejected") << 9 << false;
    QTest::newRow("earlier rejected shot still empty") << 3 << false;
    QTest::newRow("earlier rejected shot typed in time") << 3 << true;
}

void DisagInputDialogTest::tenthShotWaitsForValueOfRejectedShot()
{
    QFETCH(int, rejected);
    QFETCH(bool, typedBeforeTenth);

    // Covers the first nine shots only, so in the row with index 9 all of them are accepted and
    // the rejection is carried by the tenth shot sent below.
    for (int i = 0; i < 9; ++i)
        sendShots({ shot("9.0", i == rejected ? Rejected : Accepted) });
    if (typedBeforeTenth)
        field(rejected)->setText("8.8");
    sendShots({ shot("10.0", rejected == 9 ? Rejected : Accepted) });

    if (typedBeforeTenth) {
        QCOMPARE(emitted.events, (QStringList { "stopTimer", "toWrite" }));
        QCOMPARE(emitted.written[0].second[rejected].value, QString("8.8"));
        return;
    }
    // The operator still has to type the value the machine could not give.
    QVERIFY(emitted.events.isEmpty());
    QVERIFY(dialog->isVisible());
    QVERIFY(field(rejected)->text().isEmpty());
    QCOMPARE(baseColour(field(rejected)), QColor(250, 0, 0));

    // The empty red field is not a free slot: an eleventh shot is refused as surplus instead of
    // filling it, and the series stays open for the operator.
    QString text;
    answerNextMessageBox("OK", nullptr, &text);
    sendShots({ shot("7.7") });
    QCOMPARE(text, QString("V sérii bylo více ran. Nepřijaté rány: 7.7"));

    field(rejected)->setText("8,8");
    pressOk();
    QCOMPARE(emitted.written.size(), size_t(1));
    const std::vector<Shot> &shots = emitted.written[0].second;
    QCOMPARE(shots[rejected].value, QString("8.8"));
    // With the tenth shot rejected, this slot is the typed one and holds 8.8; otherwise it holds
    // the 10.0 the machine sent.
    QCOMPARE(shots[9].value, rejected == 9 ? QString("8.8") : QString("10.0"));
}

// Eight shots and then a batch of four: 9.0 and 10.0 complete the series, while 7.0 and 6.0 are
// left over. They are named together in one message, in arrival order, and logged one line each
// with their position.
void DisagInputDialogTest::shotsBeyondTheTenthAreReportedAndDropped()
{
    sendShots(std::vector<Shot>(8, shot("8.0")));
    QString text;
    answerNextMessageBox("OK", nullptr, &text);
    sendShots({ shot("9.0"), shot("10.0"), shot("7.0"), shot("6.0") });

    QCOMPARE(text, QString("V sérii bylo více ran. Nepřijaté rány: 7.0, 6.0"));
    QVERIFY(log().contains("<WARNING> Surplus shot refused: 7.0;1.5;-0.3333\r\n"));
    QVERIFY(log().contains("<WARNING> Surplus shot refused: 6.0;1.5;-0.3333\r\n"));
    QCOMPARE(emitted.written.size(), size_t(1));
    QCOMPARE(emitted.written[0].second[9].value, QString("10.0"));
    // The surplus did not slip into the emptied dialog of the next series.
    for (int i = 0; i < 10; ++i)
        QVERIFY(field(i)->text().isEmpty());

    // Reading the next strip (show and clear) starts from the first field again.
    dialog->show();
    QVERIFY(QMetaObject::invokeMethod(dialog.get(), "clearDialog", Qt::DirectConnection));
    sendShots({ shot("5.5") });
    QCOMPARE(field(0)->text(), QString("5.5"));
}

// The automatic confirmation checks values just as OK does. An invalid tenth shot keeps the dialog
// open with all ten fields filled, so a further shot has no slot and must not overwrite any value.
void DisagInputDialogTest::invalidTenthShotKeepsSeriesAndRefusesFurtherShots()
{
    sendShots(std::vector<Shot>(9, shot("8.0")));
    QString text;
    answerNextMessageBox("OK", nullptr, &text);
    sendShots({ shot("11.0") });
    QCOMPARE(text, QString("Rána číslo 10 není platná - zkontrolujte ji."));
    QVERIFY(emitted.written.empty());
    QVERIFY(dialog->isVisible());

    // The first answer was spent on the message about shot 10, so the surplus message needs one of
    // its own; text is overwritten with the new wording.
    answerNextMessageBox("OK", nullptr, &text);
    sendShots({ shot("7.7") });
    QCOMPARE(text, QString("V sérii bylo více ran. Nepřijaté rány: 7.7"));
    QCOMPARE(field(9)->text(), QString("11.0"));
    QCOMPARE(field(0)->text(), QString("8.0"));

    field(9)->setText("10.1");
    pressOk();
    QCOMPARE(emitted.written.size(), size_t(1));
    QCOMPARE(emitted.written[0].second[9].value, QString("10.1"));
}

// The three ways of leaving the dialog without OK must have the same effect, so they share one
// test body.
void DisagInputDialogTest::cancelDropsTheStripAndLogsEachValue_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << "cancel";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("window closed") << "close";
}

void DisagInputDialogTest::cancelDropsTheStripAndLogsEachValue()
{
    QFETCH(QString, how);

    sendShots({ shot("9.7"), shot("8.4", Flagged), shot("10.2", Rejected) });
    // Typed values are logged as they stand in the field: the log line expected below has 9,5 with
    // its comma, not 9.5.
    field(3)->setText("9,5");
    if (how == "cancel")
        dialog->findChild<QDialogButtonBox *>("buttonBox")
                ->button(QDialogButtonBox::Cancel)
                ->click();
    else if (how == "escape")
        QTest::keyClick(field(0), Qt::Key_Escape);
    else
        dialog->close();

    QCOMPARE(emitted.events, QStringList { "stopTimer" });
    QVERIFY(dialog->isHidden());
    for (int i = 0; i < 10; ++i) {
        QVERIFY(field(i)->text().isEmpty());
        QCOMPARE(baseColour(field(i)), QColor(255, 255, 255));
    }
    for (const QByteArray &dropped :
         { QByteArray("shot 1 of the series: 9.7\r\n"), QByteArray("shot 2 of the series: 8.4\r\n"),
           QByteArray("shot 4 of the series: 9,5\r\n") }) {
        QVERIFY2(log().contains("<WARNING> Cancelled strip, shot dropped: start number 12, "
                                "target 7, "
                                + dropped),
                 dropped);
    }
    // The rejected third shot left its field empty, so there is no value to log. This check reads
    // the whole log of the run, so a test placed before this one must not drop a shot from the
    // third field.
    QVERIFY(!log().contains("shot 3 of the series"));

    // The machine goes on reading the strip: its shots are logged, not taken,
    // and the series never confirms itself.
    sendShots(std::vector<Shot>(10, shot("8.8")));
    QCOMPARE(emitted.events, QStringList { "stopTimer" });
    QCOMPARE(field(1)->text(), QString());
    QVERIFY(log().contains(
            "<WARNING> Shot received while no strip is open, not taken: 8.8;1.5;-0.3333\r\n"));

    // Read again, the strip starts empty and stores only what it reads now.
    dialog->show();
    QVERIFY(QMetaObject::invokeMethod(dialog.get(), "clearDialog", Qt::DirectConnection));
    sendShots({ shot("9.9") });
    pressOk();
    QCOMPARE(emitted.written.size(), size_t(1));
    QCOMPARE(emitted.written[0].second[0].value, QString("9.9"));
    for (int i = 1; i < 10; ++i)
        QVERIFY(emitted.written[0].second[i].value.isEmpty());
}

void DisagInputDialogTest::enterConfirmsWhateverWasClickedBefore_data()
{
    QTest::addColumn<QString>("clicked");
    QTest::newRow("Cancel") << "cancel";
    QTest::newRow("Jiný počet ran, question cancelled") << "shots";
    QTest::newRow("a field") << "field";
}

// Enter is the normal confirmation of a strip: after any click in an earlier
// strip the dialog opens with OK as the default button, holding the focus.
void DisagInputDialogTest::enterConfirmsWhateverWasClickedBefore()
{
    QFETCH(QString, clicked);
    auto buttons = dialog->findChild<QDialogButtonBox *>("buttonBox");
    QPushButton *ok = buttons->button(QDialogButtonBox::Ok);

    if (clicked == "cancel") {
        QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    } else if (clicked == "shots") {
        // The shot count question is opened by the click and blocks it, so its rejection is set up
        // first.
        rejectNextDialog();
        QTest::mouseClick(dialog->findChild<QPushButton *>("nextTargetShotsButton"),
                          Qt::LeftButton);
        dialog->hide();
    } else {
        QTest::mouseClick(field(4), Qt::LeftButton);
        dialog->hide();
    }
    // Cancelling above has already emitted stopTimer. Without this reset the exact comparison of
    // the events below would fail in that row.
    emitted = Emitted();

    dialog->show();
    // focusWidget() names the child that would get the keyboard input, even if the window system
    // has not activated the window, so this holds on a desktop and in a headless run alike.
    QCOMPARE(dialog->focusWidget(), ok);
    QVERIFY(ok->isDefault());
    sendShots({ shot("9.1") });
    QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
    QCOMPARE(emitted.events, (QStringList { "stopTimer", "toWrite" }));
    QCOMPARE(emitted.written[0].second[0].value, QString("9.1"));

    // Enter in a field the operator typed into confirms as well.
    dialog->show();
    sendShots({ shot("8.2") });
    QTest::mouseClick(field(1), Qt::LeftButton);
    QTest::keyClicks(field(1), "95");
    // The keypad's Enter has its own key code, so it is tested separately from the Return key used
    // above.
    QTest::keyClick(field(1), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(emitted.written.size(), size_t(2));
    QCOMPARE(emitted.written[1].second[1].value, QString("9.5"));
}

// The note counts fields from 1, so the indexes 0 and 3 appear as "(1, 4)". With no empty red
// field the note is left out together with its blank line.
void DisagInputDialogTest::unsavedQuestionDefaultsToBackAndNamesEmptyRedFields_data()
{
    QTest::addColumn<QList<int>>("rejected");
    QTest::addColumn<QString>("note");

    QTest::newRow("no red field") << QList<int> {} << "";
    QTest::newRow("one empty red field") << QList<int> { 2 }
                                         << "\n\nPrázdná červená pole (3) se "
                                            "při uložení zahodí.";
    QTest::newRow("two empty red fields")
            << QList<int> { 0, 3 } << "\n\nPrázdná červená pole (1, 4) se při uložení zahodí.";
}

void DisagInputDialogTest::unsavedQuestionDefaultsToBackAndNamesEmptyRedFields()
{
    QFETCH(QList<int>, rejected);
    QFETCH(QString, note);

    const QStringList values { "9.1", "9.2", "9.3", "9.4", "9.5" };
    for (int i = 0; i < values.size(); ++i)
        sendShots({ shot(values[i], rejected.contains(i) ? Rejected : Accepted) });
    // The values the question has to list: those of rejected shots are missing, because their
    // fields are empty. For the indexes 0 and 3 that leaves 9.2, 9.3 and 9.5.
    QStringList held;
    for (int i = 0; i < values.size(); ++i) {
        if (!rejected.contains(i))
            held << values[i];
    }

    QString text, defaultText, escapeText;
    // Runs while settleUnsavedShots() is blocked in the question, so the captured locals are still
    // alive. The key press at the end closes the box and lets that call return; the button texts
    // must be read before it.
    answerNextModal([&](QWidget *modal) {
        auto box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        text = box->text();
        defaultText = box->defaultButton()->text();
        escapeText = box->escapeButton()->text();
        // A reflexive Return.
        QTest::keyClick(box, Qt::Key_Return);
    });
    const QByteArray logBefore = log();
    // False means the shots are still unsettled and the caller must not go on; true is returned
    // once they are stored, dropped or were never there.
    QVERIFY(!dialog->settleUnsavedShots());

    QCOMPARE(text, "Rány terče 7 (závodník 12) nejsou uloženy: " + held.join(", ") + note);
    QCOMPARE(defaultText, QString("Zpět"));
    QCOMPARE(escapeText, QString("Zpět"));
    // Back: nothing stored, nothing dropped, the strip still open.
    QVERIFY(emitted.events.isEmpty());
    QCOMPARE(log(), logBefore);
    QVERIFY(dialog->isVisible());
    for (int i = 0; i < values.size(); ++i)
        QCOMPARE(field(i)->text(), rejected.contains(i) ? QString() : values[i]);

    // Saved, the empty red fields are dropped with the strip stored.
    answerNextMessageBox("Uložit");
    QVERIFY(dialog->settleUnsavedShots());
    QCOMPARE(emitted.written.size(), size_t(1));
    QStringList stored;
    for (const Shot &slot : emitted.written[0].second) {
        if (!slot.value.isEmpty())
            stored << slot.value;
    }
    // The same list that the question named must be what was stored, in the same order.
    QCOMPARE(stored, held);
}

// What the operator cannot see is never stored by an answer to a question
// about it; it is dropped, and the log names it.
void DisagInputDialogTest::valuesNotOnShowAreDroppedWithoutQuestion()
{
    sendShots({ shot("9.7"), shot("8.4") });
    dialog->hide();
    QStringList asked;
    rejectAnyModal(&asked);

    QVERIFY(dialog->settleUnsavedShots());
    // Keeps the event loop running for a while, so a question raised with a delay would still be
    // noticed before the list is checked.
    QTest::qWait(400);

    QCOMPARE(asked, QStringList());
    QVERIFY(emitted.written.empty());
    QVERIFY(field(0)->text().isEmpty());
    QVERIFY(log().contains("<WARNING> Shot of no open strip discarded: start number 12, target 7, "
                           "shot 2 of the series: 8.4\r\n"));
    // With nothing held there is nothing to ask about.
    dialog->show();
    rejectAnyModal(&asked);
    QVERIFY(dialog->settleUnsavedShots());
    QTest::qWait(400);
    QCOMPARE(asked, QStringList());
}

void DisagInputDialogTest::chosenShotCountIsLoggedAndAnnounced()
{
    QString title;
    QString label;
    // The question offers 1 to 5 shots with 1 preset. The handler picks 3, which differs from the
    // preset, so the signal and the log line prove that the chosen number was used.
    answerNextModal([&title, &label](QWidget *modal) {
        auto question = qobject_cast<QInputDialog *>(modal);
        QVERIFY(question);
        title = question->windowTitle();
        label = question->labelText();
        QCOMPARE(question->intValue(), 1);
        QCOMPARE(question->intMinimum(), 1);
        QCOMPARE(question->intMaximum(), 5);
        question->setIntValue(3);
        question->accept();
    });
    QTest::mouseClick(dialog->findChild<QPushButton *>("nextTargetShotsButton"), Qt::LeftButton);

    QCOMPARE(title, QString("Kolik ran?"));
    QCOMPARE(label, QString("Kolik ran bude v následujícím terči?"));
    QCOMPARE(emitted.nextTargetShots, QList<int> { 3 });
    QVERIFY(log().contains("<INFO> Changed number of shots in next target: 3"));
}

void DisagInputDialogTest::cancelledShotCountQuestionAnnouncesNothing()
{
    const QByteArray logBefore = log();
    rejectNextDialog();
    QTest::mouseClick(dialog->findChild<QPushButton *>("nextTargetShotsButton"), Qt::LeftButton);

    QVERIFY(emitted.events.isEmpty());
    // Comparing the whole log shows that no line of any kind was added, not only that the
    // announcement is missing.
    QCOMPARE(log(), logBefore);
}

// The label shows the target number, a slash and the number of the next target. Without shots the
// second part is 1; with 22 shots it is 12, which agrees with 22 / 2 + 1. The long text 111/12
// must still be shown at 19 points.
void DisagInputDialogTest::labelShowsTargetAndNextTargetNumber()
{
    auto label = dialog->findChild<QLabel *>("nextTargetLabel");
    QCOMPARE(label->text(), QString("7/1"));
    Shooter shooter;
    shooter.setTargetNumber(111);
    for (int i = 0; i < 22; ++i)
        shooter.addShot("9.0", "0", "0");
    dialog->setShooter(shooter);
    QCOMPARE(label->text(), QString("111/12"));
    QCOMPARE(label->font().pointSize(), 19);
}

// The three counts cover the three Czech plural forms: 1 rána, 2 to 4 rány, 5 and more ran. Each
// row also ends the strip in a different way, and all of them must bring back the normal header.
void DisagInputDialogTest::headerNamesExtraTargetUntilTheStripEnds_data()
{
    QTest::addColumn<int>("shots");
    QTest::addColumn<QString>("ending");
    QTest::addColumn<QString>("header");

    QTest::newRow("1 shot, stored") << 1 << "ok"
                                    << "7/1 (1 rána)";
    QTest::newRow("3 shots, cancelled") << 3 << "cancel"
                                        << "7/1 (3 rány)";
    QTest::newRow("5 shots, another strip looked up") << 5 << "another strip"
                                                      << "7/1 (5 ran)";
}

void DisagInputDialogTest::headerNamesExtraTargetUntilTheStripEnds()
{
    QFETCH(int, shots);
    QFETCH(QString, ending);
    QFETCH(QString, header);
    auto label = dialog->findChild<QLabel *>("nextTargetLabel");
    auto passiveLabel = dialog->findChild<QLabel *>("nextTargetPassiveLabel");

    answerNextModal([shots](QWidget *modal) {
        auto question = qobject_cast<QInputDialog *>(modal);
        QVERIFY(question);
        question->setIntValue(shots);
        question->accept();
    });
    QTest::mouseClick(dialog->findChild<QPushButton *>("nextTargetShotsButton"), Qt::LeftButton);
    QCOMPARE(passiveLabel->text(), QString("Terč navíc:"));
    QCOMPARE(label->text(), header);

    // The same competitor reloaded while the strip is read keeps the header.
    Shooter same;
    same.setStartNumber(12);
    same.setTargetNumber(7);
    dialog->setShooter(same);
    QCOMPARE(label->text(), header);

    sendShots({ shot("9.9") });
    if (ending == "ok") {
        pressOk();
    } else if (ending == "cancel") {
        dialog->reject();
    } else {
        Shooter next;
        next.setStartNumber(13);
        next.setTargetNumber(9);
        dialog->setShooter(next);
    }
    QCOMPARE(passiveLabel->text(), QString("Další terč:"));
    QCOMPARE(label->text(), ending == "another strip" ? QString("9/1") : QString("7/1"));
}

// A strip is identified by start number and target number together: 12/8 shares the competitor
// with 12/7 but is another strip, so the shots on show must not pass to it.
void DisagInputDialogTest::anotherCompetitorNeverGetsShotsShownForThePrevious_data()
{
    QTest::addColumn<int>("startNumber");
    QTest::addColumn<int>("targetNumber");
    QTest::addColumn<bool>("keepsShots");
    QTest::newRow("same competitor and strip reloaded") << 12 << 7 << true;
    QTest::newRow("another strip of the same competitor") << 12 << 8 << false;
    QTest::newRow("another competitor") << 13 << 9 << false;
}

void DisagInputDialogTest::anotherCompetitorNeverGetsShotsShownForThePrevious()
{
    QFETCH(int, startNumber);
    QFETCH(int, targetNumber);
    QFETCH(bool, keepsShots);

    sendShots({ shot("9.7"), shot("8.4", Flagged) });
    Shooter next;
    next.setStartNumber(startNumber);
    next.setTargetNumber(targetNumber);
    dialog->setShooter(next);
    // OK is valid with empty fields too, so one write is expected in all rows. It goes to the new
    // competitor, and only the reloaded strip may still contain 9.7 and 8.4.
    pressOk();

    QCOMPARE(emitted.written.size(), size_t(1));
    QCOMPARE(emitted.written[0].first.startNumber(), startNumber);
    const std::vector<Shot> &shots = emitted.written[0].second;
    QCOMPARE(shots[0].value, keepsShots ? QString("9.7") : QString());
    QCOMPARE(shots[1].value, keepsShots ? QString("8.4") : QString());
}

// Supplies main() with a QApplication, which the widgets need. The .moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(DisagInputDialogTest)
#include "tst_disaginputdialog.moc"
