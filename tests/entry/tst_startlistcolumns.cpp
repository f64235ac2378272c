/*
 * Drives the import of a semicolon-separated start list through the real main window and checks
 * the files, message boxes, status bar and log it leaves behind. Before each test init() prepares
 * a working directory, a config file, a window and list.csv; a test then arms a handler for the
 * column dialog and emits setStartListFileName, which opens it. Handlers are armed ahead of the
 * action that opens their dialog, so a chain of boxes is answered by handlers that each arm the
 * next one before clicking. Values seen inside a dialog are copied to locals and compared once the
 * import is over. The Competition singleton outlives the window, so a test that imitates a
 * restarted station has to reset both.
 */
#include "categories.h"
#include "competition.h"
#include "competitionsettings.h"
#include "filesizelimit.h"
#include "logandconfig.h"
#include "mainwindow.h"
#include "modalanswer.h"
#include "workdir.h"

#include <QComboBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QtTest>

#include <QMessageBox>

#include <memory>

namespace {

// Club, category and team where one registration system puts them.
const QByteArray startList = "Krajský přebor;;\n\nVzduchová pistole;;\n\n;;18.5.2024\n\n\n\n"
                             "1;1985;12;Novák;Jan;SSK Plzeň;Muži;SSK Plzeň A;5\n"
                             "2;1990;13;Svobodová;Jana;SK Brno, o.s.;Ženy;;\n";

// Replaces the whole content of the file, since WriteOnly truncates what was there. The data
// reaches the disk when 'file' goes out of scope and closes.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    // A failed QVERIFY marks the test as failed but returns only from this helper; the calling
    // test goes on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Chooses the column of each box by its number (0: not used).
void chooseColumns(QWidget *dialog, const QMap<QString, int> &columns)
{
    // Boxes not named in the map keep what the dialog offered. The boxes are set in the
    // alphabetical order of their names, because QMap iterates by key.
    for (auto column = columns.cbegin(); column != columns.cend(); ++column) {
        auto box = dialog->findChild<QComboBox *>(column.key());
        QVERIFY2(box, qPrintable(column.key()));
        // The column number is looked up in the item data, not taken as a position. A number the
        // box does not offer gives -1, which leaves the box with no selection.
        box->setCurrentIndex(box->findData(column.value()));
    }
}

// The column of each box as the dialog offers it.
QMap<QString, int> shownColumns(QWidget *dialog)
{
    QMap<QString, int> columns;
    for (const char *name : { "clubColumnBox", "categoryColumnBox", "birthYearColumnBox",
                              "teamColumnBox", "sexColumnBox" }) {
        // A box that is not found is left out of the result, so comparing with a map of all five
        // names fails instead of dereferencing null.
        if (auto box = dialog->findChild<QComboBox *>(QLatin1String(name)))
            columns.insert(QLatin1String(name), box->currentData().toInt());
    }
    return columns;
}

// The widget Tab moves to from 'widget'.
QWidget *nextTabStop(QWidget *widget)
{
    // The focus chain is a ring, so coming back to 'widget' means that no other widget takes Tab,
    // and the result is null. The chain also holds labels and containers, which the policy test
    // passes over.
    for (QWidget *next = widget->nextInFocusChain(); next != widget;
         next = next->nextInFocusChain()) {
        if (next->focusPolicy() & Qt::TabFocus)
            return next;
    }
    return nullptr;
}

// Keeps the order of the box, so the position of a text is its index there.
QStringList itemTexts(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// Answers the next message boxes with OK, one after the other, and keeps
// "title: text" of each, marking a box that shows its text as plain text.
void answerBoxes(int count, std::shared_ptr<QStringList> boxes)
{
    // Ends the recursion: after the last expected box nothing is armed, and a surplus box stays
    // open for the caller to notice.
    if (count == 0)
        return;
    // Captures by value, because this function has returned by the time the box opens; the shared
    // pointer keeps the list alive until the last handler has run.
    answerNextModal([=](QWidget *modal) {
        auto box = qobject_cast<QMessageBox *>(modal);
        // A modal of another kind is closed and the chain stops there, so 'boxes' stays shorter
        // than 'count' and the caller's size check fails.
        if (!box) {
            modal->close();
            return;
        }
        *boxes << box->windowTitle() + QStringLiteral(": ") + box->text()
                        + (box->textFormat() == Qt::PlainText ? QStringLiteral(" (plain text)")
                                                              : QString());
        // Must come before the click, as closing this box may bring up the next one straight away.
        answerBoxes(count - 1, boxes);
        box->button(QMessageBox::Ok)->click();
    });
}

} // namespace

// Qt Test runs the private slots as tests, with init() and cleanup() around each of them and
// around each data row; a slot ending in _data supplies the rows for its namesake.
class StartListColumnsTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void chosenColumnsAreImportedAndKept();
    void cancelImportsNothingAndKeepsTheChoice();
    void columnChoiceIsTheCompetitionsForEveryStation();
    void choiceTheCompetitionFileCannotTakeIsSaidAndServesTheImport();
    void importGivesCategoriesByYearOfBirthAndSex_data();
    void importGivesCategoriesByYearOfBirthAndSex();
    void importEndsWithOneBoxNamingEveryLineLeftOut_data();
    void importEndsWithOneBoxNamingEveryLineLeftOut();

private:
    // Held by pointer so that a test can destroy the window and build another in mid-test, as when
    // a station is restarted.
    std::unique_ptr<MainWindow> m_window;
};

