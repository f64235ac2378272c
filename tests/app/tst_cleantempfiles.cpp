/*
 * Runs the action that empties shooters.csv and targets.csv in a real MainWindow and checks what
 * is left on disk, in the shots table and in the status bar. Each test writes the two files, lets
 * the window show competitor 12, arms an answer for the coming message box and only then triggers
 * the action. One path keeps or empties the files according to the answer; the others make the
 * copy fail, occupy the copies' names or hold the competition lock. The tests share no state but
 * the working directory, which is set up anew before each run.
 */
#include "competitionlock.h"
#include "filesizelimit.h"
#include "mainwindow.h"
#include "modalanswer.h"
#include "workdir.h"

#include <QAbstractButton>
#include <QAction>
#include <QAbstractItemModel>
#include <QMessageBox>
#include <QLineEdit>
#include <QStatusBar>
#include <QTableView>
#include <QtTest>

#include <functional>
#include <future>
#include <thread>

namespace {

// Replaces what the file held. The QFile closes when it goes out of scope, so the content can be
// read as soon as this returns.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
}

// The texts the shots table shows, row by row.
QStringList tableTexts(const MainWindow &window)
{
    const QAbstractItemModel *model = window.findChild<QTableView *>("shotsTable")->model();
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QString text = model->index(row, column).data().toString();
            // Empty cells are skipped, so an empty result means that no cell shows a text, even if
            // the model still has rows.
            if (!text.isEmpty())
                texts << text;
        }
    }
    return texts;
}

// The hyphen in the pattern keeps shooters.csv and targets.csv themselves out; paths are relative
// to the working directory.
QStringList copiesNamed(const QString &prefix)
{
    return QDir().entryList({ prefix + "-*.csv" });
}

// Answers the cleaning's question with "Vyprázdnit", once 'next' has armed the
// answer to whatever comes after it.
void answerEmptyingThen(const std::function<void()> &next)
{
    // 'next' is captured by value because the handler runs after this function has returned. It is
    // called before the click, since the click may bring up the following box, whose answer must
    // be armed by then.
    answerNextModal([next](QWidget *modal) {
        next();
        for (QAbstractButton *button : qobject_cast<QMessageBox *>(modal)->buttons()) {
            if (button->text() == "Vyprázdnit")
                button->click();
        }
    });
}

} // namespace

// "Vyčistit dočasné soubory" asks first, keeps what it empties as dated
// copies, and leaves nothing of the old competition on show.
class CleanTempFilesTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function, and before each data row of cleaningAsksFirst.
    void init();
    void cleaningAsksFirst_data();
    void cleaningAsksFirst();
    void copyThatCannotBeWrittenEmptiesNothing();
    void copiesOfTheSameSecondTakeTheNextCounter();
    void lockHeldElsewhereEmptiesNothing();

private:
    // A window showing competitor 12 of strip 7, who has one shot.
    void showCompetitor(MainWindow &window);
};

static const QByteArray twoShooters = "12,Alpha Beta,0,\n13,Gamma Delta,1,\n";

void CleanTempFilesTest::init()
{
    enterFreshWorkingDirectory();
    removeConfigFile();
    // The 9 in this line is the text the tests look for in the table: an exact cell match, so 9.5
    // does not count.
    writeFile("12.CSV", "12,9,0,0,9.5,0,0,0,0,0,\r\n");
}

void CleanTempFilesTest::showCompetitor(MainWindow &window)
{
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto strip = window.centralWidget()->findChild<QLineEdit *>("targetNrEdit");
    // Strip 7 leads to competitor 12 through the line "12,7," of targets.csv, so a test has to
    // write that file before it calls this.
    strip->setText("7");
    QTest::keyClick(strip, Qt::Key_Return);
    QVERIFY(tableTexts(window).contains("9"));
}

// The rows cover the three ways to decline and the one way to accept. Their line counts also go
// through the Czech plural forms: 1 řádek, 2 řádky, 5 and 6 řádků.
void CleanTempFilesTest::cleaningAsksFirst_data()
{
    QTest::addColumn<QByteArray>("shooters");
    QTest::addColumn<QByteArray>("targets");
    QTest::addColumn<QString>("answer"); // a button's text, or a key
    QTest::addColumn<bool>("emptied");
    QTest::addColumn<QStringList>("named");

    const QStringList twoAndOne { "shooters.csv (2 řádky)", "targets.csv (1 řádek)" };
    QTest::newRow("Return keeps the files")
            << twoShooters << QByteArray("12,7,\n") << "Return" << false << twoAndOne;
    QTest::newRow("Escape keeps the files")
            << twoShooters << QByteArray("12,7,\n") << "Escape" << false << twoAndOne;
    QTest::newRow("Ponechat keeps the files")
            << twoShooters << QByteArray("12,7,\n") << "Ponechat" << false << twoAndOne;
    // Three lines added to the two of twoShooters make 5, against 6 target lines; the different
    // counts show that each file is counted by itself.
    QTest::newRow("Vyprázdnit empties both")
            << twoShooters + "14,E F,0,\n15,G H,0,\n16,I J,0,\n"
            << QByteArray("12,7,\n13,8,\n14,9,\n15,10,\n16,11,\n17,12,\n") << "Vyprázdnit" << true
            << QStringList { "shooters.csv (5 řádků)", "targets.csv (6 řádků)" };
}

