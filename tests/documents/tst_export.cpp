/*
 * Runs the main window's export commands, and writeAllSheets directly, over small competitions and
 * checks the PDF sheets, the HTML results page and the log lines they leave. Helpers append
 * competitors and shots to CSV files in a fresh working folder, and the program reads them from
 * there. An export opens its modal dialogs inside the triggering call, so a test arms the answers
 * first, triggers the action and looks at the files once the call has returned. The window, the
 * folder and the list of questions asked are shared by the helper methods and renewed for each
 * test.
 */
#include "competition.h"
#include "competitionsettings.h"
#include "exporter.h"
#include "fileio.h"
#include "formats.h"
#include "logandconfig.h"
#include "mainwindow.h"
#include "modalanswer.h"
#include "pdfreader.h"
#include "workdir.h"

#include <QAbstractButton>
#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QUrl>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

const QString pageName = QStringLiteral("terce.html");

// Adds no line break, so line has to bring its own. Append mode creates a missing file, which lets
// a results file begin with its first shot.
void appendLine(const QString &path, const QString &line)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Append));
    file.write(line.toUtf8());
}

// Adds a competitor to the shooters file in the working directory, with
// count measured shots and finalCount final shots in his results files.
void addCompetitor(int startNumber, const QString &name, competitionType discipline, int count,
                   int finalCount = 0)
{
    appendLine(QStringLiteral("shooters.csv"), shooterLine(startNumber, name, discipline, 0));
    // Opening a file does not create its folder, so "f" has to exist before the first final shot
    // is appended. An existing folder is no error for mkpath.
    QDir().mkpath(QStringLiteral("f"));
    // One counter runs over both series: with count 10 and finalCount 5, shots 0 to 9 go to
    // "12.CSV" and 10 to 14 to "f/12.CSV". With both counts zero the competitor gets his line in
    // the shooters file but no results file.
    for (int i = 0; i < count + finalCount; ++i) {
        // The values vary with i but are the same in every run. For i = 5 the first is 7 + 1 and
        // 5, "8.5", and the second is 0 - 2, "-2.5".
        const Shot shot { QStringLiteral("%1.%2").arg(7 + i % 4).arg(i % 10),
                          QStringLiteral("%1.5").arg(i % 5 - 2), QStringLiteral("1.25"), Accepted };
        const QString file = (i < count ? QString() : QStringLiteral("f/"))
                + QString::number(startNumber) + QStringLiteral(".CSV");
        appendLine(file, resultLine(startNumber, shot, discipline));
    }
}

// Answers the next folder dialog by typing path, and reports its caption
// and the folder it offered. next, when given, arms the answer to what opens
// after the dialog.
void answerFolderDialog(const QString &path, std::function<void()> next = {},
                        QString *caption = nullptr, QString *offered = nullptr)
{
    // The answer runs later, inside the exporting call, so path, next and the two pointers are
    // captured by value. The strings behind caption and offered must still exist at that time.
    answerNextModal([=](QWidget *modal) {
        auto dialog = qobject_cast<QFileDialog *>(modal);
        // A modal widget of another kind is closed with a warning, so the call that opened it can
        // return and the test goes on to fail at its own checks.
        if (!dialog) {
            qWarning("answerFolderDialog: the modal widget is a %s",
                     modal->metaObject()->className());
            modal->close();
            return;
        }
        if (caption)
            *caption = dialog->windowTitle();
        if (offered)
            *offered = dialog->directory().absolutePath();
        // This has to come before accept: once the folder dialog closes, the export goes on and
        // may open its next box at once.
        if (next)
            next();
        dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(path);
        // QFileDialog declares accept as protected, while QDialog has it public. The call is
        // virtual, so the file dialog's own accept still runs and takes the typed path.
        static_cast<QDialog *>(dialog)->accept();
    });
}

// Answers the next question boxes, one after the other, with the buttons
// given, and appends "title: text" of each to asked.
void answerQuestions(QStringList buttons, std::shared_ptr<QStringList> asked)
{
    // The function arms itself again for each further box, with one button fewer; the empty list
    // ends the chain.
    if (buttons.isEmpty())
        return;
    const QString button = buttons.takeFirst();
    answerNextModal([=](QWidget *modal) {
        auto box = qobject_cast<QMessageBox *>(modal);
        if (!box) {
            qWarning("answerQuestions: the modal widget is a %s", modal->metaObject()->className());
            modal->close();
            return;
        }
        *asked << box->windowTitle() + QStringLiteral(": ") + box->text();
        // The next box opens only after this one has closed.
        answerQuestions(buttons, asked);
        // Button texts are compared with their mnemonic mark, so callers pass "&Yes" and not
        // "Yes".
        for (QAbstractButton *candidate : box->buttons()) {
            if (candidate->text() == button)
                candidate->click();
        }
    });
}