void StartListColumnsTest::init()
{
    enterFreshWorkingDirectory();
    // The list has nine columns: 6 is a choice it can satisfy, 40 one it cannot. Written before
    // the window is created, so that the window starts with these values.
    writeConfigFile("[General]\nstartListClubColumn=6\nstartListTeamColumn=40\n");
    m_window = std::make_unique<MainWindow>();
    // A name that differs from the one in the list, so that a test can tell whether an import
    // replaced it.
    Competition::instance().change([&](CompetitionValues &values) {
        values.info.competitionName = QStringLiteral("před importem");
    });
    writeFile(QStringLiteral("list.csv"), startList);
}

void StartListColumnsTest::cleanup()
{
    // Runs after a failed test too, so no window is carried over into the next one.
    m_window.reset();
}

void StartListColumnsTest::chosenColumnsAreImportedAndKept()
{
    QStringList clubItems;
    QString title;
    QString summaryTitle;
    QString summary;
    int clubIndex = -1;
    int teamIndex = -1;
    int sexIndex = -1;
    QWidget *afterTeam = nullptr;
    QWidget *sexBox = nullptr;
    int previewRows = 0;
    // The handler captures locals by reference, so the test has to stay in scope until the dialog
    // has been answered.
    answerNextModal([&](QWidget *modal) {
        title = modal->windowTitle();
        QVERIFY(modal->objectName() == QStringLiteral("startListColumnsDialog"));
        auto club = modal->findChild<QComboBox *>(QStringLiteral("clubColumnBox"));
        auto category = modal->findChild<QComboBox *>(QStringLiteral("categoryColumnBox"));
        auto year = modal->findChild<QComboBox *>(QStringLiteral("birthYearColumnBox"));
        auto team = modal->findChild<QComboBox *>(QStringLiteral("teamColumnBox"));
        auto sex = modal->findChild<QComboBox *>(QStringLiteral("sexColumnBox"));
        QVERIFY(club && category && year && team && sex);
        // Has to be found while the dialog exists. Later the two pointers are only compared with
        // each other, never dereferenced.
        afterTeam = nextTabStop(team);
        sexBox = sex;
        sexIndex = sex->currentIndex();
        clubItems = itemTexts(club);
        clubIndex = club->currentIndex();
        teamIndex = team->currentIndex();
        previewRows = modal->findChild<QTableWidget *>()->rowCount();
        // Item 0 is "not used", so here the index of an item equals its column number: 7 is the
        // category, 2 the year of birth, 8 the team.
        category->setCurrentIndex(7);
        year->setCurrentIndex(2);
        team->setCurrentIndex(8);
        // Armed before the click that starts the import, whose closing box it answers.
        answerNextMessageBox("OK", &summaryTitle, &summary);
        modal->findChild<QPushButton *>(QStringLiteral("importButton"))->click();
    });
    emit m_window->setStartListFileName(QStringLiteral("list.csv"));

    // The import ends with one box and a status bar line saying what it did.
    QTRY_COMPARE(summaryTitle, QStringLiteral("Import startovní listiny"));
    // Both lines hold a competitor, but the ninth field, the target, is filled only for number 12:
    // two competitors, one pair.
    QCOMPARE(summary,
             QStringLiteral("Přidáno závodníků: 2\nPřidáno dvojic startovní číslo – terč: 1"));
    QCOMPARE(m_window->statusBar()->currentMessage(),
             QStringLiteral("Import startovní listiny: přidáno závodníků 2, dvojic 1, vynecháno "
                            "řádků 0"));

    QCOMPARE(title, QStringLiteral("Sloupce startovní listiny"));
    // Each label joins the column number with the value from the first competitor's line, so nine
    // fields give ten items with "not used".
    QCOMPARE(clubItems,
             QStringList({ "nepoužít", "Sloupec 1 – 1", "Sloupec 2 – 1985", "Sloupec 3 – 12",
                           "Sloupec 4 – Novák", "Sloupec 5 – Jan", "Sloupec 6 – SSK Plzeň",
                           "Sloupec 7 – Muži", "Sloupec 8 – SSK Plzeň A", "Sloupec 9 – 5" }));
    // The last choice; a column the list does not have is not used.
    QCOMPARE(clubIndex, 6);
    QCOMPARE(teamIndex, 0);
    QCOMPARE(sexIndex, 0);
    // The new column comes last, in the form and in the tab order.
    QVERIFY(afterTeam && afterTeam == sexBox);
    // Only the two competitor lines are previewed, not the heading lines above them.
    QCOMPARE(previewRows, 2);
    // A comma separates the fields of this file, so the one inside the club name is written as
    // %2C. Svobodová has no team and no target: the druzstvo key is left out and the target field
    // stays empty.
    QCOMPARE(readFile(QStringLiteral("shooters.csv")),
             QByteArray("12,Novák Jan,0,5,oddil=SSK Plzeň;kategorie=Muži;rocnik=1985;"
                        "druzstvo=SSK Plzeň A\n"
                        "13,Svobodová Jana,0,,oddil=SK Brno%2C o.s.;kategorie=Ženy;rocnik=1990\n"));
    QCOMPARE(competitionInfo().competitionName, QStringLiteral("Krajský přebor"));
    // The choice is the competition's, at once; the station's file keeps only
    // what it held when the competition file was made from it.
    const QStringList kept = { "startListClubColumn=6", "startListCategoryColumn=7",
                               "startListBirthYearColumn=2", "startListTeamColumn=8",
                               "startListSexColumn=0" };
    for (const QString &line : kept)
        QVERIFY2(competitionIniLines().contains(line), qPrintable(line));
    // The window goes first, so that the checks below also cover whatever is written while it is
    // destroyed.
    m_window.reset();
    QCOMPARE(linesMissingFromConfig({ "startListClubColumn=6", "startListTeamColumn=40" }),
             QStringList());
    QVERIFY(configLines().filter(QStringLiteral("startListCategoryColumn")).isEmpty());
}