void CleanTempFilesTest::cleaningAsksFirst()
{
    QFETCH(QByteArray, shooters);
    QFETCH(QByteArray, targets);
    QFETCH(QString, answer);
    QFETCH(bool, emptied);
    QFETCH(QStringList, named);
    writeFile("shooters.csv", shooters);
    writeFile("targets.csv", targets);
    MainWindow window;
    showCompetitor(window);

    QString title;
    QString text;
    // Armed before the trigger. The captured locals outlive the box, so its title and text can be
    // checked afterwards.
    answerNextModal([&](QWidget *modal) {
        auto box = qobject_cast<QMessageBox *>(modal);
        title = box->windowTitle();
        text = box->text();
        // The keys test which button the box itself takes for Return and Escape, so no button is
        // looked up by its text here.
        if (answer == "Return" || answer == "Escape") {
            QTest::keyClick(box, answer == "Return" ? Qt::Key_Return : Qt::Key_Escape);
            return;
        }
        for (QAbstractButton *button : box->buttons()) {
            if (button->text() == answer)
                button->click();
        }
    });
    window.findChild<QAction *>("actionCleanTempFiles")->trigger();
    QCOMPARE(title, QString("Vyčistit dočasné soubory"));
    for (const QString &file : named)
        QVERIFY2(text.contains(file), qPrintable(text));

    // Declining must leave both files byte for byte as they were, make no copy and keep the
    // competitor on show.
    if (!emptied) {
        QCOMPARE(readFile("shooters.csv"), shooters);
        QCOMPARE(readFile("targets.csv"), targets);
        QCOMPARE(copiesNamed("shooters") + copiesNamed("targets"), QStringList());
        QVERIFY(tableTexts(window).contains("9"));
        return;
    }
    QCOMPARE(readFile("shooters.csv"), QByteArray());
    QCOMPARE(readFile("targets.csv"), QByteArray());
    // The shooters copy comes first and the targets copy second; the checks by index below rely on
    // this order.
    const QStringList copies = copiesNamed("shooters") + copiesNamed("targets");
    QCOMPARE(copies.size(), 2);
    // No counter is allowed after the time: in a fresh directory the plain dated name is free.
    const QRegularExpression dated("^(shooters|targets)-\\d{8}-\\d{6}\\.csv$");
    for (const QString &copy : copies)
        QVERIFY2(dated.match(copy).hasMatch(), qPrintable(copy));
    QCOMPARE(readFile(copies.at(0)), shooters);
    QCOMPARE(readFile(copies.at(1)), targets);
    // The copies were made in the same second.
    QCOMPARE(copies.at(0).mid(9), copies.at(1).mid(8));
    // Nothing of the competitor gone stays on show.
    QCOMPARE(tableTexts(window), QStringList());
    const QString status = window.statusBar()->currentMessage();
    QVERIFY2(status.contains(copies.at(0)) && status.contains(copies.at(1)), qPrintable(status));
    // The results are kept.
    QVERIFY(!readFile("12.CSV").isEmpty());
}

void CleanTempFilesTest::copyThatCannotBeWrittenEmptiesNothing()
{
    writeFile("shooters.csv", twoShooters);
    writeFile("targets.csv", "12,7,\n");
    MainWindow window;
    showCompetitor(window);

    QString text;
    {
        // twoShooters has 35 bytes, so the limit of 34 stops its copy by a single byte, while the
        // 6 bytes of targets.csv would fit. The block ends the limit before the files are checked.
        FileSizeLimit limit(twoShooters.size() - 1);
        VERIFY_FILE_SIZE_LIMIT(limit);
        // The box that tells why nothing was emptied comes next.
        answerEmptyingThen([&text] { answerNextMessageBox("OK", nullptr, &text); });
        window.findChild<QAction *>("actionCleanTempFiles")->trigger();
    }
    QVERIFY2(text.contains("nebyly vyprázdněny"), qPrintable(text));
    QCOMPARE(readFile("shooters.csv"), twoShooters);
    QCOMPARE(readFile("targets.csv"), QByteArray("12,7,\n"));
    QCOMPARE(copiesNamed("shooters") + copiesNamed("targets"), QStringList());
    QVERIFY(tableTexts(window).contains("9"));
}

