/*
 * Exercises the competitors window against real files: what it lists, how it filters and sorts,
 * which edits it writes to shooters.csv, and how it follows changes made elsewhere. init() writes
 * shooters.csv, targets.csv and 12.CSV before the window is opened; the tests then compare table
 * cells with expected texts, and the files with expected bytes. The window loads on its own
 * thread, so checks that depend on a reload poll with the QTRY macros. Failed writes are provoked
 * by a file size limit or a lock held elsewhere, and message boxes are answered by handlers set up
 * before the action that raises them.
 */
#include "categories.h"
#include "competition.h"
#include "competitionfiles.h"
#include "directorywrites.h"
#include "fileio.h"
#include "logger.h"
#include "filesizelimit.h"
#include "lockheldelsewhere.h"
#include "logandconfig.h"
#include "mainwindow.h"
#include "modalanswer.h"
#include "ptypair.h"
#include "resultform.h"
#include "serialconnect.h"
#include "workdir.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTextCodec>
#include <QToolTip>
#include <QtTest>

#include <memory>

namespace {

// Fields are start number, name, discipline (0 for VzPi, 1 for VzPu), one more field, then
// optional key=value pairs joined by semicolons. The lines are not in order of start number, so
// the sorted table differs from the file, and 7 has no pairs at all.
const QByteArray shooters = "12,Novák Jan,0,,oddil=SSK Plzeň;kategorie=Muži;druzstvo=Plzeň A\n"
                            "7,Čermák Petr,1,\n"
                            "31,Dvořáková Eva,0,,oddil=SK Brno;rocnik=1990\n"
                            "120,Adámek Ivo,0,,druzstvo=Brno B\n";

// The start numbers of the rows in the order the table shows them.
QString shownStartNumbers(const QTableView *table)
{
    QStringList numbers;
    for (int row = 0; row < table->model()->rowCount(); ++row)
        numbers << table->model()->index(row, 0).data().toString();
    return numbers.join(QLatin1Char(' '));
}

} // namespace

class CompetitorsWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listsEveryCompetitorWithShotsAndStrips();
    void listsARepeatedStartNumberOnceAsTheLookupFindsIt();
    void filtersAsYouType_data();
    void filtersAsYouType();
    void sortsNamesInCzechOrderAndNumbersAsNumbers();
    void editIsWrittenAtOnce();
    void failedWriteRestoresTheCell();
    void activatedRowShowsTheCompetitorWithoutReading();
    void activatedRowAsksAboutValuesOnShow_data();
    void activatedRowAsksAboutValuesOnShow();
    void followsAnAddedCompetitor();
    void followsAnotherStation_data();
    void followsAnotherStation();
    void refusesAnEditOverItsLimit_data();
    void refusesAnEditOverItsLimit();
    void editorKeepsATextOverItsLimitAndSaysIt();
    void showsALongerTextOfTheFileCutAndKeepsItThere();
    void assignCategoriesGivesTheFirstFittingOneInOneRewrite();
    void assignCategoriesSaysWhenThereIsNothingToGive_data();
    void assignCategoriesSaysWhenThereIsNothingToGive();
    void assignCategoriesThatCannotBeStoredChangesNothing_data();
    void assignCategoriesThatCannotBeStoredChangesNothing();

private:
    QTableView *table() const;
    QModelIndex cell(int startNumber, int column) const;
    // The competition with these categories, its date in 2024.
    void setCategories(const std::vector<Category> &categories);
    // Shows the shooters file with these bytes, as the window reads it.
    void showShooters(const QByteArray &content, int rows);
    // Clicks "Určit kategorie": the title and text of the box it ends with.
    QStringList assignCategories();

    std::unique_ptr<MainWindow> m_window;
    // Not owned: it is found among the children of m_window and goes with it. init() sets it
    // before each test.
    QWidget *m_competitors = nullptr;
};

void CompetitorsWindowTest::init()
{
    enterFreshWorkingDirectory();
    removeConfigFile();
    // The files have to exist before the window is opened: it reads them then, and the four rows
    // awaited below come from these bytes.
    writeCompetitionFile("shooters.csv", shooters);
    writeCompetitionFile("targets.csv", "12,5,\n12,6,\n31,9,\n");
    writeCompetitionFile("12.CSV", resultsLine(12, "9.5") + resultsLine(12, "10.1"));
    m_window = std::make_unique<MainWindow>();
    m_window->findChild<QAction *>(QStringLiteral("actionCompetitors"))->trigger();
    m_competitors = m_window->findChild<QWidget *>(QStringLiteral("competitorsWindow"));
    QVERIFY(m_competitors && m_competitors->isVisible());
    QVERIFY(!m_competitors->isModal());
    // The files are read on a thread of the window's own.
    QTRY_COMPARE(table()->model()->rowCount(), 4);
}