void StartListColumnsTest::cancelImportsNothingAndKeepsTheChoice()
{
    // The category is changed before cancelling, so a dialog that stored its choice regardless
    // would be caught below.
    answerNextModal([](QWidget *modal) {
        modal->findChild<QComboBox *>(QStringLiteral("categoryColumnBox"))->setCurrentIndex(7);
        modal->findChild<QPushButton *>(QStringLiteral("cancelButton"))->click();
    });
    emit m_window->setStartListFileName(QStringLiteral("list.csv"));

    QCOMPARE(readFile(QStringLiteral("shooters.csv")), QByteArray());
    QCOMPARE(readFile(QStringLiteral("targets.csv")), QByteArray());
    QCOMPARE(competitionInfo().competitionName, QStringLiteral("před importem"));
    m_window.reset();
    QVERIFY(competitionIniLines().contains(QStringLiteral("startListClubColumn=6")));
    // The dialog shows "not used" for column 40, yet the stored 40 stays: the fallback must not be
    // written back on cancel.
    QVERIFY(competitionIniLines().contains(QStringLiteral("startListTeamColumn=40")));
    QVERIFY(competitionIniLines().filter(QStringLiteral("startListCategoryColumn")).isEmpty());
    QVERIFY(configLines().filter(QStringLiteral("startListCategoryColumn")).isEmpty());
}