// The first capture of every match of pattern in text.
QStringList captures(const QString &pattern, const QString &text)
{
    // The pattern needs a capturing group; without one each match would add an empty string.
    QStringList found;
    QRegularExpressionMatchIterator matches = QRegularExpression(pattern).globalMatch(text);
    while (matches.hasNext())
        found << matches.next().captured(1);
    return found;
}

// The names come sorted as text, not by number: "12.pdf" stands before "7.pdf", and the finals
// sheets, which begin with "f", come after both. A missing folder gives an empty list.
QStringList pdfFiles(const QString &folder)
{
    return QDir(folder).entryList({ QStringLiteral("*.pdf") }, QDir::Files, QDir::Name);
}

// A PDF's bytes without its creation time, the one thing two writings of the
// same sheet may differ in.
QByteArray withoutCreationDate(QByteArray pdf)
{
    // Cuts from the key up to and including the closing bracket of its value: with the key at 100
    // and the bracket at 130, 31 bytes go. A PDF without the entry is returned as it is.
    const int start = pdf.indexOf("/CreationDate (");
    return start < 0 ? pdf : pdf.remove(start, pdf.indexOf(')', start) + 1 - start);
}

// The log lines of the sheets written since the log had "from" lines.
QStringList sheetLogLines(int from)
{
    // The argument is the size of the log before the export. If it held 20 lines, mid(20) starts
    // at the first new one.
    QStringList lines = logMessages().mid(from);
    return lines.filter(QRegularExpression(QStringLiteral("PDF|Shot number")));
}

// The competitors of a batch export: both disciplines, finals, a shot the
// sheet cannot plot (an italic list entry and a log line) and one without
// shots.
std::vector<Shooter> loadExportCompetition()
{
    // Odd numbers are pistol, even ones rifle. Number 9 has no shots, and numbers 5 and 10 have 9
    // final shots each. That makes 13 main sheets and 2 finals sheets, the 13 + 2 the tests below
    // count on.
    for (int number = 1; number <= 14; ++number) {
        addCompetitor(number, QStringLiteral("Závodník Čislo%1").arg(number),
                      number % 2 ? pistol : rifle, number == 9 ? 0 : 10 + 4 * number,
                      number % 5 == 0 ? 9 : 0);
    }
    // Number 3 already has 10 + 4 * 3 = 22 shots, so this one is his 23rd, the number the log line
    // names.
    appendLine(QStringLiteral("3.CSV"),
               resultLine(3,
                          Shot { QStringLiteral("8.1"), QStringLiteral("0.0"),
                                 QStringLiteral("0.0"), Accepted },
                          pistol));
    return fileIO().loadAllShooters();
}

// Watches the form for its progress dialog while an export runs and
// records every value it shows.
class ProgressWatch : public QObject
{
public:
    // The export creates its dialog while it runs, so there is nothing to connect to beforehand.
    // The watch must therefore exist before the action is triggered, and it finds the dialog only
    // as a descendant of form.
    explicit ProgressWatch(QWidget *form)
    {
        connect(&m_poll, &QTimer::timeout, this, [this, form] {
            auto dialog = form->findChild<QProgressDialog *>();
            // The timer keeps firing while the dialog is open; the comparison stops a second
            // connection, which would record every value twice.
            if (!dialog || dialog == m_dialog)
                return;
            m_dialog = dialog;
            title = dialog->windowTitle();
            minimum = dialog->minimum();
            maximum = dialog->maximum();
            // The starting value is taken by hand, since the signal reports only later changes.
            values << dialog->value();
            // QProgressDialog has no signal for its value, so the watch listens to the bar inside
            // it.
            connect(dialog->findChild<QProgressBar *>(), &QProgressBar::valueChanged, this,
                    [this](int value) { values << value; });
        });
        // With an interval of 0 the timer fires whenever events are processed, also from within
        // the running export.
        m_poll.start(0);
    }

    QString title;
    int minimum = -1;
    int maximum = -1;
    QList<int> values;

private:
    QTimer m_poll;
    // Serves only to recognise a dialog already seen. It is compared but not followed after the
    // first meeting, as the dialog may be gone by then.
    QProgressDialog *m_dialog = nullptr;
};

} // namespace