void CompetitorsWindowTest::cleanup()
{
    m_window.reset();
}

QTableView *CompetitorsWindowTest::table() const
{
    return m_competitors->findChild<QTableView *>(QStringLiteral("competitorsTable"));
}

QModelIndex CompetitorsWindowTest::cell(int startNumber, int column) const
{
    // The row is searched anew on each call, because sorting and reloading move it. If the number
    // is not listed the index is invalid and its data reads as an empty string, so a QTRY
    // comparison can poll until the competitor appears.
    const QAbstractItemModel *model = table()->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, 0).data().toInt() == startNumber)
            return model->index(row, column);
    }
    return QModelIndex();
}

void CompetitorsWindowTest::listsEveryCompetitorWithShotsAndStrips()
{
    const QAbstractItemModel *model = table()->model();
    QCOMPARE(model->columnCount(), 10);
    QStringList headers;
    for (int column = 0; column < model->columnCount(); ++column)
        headers << model->headerData(column, Qt::Horizontal).toString();
    QCOMPARE(headers,
             QStringList({ "St. č.", "Jméno", "Disciplína", "Oddíl", "Kategorie", "Ročník",
                           "Družstvo", "Terče", "Ran", "Celkem" }));
    QCOMPARE(shownStartNumbers(table()), QStringLiteral("7 12 31 120"));
    // Strips 5 and 6 come from the two lines for 12 in targets.csv. The shots 9.5 and 10.1 in
    // 12.CSV count 9 and 10 in whole points, hence 2 shots and a total of 19.
    QStringList novak;
    for (int column = 0; column < model->columnCount(); ++column)
        novak << cell(12, column).data().toString();
    // Pistol in whole points, as the target settings start.
    QCOMPARE(novak,
             QStringList({ "12", "Novák Jan", "VzPi", "SSK Plzeň", "Muži", "", "Plzeň A", "5, 6",
                           "2", "19" }));
    QCOMPARE(cell(7, 2).data().toString(), QStringLiteral("VzPu"));
    // There is no results file for 7, which counts as no shots and not as an error.
    QCOMPARE(cell(7, 8).data().toString(), QStringLiteral("0"));
}

void CompetitorsWindowTest::listsARepeatedStartNumberOnceAsTheLookupFindsIt()
{
    // The file changes while the window is hidden, and showing it again has to bring in the new
    // rows.
    m_competitors->hide();
    writeCompetitionFile("shooters.csv",
                         shooters
                                 + "12,Jiný Novák,1,\n40,Neznámý,2,\n40,Bílý Adam,0,\n"
                                   "41,Černý Petr,2,\n41,Černý Pavel,2,\n");
    m_competitors->show();
    QTRY_COMPARE(shownStartNumbers(table()), QStringLiteral("7 12 31 40 41 120"));
    // Of several lines with one number, the first with discipline 0 or 1 wins: 12 stays Novák Jan,
    // while 40 skips Neznámý, whose discipline is 2, for Bílý Adam. When none qualifies the first
    // line is listed, as with 41, and its discipline shows as a question mark.
    QCOMPARE(cell(12, 1).data().toString(), QStringLiteral("Novák Jan"));
    QCOMPARE(cell(40, 1).data().toString(), QStringLiteral("Bílý Adam"));
    QCOMPARE(cell(41, 1).data().toString(), QStringLiteral("Černý Petr"));
    QCOMPARE(cell(41, 2).data().toString(), QStringLiteral("?"));
}

void CompetitorsWindowTest::filtersAsYouType_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    QTest::newRow("part of a number") << "12"
                                      << "12 120";
    // Accents and case make no difference between the typed text and the cells; the next row shows
    // that typed accents do no harm.
    QTest::newRow("name without accents or case") << "novak"
                                                  << "12";
    QTest::newRow("accents typed") << "DVOŘ"
                                   << "31";
    QTest::newRow("club") << "plzen"
                          << "12";
    // SK Brno, the club of 31, lacks the final b; the team Brno B of 120 has it.
    QTest::newRow("team") << "brno b"
                          << "120";
    QTest::newRow("club or team") << "brno"
                                  << "31 120";
    // Start number 12 has the category Muži, yet the list comes out empty.
    QTest::newRow("category is not searched") << "muži"
                                              << "";
    QTest::newRow("empty shows all") << ""
                                     << "7 12 31 120";
}

