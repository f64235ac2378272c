/*
 * Runs commands in a real main window and compares the status bar's message with the text expected
 * for each. Commands that ask something open modal dialogs, which block the caller until they
 * close, so the answers are queued before the command is triggered. A second test makes the
 * working folder unable to take files and expects both a message box and a status message as soon
 * as the window is constructed. Both tests work on the small competition that init writes into a
 * fresh folder.
 */
#include "filesizelimit.h"
#include "mainwindow.h"
#include "modalanswer.h"
#include "workdir.h"

#include <QAbstractButton>
#include <QAction>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QStatusBar>
#include <QtTest>

namespace {

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
}

// One answer to one modal dialog; answerInTurn gives each the next dialog.
using Answer = std::function<void(QWidget *)>;

// Arms the first answer and hands the rest on by value, since the lambda runs after this call has
// returned. With three answers, the first dialog arms the second answer and then gets its own, the
// second dialog arms the third, and an empty list ends the chain.
void answerInTurn(QList<Answer> answers)
{
    if (answers.isEmpty())
        return;
    const Answer answer = answers.takeFirst();
    answerNextModal([answer, answers](QWidget *modal) {
        // The next dialog opens only after this one has closed.
        answerInTurn(answers);
        answer(modal);
    });
}

// The text must match the button's exactly, including the ampersand of its shortcut, as in "&No".
// If no button matches, nothing is clicked and the dialog stays open.
Answer pressButton(const QString &text)
{
    return [text](QWidget *modal) {
        for (QAbstractButton *button : qobject_cast<QMessageBox *>(modal)->buttons()) {
            if (button->text() == text)
                button->click();
        }
    };
}

// Relies on Qt's own file dialog, whose line edit is named "fileNameEdit"; a native dialog has no
// such child.
Answer typeFolder(const QString &path)
{
    return [path](QWidget *modal) {
        modal->findChild<QLineEdit *>("fileNameEdit")->setText(path);
        // Called through QDialog because QFileDialog declares accept as protected.
        qobject_cast<QDialog *>(modal)->accept();
    };
}

// The same answer serves number and text questions: "15" is passed as the integer 15 when the
// dialog asks for a number, and as it stands otherwise.
Answer typeText(const QString &text)
{
    return [text](QWidget *modal) {
        auto question = qobject_cast<QInputDialog *>(modal);
        if (question->inputMode() == QInputDialog::IntInput)
            question->setIntValue(text.toInt());
        else
            question->setTextValue(text);
        question->accept();
    };
}

// Names the command of a data row, so that one test function can drive them all through its
// switch.
enum class Command {
    StripNumber,
    AddCompetitor,
    ExportResultsLists,
    ExportPage,
    ExportAllSheets,
    ExportSheetOfNobody,
    ExportSheetOnShow,
};

} // namespace

// Lets Command be a column of test data. It specialises a Qt template, so it has to stand outside
// the unnamed namespace.
Q_DECLARE_METATYPE(Command)

// Every command leaves a word in the status bar about what it did.
class CommandOutcomesTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void statusBarSaysWhatTheCommandDid_data();
    void statusBarSaysWhatTheCommandDid();
    void workingFolderThatTakesNoFileIsReportedAtStart_data();
    void workingFolderThatTakesNoFileIsReportedAtStart();

private:
    QString folder;
};

// One competitor, number 12, with strip 7 assigned and a file of results. The expected messages
// depend on this: the exports count 1, and typing strip 7 brings up competitor 12. The "pdf"
// folder must exist before the dialogs are given its path.
void CommandOutcomesTest::init()
{
    folder = enterFreshWorkingDirectory();
    removeConfigFile();
    writeFile("shooters.csv", "12,Alpha Beta,0,\n");
    writeFile("targets.csv", "12,7,\n");
    writeFile("12.CSV", "12,9,0,0,9.5,0,0,0,0,0,\r\n");
    QVERIFY(QDir().mkdir("pdf"));
}

// The typed text is used only by the strip and competitor rows. The two invalid strip numbers are
// 0, just below the lowest valid one, and a negative one.
void CommandOutcomesTest::statusBarSaysWhatTheCommandDid_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("status"); // "@" stands for the working directory

    QTest::newRow("strip number below 1") << Command::StripNumber << "-5"
                                          << "Číslo terče -5 není platné: terče se číslují od 1.";
    QTest::newRow("strip number 0") << Command::StripNumber << "0"
                                    << "Číslo terče 0 není platné: terče se číslují od 1.";
    QTest::newRow("competitor added") << Command::AddCompetitor << "Novák Jan"
                                      << "Závodník 15 Novák Jan přidán.";
    QTest::newRow("results list")
            << Command::ExportResultsLists << QString()
            << "Výsledková listina zapsána do složky @: vysledky.pdf, vysledky.html, vysledky.csv.";
    QTest::newRow("results page") << Command::ExportPage << QString()
                                  << "Stránka @/terce.html doplněna o závodníky (1).";
    QTest::newRow("all sheets") << Command::ExportAllSheets << QString()
                                << "Do složky @/pdf/ zapsáno PDF: 1.";
    QTest::newRow("sheet without a competitor") << Command::ExportSheetOfNobody << QString()
                                                << "PDF nevygenerováno: nebyl zvolen závodník.";
    QTest::newRow("sheet of the competitor on show")
            << Command::ExportSheetOnShow << QString()
            << "PDF závodníka 12 zapsáno do složky @/pdf/.";
}