class TestExport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void exportsSheetsOfTheCompetitorOnShow_data();
    void exportsSheetsOfTheCompetitorOnShow();
    void sheetsFolderLiesInResultsFolderWhateverItsSpelling_data();
    void sheetsFolderLiesInResultsFolderWhateverItsSpelling();
    void refusesExportWithoutShots_data();
    void refusesExportWithoutShots();
    void cancelledFolderChoiceIsLogged_data();
    void cancelledFolderChoiceIsLogged();
    void pdfFolderThatCannotBeMadeStillOffersTheChoice();
    void exportsAllCompetitorsWithProgress();
    void exportsNothingFromEmptyCompetition();
    void sheetsOnThreadsAreTheSheetsOfOneThread_data();
    void sheetsOnThreadsAreTheSheetsOfOneThread();
    void cancelStopsAfterTheSheetsInFlight();
    void buildsResultsPageOverThreeRuns();
    void startsMissingPageWithHead();
    void pageLinksLeadToTheSheets();
    void sheetOfAnyNameIsWrittenAndLinked_data();
    void repeatedStartNumberIsOneCompetitor();
    void sheetOfAnyNameIsWrittenAndLinked();

private:
    void openWindow(bool longNames = false);
    void showCompetitor(int targetNumber);
    void trigger(const char *action);
    void exportResultsPage(const QStringList &answers);

    // Empty until openWindow, so that a test can first write the files the window reads.
    std::unique_ptr<MainWindow> m_window;
    // Ends with "/", so file and folder names are simply appended.
    QString m_folder;
    // Shared with the armed answers, which add to the list while the export runs.
    std::shared_ptr<QStringList> m_asked;
};

void TestExport::initTestCase()
{
    // Widget file dialogs, which the test can answer, also under Xvfb.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

// Runs before every data row too, so no row sees the files or settings of another.
void TestExport::init()
{
    m_folder = enterFreshWorkingDirectory() + QLatin1Char('/');
    removeConfigFile();
    // Opening for writing creates an empty shooters file: a competition without competitors, to
    // which addCompetitor then appends.
    QFile(QStringLiteral("shooters.csv")).open(QIODevice::WriteOnly);
    m_asked = std::make_shared<QStringList>();
}

// Runs after a failed test as well. Without it the old window would still exist while openWindow
// builds the next one and init changes the working folder.
void TestExport::cleanup()
{
    m_window.reset();
}

// The window loads the competition information from the competition file; the test's
// own goes in afterwards.
void TestExport::openWindow(bool longNames)
{
    m_window = std::make_unique<MainWindow>();
    Competition::instance().change([longNames](CompetitionValues &values) {
        values.info.competitionName = QStringLiteral("Velká cena Brna");
        values.info.competitionDate = QDate(2024, 5, 18);
        // Decides the sheet names the tests look for: "12.pdf" when false, "12-Novak_Jan.pdf" when
        // true.
        values.info.longPDFName = longNames;
        values.info.threeShotsFinal = false;
    });
}

// Takes the target number, not the start number. The targets file links the two: after
// targetLine(12, 5), looking up 5 brings competitor 12 on show. The Return key starts the lookup,
// setting the text alone does not.
void TestExport::showCompetitor(int targetNumber)
{
    auto edit = m_window->findChild<QLineEdit *>(QStringLiteral("targetNrEdit"));
    edit->setText(QString::number(targetNumber));
    QTest::keyClick(edit, Qt::Key_Return);
}

// Returns only when the command is finished, its dialogs included. Anything that has to answer or
// watch them must be set up before this call.
void TestExport::trigger(const char *action)
{
    m_window->findChild<QAction *>(QLatin1String(action))->trigger();
}

// Runs the results page export, answering its two questions.
void TestExport::exportResultsPage(const QStringList &answers)
{
    // The first answer says whether to begin a new page, the second whether to close it with its
    // tail.
    answerQuestions(answers, m_asked);
    trigger("actionExportHTMLPage");
}

void TestExport::exportsSheetsOfTheCompetitorOnShow_data()
{
    QTest::addColumn<bool>("longNames");
    QTest::addColumn<QStringList>("sheets");
    QTest::newRow("short names") << false << QStringList({ "12.pdf", "f12.pdf" });
    QTest::newRow("long names") << true << QStringList({ "12-Novak_Jan.pdf", "f12-Novak_Jan.pdf" });
}

void TestExport::exportsSheetsOfTheCompetitorOnShow()
{
    QFETCH(bool, longNames);
    QFETCH(QStringList, sheets);
    // Has shots but is not on show, so a sheet for number 3 would make the comparison of the file
    // names fail.
    addCompetitor(3, QStringLiteral("Malá Eva"), rifle, 10);
    addCompetitor(12, QStringLiteral("Novák Jan"), pistol, 25, 12);
    appendLine(QStringLiteral("targets.csv"), targetLine(12, 5));
    openWindow(longNames);
    showCompetitor(5);

    QString caption;
    QString offered;
    answerFolderDialog(m_folder + "pdf", {}, &caption, &offered);
    trigger("actionExportWhole");
    QCOMPARE(caption, QStringLiteral("Složka s pdf"));
    QCOMPARE(offered, QDir(m_folder + "pdf").absolutePath());
    QCOMPARE(pdfFiles(m_folder + "pdf"), sheets);
    // The list sorts the main sheet first and the finals sheet last. "25." in the first shows that
    // the last of the 25 shots is on it.
    QVERIFY(pdfText(m_folder + "pdf/" + sheets.first()).contains(QStringLiteral("25.")));
    QCOMPARE(pdfPageCount(m_folder + "pdf/" + sheets.last()), 1);
    QVERIFY(logMessages().contains(QStringLiteral("<INFO> Creating a PDF file for shooter 12")));
}

void TestExport::sheetsFolderLiesInResultsFolderWhateverItsSpelling_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("without final slash") << "zavod";
    QTest::newRow("with final slash") << "zavod/";
}