void CompetitorsWindowTest::filtersAsYouType()
{
    QFETCH(QString, typed);
    auto filter = m_competitors->findChild<QLineEdit *>(QStringLiteral("competitorsFilter"));
    QVERIFY(filter);
    filter->setFocus();
    // The field starts empty, so the whole text arrives as one change, and the rows are checked
    // straight away without waiting.
    filter->insert(typed);
    QTEST(shownStartNumbers(table()), "shown");
}

void CompetitorsWindowTest::sortsNamesInCzechOrderAndNumbersAsNumbers()
{
    table()->sortByColumn(1, Qt::AscendingOrder);
    // Č after every C and before D.
    QCOMPARE(shownStartNumbers(table()), QStringLiteral("120 7 31 12"));
    table()->sortByColumn(0, Qt::DescendingOrder);
    // Compared as text, the numbers would come out as 7, 31, 120, 12.
    QCOMPARE(shownStartNumbers(table()), QStringLiteral("120 31 12 7"));
    // Only 12 has a results file, so the first row is checked and the order of the other three is
    // left open.
    table()->sortByColumn(9, Qt::DescendingOrder);
    QCOMPARE(shownStartNumbers(table()).section(QLatin1Char(' '), 0, 0), QStringLiteral("12"));
}

void CompetitorsWindowTest::editIsWrittenAtOnce()
{
    // A comma separates the fields of a line, so one typed into a value is stored as %2C and
    // decoded for the cell.
    QVERIFY(table()->model()->setData(cell(31, 3), QStringLiteral("SSK Plzeň, o.s.")));
    // A line break would split the competitor's line in two; it is stored as a space. As 7 had no
    // pairs yet, the write also adds the comma that comes before them.
    QVERIFY(table()->model()->setData(cell(7, 6), QStringLiteral("Cheb\nA")));
    QVERIFY(table()->model()->setData(cell(120, 1), QStringLiteral("Adámek Ivo st.")));
    // Three edits have been written by now, each touching one line; the year of 31 and the line of
    // 12 are as before.
    QCOMPARE(readFile("shooters.csv"),
             QByteArray("12,Novák Jan,0,,oddil=SSK Plzeň;kategorie=Muži;druzstvo=Plzeň A\n"
                        "7,Čermák Petr,1,,druzstvo=Cheb A\n"
                        "31,Dvořáková Eva,0,,oddil=SSK Plzeň%2C o.s.;rocnik=1990\n"
                        "120,Adámek Ivo st.,0,,druzstvo=Brno B\n"));
    QCOMPARE(cell(31, 3).data().toString(), QStringLiteral("SSK Plzeň, o.s."));
    // A competitor keeps a name; numbers and shots are not edited here.
    QVERIFY(!table()->model()->setData(cell(12, 1), QStringLiteral("  ")));
    QVERIFY(!(cell(12, 0).flags() & Qt::ItemIsEditable));
    QVERIFY(!(cell(12, 8).flags() & Qt::ItemIsEditable));
    QVERIFY(cell(12, 5).flags() & Qt::ItemIsEditable);
}

void CompetitorsWindowTest::failedWriteRestoresTheCell()
{
    QString title;
    QString text;
    // setData() raises the box itself and returns after it is closed, so the answer has to be
    // ready beforehand.
    answerNextMessageBox(QStringLiteral("OK"), &title, &text);
    bool written = true;
    {
        // The file is longer than 100 bytes, so its rewrite fails. The inner scope ends the
        // limit's life before the checks; the result is kept in written to be tested after it.
        FileSizeLimit limit(100);
        VERIFY_FILE_SIZE_LIMIT(limit);
        written = table()->model()->setData(cell(31, 3), QStringLiteral("Nový oddíl"));
    }
    QVERIFY(!written);
    QCOMPARE(title, QStringLiteral("Chyba"));
    QVERIFY2(text.contains(QStringLiteral("shooters.csv")), qPrintable(text));
    QCOMPARE(cell(31, 3).data().toString(), QStringLiteral("SK Brno"));
    QCOMPARE(readFile("shooters.csv"), shooters);
}

void CompetitorsWindowTest::activatedRowShowsTheCompetitorWithoutReading()
{
    const auto form = m_window->findChild<ResultForm *>();
    QSignalSpy reading(form, &ResultForm::startReading);
    table()->setFocus();
    table()->setCurrentIndex(cell(31, 1));
    QTest::keyClick(table(), Qt::Key_Return);
    QCOMPARE(form->findChild<QLabel *>(QStringLiteral("nameLabel"))->text(),
             QStringLiteral("Dvořáková Eva"));
    QCOMPARE(form->findChild<QLabel *>(QStringLiteral("targetNrLabel"))->text(),
             QStringLiteral("9"));
    QCOMPARE(reading.count(), 0);
    // Enter did not start editing either.
    QVERIFY(table()->viewport()->findChildren<QLineEdit *>().isEmpty());
}