void StartListColumnsTest::columnChoiceIsTheCompetitionsForEveryStation()
{
    // Another station chose other columns: this one offers them at its next import.
    QStringList lines = competitionIniLines();
    // The replacement holds a line break, so one list element becomes two lines of the file once
    // joined. That is how the sex column gets in, which the file need not have had before.
    lines.replaceInStrings(QStringLiteral("startListClubColumn=6"),
                           QStringLiteral("startListClubColumn=7\nstartListSexColumn=5"));
    writeCompetitionIni(lines.join(QLatin1Char('\n')).toUtf8() + '\n');
    // The running program takes up the changed file on its own time. The 5 stands only in that
    // file, so seeing it proves the file was read.
    QTRY_COMPARE(Competition::instance().values().startListColumns.value("startListSexColumn"), 5);

    QMap<QString, int> offered;
    // Names all five boxes, unused ones included, because it is compared at the end with the full
    // map from shownColumns().
    const QMap<QString, int> chosen = { { "clubColumnBox", 6 },
                                        { "categoryColumnBox", 0 },
                                        { "birthYearColumnBox", 2 },
                                        { "teamColumnBox", 8 },
                                        { "sexColumnBox", 7 } };
    answerNextModal([&](QWidget *modal) {
        offered = shownColumns(modal);
        chooseColumns(modal, chosen);
        answerNextMessageBox("OK");
        modal->findChild<QPushButton *>(QStringLiteral("importButton"))->click();
    });
    emit m_window->setStartListFileName(QStringLiteral("list.csv"));
    QTRY_VERIFY(!readFile(QStringLiteral("shooters.csv")).isEmpty());
    // Club 7 and sex 5 come from the other station. Team is 0 because the stored 40 is beyond the
    // nine columns of the list.
    QCOMPARE(offered,
             (QMap<QString, int> { { "clubColumnBox", 7 },
                                   { "categoryColumnBox", 0 },
                                   { "birthYearColumnBox", 0 },
                                   { "teamColumnBox", 0 },
                                   { "sexColumnBox", 5 } }));
    // The competitors' file can be filled while the closing box is still open, so wait until that
    // is gone before destroying the window.
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);

    // A station that starts anew reads the choice from the competition file,
    // whatever its own config.ini says.
    m_window.reset();
    // The singleton still holds the choice in memory. Without this reset the new window could
    // offer it without having read the competition file.
    Competition::instance().takeValues(CompetitionValues::defaults());
    // Columns 3 and 1 differ from the chosen 6 and 7, so a choice taken from the station's file
    // would show in the comparison.
    writeConfigFile("[General]\nstartListClubColumn=3\nstartListSexColumn=1\n");
    m_window = std::make_unique<MainWindow>();
    answerNextModal([&](QWidget *modal) {
        offered = shownColumns(modal);
        // Closes the dialog without importing; only the offered columns matter here.
        qobject_cast<QDialog *>(modal)->reject();
    });
    emit m_window->setStartListFileName(QStringLiteral("list.csv"));
    QCOMPARE(offered, chosen);
}

void StartListColumnsTest::choiceTheCompetitionFileCannotTakeIsSaidAndServesTheImport()
{
#ifdef Q_OS_WIN
    // Checked before the boxes are armed, so that no answer outlives the test.
    QSKIP("Windows has no file size limit to make writes fail");
#endif
    // The list's name and date are the competition's already: the import has
    // nothing else to store.
    QVERIFY(Competition::instance()
                    .change([](CompetitionValues &values) {
                        values.info.competitionName = QStringLiteral("Krajský přebor");
                        values.info.competitionDate = QDate(2024, 5, 18);
                    })
                    .isEmpty());
    // Serves twice: its size is the limit for the writes below, and its bytes show afterwards that
    // the failed write left the file as it was.
    const QByteArray competition = readFile(QStringLiteral("soutez.ini"));
    QString warningTitle;
    QString warning;
    QString summary;
    // Three modals follow one another: the column dialog, the warning about the choice, the
    // import's box. Each handler arms the next before its click, hence the nesting.
    answerNextModal([&](QWidget *modal) {
        chooseColumns(modal, { { "categoryColumnBox", 7 } });
        answerNextModal([&](QWidget *shown) {
            auto box = qobject_cast<QMessageBox *>(shown);
            QVERIFY(box);
            warningTitle = box->windowTitle();
            warning = box->text();
            // The import's own box follows the warning.
            answerNextMessageBox("OK", nullptr, &summary);
            box->button(QMessageBox::Ok)->click();
        });
        modal->findChild<QPushButton *>(QStringLiteral("importButton"))->click();
    });
    {
        // Room for the competitors, not for the competition file written anew.
        FileSizeLimit limit(competition.size());
        VERIFY_FILE_SIZE_LIMIT(limit);
        emit m_window->setStartListFileName(QStringLiteral("list.csv"));
        QTRY_VERIFY(!summary.isEmpty());
    }
    QCOMPARE(warningTitle, QStringLiteral("Sloupce startovní listiny"));
    QVERIFY2(warning.startsWith(QStringLiteral("Volbu sloupců se nepodařilo uložit do souboru "
                                               "závodu.")),
             qPrintable(warning));
    QVERIFY2(warning.endsWith(QStringLiteral("Import proběhne se zvolenými sloupci, příště se ale "
                                             "nabídne dosavadní volba.")),
             qPrintable(warning));
    QVERIFY2(summary.startsWith(QStringLiteral("Přidáno závodníků: 2")), qPrintable(summary));
    // Proves that the import used column 7 although the choice could not be stored.
    QVERIFY(readFile(QStringLiteral("shooters.csv")).contains("kategorie=Muži"));
    QCOMPARE(readFile(QStringLiteral("soutez.ini")), competition);
    // The values in memory must agree with the file: a choice that was not stored is not kept for
    // the next import either.
    QCOMPARE(Competition::instance().values().startListColumns.value("startListCategoryColumn"), 0);
}