void TestExport::sheetsFolderLiesInResultsFolderWhateverItsSpelling()
{
    QFETCH(QString, folder);
    QVERIFY(QDir().mkdir(QStringLiteral("zavod")));
    // The setting has to be written before openWindow, because the window loads the competition
    // file when it is built.
    writeCompetitionIni("[General]\nresultsFileFolder=" + (m_folder + folder).toUtf8() + "\n");
    appendLine(QStringLiteral("shooters.csv"),
               shooterLine(12, QStringLiteral("Novák Jan"), pistol, 0));
    appendLine(QStringLiteral("targets.csv"), targetLine(12, 5));
    const Shot shot { QStringLiteral("9.5"), QStringLiteral("1.0"), QStringLiteral("1.0"),
                      Accepted };
    // The shot lies in the results folder, not in the working folder, so a sheet appears only if
    // the setting was followed.
    appendLine(QStringLiteral("zavod/12.CSV"), resultLine(12, shot, pistol));
    openWindow();
    showCompetitor(5);

    QString offered;
    answerFolderDialog(m_folder + "zavod/pdf", {}, nullptr, &offered);
    trigger("actionExportWhole");
    QCOMPARE(offered, QDir(m_folder + "zavod/pdf").absolutePath());
    QCOMPARE(pdfFiles(m_folder + "zavod/pdf"), QStringList({ "12.pdf" }));
    // This is the name that joining "zavod" and "pdf" without a slash would give, beside the
    // results folder instead of in it.
    QVERIFY(!QFile::exists(QStringLiteral("zavodpdf")));
}

void TestExport::refusesExportWithoutShots_data()
{
    QTest::addColumn<int>("shots");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("logLine");
    // Here the competitor has 10 shots but is not looked up, so the refusal can come only from the
    // missing choice. The other row turns both round: he is on show and has no shots.
    QTest::newRow("no competitor on show")
            << 10 << false << "Nebyl zvolen závodník - nelze vygenerovat PDF"
            << "<WARNING> Couldn't generate PDF file - no competitor chosen";
    QTest::newRow("competitor without shots")
            << 0 << true << "Závodník 12 nemá žádné rány."
            << "<WARNING> Couldn't generate PDF file - shooter 12 has no shots";
}

void TestExport::refusesExportWithoutShots()
{
    QFETCH(int, shots);
    QFETCH(bool, shown);
    QFETCH(QString, message);
    QFETCH(QString, logLine);
    addCompetitor(12, QStringLiteral("Novák Jan"), pistol, shots);
    appendLine(QStringLiteral("targets.csv"), targetLine(12, 5));
    openWindow();
    if (shown)
        showCompetitor(5);
    // The armed answer fills both by reference while trigger runs, so they must outlive that call.
    QString title;
    QString text;
    // The folder dialog comes first; the warning box opens once it closes.
    answerFolderDialog(m_folder + "pdf",
                       [&] { answerNextMessageBox(QStringLiteral("OK"), &title, &text); });
    trigger("actionExportWhole");
    QCOMPARE(title, QStringLiteral("Chyba"));
    QCOMPARE(text, message);
    QVERIFY(logMessages().contains(logLine));
    QVERIFY(pdfFiles(m_folder + "pdf").isEmpty());
}

void TestExport::cancelledFolderChoiceIsLogged_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("message");
    // The two commands word their warnings differently, "PDF" here and "PDF file" below, so each
    // row carries its own text.
    QTest::newRow("current competitor") << "actionExportWhole"
                                        << "<WARNING> Couldn't generate PDF - no path chosen";
    QTest::newRow("all competitors") << "actionExportAllPDFs"
                                     << "<WARNING> Couldn't generate PDF file - no path chosen";
}