void CompetitorsWindowTest::activatedRowAsksAboutValuesOnShow_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("shown");
    // Return takes the box's default answer, which keeps the competitor on show; the discard
    // button has to be chosen by its own text.
    QTest::newRow("Return") << "Return" << QStringLiteral("Novák Jan");
    QTest::newRow("discard") << "Zahodit" << QStringLiteral("Dvořáková Eva");
}

// Values read for the competitor on show are neither stored nor dropped by a
// reflexive Return when another competitor is chosen in the list.
void CompetitorsWindowTest::activatedRowAsksAboutValuesOnShow()
{
    QFETCH(QString, answer);
    QFETCH(QString, shown);

    // A pseudo-terminal takes the place of the serial port, so the form can start reading with no
    // device attached.
    PtyPair pty;
    QVERIFY(pty.isOpen());
    QVERIFY(connectThroughCustomPort(*m_window, pty.slavePath()));
    const auto form = m_window->findChild<ResultForm *>();
    auto stripField = form->findChild<QLineEdit *>(QStringLiteral("targetNrEdit"));
    // Strip 5 belongs to 12 in targets.csv, so entering it puts Novák Jan on show and opens the
    // input dialog.
    QTest::keyClicks(stripField, QStringLiteral("5"));
    QTest::keyClick(stripField, Qt::Key_Return);
    auto input = m_window->findChild<QDialog *>(QStringLiteral("DisagInputDialog"));
    QVERIFY(input->isVisible());
    // The signal delivers a shot as if it had been read; it sits in the input dialog and has not
    // been saved.
    emit m_window->addShotToInputDialog({ Shot { QStringLiteral("9.9"), QStringLiteral("0.1"),
                                                 QStringLiteral("0.2"), Accepted } });
    auto firstField = input->findChild<QLineEdit *>(QStringLiteral("textEdit"));
    QCOMPARE(firstField->text(), QStringLiteral("9.9"));

    QString title;
    // Runs while the question is open and captures locals by reference; the test therefore waits
    // below until title has been set.
    answerNextModal([&](QWidget *modal) {
        auto box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        title = box->windowTitle();
        if (answer == QLatin1String("Return"))
            QTest::keyClick(box, Qt::Key_Return);
        for (QAbstractButton *button : box->buttons()) {
            if (button->text() == answer)
                button->click();
        }
    });
    table()->setFocus();
    table()->setCurrentIndex(cell(31, 1));
    QTest::keyClick(table(), Qt::Key_Return);
    QTRY_COMPARE(title, QStringLiteral("Neuložené rány"));

    QCOMPARE(form->findChild<QLabel *>(QStringLiteral("nameLabel"))->text(), shown);
    QCOMPARE(firstField->text(),
             answer == QLatin1String("Return") ? QStringLiteral("9.9") : QString());
    // Neither answer writes the pending 9.9 to the results file.
    QCOMPARE(readFile(QStringLiteral("12.CSV")), resultsLine(12, "9.5") + resultsLine(12, "10.1"));
}

void CompetitorsWindowTest::followsAnAddedCompetitor()
{
    Shooter added;
    added.setStartNumber(44);
    added.setName(QStringLiteral("Malý Jan"));
    QVERIFY(m_window->findChild<ResultForm *>()->getFileIO()->writeShooter(added));
    QTRY_COMPARE(shownStartNumbers(table()), QStringLiteral("7 12 31 44 120"));
}

enum class OtherStation {
    AppendsAShot,
    AddsACompetitor,
    RenamesWithinTheSameSecond,
    CorrectsWithinTheSameSecond,
    RemovesTheResults
};
// Lets Qt Test keep the enum in a QVariant, which addColumn and QFETCH need for a type of one's
// own.
Q_DECLARE_METATYPE(OtherStation)

namespace {

// Rewrites a file as another station replaces it: the same size, and the
// file time it had, as a folder that counts file times in whole seconds shows
// a change within the second.
void replaceKeepingTime(const QString &path, const QByteArray &from, const QByteArray &to)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    const QDateTime modified = file.fileTime(QFileDevice::FileModificationTime);
    const QByteArray content = file.readAll();
    QVERIFY(content.contains(from));
    QVERIFY(file.resize(0));
    QVERIFY(file.seek(0));
    // The number of bytes written is compared with the old length, so from and to must be equally
    // long: 9.5 and 8.5, for instance.
    QVERIFY(file.write(QByteArray(content).replace(from, to)) == content.size());
    // Written out first: closing would write it and give it the present time.
    QVERIFY(file.flush());
    QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
    file.close();
    // Checked after closing, because a time changed by then would let the test pass without
    // testing what it is for.
    QCOMPARE(QFileInfo(path).lastModified(), modified);
}

} // namespace

