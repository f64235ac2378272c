/*
 * Plays the operator and the result form for the two dialogs that pair a start number with a
 * target, and tests the event filter that turns Enter into a signal. A dialog offers a pair
 * through addNumberPair, and the test's handler accepts it by calling pairStored before it
 * returns; leaving that call out is a refusal. Acceptance makes the start number dialog confirm
 * and empty its fields, and makes the other dialog ask for the lookup with setShooter. The signals
 * arrive during the key press or click, so results can be checked right after it.
 */
#include "keyeventreciever.h"
#include "modalanswer.h"
#include "notargetnumberdialog.h"
#include "startnumberdialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

// One offer as received from addNumberPair, kept so that a test can compare the whole sequence of
// offers.
struct Pair
{
    int startNumber;
    int targetNumber;
    bool stored;
    // QCOMPARE on a list of pairs compares the elements with this operator.
    bool operator==(const Pair &other) const
    {
        return startNumber == other.startNumber && targetNumber == other.targetNumber
                && stored == other.stored;
    }
};

class NumberPairDialogsTest : public QObject
{
    Q_OBJECT

private slots:
    void filterTurnsOnlyReturnAndEnterIntoSignal_data();
    void filterTurnsOnlyReturnAndEnterIntoSignal();

    void startNumberDialogTakesPairsOneAfterAnotherAndConfirmsThem();
    void startNumberDialogKeepsRefusedPairForCorrection_data();
    void startNumberDialogKeepsRefusedPairForCorrection();
    void startNumberDialogOkOnlyCloses();

    void noTargetNumberDialogPairsThenAsksForLookup_data();
    void noTargetNumberDialogPairsThenAsksForLookup();
    void noTargetNumberDialogComesBackAfterNonNumber();
    void noTargetNumberDialogCancelAnnouncesNothing();
};

void NumberPairDialogsTest::filterTurnsOnlyReturnAndEnterIntoSignal_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("swallowed");

    // Qt has separate key codes for the main Return key and the Enter key of the keypad, so both
    // need a row.
    QTest::newRow("Return") << int(Qt::Key_Return) << true;
    QTest::newRow("Enter on the keypad") << int(Qt::Key_Enter) << true;
    QTest::newRow("letter") << int(Qt::Key_A) << false;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
}

void NumberPairDialogsTest::filterTurnsOnlyReturnAndEnterIntoSignal()
{
    QFETCH(int, key);
    QFETCH(bool, swallowed);

    QLineEdit edit;
    keyEventReciever filter;
    edit.installEventFilter(&filter);
    int presses = 0;
    connect(&filter, &keyEventReciever::enterPressed, [&presses] { ++presses; });
    // A line edit emits returnPressed itself when the key reaches it. This counter staying at 0
    // shows that the filter kept the key away from the field.
    int returnPressed = 0;
    connect(&edit, &QLineEdit::returnPressed, [&returnPressed] { ++returnPressed; });

    QTest::keyClick(&edit, Qt::Key(key));
    QCOMPARE(presses, swallowed ? 1 : 0);
    QCOMPARE(returnPressed, 0);
    // Other keys must still reach the field, or nothing could be typed while the filter is
    // installed.
    if (key == Qt::Key_A)
        QCOMPARE(edit.text(), QString("a"));
}

void NumberPairDialogsTest::startNumberDialogTakesPairsOneAfterAnotherAndConfirmsThem()
{
    StartNumberDialog dialog;
    QList<Pair> pairs;
    // The result form keeps every pair offered here.
    connect(&dialog, &StartNumberDialog::addNumberPair,
            [&pairs, &dialog](int start, int target, bool stored) {
                // The offer is recorded before it is accepted, because pairStored already changes
                // the dialog's fields.
                pairs << Pair { start, target, stored };
                dialog.pairStored(start, target);
            });
    dialog.show();
    // Keyboard focus is given only in an active window, and the checks below depend on it.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto startEdit = dialog.findChild<QLineEdit *>("startNrEdit");
    auto targetEdit = dialog.findChild<QLineEdit *>("targetNrEdit");
    auto confirmation = dialog.findChild<QLabel *>("confirmationLabel");
    QVERIFY(startEdit->hasFocus());

    // Enter after the start number moves on to the strip number.
    QTest::keyClicks(startEdit, "12");
    QTest::keyClick(startEdit, Qt::Key_Return);
    QVERIFY(targetEdit->hasFocus());
    // Enter in the first field must not offer a half-filled pair, and it must leave the typed
    // number in place.
    QVERIFY(pairs.isEmpty());
    QCOMPARE(startEdit->text(), QString("12"));

    QTest::keyClicks(targetEdit, "105");
    QTest::keyClick(targetEdit, Qt::Key_Return);
    QCOMPARE(pairs, (QList<Pair> { { 12, 105, false } }));
    QCOMPARE(confirmation->text(), QString("Uloženo: 12 → 105"));
    // Both fields are emptied and the focus returns to the first one, so the next pair can be
    // typed without the mouse.
    QVERIFY(startEdit->text().isEmpty());
    QVERIFY(targetEdit->text().isEmpty());
    QVERIFY(startEdit->hasFocus());
    QVERIFY(dialog.isVisible());

    // The same competitor with a second target is a valid new pair. Typing "12" without clearing
    // first works only because the field was emptied.
    QTest::keyClicks(startEdit, "12");
    QTest::keyClick(startEdit, Qt::Key_Enter);
    QTest::keyClicks(targetEdit, "8");
    QTest::keyClick(targetEdit, Qt::Key_Enter);
    QCOMPARE(pairs, (QList<Pair> { { 12, 105, false }, { 12, 8, false } }));
    QCOMPARE(confirmation->text(), QString("Uloženo: 12 → 8"));
}