void TestExport::cancelledFolderChoiceIsLogged()
{
    QFETCH(QString, action);
    QFETCH(QString, message);
    addCompetitor(12, QStringLiteral("Novák Jan"), pistol, 10);
    openWindow();
    // Rejects the folder dialog, which leaves the export without a path; a sheet written after
    // that would show up in the last check.
    rejectNextDialog();
    trigger(qPrintable(action));
    QVERIFY(logMessages().contains(message));
    // The folder offered was created all the same.
    QVERIFY(QDir(m_folder + "pdf").exists());
    QVERIFY(pdfFiles(m_folder + "pdf").isEmpty());
}

void TestExport::pdfFolderThatCannotBeMadeStillOffersTheChoice()
{
    addCompetitor(12, QStringLiteral("Novák Jan"), pistol, 10);
    // A file where the folder "pdf" would be made.
    QFile blocker(m_folder + "pdf");
    // A folder cannot be made where a file of the same name stands, so the export's attempt to
    // create "pdf" fails.
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    openWindow();
    QString offered;
    // A plain modal answer is enough, as the test needs just the title to see that the dialog
    // opened in spite of the failure.
    answerNextModal([&offered](QWidget *modal) {
        offered = modal->windowTitle();
        qobject_cast<QDialog *>(modal)->reject();
    });
    trigger("actionExportWhole");
    QCOMPARE(offered, QString("Složka s pdf"));
    QVERIFY(logMessages().contains(QStringLiteral("<WARNING> Folder %1pdf for the PDF files could "
                                                  "not be created")
                                           .arg(m_folder)));
}

void TestExport::exportsAllCompetitorsWithProgress()
{
    addCompetitor(7, QStringLiteral("Černý Petr"), pistol, 20);
    addCompetitor(8, QStringLiteral("Bez Výsledku"), rifle, 0);
    addCompetitor(9, QStringLiteral("Malá Eva"), rifle, 10, 5);
    openWindow();
    ProgressWatch watch(m_window->centralWidget());
    const QString folder = m_folder + "sheets";
    // Not the folder the dialog offers, so the sheets are found here only if the export follows
    // the answer.
    QDir().mkpath(folder);
    answerFolderDialog(folder);
    trigger("actionExportAllPDFs");
    // Number 8 has no shots and gets no sheet, and number 9 has finals and gets two.
    QCOMPARE(pdfFiles(folder), QStringList({ "7.pdf", "9.pdf", "f9.pdf" }));
    QCOMPARE(watch.title, QStringLiteral("Vyexportovat všechna PDF"));
    QCOMPARE(watch.minimum, 0);
    QCOMPARE(watch.maximum, 3);
    QCOMPARE(watch.values.last(), 3);
    // The dialog must be gone when the command returns, not merely hidden.
    QVERIFY(!m_window->centralWidget()->findChild<QProgressDialog *>());
    QVERIFY(logMessages().contains(QStringLiteral("<INFO> Generating all PDF files")));
    QVERIFY(!logMessages().contains(QStringLiteral("<INFO> Creating a PDF file for shooter 8")));
}

void TestExport::exportsNothingFromEmptyCompetition()
{
    openWindow();
    answerFolderDialog(m_folder + "pdf");
    trigger("actionExportAllPDFs");
    QVERIFY(pdfFiles(m_folder + "pdf").isEmpty());
    QVERIFY(!m_window->centralWidget()->findChild<QProgressDialog *>());
    // The line is logged even when there is nothing to write, so it marks the start of the command
    // and not a written sheet.
    QVERIFY(logMessages().contains(QStringLiteral("<INFO> Generating all PDF files")));
}

void TestExport::sheetsOnThreadsAreTheSheetsOfOneThread_data()
{
    QTest::addColumn<int>("threads");
    QTest::newRow("two threads") << 2;
    QTest::newRow("four threads") << 4;
}