void CompetitorsWindowTest::followsAnotherStation_data()
{
    QTest::addColumn<OtherStation>("change");
    QTest::addColumn<int>("startNumber");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("shown");

    // Each row gives the change, then the start number and column of the cell to watch, and the
    // text awaited there.
    QTest::newRow("appends a shot") << OtherStation::AppendsAShot << 12 << 8 << "3";
    QTest::newRow("adds a competitor") << OtherStation::AddsACompetitor << 50 << 1 << "Nový Karel";
    QTest::newRow("renames within the same second")
            << OtherStation::RenamesWithinTheSameSecond << 12 << 1 << "Novák Jon";
    // 8.5 counts 8, so the total falls from 19 to 18.
    QTest::newRow("corrects within the same second")
            << OtherStation::CorrectsWithinTheSameSecond << 12 << 9 << "18";
    QTest::newRow("removes the results") << OtherStation::RemovesTheResults << 12 << 8 << "0";
}

// Another station changes the files without this one being told: the window
// sees it by itself, also where the size and the time of a file stay the same.
void CompetitorsWindowTest::followsAnotherStation()
{
    QFETCH(OtherStation, change);
    QFETCH(int, startNumber);
    QFETCH(int, column);
    QFETCH(QString, shown);

    switch (change) {
    case OtherStation::AppendsAShot:
        // By a process of its own.
        QCOMPARE(
                QProcess::execute(QStringLiteral("/bin/sh"),
                                  { QStringLiteral("-c"),
                                    QStringLiteral("printf '%s' '%1' >> 12.CSV")
                                            .arg(QString::fromLatin1(resultsLine(12, "8.0").replace(
                                                    "\r\n", "\\r\\n"))) }),
                0);
        // The total is awaited first: 9, 10 and the added 8 make 27. The shared check after the
        // switch then looks at the shot count.
        QTRY_COMPARE_WITH_TIMEOUT(cell(12, 9).data().toString(), QStringLiteral("27"), 5000);
        break;
    case OtherStation::AddsACompetitor: {
        QFile file(QStringLiteral("shooters.csv"));
        QVERIFY(file.open(QIODevice::Append));
        QVERIFY(file.write(QStringLiteral("50,Nový Karel,1,\n").toLocal8Bit()) > 0);
        break;
    }
    case OtherStation::RenamesWithinTheSameSecond:
        replaceKeepingTime(QStringLiteral("shooters.csv"),
                           QStringLiteral("Novák Jan").toLocal8Bit(),
                           QStringLiteral("Novák Jon").toLocal8Bit());
        break;
    case OtherStation::CorrectsWithinTheSameSecond:
        replaceKeepingTime(QStringLiteral("12.CSV"), "9.5", "8.5");
        break;
    case OtherStation::RemovesTheResults:
        QVERIFY(QFile::remove(QStringLiteral("12.CSV")));
        break;
    }
    QTRY_COMPARE_WITH_TIMEOUT(cell(startNumber, column).data().toString(), shown, 10000);
}

void CompetitorsWindowTest::refusesAnEditOverItsLimit_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("stored");

    // One character beyond the basic plane takes two UTF-16 units, so 100 of them make a QString
    // of length 200 that must still be accepted.
    const QString emoji = QString::fromUcs4(U"\U0001F3AF");
    // ž takes two bytes in UTF-8: 100 of them are 200 bytes and within the limit, which counts
    // characters.
    QTest::newRow("name of 100") << 1 << QString(100, QChar(0x17E)) << true;
    QTest::newRow("name of 101") << 1 << QString(101, QChar(0x17E)) << false;
    // Counted as the operator counts letters, not in UTF-16 units.
    QTest::newRow("name of 100 beyond the plane") << 1 << emoji.repeated(100) << true;
    QTest::newRow("name of 101 beyond the plane") << 1 << emoji.repeated(101) << false;
    // Blanks are trimmed before counting: 103 typed characters leave 100.
    QTest::newRow("name of 100 with blanks around") << 1 << "  " + QString(100, 'a') + "\t" << true;
    QTest::newRow("club of 60") << 3 << QString(60, 'k') << true;
    QTest::newRow("club of 61") << 3 << QString(61, 'k') << false;
    QTest::newRow("category of 61") << 4 << QString(61, 'c') << false;
    QTest::newRow("year of 61") << 5 << QString(61, '1') << false;
    QTest::newRow("team of 61") << 6 << QString(61, 't') << false;
}