void CommandOutcomesTest::statusBarSaysWhatTheCommandDid()
{
    QFETCH(Command, command);
    QFETCH(QString, typed);
    QFETCH(QString, status);
    // Paths are shown as the system writes them (C:\... on Windows); no other
    // text of these messages holds a slash.
    status = QDir::toNativeSeparators(status.replace('@', folder));
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto strip = window.centralWidget()->findChild<QLineEdit *>("targetNrEdit");
    // Returns only when the command is done, its dialogs included, so answers armed after this
    // call would come too late.
    const auto trigger = [&window](const char *name) {
        window.findChild<QAction *>(name)->trigger();
    };

    switch (command) {
    case Command::StripNumber:
        strip->setText(typed);
        QTest::keyClick(strip, Qt::Key_Return);
        break;
    case Command::AddCompetitor:
        // One answer per question, in the order asked: the start number, "VzPi", then the name
        // from the row.
        answerInTurn({ typeText("15"), typeText("VzPi"), typeText(typed) });
        trigger("actionAddShooter");
        // The message alone would not prove that the competitor was saved, so the file is checked
        // as well.
        QVERIFY(readFile("shooters.csv").contains("15,Novák Jan,0,"));
        break;
    case Command::ExportResultsLists:
        trigger("actionExportResults");
        break;
    case Command::ExportPage:
        // The command asks two questions, and both are declined.
        answerInTurn({ pressButton("&No"), pressButton("&No") });
        trigger("actionExportHTMLPage");
        break;
    case Command::ExportAllSheets:
        answerInTurn({ typeFolder(folder + "/pdf") });
        trigger("actionExportAllPDFs");
        break;
    case Command::ExportSheetOfNobody:
        // No strip has been entered, so no competitor is on show. The folder is still asked for
        // first, and a message box then has to be closed with OK.
        answerInTurn({ typeFolder(folder + "/pdf"), pressButton("OK") });
        trigger("actionExportWhole");
        break;
    case Command::ExportSheetOnShow:
        // Entering the strip first is all that sets this case apart from the one before; the
        // action is the same.
        strip->setText("7");
        QTest::keyClick(strip, Qt::Key_Return);
        answerInTurn({ typeFolder(folder + "/pdf") });
        trigger("actionExportWhole");
        break;
    }
    QCOMPARE(window.statusBar()->currentMessage(), status);
}

void CommandOutcomesTest::workingFolderThatTakesNoFileIsReportedAtStart_data()
{
    QTest::addColumn<bool>("folderRemoved");
    QTest::newRow("folder removed") << true;
    QTest::newRow("disk full") << false;
}

// Two ways for a folder to take no file: it is deleted while the process stands in it, or files
// may not grow beyond 0 bytes.
void CommandOutcomesTest::workingFolderThatTakesNoFileIsReportedAtStart()
{
    QFETCH(bool, folderRemoved);
    if (folderRemoved) {
#ifdef Q_OS_WIN
        QSKIP("Windows keeps a process's working folder from being removed");
#endif
        QVERIFY(QDir().mkdir("gone"));
        QVERIFY(QDir::setCurrent("gone"));
        // An absolute path, because the current folder is the very one being removed.
        QVERIFY(QDir().rmdir(folder + "/gone"));
    }
    QString title;
    QString text;
    QString status;
    {
        // The inner block ends both the limit and the first window before the last check, which
        // needs a folder that takes files again.
        FileSizeLimit limit(folderRemoved ? FileSizeLimit::unlimited : 0);
        VERIFY_FILE_SIZE_LIMIT(limit);
        // Armed before the window exists, as the message box comes up during its construction.
        answerNextMessageBox("OK", &title, &text);
        MainWindow window;
        status = window.statusBar()->currentMessage();
    }
    QCOMPARE(title, QString("Chyba"));
    QVERIFY2(text.contains("nelze zapsat žádný soubor"), qPrintable(text));
    QVERIFY2(status.startsWith("Do pracovní složky "), qPrintable(status));
    // A removed folder no longer has a path the system could report, so the path is looked for
    // only in the full disk row.
    QVERIFY2(folderRemoved || status.contains(folder), qPrintable(status));

    // A folder that takes files asks nothing.
    QVERIFY(QDir::setCurrent(folder));
    // No answer is armed here, so the window must come up without asking and leave the status bar
    // empty.
    MainWindow window;
    QVERIFY(window.statusBar()->currentMessage().isEmpty());
}

QTEST_MAIN(CommandOutcomesTest)
#include "tst_commandoutcomes.moc"