void TestExport::sheetsOnThreadsAreTheSheetsOfOneThread()
{
    QFETCH(int, threads);
    openWindow(true);
    const std::vector<Shooter> shooters = loadExportCompetition();
    const QString oneThread = m_folder + "one/";
    const QString manyThreads = m_folder + "many/";
    QDir().mkpath(oneThread);
    QDir().mkpath(manyThreads);

    // Noted before each run, so that the two sets of log lines can be taken apart afterwards.
    int logged = logMessages().size();
    // The run on one thread is the reference for the other. Both get the same competitors and
    // differ only in folder and thread count.
    writeAllSheets(nullptr, oneThread, shooters, 1);
    const QStringList oneThreadLog = sheetLogLines(logged);
    logged = logMessages().size();
    writeAllSheets(nullptr, manyThreads, shooters, threads);
    const QStringList manyThreadsLog = sheetLogLines(logged);

    const QStringList sheets = pdfFiles(oneThread);
    QCOMPARE(sheets.size(), 13 + 2);
    QCOMPARE(pdfFiles(manyThreads), sheets);
    for (const QString &sheet : sheets) {
        // The text is compared before the bytes, because a difference in it gives a readable
        // failure message.
        QCOMPARE(pdfText(manyThreads + sheet), pdfText(oneThread + sheet));
        QVERIFY2(withoutCreationDate(readFile(manyThreads + sheet))
                         == withoutCreationDate(readFile(oneThread + sheet)),
                 qPrintable(sheet));
    }
    QVERIFY(oneThreadLog.contains(QStringLiteral("<WARNING> Shot number 23 wasn't shown: "
                                                 "8.1;0.0;0.0")));
    // Compares the order too: the log must read as if one thread had written the sheets one after
    // the other. The check above makes sure that the warning is among the lines compared.
    QCOMPARE(manyThreadsLog, oneThreadLog);
}

void TestExport::cancelStopsAfterTheSheetsInFlight()
{
    // Short names are in use here, so the checks below can build each file name from the start
    // number alone.
    openWindow();
    const std::vector<Shooter> shooters = loadExportCompetition();
    QProgressDialog *progress = nullptr;
    QTimer poll;
    // Cancel as soon as the first competitor's sheets are written.
    connect(&poll, &QTimer::timeout, [&] {
        // The dialog appears only during the export, so it is looked for until found. Stopping the
        // timer on cancel keeps the poll from using the pointer after the dialog has gone.
        if (!progress && (progress = m_window->centralWidget()->findChild<QProgressDialog *>()))
            connect(progress, &QProgressDialog::canceled, &poll, &QTimer::stop);
        if (progress && progress->value() >= 1)
            progress->cancel();
    });
    // Must run before writeAllSheets, which returns only once the export has ended or been
    // cancelled.
    poll.start(0);
    writeAllSheets(m_window->centralWidget(), m_folder, shooters, 2);

    const QStringList sheets = pdfFiles(m_folder);
    QVERIFY(!sheets.isEmpty());
    QVERIFY2(sheets.size() < 13 + 2, qPrintable(sheets.join(' ')));
    const QStringList cancelled =
            logMessages().filter(QStringLiteral("Exporting all PDF files cancelled after"));
    QCOMPARE(cancelled.size(), 1);
    // Reads the count from the log: "after 3 of 14" gives 3. The 14 counts competitors, so it
    // includes number 9, who has no sheet.
    const int done = QRegularExpression(QStringLiteral("after (\\d+) of 14"))
                             .match(cancelled.first())
                             .captured(1)
                             .toInt();
    // The competitors up to the last one in flight have their sheets, whole;
    // no later one has any.
    QVERIFY(done >= 1 && done < 14);
    for (int number = 1; number <= 14; ++number) {
        const bool written = QFile::exists(m_folder + QString::number(number) + ".pdf");
        // With 3 done, sheets 1 to 3 must exist and 4 to 14 must not. Number 9 has none in either
        // case.
        QCOMPARE(written, number <= done && number != 9);
        if (written)
            QCOMPARE(pdfPageCount(m_folder + QString::number(number) + ".pdf"), 1);
    }
}