void CompetitorsWindowTest::refusesAnEditOverItsLimit()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(bool, stored);

    const QString limit =
            column == 1 ? QStringLiteral("Nejvýše 100 znaků") : QStringLiteral("Nejvýše 60 znaků");
    QCOMPARE(cell(31, column).data(Qt::ToolTipRole).toString(), limit);
    const QString before = cell(31, column).data().toString();
    // setData() tells by its result whether the edit was stored; a refusal leaves the earlier text
    // in the cell.
    QCOMPARE(table()->model()->setData(cell(31, column), typed), stored);
    const QString trimmed = typed.trimmed();
    QCOMPARE(cell(31, column).data().toString(), stored ? trimmed : before);
    QCOMPARE(readFile("shooters.csv").contains(trimmed.toUtf8()), stored);
    if (!stored) {
        QCOMPARE(readFile("shooters.csv"), shooters);
        // Each refused row is exactly one character over its limit, so the log line is fixed by
        // the column: 101 against 100 for names, 61 against 60 elsewhere.
        QVERIFY(readFile(Logger::fileName())
                        .contains(QStringLiteral("Shooter 31: edit of %1 characters not stored, "
                                                 "at most %2")
                                          .arg(column == 1 ? 101 : 61)
                                          .arg(column == 1 ? 100 : 60)
                                          .toUtf8()));
    }
}

namespace {

// The line the table edits in; one closed before may still wait to be deleted.
QLineEdit *openEditor(const QTableView *table)
{
    for (QLineEdit *editor : table->viewport()->findChildren<QLineEdit *>()) {
        if (editor->isVisible())
            return editor;
    }
    return nullptr;
}

} // namespace

// The operator is told the limit where he types; Enter keeps a longer text in
// the editor to be shortened, leaving the cell stores nothing.
void CompetitorsWindowTest::editorKeepsATextOverItsLimitAndSaysIt()
{
    table()->setFocus();
    table()->setCurrentIndex(cell(31, 1));
    QTest::keyClick(table(), Qt::Key_F2);
    QLineEdit *editor = openEditor(table());
    QVERIFY(editor);
    QCOMPARE(editor->toolTip(), QStringLiteral("Nejvýše 100 znaků"));
    editor->selectAll();
    QTest::keyClicks(editor, QString(101, 'a'));
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor would commit and close from the event loop, so it gets time to do so before it is
    // checked to be open still.
    QTest::qWait(50);
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("Nejvýše 100 znaků"));
    QCOMPARE(openEditor(table()), editor);

    QToolTip::hideText();
    // Tab leaves the cell: the editor closes, and the overlong name reaches neither the cell nor
    // the file.
    QTest::keyClick(editor, Qt::Key_Tab);
    QVERIFY(!openEditor(table()));
    QCOMPARE(QToolTip::text(), QStringLiteral("Nejvýše 100 znaků"));
    QCOMPARE(cell(31, 1).data().toString(), QStringLiteral("Dvořáková Eva"));
    QCOMPARE(readFile("shooters.csv"), shooters);

    // Shortened, it is stored.
    table()->setCurrentIndex(cell(31, 1));
    QTest::keyClick(table(), Qt::Key_F2);
    editor = openEditor(table());
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, QString(100, 'a'));
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor commits once the event loop runs.
    QTRY_COMPARE(cell(31, 1).data().toString(), QString(100, 'a'));
    QVERIFY(readFile("shooters.csv").contains("31," + QByteArray(100, 'a') + ",0,"));
}

// A text written before the limits (or by another program) is shown within
// them; editing another cell of the row writes it back whole.
void CompetitorsWindowTest::showsALongerTextOfTheFileCutAndKeepsItThere()
{
    // Both lengths exceed the limits of 100 for names and 60 for clubs, so both cells are shown
    // cut.
    const QByteArray longName = QByteArray(150, 'n');
    const QByteArray longClub = QByteArray(70, 'k');
    m_competitors->hide();
    writeCompetitionFile("shooters.csv",
                         shooters + "60," + longName + ",0,,oddil=" + longClub + "\n");
    m_competitors->show();
    QTRY_COMPARE(cell(60, 1).data().toString(), QString(100, 'n'));
    QCOMPARE(cell(60, 3).data().toString(), QString(60, 'k'));

    // The team is written while the model shows shortened texts, so the line must not be rebuilt
    // from the cells; otherwise 50 letters of the name and 10 of the club would be lost.
    QVERIFY(table()->model()->setData(cell(60, 6), QStringLiteral("Cheb A")));
    QVERIFY(readFile("shooters.csv")
                    .endsWith("60," + longName + ",0,,oddil=" + longClub + ";druzstvo=Cheb A\n"));
    // Left as shown, the cut text is not stored either.
    QVERIFY(!table()->model()->setData(cell(60, 1), QString(100, 'n')));
    QVERIFY(readFile("shooters.csv").contains(longName));
}

