#include "keyeventreciever.h"
#include "modalanswer.h"
#include "notargetnumberdialog.h"
#include "startnumberdialog.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

struct Pair
{
    int startNumber;
    int targetNumber;
    bool stored;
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

    void startNumberDialogTakesPairsOneAfterAnother();
    void startNumberDialogRefusesNonNumberAndEmptiesFields();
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
    int returnPressed = 0;
    connect(&edit, &QLineEdit::returnPressed, [&returnPressed] { ++returnPressed; });

    QTest::keyClick(&edit, Qt::Key(key));
    QCOMPARE(presses, swallowed ? 1 : 0);
    QCOMPARE(returnPressed, 0);
    if (key == Qt::Key_A)
        QCOMPARE(edit.text(), QString("a"));
}

void NumberPairDialogsTest::startNumberDialogTakesPairsOneAfterAnother()
{
    StartNumberDialog dialog;
    QList<Pair> pairs;
    connect(&dialog, &StartNumberDialog::addNumberPair,
            [&pairs](int start, int target, bool stored) {
                pairs << Pair { start, target, stored };
            });
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto startEdit = dialog.findChild<QLineEdit *>("startNrEdit");
    auto targetEdit = dialog.findChild<QLineEdit *>("targetNrEdit");

    QTest::keyClicks(startEdit, "12");
    QTest::keyClicks(targetEdit, "7");
    QTest::keyClick(targetEdit, Qt::Key_Return);
    QCOMPARE(pairs, (QList<Pair> { { 12, 7, false } }));
    QVERIFY(startEdit->text().isEmpty());
    QVERIFY(targetEdit->text().isEmpty());
    QVERIFY(startEdit->hasFocus());
    QVERIFY(dialog.isVisible());

    QTest::keyClicks(startEdit, "12");
    QTest::keyClicks(targetEdit, "8");
    QTest::keyClick(targetEdit, Qt::Key_Enter);
    QCOMPARE(pairs, (QList<Pair> { { 12, 7, false }, { 12, 8, false } }));
}

void NumberPairDialogsTest::startNumberDialogRefusesNonNumberAndEmptiesFields()
{
    StartNumberDialog dialog;
    int pairs = 0;
    connect(&dialog, &StartNumberDialog::addNumberPair, [&pairs] { ++pairs; });
    dialog.show();
    auto startEdit = dialog.findChild<QLineEdit *>("startNrEdit");
    auto targetEdit = dialog.findChild<QLineEdit *>("targetNrEdit");
    startEdit->setText("12");

    QString title;
    QString text;
    QString targetTextWhileShown = "unset";
    answerNextModal([&](QWidget *modal) {
        auto box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        title = box->windowTitle();
        text = box->text();
        targetTextWhileShown = startEdit->text();
        QCOMPARE(box->parentWidget(), &dialog);
        box->button(QMessageBox::Ok)->click();
    });
    QTest::keyClick(targetEdit, Qt::Key_Return);

    QCOMPARE(title, QString("Chyba"));
    QCOMPARE(text, QString("Zadaná hodnota není číslo."));
    QCOMPARE(targetTextWhileShown, QString("12"));
    QCOMPARE(pairs, 0);
    QVERIFY(startEdit->text().isEmpty());
    QVERIFY(dialog.isVisible());
}

void NumberPairDialogsTest::startNumberDialogOkOnlyCloses()
{
    StartNumberDialog dialog;
    int pairs = 0;
    connect(&dialog, &StartNumberDialog::addNumberPair, [&pairs] { ++pairs; });
    dialog.show();
    dialog.findChild<QLineEdit *>("startNrEdit")->setText("12");
    dialog.findChild<QLineEdit *>("targetNrEdit")->setText("7");
    auto ok = dialog.findChild<QPushButton *>("okButton");
    QCOMPARE(ok->focusPolicy(), Qt::NoFocus);
    QVERIFY(!ok->autoDefault());

    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(dialog.isHidden());
    QCOMPARE(pairs, 0);
}

void NumberPairDialogsTest::noTargetNumberDialogPairsThenAsksForLookup_data()
{
    QTest::addColumn<bool>("byOkButton");
    QTest::newRow("Enter") << false;
    QTest::newRow("OK button") << true;
}

void NumberPairDialogsTest::noTargetNumberDialogPairsThenAsksForLookup()
{
    QFETCH(bool, byOkButton);

    NoTargetNumberDialog dialog;
    QStringList events;
    connect(&dialog, &NoTargetNumberDialog::addNumberPair, [&](int start, int target, bool stored) {
        events << QString("pair %1 %2 %3 visible %4")
                          .arg(start)
                          .arg(target)
                          .arg(stored)
                          .arg(dialog.isVisible());
    });
    connect(&dialog, &NoTargetNumberDialog::setShooter, [&events] { events << "setShooter"; });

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

    QCOMPARE(events, (QStringList { "pair 12 7 0 visible 0", "setShooter" }));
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

    bool hiddenWhileShown = false;
    QString text;
    answerNextModal([&](QWidget *modal) {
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
    QCOMPARE(startEdit->text(), QString("ab"));
    QCOMPARE(dialog.findChild<QLineEdit *>("targetNrEdit")->text(), QString("7"));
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
    dialog.findChild<QLineEdit *>("startNrEdit")->setText("12");
    dialog.findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Cancel)->click();
    QVERIFY(dialog.isHidden());
    QCOMPARE(announcements, 0);
}

QTEST_MAIN(NumberPairDialogsTest)
#include "tst_numberpairdialogs.moc"