// Each run adds a block with the whole competition as it then stands. The first run writes the
// head and the last one the tail, so the finished page holds one head, three blocks and one tail.
void TestExport::buildsResultsPageOverThreeRuns()
{
    addCompetitor(4, QStringLiteral("Dvořák"), pistol, 10);
    addCompetitor(2, QStringLiteral("Ábel"), pistol, 0);
    addCompetitor(3, QStringLiteral("Čapek & syn"), rifle, 10);
    openWindow();

    // A new page, not closed yet.
    exportResultsPage({ QStringLiteral("&Yes"), QStringLiteral("&No") });
    QCOMPARE(*m_asked,
             QStringList({ "Nový soubor?: Chcete vygenerovat nový soubor od začátku? Tímto "
                           "ztratíte starý soubor.",
                           "Ukončit soubor?: Chcete zakončit tento soubor? Poté již nebude možné "
                           "přidávat další střelce." }));
    QVERIFY(logMessages().contains(QStringLiteral("<INFO> Generating HTML page")));
    // A competitor more, another block.
    addCompetitor(1, QStringLiteral("Adam"), rifle, 10);
    exportResultsPage({ QStringLiteral("&No"), QStringLiteral("&No") });
    // The last block and the tail.
    exportResultsPage({ QStringLiteral("&No"), QStringLiteral("&Yes") });
    // Three runs with two questions each.
    QCOMPARE(m_asked->size(), 6);

    const QString page = QString::fromUtf8(readFile(m_folder + pageName));
    QVERIFY(page.startsWith(QStringLiteral("<html>\n<head>\n<meta charset='utf-8'>")));
    QVERIFY(page.contains(QStringLiteral("<title>Výsledky soutěže Velká cena Brna</title>")));
    QVERIFY(page.endsWith(QStringLiteral("</table></td>\n</td></tr></table></body></html>")));
    QCOMPARE(page.count(QStringLiteral("<html>")), 1);
    QCOMPARE(page.count(QStringLiteral("<td class='seznam'>")), 3);
    QCOMPARE(page.count(QStringLiteral("</body></html>")), 1);

    // Three markers split the page into four pieces; mid(1) drops the head before the first marker
    // and leaves one piece per run.
    const QStringList blocks = page.split(QStringLiteral("<td class='seznam'>")).mid(1);
    const QString name = QStringLiteral("\\.pdf'>([^<]*)</a>");
    // The names are sorted, not in the order of the file (Dvořák, Ábel, Čapek). Ábel is listed
    // although he has no shots, and "&" is escaped for HTML.
    QCOMPARE(captures(name, blocks.first()), QStringList({ "Ábel", "Čapek &amp; syn", "Dvořák" }));
    QCOMPARE(captures(name, blocks.last()),
             QStringList({ "Adam", "Ábel", "Čapek &amp; syn", "Dvořák" }));
    QVERIFY(blocks.last().contains(
            QStringLiteral("<tr><td class='jmeno'><a href='pdf/3.pdf'>Čapek &amp; syn</a></td>"
                           "<td class='cislo'>3</td></tr>\n")));
    // The id is matched by its form, 32 hexadecimal digits, and not by its value. The anchor at
    // the start means that the heading opens the block.
    QVERIFY(QRegularExpression(QStringLiteral("^<h2 id='[0-9a-f]{32}' class='smena'>"))
                    .match(blocks.first())
                    .hasMatch());
}

void TestExport::startsMissingPageWithHead()
{
    addCompetitor(12, QStringLiteral("Novák Jan"), pistol, 10);
    openWindow();
    // The answer "&No" asks to continue a page, but none exists yet; the export must still write
    // the head first.
    exportResultsPage({ QStringLiteral("&No"), QStringLiteral("&No") });
    const QString page = QString::fromUtf8(readFile(m_folder + pageName));
    QVERIFY(page.startsWith(QStringLiteral("<html>\n<head>")));
    QVERIFY(page.contains(QStringLiteral("<a href='pdf/12.pdf'>Novák Jan</a>")));
}

// The page and its "pdf" folder go together: every link of the page leads to
// a sheet the batch export wrote.
void TestExport::pageLinksLeadToTheSheets()
{
    addCompetitor(12, QStringLiteral("Novák Jan"), pistol, 10);
    addCompetitor(5, QStringLiteral("Müller Jürgen"), rifle, 20, 10);
    addCompetitor(6, QStringLiteral("O'Brien & Söhne #2"), rifle, 5);
    // Long names put the competitors' names into the links, which is what makes the special
    // characters matter.
    openWindow(true);
    answerFolderDialog(m_folder + "pdf");
    trigger("actionExportAllPDFs");
    exportResultsPage({ QStringLiteral("&Yes"), QStringLiteral("&Yes") });

    const QString page = QString::fromUtf8(readFile(m_folder + pageName));
    const QStringList links = captures(QStringLiteral("href='(pdf/[^']*)'"), page);
    // The order follows the names, not the start numbers. In the file name ü becomes ue and ö
    // becomes oe, and a space becomes an underscore. The apostrophe would end the single-quoted
    // href, so it is written as %27; & becomes %26 and # becomes %23.
    QCOMPARE(links,
             QStringList({ "pdf/5-Mueller_Juergen.pdf", "pdf/12-Novak_Jan.pdf",
                           "pdf/6-O%27Brien_%26_Soehne_%232.pdf" }));
    // As a browser reads the link: "#" would start a fragment, "?" a query.
    for (const QString &link : links)
        QVERIFY2(QFile::exists(m_folder + QUrl(link).path()), qPrintable(link));
}

// In the second row the tab and the space after "Novák" make one space, as do the NUL and the
// control before "Ml.", and each space becomes one underscore. The dot of "Ml." stays, hence the
// two dots before "pdf".
void TestExport::sheetOfAnyNameIsWrittenAndLinked_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("sheet");
    // The name is cut to 100 characters, so the file name has 3 + 100 + 4 = 107.
    QTest::newRow("5000 characters")
            << QString(5000, QLatin1Char('x')) << "12-" + QString(100, QLatin1Char('x')) + ".pdf";
    // The shooters file reads each run of controls as one space.
    QTest::newRow("NUL, tab and other controls")
            << QString::fromUtf8("Novák\t Jan\0\x01Ml.", 17) << "12-Novak_Jan_Ml..pdf";
}