void StartListColumnsTest::importGivesCategoriesByYearOfBirthAndSex_data()
{
    // The first row gives a list date of 2024 and a competition date of 2031, when Eva would be
    // 21, so the expected category shows that the list's date wins. The second has no date in the
    // list, so the competition's year counts.
    QTest::addColumn<QByteArray>("dateLine");
    QTest::addColumn<QDate>("competitionDate");
    QTest::addColumn<QString>("girlsCategory");

    // Eva Malá, born 2010, is 14 in 2024 and 15 in 2025.
    QTest::newRow("the list's date")
            << QByteArray(";;18.5.2024") << QDate(2031, 1, 1) << QStringLiteral("starší žačky");
    QTest::newRow("the competition's year")
            << QByteArray() << QDate(2025, 3, 1) << QStringLiteral("mladší dorostenky");
}

void StartListColumnsTest::importGivesCategoriesByYearOfBirthAndSex()
{
    QFETCH(QByteArray, dateLine);
    QFETCH(QDate, competitionDate);
    QFETCH(QString, girlsCategory);
    QVERIFY(Competition::instance()
                    .change([&](CompetitionValues &values) {
                        values.categories = federationCategories();
                        values.info.competitionDate = competitionDate;
                    })
                    .isEmpty());
    writeFile(QStringLiteral("list.csv"),
              "Krajský přebor;;\n\nVzduchová puška;;\n\n" + dateLine
                      + "\n\n\n\n"
                        "1;1985;12;Novák;Jan;SSK Plzeň;muž;;5\n"
                        "2;2010;13;Malá;Eva;SK Brno;Ž;;6\n"
                        "3;2008;14;Dvořák;Petr;SK Brno;;;7\n"
                        "4;1990;15;Bílá;Jana;SK Brno;zena;Senioři;8\n"
                        "5;;16;Malý;Adam;SK Brno;M;;9\n");
    QString summary;
    answerNextModal([&](QWidget *modal) {
        chooseColumns(modal,
                      { { "clubColumnBox", 6 },
                        { "categoryColumnBox", 8 },
                        { "birthYearColumnBox", 2 },
                        { "teamColumnBox", 0 },
                        { "sexColumnBox", 7 } });
        answerNextMessageBox("OK", nullptr, &summary);
        modal->findChild<QPushButton *>(QStringLiteral("importButton"))->click();
    });
    emit m_window->setStartListFileName(QStringLiteral("list.csv"));
    QTRY_VERIFY(!summary.isEmpty());

    // All five lines carry a target, hence five pairs. Only Novák and Malá get a category: Dvořák
    // has no sex, Bílá brings her own category and Malý has no year of birth.
    QCOMPARE(summary,
             QStringLiteral("Přidáno závodníků: 5\nPřidáno dvojic startovní číslo – terč: 5\n"
                            "Kategorie určena: 2"));
    // Without a sex no category bound to one fits; a category imported stays,
    // even where another would fit.
    QCOMPARE(QString::fromUtf8(readFile(QStringLiteral("shooters.csv"))),
             QStringLiteral("12,Novák Jan,1,5,oddil=SSK Plzeň;kategorie=muži;rocnik=1985;"
                            "pohlavi=M\n"
                            "13,Malá Eva,1,6,oddil=SK Brno;kategorie=%1;rocnik=2010;pohlavi=Z\n"
                            "14,Dvořák Petr,1,7,oddil=SK Brno;rocnik=2008\n"
                            "15,Bílá Jana,1,8,oddil=SK Brno;kategorie=Senioři;rocnik=1990;"
                            "pohlavi=Z\n"
                            "16,Malý Adam,1,9,oddil=SK Brno;pohlavi=M\n")
                     .arg(girlsCategory));
    QVERIFY(logMessages().contains(
            QStringLiteral("<INFO> Category muži given to start number 12 by the year of birth "
                           "1985")));
}