void NumberPairDialogsTest::startNumberDialogKeepsRefusedPairForCorrection_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("message");
    // How often addNumberPair is expected: 0 when the text is stopped inside the dialog, 1 when
    // the pair got as far as the form.
    QTest::addColumn<int>("announced");

    QTest::newRow("strip number is no number") << "7x"
                                               << "Zadaná hodnota není číslo." << 0;
    // The form explains its refusal in its own box.
    QTest::newRow("pair refused by the form") << "7"
                                              << "" << 1;
}

void NumberPairDialogsTest::startNumberDialogKeepsRefusedPairForCorrection()
{
    QFETCH(QString, target);
    QFETCH(QString, message);
    QFETCH(int, announced);

    StartNumberDialog dialog;
    int pairs = 0;
    // The handler counts but does not call pairStored, which to the dialog means that the pair was
    // not accepted.
    connect(&dialog, &StartNumberDialog::addNumberPair, [&pairs] { ++pairs; });
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto startEdit = dialog.findChild<QLineEdit *>("startNrEdit");
    auto targetEdit = dialog.findChild<QLineEdit *>("targetNrEdit");
    startEdit->setText("12");
    targetEdit->setFocus();
    targetEdit->setText(target);

    QString title;
    QString text;
    // An answer is armed only when a box is expected; otherwise it would be left waiting for a
    // dialog that does not come.
    if (!message.isEmpty()) {
        answerNextModal([&](QWidget *modal) {
            auto box = qobject_cast<QMessageBox *>(modal);
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            // The box belongs to the dialog, so it appears in front of it and not behind.
            QCOMPARE(box->parentWidget(), &dialog);
            box->button(QMessageBox::Ok)->click();
        });
    }
    QTest::keyClick(targetEdit, Qt::Key_Return);

    if (!message.isEmpty()) {
        QCOMPARE(title, QString("Chyba"));
        QCOMPARE(text, message);
    }
    QCOMPARE(pairs, announced);
    // Both texts stay as typed, so that one wrong character can be corrected without entering the
    // pair again.
    QCOMPARE(startEdit->text(), QString("12"));
    QCOMPARE(targetEdit->text(), target);
    QVERIFY(dialog.findChild<QLabel *>("confirmationLabel")->text().isEmpty());
    QVERIFY(dialog.isVisible());
}

void NumberPairDialogsTest::startNumberDialogOkOnlyCloses()
{
    StartNumberDialog dialog;
    int pairs = 0;
    connect(&dialog, &StartNumberDialog::addNumberPair, [&pairs] { ++pairs; });
    dialog.show();
    dialog.findChild<QLineEdit *>("startNrEdit")->setText("12");
    // The fields hold a complete, valid pair, so an OK button that stored anything would be
    // noticed.
    dialog.findChild<QLineEdit *>("targetNrEdit")->setText("7");
    auto ok = dialog.findChild<QPushButton *>("okButton");
    // Without focus and autoDefault the button cannot take the Enter key from the fields, where
    // Enter means "next" or "store".
    QCOMPARE(ok->focusPolicy(), Qt::NoFocus);
    QVERIFY(!ok->autoDefault());

    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(dialog.isHidden());
    QCOMPARE(pairs, 0);
}