void CompetitorsWindowTest::setCategories(const std::vector<Category> &categories)
{
    // change() hands the values to the lambda and returns a message, empty on success. The date is
    // fixed because ages depend on it: born in 2010 means 14 here, whatever the day the test runs.
    QVERIFY(Competition::instance()
                    .change([&](CompetitionValues &values) {
                        values.categories = categories;
                        values.info.competitionDate = QDate(2024, 5, 18);
                    })
                    .isEmpty());
}

// rows must differ from the count now shown, or the wait ends at once on the old rows; init()
// leaves four.
void CompetitorsWindowTest::showShooters(const QByteArray &content, int rows)
{
    writeCompetitionFile("shooters.csv", content);
    m_competitors->hide();
    m_competitors->show();
    QTRY_COMPARE(table()->model()->rowCount(), rows);
}

QStringList CompetitorsWindowTest::assignCategories()
{
    // The function returns a value, so QVERIFY, which does a plain return, cannot be used; a
    // missing button is reported through the texts instead.
    auto button = m_competitors->findChild<QPushButton *>(QStringLiteral("assignCategoriesButton"));
    if (!button)
        return { QStringLiteral("no button") };
    QString title;
    QString text;
    answerNextMessageBox(QStringLiteral("OK"), &title, &text);
    button->click();
    return { title, text };
}

void CompetitorsWindowTest::assignCategoriesGivesTheFirstFittingOneInOneRewrite()
{
    setCategories(federationCategories());
    // A line kept by an older version in Windows-1250 stays as it was.
    const QByteArray olderLine = QTextCodec::codecForName("Windows-1250")
                                         ->fromUnicode(QStringLiteral("51,Žák Ivo,0,\n"));
    // A category already present is kept, whatever the year and sex would give.
    const QByteArray withCategory =
            "31,Dvořáková Eva,0,,oddil=SK Brno;kategorie=Senioři;rocnik=1990;pohlavi=Z\n";
    // Line ends differ, CR LF after 13 and LF elsewhere, and 12 has a 5 in the fourth field; the
    // rewrite has to keep both.
    showShooters("12,Novák Jan,0,5,oddil=SSK Plzeň;rocnik=1985;pohlavi=M\n"
                 "13,Malá Eva,1,,rocnik=2010;pohlavi=Z\r\n"
                         + withCategory
                         + "40,Bílý Adam,0,\n"
                           "41,Černý Petr,1,,rocnik=2008\n"
                         + olderLine,
                 6);
    // Set up after the test's own write, so that it counts the program's writes alone.
    DirectoryWrites writes(QDir::currentPath());

    // 12 (born 1985) and 13 (born 2010) get one. 31 already has one; 40 and 51 lack the year of
    // birth and 41 the sex, which makes the three left without.
    QCOMPARE(assignCategories(),
             QStringList({ "Určit kategorie",
                           "Kategorie určena 2 závodníkům.\n\nBez kategorie zůstává závodníků: "
                           "3 (chybí ročník, nebo jim žádná kategorie soutěže neodpovídá)." }));
    // Two competitors changed, yet the file is replaced once.
    QCOMPARE(writes.of("shooters.csv"), 1);
    QCOMPARE(readFile("shooters.csv"),
             "12,Novák Jan,0,5,oddil=SSK Plzeň;kategorie=muži;rocnik=1985;pohlavi=M\n"
             "13,Malá Eva,1,,kategorie=starší žačky;rocnik=2010;pohlavi=Z\r\n"
                     + withCategory
                     + "40,Bílý Adam,0,\n"
                       "41,Černý Petr,1,,rocnik=2008\n"
                     + olderLine);
    QTRY_COMPARE(cell(12, 4).data().toString(), QStringLiteral("muži"));
    QCOMPARE(cell(13, 4).data().toString(), QStringLiteral("starší žačky"));
    QCOMPARE(cell(31, 4).data().toString(), QStringLiteral("Senioři"));
    const QStringList log = logMessages();
    QVERIFY(log.contains(QStringLiteral("<INFO> Category muži given to start number 12 (Novák "
                                        "Jan)")));
    QVERIFY(log.contains(QStringLiteral("<INFO> Category starší žačky given to start number 13 "
                                        "(Malá Eva)")));

    // Given once: nobody is given another when asked again.
    QCOMPARE(assignCategories().value(1),
             QStringLiteral("Kategorie nebyla určena nikomu.\n\nBez kategorie zůstává "
                            "závodníků: 3 (chybí ročník, nebo jim žádná kategorie soutěže "
                            "neodpovídá)."));
    // Counted since the last look: nothing was written.
    QCOMPARE(writes.of("shooters.csv"), 0);
}

