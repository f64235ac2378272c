/*
 * Drives the result form and its start number dialog while a file-size limit plays the full disk,
 * and checks that a refused write is reported in a message box and in the log and leaves the
 * competition files as they were. Each test writes its files, creates the form and then works
 * inside a block that holds the limit, so that a retry after the block has room again. The dialogs
 * are modal, so the answer to each is armed before the step that opens it.
 */
#include "competitionfiles.h"
#include "filesizelimit.h"
#include "logandconfig.h"
#include "logger.h"
#include "modalanswer.h"
#include "resultform.h"
#include "startnumberdialog.h"
#include "targetsettingsdialog.h"
#include "workdir.h"

#include <QDir>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QtTest>

#include <memory>

// Lines that make a competition file large, so that a file-size limit just
// above its size stops the next line while the much smaller log still takes
// the lines that tell about it.
static QByteArray fillerLines(const char *pattern, int count)
{
    // The marker %1 is replaced wherever it occurs, so a pattern with two of them gives 1000,1000,
    // as its first line. Four-digit numbers keep the lines equally long and apart from the start
    // numbers the tests add.
    QByteArray content;
    for (int i = 0; i < count; ++i)
        content += QString::fromLatin1(pattern).arg(1000 + i).toLatin1();
    return content;
}

static QString shownPath(const QString &fileName)
{
    return QDir::toNativeSeparators(QDir::current().absoluteFilePath(fileName));
}

// Every write the operator relies on tells him when it did not happen, and
// leaves the files without gaps: adding a competitor, storing a pair and the
// start list import, each under a full disk.
class FailedWritesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void competitorThatCannotBeWrittenIsReported_data();
    void competitorThatCannotBeWrittenIsReported();
    void pairThatCannotBeStoredIsReportedAndNotKept();
    void startListThatCannotBeWrittenImportsNothing_data();
    void startListThatCannotBeWrittenImportsNothing();

private:
    void createForm();

    std::unique_ptr<TargetSettingsDialog> targetSettings;
    std::unique_ptr<Logger> logger;
    std::unique_ptr<ResultForm> form;
};

void FailedWritesTest::initTestCase()
{
    enterFreshWorkingDirectory();
    removeConfigFile();
    targetSettings = std::make_unique<TargetSettingsDialog>();
}

// Runs before every data row. The form is not created here, because the tests write their
// competition files first and then call createForm.
void FailedWritesTest::init()
{
    enterFreshWorkingDirectory();
    removeConfigFile();
    logger = std::make_unique<Logger>();
}

// The form goes first, so that the logger still exists while the form is destroyed.
void FailedWritesTest::cleanup()
{
    form.reset();
    logger.reset();
}

void FailedWritesTest::createForm()
{
    form = std::make_unique<ResultForm>();
    form->show();
}

void FailedWritesTest::competitorThatCannotBeWrittenIsReported_data()
{
    QTest::addColumn<bool>("fromMenu");
    QTest::newRow("Přidat závodníka") << true;
    QTest::newRow("lookup of a paired start number") << false;
}