void CleanTempFilesTest::copiesOfTheSameSecondTakeTheNextCounter()
{
    writeFile("shooters.csv", twoShooters);
    writeFile("targets.csv", "12,7,\n");
    MainWindow window;
    showCompetitor(window);
    // Copies of earlier cleanings, for every second the cleaning may take: a
    // plain shooters copy and a second targets copy, so only the third
    // counter is free for both.
    QStringList earlier;
    const QDateTime now = QDateTime::currentDateTime();
    // Five stamps, from now to four seconds on, leave room for a slow run. For each, the plain
    // name is taken by shooters and -2 by targets, so a counter shared by both has to be 3.
    for (int second = 0; second < 5; ++second) {
        const QString stamp = now.addSecs(second).toString("yyyyMMdd-HHmmss");
        earlier << "shooters-" + stamp + ".csv"
                << "targets-" + stamp + "-2.csv";
    }
    for (const QString &copy : earlier)
        writeFile(copy, "earlier\n");

    QStringList boxes;
    // Records any box that follows the question; the list has to stay empty, as taken names are no
    // error.
    answerEmptyingThen([&boxes] { rejectAnyModal(&boxes); });
    window.findChild<QAction *>("actionCleanTempFiles")->trigger();
    // Keeps the event loop running so that a box opened late is still recorded.
    QTest::qWait(400);
    QCOMPARE(boxes, QStringList());

    QCOMPARE(readFile("shooters.csv"), QByteArray());
    QCOMPARE(readFile("targets.csv"), QByteArray());
    QStringList copies = copiesNamed("shooters") + copiesNamed("targets");
    // The earlier copies must not be overwritten. Taking them out of the list leaves just the two
    // new ones, shooters first.
    for (const QString &copy : earlier) {
        QCOMPARE(readFile(copy), QByteArray("earlier\n"));
        copies.removeOne(copy);
    }
    QCOMPARE(copies.size(), 2);
    const QRegularExpression third("^shooters-(\\d{8}-\\d{6})-3\\.csv$");
    const QRegularExpressionMatch match = third.match(copies.at(0));
    QVERIFY2(match.hasMatch(), qPrintable(copies.at(0)));
    // The stamp captured from the shooters copy is put into the expected targets name, so both
    // must carry the same second and counter.
    QCOMPARE(copies.at(1), "targets-" + match.captured(1) + "-3.csv");
    QCOMPARE(readFile(copies.at(0)), twoShooters);
    QCOMPARE(readFile(copies.at(1)), QByteArray("12,7,\n"));
    const QString status = window.statusBar()->currentMessage();
    QVERIFY2(status.contains(copies.at(0)) && status.contains(copies.at(1)), qPrintable(status));
}

void CleanTempFilesTest::lockHeldElsewhereEmptiesNothing()
{
    writeFile("shooters.csv", twoShooters);
    writeFile("targets.csv", "12,7,\n");
    MainWindow window;
    showCompetitor(window);

    // Another thread waits for the lock as another station would.
    std::promise<void> taken;
    std::promise<void> release;
    std::thread holder([&] {
        const CompetitionLock lock;
        taken.set_value();
        release.get_future().wait();
    });
    // Without this wait the action could run before the other thread holds the lock.
    taken.get_future().wait();
    QString text;
    answerEmptyingThen([&text] { answerNextMessageBox("OK", nullptr, &text); });
    window.findChild<QAction *>("actionCleanTempFiles")->trigger();
    // The holder has to be released before the join, which would otherwise never return. Both come
    // before the checks, because a failed check leaves the function and a thread still joinable
    // would end the program.
    release.set_value();
    holder.join();

    QVERIFY2(text.contains("nebyly vyprázdněny"), qPrintable(text));
    QCOMPARE(readFile("shooters.csv"), twoShooters);
    QCOMPARE(readFile("targets.csv"), QByteArray("12,7,\n"));
    QCOMPARE(copiesNamed("shooters") + copiesNamed("targets"), QStringList());
    QVERIFY(tableTexts(window).contains("9"));
}

// The test class is declared in a .cpp file with Q_OBJECT, so its moc output has to be included
// here.
QTEST_MAIN(CleanTempFilesTest)
#include "tst_cleantempfiles.moc"