void CompetitorsWindowTest::assignCategoriesSaysWhenThereIsNothingToGive_data()
{
    QTest::addColumn<bool>("withCategories");
    QTest::addColumn<QByteArray>("shooters");
    QTest::addColumn<QString>("text");

    QTest::newRow("no categories")
            << false << QByteArray("12,Novák Jan,0,5,rocnik=1985;pohlavi=M\n")
            << "Soutěž nemá kategorie – nastavte je v Nastavení → Kategorie.";
    QTest::newRow("everyone has one")
            << true << QByteArray("12,Novák Jan,0,5,kategorie=muži;rocnik=1985;pohlavi=M\n")
            << "Kategorii nikdo nepotřeboval: všichni závodníci ji už mají.";
}

void CompetitorsWindowTest::assignCategoriesSaysWhenThereIsNothingToGive()
{
    QFETCH(bool, withCategories);
    QFETCH(QByteArray, shooters);
    setCategories(withCategories ? federationCategories() : std::vector<Category>());
    showShooters(shooters, 1);
    DirectoryWrites writes(QDir::currentPath());
    QTEST(assignCategories().value(1), "text");
    QCOMPARE(writes.of("shooters.csv"), 0);
    QCOMPARE(readFile("shooters.csv"), shooters);
}

void CompetitorsWindowTest::assignCategoriesThatCannotBeStoredChangesNothing_data()
{
    QTest::addColumn<bool>("lockHeld");
    QTest::addColumn<QString>("said");
    // The flag chooses how storing fails: a lock held elsewhere, or a size limit in place of a
    // full disk.
    QTest::newRow("lock held by another station") << true << "Soubory závodu drží";
    QTest::newRow("disk full") << false << "se nepodařilo zapsat";
}

void CompetitorsWindowTest::assignCategoriesThatCannotBeStoredChangesNothing()
{
    QFETCH(bool, lockHeld);
    QFETCH(QString, said);
    setCategories(federationCategories());
    // Larger than the lock's file, so that a limit can let the lock be taken
    // and stop the file's new copy.
    QByteArray withoutCategory = "12,Novák Jan,0,5,rocnik=1985;pohlavi=M\n";
    // The fillers 100 to 119 have a category already, so with 12 there are 21 rows and a single
    // one in need.
    for (int filler = 100; filler < 120; ++filler)
        withoutCategory += QByteArray::number(filler) + ",Filler Name,0,,kategorie=muži\n";
    showShooters(withoutCategory, 21);
    // Collects what further boxes show up after the first; it has to stay empty.
    QStringList more;
    QString title;
    QString text;
    // Title and text are copied while the box is still open; OK is clicked last, so that the watch
    // for further boxes is already running.
    answerNextModal([&](QWidget *modal) {
        auto box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        title = box->windowTitle();
        text = box->text();
        // No box follows the refusal.
        rejectAnyModal(&more, 1000);
        box->button(QMessageBox::Ok)->click();
    });
    auto button = m_competitors->findChild<QPushButton *>(QStringLiteral("assignCategoriesButton"));
    if (lockHeld) {
        LockHeldElsewhere lock;
        // The lock object lives until the end of this branch, so it is there throughout the click.
        button->click();
    } else {
        // Room for the lock, not for the file's new copy.
        FileSizeLimit limit(withoutCategory.size() + 5);
        // The new pair kategorie=muži; adds 16 bytes in UTF-8, more than the 5 the limit leaves.
        VERIFY_FILE_SIZE_LIMIT(limit);
        button->click();
    }
    QCOMPARE(title, QStringLiteral("Chyba"));
    QVERIFY2(text.contains(said), qPrintable(text));
    QVERIFY2(text.endsWith(QStringLiteral("Kategorie nebyly určeny, soubor %1 zůstal beze změny.")
                                   .arg(QDir::toNativeSeparators(
                                           QFileInfo("shooters.csv").absoluteFilePath()))),
             qPrintable(text));
    // Longer than the 1000 ms passed to rejectAnyModal(), so a late box would have been caught.
    QTest::qWait(1100);
    QCOMPARE(more, QStringList());
    QCOMPARE(readFile("shooters.csv"), withoutCategory);
    QCOMPARE(cell(12, 4).data().toString(), QString());
}

QTEST_MAIN(CompetitorsWindowTest)
#include "tst_competitorswindow.moc"