void StartListColumnsTest::importEndsWithOneBoxNamingEveryLineLeftOut_data()
{
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("status");

    // answerBoxes() records a box as "title: text", so the expected strings start with the title
    // and end with its plain text mark.
    const QString title = QStringLiteral("Import startovní listiny: ");
    QTest::newRow("lines left out")
            << QByteArray("1;;12;<b>Novák</b>;Jan;;;;5\n2;;abc;Dvořák;Petr;;;;\n"
                          "3;;12;Král;Adam;;;;6\nsem tam\n")
            << QStringList { title
                             + "Přidáno závodníků: 1\nPřidáno dvojic startovní číslo – terč: 1\n\n"
                               "Vynechané řádky (3):\n"
                               "řádek 10: startovní číslo „abc“, Dvořák Petr – startovní číslo "
                               "není celé číslo od 1 do 99999\n"
                               "řádek 11: startovní číslo „12“, Král Adam – startovní číslo je v "
                               "listině už na řádku 9\n"
                               "řádek 12: není řádek závodníka (méně než 9 polí) (plain text)" }
            << "Import startovní listiny: přidáno závodníků 1, dvojic 1, vynecháno řádků 3";
    QTest::newRow("empty list")
            << QByteArray()
            << QStringList { title
                             + "Přidáno závodníků: 0\nPřidáno dvojic startovní číslo – terč: 0\n\n"
                               "Startovní listina neobsahuje žádné závodníky. (plain text)" }
            << "Import startovní listiny: přidáno závodníků 0, dvojic 0, vynecháno řádků 0";
    // The strip is paired already: the competitor comes in, his pair does not,
    // and the one box says so.
    QTest::newRow("strip paired before")
            << QByteArray("1;;12;Novák;Jan;;;;9\n")
            << QStringList { title
                             + "Přidáno závodníků: 1\nPřidáno dvojic startovní číslo – terč: 0\n\n"
                               "Terč přiřazený dříve (1):\n"
                               "řádek 9: startovní číslo „12“, Novák Jan – Toto číslo terče (9) "
                               "již bylo přiřazeno závodníkovi 40, závodník je přidán bez něj. "
                               "(plain text)" }
            << "Import startovní listiny: přidáno závodníků 1, dvojic 0, vynecháno řádků 0, terč "
               "přiřazen dříve 1";
}

void StartListColumnsTest::importEndsWithOneBoxNamingEveryLineLeftOut()
{
    QFETCH(QByteArray, lines);
    QFETCH(QStringList, boxes);
    writeFile(QStringLiteral("list.csv"), "Cup\n\npistole\n\n;;1.1.2024\n\n\n\n" + lines);
    // Start number 40 holds target 9 beforehand. Only the last data row asks for 9; the others use
    // 5 and 6 or have no competitors, so this pair does not affect them.
    writeFile(QStringLiteral("targets.csv"), "40,9,\n");
    // The window from init() was created before this targets.csv existed, so a new one is needed
    // to start with the pair.
    m_window = std::make_unique<MainWindow>();
    auto shown = std::make_shared<QStringList>();
    answerNextModal([&](QWidget *columns) {
        // Arms as many answers as the row expects boxes, before accept() lets the import run with
        // the columns as offered.
        answerBoxes(boxes.size(), shown);
        qobject_cast<QDialog *>(columns)->accept();
    });
    emit m_window->setStartListFileName(QStringLiteral("list.csv"));
    QTRY_COMPARE(shown->size(), boxes.size());
    // No box follows the import's own.
    QTest::qWait(100);
    QCOMPARE(*shown, boxes);
    // QTEST compares with the "status" column of the current data row, which is why that column is
    // not fetched above.
    QTEST(m_window->statusBar()->currentMessage(), "status");
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

// Supplies main() with a QApplication, which the widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(StartListColumnsTest)
#include "tst_startlistcolumns.moc"