void NumberPairDialogsTest::noTargetNumberDialogPairsThenAsksForLookup_data()
{
    QTest::addColumn<bool>("byOkButton");
    // Whether the handler answers the offer with pairStored.
    QTest::addColumn<bool>("keep");
    QTest::newRow("Enter") << false << true;
    QTest::newRow("OK button") << true << true;
    // Refused, or its new competitor not added: no lookup follows.
    QTest::newRow("pair not kept by the form") << false << false;
}

void NumberPairDialogsTest::noTargetNumberDialogPairsThenAsksForLookup()
{
    QFETCH(bool, byOkButton);
    QFETCH(bool, keep);

    NoTargetNumberDialog dialog;
    QStringList events;
    connect(&dialog, &NoTargetNumberDialog::addNumberPair, [&](int start, int target, bool stored) {
        // The visibility is noted at the moment of the signal: the dialog has to be gone before
        // the form reacts, since the form may open dialogs of its own.
        events << QString("pair %1 %2 %3 visible %4")
                          .arg(start)
                          .arg(target)
                          .arg(stored)
                          .arg(dialog.isVisible());
        if (keep)
            dialog.pairStored(start, target);
    });
    connect(&dialog, &NoTargetNumberDialog::setShooter, [&events] { events << "setShooter"; });

    // A leftover from earlier use, which clearFields() has to remove before the dialog is shown
    // for another target.
    dialog.findChild<QLineEdit *>("startNrEdit")->setText("99");
    dialog.clearFields();
    dialog.setTargetNumber(7);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto startEdit = dialog.findChild<QLineEdit *>("startNrEdit");
    QCOMPARE(dialog.findChild<QLineEdit *>("targetNrEdit")->text(), QString("7"));
    QVERIFY(startEdit->hasFocus());
    QVERIFY(startEdit->text().isEmpty());

    QTest::keyClicks(startEdit, "12");
    if (byOkButton)
        dialog.findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Ok)->click();
    else
        QTest::keyClick(startEdit, Qt::Key_Return);

    // Target 7 was set by the caller and only 12 was typed. The order in the list matters as well:
    // the lookup may follow only after the pair was taken.
    QStringList expected { "pair 12 7 0 visible 0" };
    if (keep)
        expected << "setShooter";
    QCOMPARE(events, expected);
    QVERIFY(dialog.isHidden());
}

void NumberPairDialogsTest::noTargetNumberDialogComesBackAfterNonNumber()
{
    NoTargetNumberDialog dialog;
    int announcements = 0;
    connect(&dialog, &NoTargetNumberDialog::addNumberPair, [&] { ++announcements; });
    connect(&dialog, &NoTargetNumberDialog::setShooter, [&] { ++announcements; });
    dialog.clearFields();
    dialog.setTargetNumber(7);
    dialog.show();
    auto startEdit = dialog.findChild<QLineEdit *>("startNrEdit");
    QTest::keyClicks(startEdit, "ab");

    // Starts as false, so the test also fails if no box appears at all.
    bool hiddenWhileShown = false;
    QString text;
    answerNextModal([&](QWidget *modal) {
        // While the box is open the dialog itself is hidden; it returns only after the box is
        // answered.
        hiddenWhileShown = dialog.isHidden();
        auto box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        text = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    QTest::keyClick(startEdit, Qt::Key_Return);

    QVERIFY(hiddenWhileShown);
    QCOMPARE(text, QString("Zadaná hodnota není číslo."));
    QVERIFY(dialog.isVisible());
    // The wrong text is kept for correction, and the target number survives the hiding and
    // showing.
    QCOMPARE(startEdit->text(), QString("ab"));
    QCOMPARE(dialog.findChild<QLineEdit *>("targetNrEdit")->text(), QString("7"));
    // Both signals feed this one counter, so neither a pair nor a lookup was announced.
    QCOMPARE(announcements, 0);
}

void NumberPairDialogsTest::noTargetNumberDialogCancelAnnouncesNothing()
{
    NoTargetNumberDialog dialog;
    int announcements = 0;
    connect(&dialog, &NoTargetNumberDialog::addNumberPair, [&] { ++announcements; });
    connect(&dialog, &NoTargetNumberDialog::setShooter, [&] { ++announcements; });
    dialog.setTargetNumber(7);
    dialog.show();
    // A valid pair is entered first, so that silence is due to Cancel and not to missing input.
    dialog.findChild<QLineEdit *>("startNrEdit")->setText("12");
    dialog.findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Cancel)->click();
    QVERIFY(dialog.isHidden());
    QCOMPARE(announcements, 0);
}

// These tests need a full application object, because they show widgets and send them key presses.
QTEST_MAIN(NumberPairDialogsTest)
#include "tst_numberpairdialogs.moc"