// Start number 12 is paired with target 7 but missing from shooters.csv, so both ways lead to
// adding him. The menu asks for the start number first; the lookup has it from the pair and begins
// with the discipline.
void FailedWritesTest::competitorThatCannotBeWrittenIsReported()
{
    QFETCH(bool, fromMenu);

    const QByteArray shooters = fillerLines("%1,Filler Name,0,\n", 300);
    writeCompetitionFile("shooters.csv", shooters);
    writeCompetitionFile("targets.csv", "12,7,\n");
    createForm();

    QStringList questions;
    QString title, text;
    // Each handler arms the answer to the next dialog before accepting its own, as accepting leads
    // on to that dialog: discipline, name, then the error box. The locals are captured by
    // reference and have to outlive the whole chain.
    auto answerName = [&](QWidget *modal) {
        auto name = qobject_cast<QInputDialog *>(modal);
        QVERIFY(name);
        questions << name->windowTitle();
        answerNextMessageBox("OK", &title, &text);
        name->setTextValue("Alpha Beta");
        name->accept();
    };
    auto answerDiscipline = [&](QWidget *modal) {
        auto discipline = qobject_cast<QInputDialog *>(modal);
        QVERIFY(discipline);
        questions << discipline->windowTitle();
        answerNextModal(answerName);
        discipline->setTextValue("VzPu");
        discipline->accept();
    };
    // Starts as true, so that the check below passes only when addShooter has returned false.
    bool added = true;
    {
        // 300 lines of 20 bytes make 6000, so the limit is 6005 and the line of a new competitor
        // does not fit.
        FileSizeLimit limit(shooters.size() + 5);
        VERIFY_FILE_SIZE_LIMIT(limit);
        if (fromMenu) {
            answerNextModal([&](QWidget *modal) {
                auto startNumber = qobject_cast<QInputDialog *>(modal);
                QVERIFY(startNumber);
                answerNextModal(answerDiscipline);
                startNumber->setIntValue(12);
                startNumber->accept();
            });
            // A direct connection runs the slot within this call, so its dialogs are over and the
            // return value is there when the call comes back.
            QVERIFY(QMetaObject::invokeMethod(form.get(), "addShooter", Qt::DirectConnection,
                                              Q_RETURN_ARG(bool, added)));
        } else {
            answerNextModal(answerDiscipline);
            auto edit = form->findChild<QLineEdit *>("targetNrEdit");
            QTest::keyClicks(edit, "7");
            QTest::keyClick(edit, Qt::Key_Return);
        }
        QTRY_VERIFY(!title.isEmpty());
        // The lookup does not ask the same questions again.
        QTest::qWait(300);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    QCOMPARE(questions, (QStringList { "Závodníkova disciplína", "Závodníkovo jméno" }));
    QCOMPARE(title, QString("Chyba"));
    QVERIFY2(text.startsWith("Závodníka 12 (Alpha Beta) se nepodařilo uložit do souboru "
                             + shownPath("shooters.csv") + "."),
             qPrintable(text));
    if (fromMenu)
        QVERIFY(!added);
    // A few bytes still fitted under the limit; the exact comparison shows that no beginning of a
    // line was left behind.
    QCOMPARE(readFile("shooters.csv"), shooters);
    QVERIFY(logMessages().contains("<ERROR> Shooter 12 (Alpha Beta) not saved to shooters.csv"));
    // A competitor who was not saved must not be put on show either.
    QVERIFY(form->findChild<QLabel *>("nameLabel")->text().isEmpty());
}

void FailedWritesTest::pairThatCannotBeStoredIsReportedAndNotKept()
{
    writeCompetitionFile("shooters.csv", "12,Alpha Beta,0,\n");
    const QByteArray targets = fillerLines("%1,%1,\n", 600);
    writeCompetitionFile("targets.csv", targets);
    createForm();
    StartNumberDialog *pairs = form->getStartNumberDialog();
    pairs->show();
    auto startEdit = pairs->findChild<QLineEdit *>("startNrEdit");
    auto targetEdit = pairs->findChild<QLineEdit *>("targetNrEdit");
    auto confirmation = pairs->findChild<QLabel *>("confirmationLabel");
    startEdit->setText("12");
    targetEdit->setText("7");
    targetEdit->setFocus();

    QString title, text;
    {
        // 600 lines of 11 bytes make 6600, and a limit of 6603 is too low for the 6 bytes of the
        // new pair's line.
        FileSizeLimit limit(targets.size() + 3);
        VERIFY_FILE_SIZE_LIMIT(limit);
        answerNextMessageBox("OK", &title, &text);
        QTest::keyClick(targetEdit, Qt::Key_Return);
    }

    QCOMPARE(title, QString("Chyba"));
    QVERIFY2(text.startsWith("Dvojici startovní číslo 12 – terč 7 se nepodařilo uložit do souboru "
                             + shownPath("targets.csv") + "."),
             qPrintable(text));
    QCOMPARE(readFile("targets.csv"), targets);
    QVERIFY(logMessages().contains(
            "<ERROR> Number pair of start number 12 and target 7 not saved to targets.csv"));
    // Nothing looks stored: the pair waits in the fields to be entered again.
    QCOMPARE(startEdit->text(), QString("12"));
    QCOMPARE(targetEdit->text(), QString("7"));
    QVERIFY(confirmation->text().isEmpty());

    // With room again it is taken: the failed pair was not kept in memory,
    // or the strip would now count as paired already.
    QTest::keyClick(targetEdit, Qt::Key_Return);
    QCOMPARE(confirmation->text(), QString("Uloženo: 12 → 7"));
    QCOMPARE(readFile("targets.csv"), targets + "12,7,\n");
}

void FailedWritesTest::startListThatCannotBeWrittenImportsNothing_data()
{
    QTest::addColumn<QByteArray>("shooters");
    QTest::addColumn<QByteArray>("targets");
    QTest::addColumn<QString>("full");
    QTest::addColumn<QString>("logged");

    // Room for a line or two, not for the whole block of the list.
    QTest::newRow("shooters file full")
            << fillerLines("%1,Filler Name,1,\n", 300) << QByteArray() << "shooters.csv"
            << "<ERROR> Start list not imported: shooters.csv could not be written, nothing "
               "imported";
    // The competitors fit, their pairs do not: the competitors are taken back.
    QTest::newRow("targets file full")
            << fillerLines("%1,Filler Name,1,\n", 100) << fillerLines("%1,%1,\n", 400)
            << "targets.csv"
            << "<ERROR> Start list not imported: targets.csv could not be written, the "
               "competitors written to shooters.csv taken back, nothing imported";
}

void FailedWritesTest::startListThatCannotBeWrittenImportsNothing()
{
    QFETCH(QByteArray, shooters);
    QFETCH(QByteArray, targets);
    QFETCH(QString, full);
    writeCompetitionFile("shooters.csv", shooters);
    writeCompetitionFile("targets.csv", targets);
    // In the competitor rows the third field is the start number, the fourth and fifth the name
    // and the ninth the target, so the last row ends up as 25,Ed Fox,1,35 in one file and as
    // 25,35, in the other.
    writeCompetitionFile("list.csv",
                         "Test Cup;\n\nVzPu;\n\n;;1.2.2026\n\n\n\n"
                         ";;21;Ann;Lee;;;;31\n"
                         ";;22;Bob;Kay;;;;32\n"
                         ";;23;Christopher;Longname;;;;33\n"
                         ";;24;Di;Wu;;;;34\n"
                         ";;25;Ed;Fox;;;;35\n");
    createForm();

    QString title, text;
    // The column choice comes first; the box then tells what the import did.
    const auto importList = [&] {
        // The lambda runs twice; with the title of the first run still in place the wait below
        // would end at once.
        title.clear();
        answerNextModal([&](QWidget *columns) {
            answerNextMessageBox("OK", &title, &text);
            qobject_cast<QDialog *>(columns)->accept();
        });
        QVERIFY(QMetaObject::invokeMethod(form.get(), "setStartListFileName", Qt::DirectConnection,
                                          Q_ARG(QString, "list.csv")));
        QTRY_VERIFY(!title.isEmpty());
    };
    {
        // The limit follows the larger file. In the first row that is shooters.csv with 6000 + 20
        // bytes. In the second it is targets.csv with 4400 + 20, too little for five pair lines of
        // 7 bytes, while shooters.csv starts at 2000 and has room for all its lines.
        FileSizeLimit limit(std::max(shooters.size(), targets.size()) + 20);
        VERIFY_FILE_SIZE_LIMIT(limit);
        importList();
    }
    QCOMPARE(title, QString("Chyba"));

    // Either the whole list or nothing: here nothing, and importing again brings all.
    QCOMPARE(readFile("shooters.csv"), shooters);
    QCOMPARE(readFile("targets.csv"), targets);
    QCOMPARE(text,
             "Startovní listinu se nepodařilo zapsat do souboru " + shownPath(full)
                     + ".\n\nZkontrolujte soubor a místo na disku.\n\nNic nebylo importováno, "
                       "soubory závodu zůstaly beze změny. Import opakujte, až bude zápis "
                       "možný.");
    const QStringList log = logMessages();
    QVERIFY(log.contains("<INFO> 0 shooters written into shooter file"));
    // With no matching line value(0) gives an empty string, so a missing message fails the
    // comparison instead of reading past the end of the list.
    QTEST(log.filter("<ERROR> Start list").value(0), "logged");

    // The limit ended with its block. The last lines of both files show that the refused import
    // left nothing behind that stops a second one.
    importList();
    QCOMPARE(title, QString("Import startovní listiny"));
    QVERIFY(readFile("shooters.csv").endsWith("24,Di Wu,1,34\n25,Ed Fox,1,35\n"));
    QVERIFY(readFile("targets.csv").endsWith("24,34,\n25,35,\n"));
}

QTEST_MAIN(FailedWritesTest)
#include "tst_failedwrites.moc"