// A name typed or imported with controls or of any length still gives a sheet,
// and the page's link leads to it.
void TestExport::sheetOfAnyNameIsWrittenAndLinked()
{
    QFETCH(QString, name);
    QFETCH(QString, sheet);
    addCompetitor(12, name, pistol, 10, 5);
    openWindow(true);
    answerFolderDialog(m_folder + "pdf");
    trigger("actionExportAllPDFs");
    exportResultsPage({ QStringLiteral("&Yes"), QStringLiteral("&Yes") });

    QCOMPARE(pdfFiles(m_folder + "pdf"), QStringList({ sheet, "f" + sheet }));
    QCOMPARE(pdfPageCount(m_folder + "pdf/" + sheet), 1);
    const QString page = QString::fromUtf8(readFile(m_folder + pageName));
    const QStringList links = captures(QStringLiteral("href='(pdf/[^']*)'"), page);
    // The finals sheet exists as well, but the page links only the main one.
    QCOMPARE(links.size(), 1);
    QCOMPARE(QUrl(links.first()).path(), "pdf/" + sheet);
}

// A start number on several lines of the shooters file is the competitor the
// lookup finds: his first line of a known discipline. Each command says so in
// the log, naming the lines.
void TestExport::repeatedStartNumberIsOneCompetitor()
{
    addCompetitor(12, QStringLiteral("Novák Jan"), pistol, 10);
    addCompetitor(7, QStringLiteral("Malá Eva"), rifle, 10);
    appendLine(QStringLiteral("shooters.csv"),
               shooterLine(12, QStringLiteral("Svoboda Petr"), 1, 0));
    // Discipline 2 is not a known one, so for number 30 the later line with the pistol wins over
    // this earlier one.
    appendLine(QStringLiteral("shooters.csv"), shooterLine(30, QStringLiteral("Neznámý"), 2, 0));
    addCompetitor(30, QStringLiteral("Černý Karel"), pistol, 10);
    appendLine(QStringLiteral("shooters.csv"), shooterLine(12, QStringLiteral("Novák Jan"), 0, 0));
    // No line of a known discipline: the first counts.
    addCompetitor(40, QStringLiteral("Bílý Adam"), competitionType(2), 10);
    appendLine(QStringLiteral("shooters.csv"),
               shooterLine(40, QStringLiteral("Bílý Bedřich"), 2, 0));
    const QStringList warnings {
        "<WARNING> Start number 12 is on more than one line of the shooters file: line 1 "
        "\"Novák Jan\" is used, line 3 \"Svoboda Petr\", line 6 \"Novák Jan\" left out",
        "<WARNING> Start number 30 is on more than one line of the shooters file: line 5 "
        "\"Černý Karel\" is used, line 4 \"Neznámý\" left out",
        "<WARNING> Start number 40 is on more than one line of the shooters file: line 7 "
        "\"Bílý Adam\" is used, line 8 \"Bílý Bedřich\" left out"
    };
    openWindow(true);

    // Only lines logged from here on count, so warnings given while the window was opening do not
    // mix in.
    int logged = logMessages().size();
    answerFolderDialog(m_folder + "pdf");
    trigger("actionExportAllPDFs");
    QCOMPARE(pdfFiles(m_folder + "pdf"),
             QStringList({ "12-Novak_Jan.pdf", "30-Cerny_Karel.pdf", "40-Bily_Adam.pdf",
                           "7-Mala_Eva.pdf" }));
    QCOMPARE(logMessages().mid(logged).filter(QStringLiteral("Start number")), warnings);
    QVERIFY(pdfText(m_folder + "pdf/12-Novak_Jan.pdf").contains(QStringLiteral("12 - Novák Jan")));

    // The log is measured again because the second command has to give the full set of warnings
    // itself.
    logged = logMessages().size();
    exportResultsPage({ QStringLiteral("&Yes"), QStringLiteral("&Yes") });
    const QString page = QString::fromUtf8(readFile(m_folder + pageName));
    // One entry per start number, under the name of the line used; Svoboda, Neznámý and Bedřich
    // must not appear.
    QCOMPARE(captures(QStringLiteral("\\.pdf'>([^<]*)</a>"), page),
             QStringList({ "Bílý Adam", "Černý Karel", "Malá Eva", "Novák Jan" }));
    QCOMPARE(logMessages().mid(logged).filter(QStringLiteral("Start number")), warnings);
}

QTEST_MAIN(TestExport)
#include "tst_export.moc"
