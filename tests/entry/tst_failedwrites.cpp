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
    void startListImportStopsAtFirstCompetitorThatCannotBeWritten();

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

void FailedWritesTest::init()
{
    enterFreshWorkingDirectory();
    removeConfigFile();
    logger = std::make_unique<Logger>();
}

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

void FailedWritesTest::competitorThatCannotBeWrittenIsReported()
{
    QFETCH(bool, fromMenu);

    const QByteArray shooters = fillerLines("%1,Filler Name,0,\n", 300);
    writeCompetitionFile("shooters.csv", shooters);
    writeCompetitionFile("targets.csv", "12,7,\n");
    createForm();

    QStringList questions;
    QString title, text;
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
    bool added = true;
    {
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
    QCOMPARE(readFile("shooters.csv"), shooters);
    QVERIFY(logMessages().contains("<ERROR> Shooter 12 (Alpha Beta) not saved to shooters.csv"));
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

void FailedWritesTest::startListImportStopsAtFirstCompetitorThatCannotBeWritten()
{
    const QByteArray shooters = fillerLines("%1,Filler Name,1,\n", 300);
    writeCompetitionFile("shooters.csv", shooters);
    writeCompetitionFile("list.csv",
                         "Test Cup;\n\nVzPu;\n\n;;1.2.2026\n\n\n\n"
                         ";;21;Ann;Lee;;;;31\n"
                         ";;22;Bob;Kay;;;;32\n"
                         ";;23;Christopher;Longname;;;;33\n"
                         ";;24;Di;Wu;;;;34\n"
                         ";;25;Ed;Fox;;;;35\n");
    const QByteArray written("21,Ann Lee,1,31\n22,Bob Kay,1,32\n");
    createForm();

    QString title, text;
    {
        // Room for the first two lines and for the short fourth one, but not
        // for the third: the import must not leave a gap where it was.
        FileSizeLimit limit(shooters.size() + written.size()
                            + QByteArray("24,Di Wu,1,34\n").size());
        VERIFY_FILE_SIZE_LIMIT(limit);
        // The column choice comes first; the box then reports the failure.
        answerNextModal([&](QWidget *columns) {
            answerNextMessageBox("OK", &title, &text);
            qobject_cast<QDialog *>(columns)->accept();
        });
        QVERIFY(QMetaObject::invokeMethod(form.get(), "setStartListFileName", Qt::DirectConnection,
                                          Q_ARG(QString, "list.csv")));
    }

    QCOMPARE(readFile("shooters.csv"), shooters + written);
    QCOMPARE(readFile("targets.csv"), QByteArray("21,31,\n22,32,\n"));
    QCOMPARE(title, QString("Chyba"));
    QVERIFY2(text.startsWith("Startovní listinu se nepodařilo celou zapsat do souboru "
                             + shownPath("shooters.csv") + "."),
             qPrintable(text));
    QVERIFY(text.contains("Zapsáno závodníků: 2\n"));
    QVERIFY(text.contains("Nezapsaná startovní čísla: 23, 24, 25\n"));
    const QStringList log = logMessages();
    QVERIFY(log.contains("<INFO> 2 shooters written into shooter file"));
    QVERIFY(log.contains("<ERROR> Start list import stopped, shooters.csv could not be written: 2 "
                         "shooters written, start numbers not written: 23, 24, 25"));
}

QTEST_MAIN(FailedWritesTest)
#include "tst_failedwrites.moc"
