/*
 * Checks the results lists that the program writes as CSV, HTML and PDF, from start numbers and
 * shots up to ranks, categories, teams and courses of fire. Helpers write a small competition in
 * the program's own file formats into a fresh working directory, and a test then runs the export
 * and compares the files with expected text worked out by hand. Most tests go through the main
 * window's export action, while two call the ranking and writing functions directly. In the window
 * tests the input files come first, then the window, then changes to the shared Competition
 * object, and the export last. The remaining tests make writing fail and check the older files,
 * the message box and the log.
 */
#include "competition.h"
#include "competitionsettings.h"
#include "fileio.h"
#include "filesizelimit.h"
#include "formats.h"
#include "logger.h"
#include "logandconfig.h"
#include "mainwindow.h"
#include "modalanswer.h"
#include "pdfreader.h"
#include "resultslistcsv.h"
#include "resultslisthtml.h"
#include "resultslistexport.h"
#include "workdir.h"

#include <QAction>
#include <QtTest>

#include <memory>

namespace {

// Adds the text as it stands, with no line end of its own, so a caller that needs one must have it
// in the string. The tests of failed writes rely on this when they read back exactly "older". A
// failed QVERIFY returns from this helper, not from the test that called it.
void appendLine(const QString &path, const QString &line)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Append));
    file.write(line.toUtf8());
}

// Adds a line to the shooters file and the shots to the results files, as
// the program writes them ("9.3*50" is fifty shots of 9.3).
void addCompetitor(int startNumber, const QString &name, int disciplineField,
                   const QStringList &shots, const QStringList &finalShots = {},
                   const CompetitorDetails &details = {})
{
    // Each call adds another line, even for a start number already used, which is how
    // writeSmallCompetition() gets its duplicate.
    appendLine(QStringLiteral("shooters.csv"),
               shooterLine(startNumber, name, disciplineField, 0, details));
    // Any field other than 1 takes the pistol form for its shots. A field of 2 is therefore
    // unknown in the shooters file while its results file is still well formed.
    const auto discipline = competitionType(disciplineField == 1 ? rifle : pistol);
    QDir().mkpath(QStringLiteral("f"));
    const QString file = QString::number(startNumber) + QStringLiteral(".CSV");
    // The empty folder stands for the main shots and "f/" for the final, so number 12 gets 12.CSV
    // and f/12.CSV. With an empty list nothing is appended, and the competitor has no results file
    // at all.
    for (const QString &folder : { QString(), QStringLiteral("f/") }) {
        for (const QString &group : folder.isEmpty() ? shots : finalShots) {
            // "10.5*10" gives the value 10.5 and ten rounds of the loop below; a group without a
            // star, such as "9.8", is its own value and is written once.
            const QString value = group.section(QLatin1Char('*'), 0, 0);
            const int times = group.contains(QLatin1Char('*'))
                    ? group.section(QLatin1Char('*'), 1).toInt()
                    : 1;
            for (int i = 0; i < times; ++i) {
                appendLine(folder + file,
                           resultLine(startNumber,
                                      Shot { value, QStringLiteral("1.0"), QStringLiteral("-2.0"),
                                             Accepted },
                                      discipline));
            }
        }
    }
}

// Pistol in whole points and rifle in tenths, as the target settings start.
void writeSmallCompetition()
{
    // In whole points this is 10 × 10 + 50 × 9 = 550, because the tenths of each shot are dropped
    // before adding. The final counts tenths: 5 × 10.2 = 51.0.
    addCompetitor(12, QStringLiteral("Novák Jan"), 0, { "10.5*10", "9.3*50" }, { "10.2*5" });
    addCompetitor(7, QStringLiteral("Čapek & <syn>"), 0, { "9.8*60" }, { "9.9*5" });
    addCompetitor(20, QStringLiteral("Malá Eva"), 1, { "10.4*10", "10.0*2" });
    // The name holds quotes, which CSV doubles, HTML escapes and the link encodes, and a "#" that
    // would cut the link short if left bare. With 58 shots the last series is 8 × 9 = 72.
    addCompetitor(9, QStringLiteral("Dvořák \"Eda\" #1"), 0, { "10.7*10", "9.0*48" });
    addCompetitor(3, QStringLiteral("Bez Ran"), 0, {});
    // The semicolon is the field separator of the CSV list, so this name has to come out in quotes
    // there. Twelve shots make a full series of 103.0 and a started one of 20.6.
    addCompetitor(21, QStringLiteral("Nový;Střelec"), 1, { "10.3*12" });
    // Discipline 2 is unknown: the competitor must be missing from the lists and be named in a
    // warning in the log.
    addCompetitor(30, QStringLiteral("Neznámý"), 2, { "10.0*10" });
    // The start number's first line counts.
    addCompetitor(12, QStringLiteral("Jiný Novák"), 1, {});
}

// Expected bytes, starting with the UTF-8 byte order mark. Totals in tenths have a decimal comma,
// the inner tens are filled in for pistol and left empty for rifle, and unused series stay empty.
// Number 3 has no shots, so he comes last in his section without a rank or a total. Changing the
// shots above means working these rows out again.
const QByteArray smallCompetitionCsv =
        "\xEF\xBB\xBF"
        "sekce;poradi;startovni_cislo;jmeno;oddil;rocnik;kategorie;serie1;serie2;serie3;serie4;"
        "serie5;serie6;celkem;vnitrni_desitky;pocet_ran;clenove\n"
        "VzPi;1;12;Novák Jan;;;;100;90;90;90;90;90;550;10;60;\n"
        "VzPi;2;7;Čapek & <syn>;;;;90;90;90;90;90;90;540;0;60;\n"
        "VzPi;3;9;\"Dvořák \"\"Eda\"\" #1\";;;;100;90;90;90;90;72;532;10;58;\n"
        "VzPi;;3;Bez Ran;;;;;;;;;;;;0;\n"
        "VzPi-finale;1;12;Novák Jan;;;;;;;;;;51,0;;5;\n"
        "VzPi-finale;2;7;Čapek & <syn>;;;;;;;;;;49,5;;5;\n"
        "VzPu;1;20;Malá Eva;;;;104,0;20,0;;;;;124,0;;12;\n"
        "VzPu;2;21;\"Nový;Střelec\";;;;103,0;20,6;;;;;123,6;;12;\n";

CompetitorDetails details(const QString &club, const QString &birthYear, const QString &category,
                          const QString &team)
{
    // The struct takes the category before the birth year, the reverse of this function's
    // parameters. All four are strings, so a mix-up here would compile and put years in the
    // category column.
    return CompetitorDetails { club, category, birthYear, team };
}

// Two categories and three teams of two counted members, one of them
// incomplete; names a spreadsheet would take for a formula or a quoted field.
void writeClubCompetition()
{
    addCompetitor(1, QStringLiteral("Kos Jan"), 0, { "9.0*10" }, {},
                  details("SSK Plzeň", "1980", "Muži", "Plzeň A"));
    // The CSV list must put an apostrophe before the leading equals sign, so that a spreadsheet
    // shows the name as text, and must double the quotes as well. The PDF is expected to show the
    // name without such a change.
    addCompetitor(2, QStringLiteral("=HYPERLINK(\"x\")"), 0, { "10.0*10" }, { "10.2*5" },
                  details("SK Brno", "1990", "Ženy", "Brno"));
    addCompetitor(3, QStringLiteral("Malá \"Eva\""), 0, { "8.0*10" }, {},
                  details("SSK Plzeň", "2001", "Ženy", "Plzeň A"));
    // Ten shots of 6.5 are worth 60, not 65 or 70: each shot is cut to whole points before the
    // sum. The birth year is left empty to check that its column stays in place.
    addCompetitor(4, QStringLiteral("Beran Petr"), 0, { "6.5*10" }, {},
                  details("SK Brno", "", "Muži", "Brno"));
    addCompetitor(5, QStringLiteral("Nový Adam"), 0, { "5.0*10" }, {}, details("", "", "", "Cheb"));
    // Third member of a team that counts two, and without shots. He adds nothing to the total and
    // is left out of the CSV members, yet the page lists him after the counted two.
    addCompetitor(6, QStringLiteral("Starý Karel"), 0, {}, {},
                  details("SSK Plzeň", "", "Muži", "Plzeň A"));
    addCompetitor(20, QStringLiteral("Dvořák Petr"), 1, { "10.4*10" });
}

// Each competitor with a category appears twice, in the overall section and in "VzPi/" with the
// category, where ranks start again at 1. Team series are sums over the counted members: 90 + 80 =
// 170 beats 100 + 60 = 160. The team with one member shows its 50 but gets no rank, as two are
// needed. The rifle competitor has no category and no team, so his discipline has just the one
// section.
const QByteArray clubCompetitionCsv =
        "\xEF\xBB\xBF"
        "sekce;poradi;startovni_cislo;jmeno;oddil;rocnik;kategorie;serie1;serie2;serie3;serie4;"
        "serie5;serie6;celkem;vnitrni_desitky;pocet_ran;clenove\n"
        "VzPi;1;2;\"'=HYPERLINK(\"\"x\"\")\";SK Brno;1990;Ženy;100;;;;;;100;0;10;\n"
        "VzPi;2;1;Kos Jan;SSK Plzeň;1980;Muži;90;;;;;;90;0;10;\n"
        "VzPi;3;3;\"Malá \"\"Eva\"\"\";SSK Plzeň;2001;Ženy;80;;;;;;80;0;10;\n"
        "VzPi;4;4;Beran Petr;SK Brno;;Muži;60;;;;;;60;0;10;\n"
        "VzPi;5;5;Nový Adam;;;;50;;;;;;50;0;10;\n"
        "VzPi;;6;Starý Karel;SSK Plzeň;;Muži;;;;;;;;;0;\n"
        "VzPi/Muži;1;1;Kos Jan;SSK Plzeň;1980;Muži;90;;;;;;90;0;10;\n"
        "VzPi/Muži;2;4;Beran Petr;SK Brno;;Muži;60;;;;;;60;0;10;\n"
        "VzPi/Muži;;6;Starý Karel;SSK Plzeň;;Muži;;;;;;;;;0;\n"
        "VzPi/Ženy;1;2;\"'=HYPERLINK(\"\"x\"\")\";SK Brno;1990;Ženy;100;;;;;;100;0;10;\n"
        "VzPi/Ženy;2;3;\"Malá \"\"Eva\"\"\";SSK Plzeň;2001;Ženy;80;;;;;;80;0;10;\n"
        "VzPi-finale;1;2;\"'=HYPERLINK(\"\"x\"\")\";SK Brno;1990;Ženy;;;;;;;51,0;;5;\n"
        "VzPi-druzstva;1;;Plzeň A;SSK Plzeň;;;170;;;;;;170;0;20;1,3\n"
        "VzPi-druzstva;2;;Brno;SK Brno;;;160;;;;;;160;0;20;2,4\n"
        "VzPi-druzstva;;;Cheb;;;;50;;;;;;50;0;10;5\n"
        "VzPu;1;20;Dvořák Petr;;;;104,0;;;;;;104,0;;10;\n";

// Sets the three members by name and leaves the others of Category at their defaults, so the table
// does not depend on the order of members in the struct.
Category course(const QString &name, int rifleShots, const QString &title = QString())
{
    Category category;
    category.name = name;
    category.rifleShots = rifleShots;
    category.title = title;
    return category;
}

// Air rifle of three courses, 60 shots for men, 40 for the youth and 30 prone
// for pupils, and air pistol of one; teams of two counted members.
const std::vector<Category> coursesTable {
    course(QStringLiteral("muži"), 60), course(QStringLiteral("dorost"), 40),
    course(QStringLiteral("žáci"), 30, QStringLiteral("vleže"))
};

// Members of one team name shoot different courses here on purpose. The expected lists split such
// a team by course, since totals of 60 and of 40 shots cannot be compared.
void writeCoursesCompetition()
{
    const QString club = QStringLiteral("SSK Plzeň");
    addCompetitor(1, QStringLiteral("Kos Jan"), 1, { "10.0*60" }, {},
                  details(club, "1980", "muži", "Plzeň"));
    addCompetitor(2, QStringLiteral("Malý Petr"), 1, { "10.1*40" }, { "10.2*5" },
                  details(club, "2008", "dorost", "Plzeň"));
    // A strip missing.
    addCompetitor(3, QStringLiteral("Dvořák Ota"), 1, { "10.5*38" }, {},
                  details(club, "2009", "dorost", "Plzeň"));
    // His category is not in the table: he shoots 60.
    addCompetitor(4, QStringLiteral("Starý Karel"), 1, { "9.5*60" }, {},
                  details(club, "1950", "veteráni", ""));
    addCompetitor(5, QStringLiteral("Nová Eva"), 1, { "10.0*30" }, {},
                  details(club, "2014", "žáci", ""));
    // Without any shots, his category alone places him in the course of 40, where he is listed
    // last and without a rank.
    addCompetitor(6, QStringLiteral("Bez Ran"), 1, {}, {},
                  details(club, "2008", "dorost", "Plzeň"));
    // The youth category means 40 shots for rifle, but this pistol competitor keeps the course of
    // 60. If the table were applied to pistol too, his section would change and his 60 shots would
    // be marked as differing.
    addCompetitor(7, QStringLiteral("Pistolník Jiří"), 0, { "9.0*60" }, {},
                  details(club, "1970", "dorost", ""));
}

const QByteArray coursesCompetitionCsv =
        "\xEF\xBB\xBF"
        "sekce;poradi;startovni_cislo;jmeno;oddil;rocnik;kategorie;serie1;serie2;serie3;serie4;"
        "serie5;serie6;celkem;vnitrni_desitky;pocet_ran;clenove\n"
        "VzPi;1;7;Pistolník Jiří;SSK Plzeň;1970;dorost;90;90;90;90;90;90;540;0;60;\n"
        "VzPi/dorost;1;7;Pistolník Jiří;SSK Plzeň;1970;dorost;90;90;90;90;90;90;540;0;60;\n"
        "VzPu60;1;1;Kos Jan;SSK Plzeň;1980;muži;100,0;100,0;100,0;100,0;100,0;100,0;600,0;;60;\n"
        "VzPu60;2;4;Starý Karel;SSK Plzeň;1950;veteráni;95,0;95,0;95,0;95,0;95,0;95,0;570,0;;60;\n"
        "VzPu60/muži;1;1;Kos Jan;SSK Plzeň;1980;muži;100,0;100,0;100,0;100,0;100,0;100,0;600,0;;"
        "60;\n"
        "VzPu60/veteráni;1;4;Starý Karel;SSK Plzeň;1950;veteráni;95,0;95,0;95,0;95,0;95,0;95,0;"
        "570,0;;60;\n"
        "VzPu60-druzstva;;;Plzeň;SSK Plzeň;;;100,0;100,0;100,0;100,0;100,0;100,0;600,0;;60;1\n"
        "VzPu40;1;2;Malý Petr;SSK Plzeň;2008;dorost;101,0;101,0;101,0;101,0;;;404,0;;40;\n"
        "VzPu40;2;3;Dvořák Ota;SSK Plzeň;2009;dorost;105,0;105,0;105,0;84,0;;;399,0;;38;\n"
        "VzPu40;;6;Bez Ran;SSK Plzeň;2008;dorost;;;;;;;;;0;\n"
        "VzPu40/dorost;1;2;Malý Petr;SSK Plzeň;2008;dorost;101,0;101,0;101,0;101,0;;;404,0;;40;\n"
        "VzPu40/dorost;2;3;Dvořák Ota;SSK Plzeň;2009;dorost;105,0;105,0;105,0;84,0;;;399,0;;38;\n"
        "VzPu40/dorost;;6;Bez Ran;SSK Plzeň;2008;dorost;;;;;;;;;0;\n"
        "VzPu40-finale;1;2;Malý Petr;SSK Plzeň;2008;dorost;;;;;;;51,0;;5;\n"
        "VzPu40-druzstva;1;;Plzeň;SSK Plzeň;;;206,0;206,0;206,0;185,0;;;803,0;;78;2,3\n"
        "VzPu30;1;5;Nová Eva;SSK Plzeň;2014;žáci;100,0;100,0;100,0;;;;300,0;;30;\n"
        "VzPu30/žáci;1;5;Nová Eva;SSK Plzeň;2014;žáci;100,0;100,0;100,0;;;;300,0;;30;\n";

// The part of the page from a table's title to the end of that table.
QString tableAfter(const QString &html, const QString &title)
{
    // An unknown title gives an empty string. A caller that checks for something absent should
    // first check for something present, or a missing table would pass.
    const int start = html.indexOf(QStringLiteral("<h3>") + title + QStringLiteral("</h3>"));
    if (start < 0)
        return QString();
    const int end = html.indexOf(QStringLiteral("</table>"), start);
    return html.mid(start, end - start);
}

} // namespace

// Qt Test runs the private slots as tests, with init() before and cleanup() after each of them and
// each data row. The slot ending in _data supplies the rows for the test of the same name and is
// not a test itself.
class TestResultsLists : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void writesRankedListsInThreeFormats();
    void listsCategoriesClubsAndTeams();
    void longPdfPagesRepeatTheirHeads();
    void ranksEachCourseOfFireApart();
    void exportFromTheWindowRanksByTheCompetitionsCourses();
    void oneCourseOfADisciplineKeepsTheTitlesWithItsSeriesColumns();
    void failedWriteKeepsTheOlderFiles();
    void failureBoxNamesAnOlderFileOnlyWhenThereWasOne_data();
    void failureBoxNamesAnOlderFileOnlyWhenThereWasOne();

private:
    void openWindow(bool longNames);
    void exportLists();

    // Owned by the test object and null until openWindow() is called; two of the tests work
    // without a window.
    std::unique_ptr<MainWindow> m_window;
};

void TestResultsLists::init()
{
    enterFreshWorkingDirectory();
    removeConfigFile();
    // Starts with an empty shooters file, to which addCompetitor() then appends line by line.
    QFile(QStringLiteral("shooters.csv")).open(QIODevice::WriteOnly);
}

void TestResultsLists::cleanup()
{
    // Runs even when a check has ended the test early, so no window is left over when the next
    // init() changes the working directory.
    m_window.reset();
}

// The window loads the competition information from the competition file; the test's
// own goes in afterwards.
void TestResultsLists::openWindow(bool longNames)
{
    m_window = std::make_unique<MainWindow>();
    Competition::instance().change([longNames](CompetitionValues &values) {
        values.info.competitionName = QStringLiteral("Velká cena <Brna>");
        values.info.competitionDate = QDate(2024, 5, 18);
        values.info.competitionPlace = QStringLiteral("Brno <Lesná>");
        values.info.longPDFName = longNames;
    });
}

void TestResultsLists::exportLists()
{
    // The action is found by its object name, so renaming it in the window breaks these tests.
    // They read the files straight afterwards and thus count on the export being finished when
    // trigger() returns.
    m_window->findChild<QAction *>(QStringLiteral("actionExportResults"))->trigger();
}

void TestResultsLists::writesRankedListsInThreeFormats()
{
    writeSmallCompetition();
    openWindow(true);
    exportLists();

    QCOMPARE(readFile(QStringLiteral("vysledky.csv")), smallCompetitionCsv);

    const QString html = QString::fromUtf8(readFile(QStringLiteral("vysledky.html")));
    QVERIFY(html.startsWith(QStringLiteral("<!DOCTYPE html>")));
    QVERIFY(html.contains(QStringLiteral("<meta charset=\"utf-8\">")));
    QVERIFY(html.contains(QStringLiteral("<style>")));
    QVERIFY(!html.contains(QStringLiteral("http-equiv=\"refresh\"")));
    QVERIFY(html.contains(QStringLiteral("<h1>Velká cena &lt;Brna&gt;</h1>")));
    // The place comes before the date, and both the name and the place must be escaped, or
    // "<Brna>" would be read as a tag.
    QVERIFY(html.contains(
            QStringLiteral("<h1>Velká cena &lt;Brna&gt;</h1>\n"
                           "<p class=\"datum\">Brno &lt;Lesná&gt;, 18. května 2024</p>")));
    QVERIFY(html.indexOf(QStringLiteral("<h2>Vzduchová pistole</h2>"))
            < html.indexOf(QStringLiteral("<h3>Finále</h3>")));
    QVERIFY(html.indexOf(QStringLiteral("<h3>Finále</h3>"))
            < html.indexOf(QStringLiteral("<h2>Vzduchová puška</h2>")));
    // With long names on, the link target drops the diacritics, turns spaces into underscores and
    // percent-encodes the special characters, while the visible name keeps its letters and is
    // escaped for HTML instead.
    QVERIFY(html.contains(QStringLiteral("<a href=\"pdf/7-Capek_%26_%3Csyn%3E.pdf\">Čapek &amp; "
                                         "&lt;syn&gt;</a>")));
    QVERIFY(html.contains(QStringLiteral("<a href=\"pdf/9-Dvorak_%22Eda%22_%231.pdf\">Dvořák "
                                         "&quot;Eda&quot; #1</a>")));
    QVERIFY(html.contains(QStringLiteral("<a href=\"pdf/12-Novak_Jan.pdf\">Novák Jan</a>")));
    // Every ranked row shows its rank; the differing count is marked.
    QVERIFY(html.contains(QStringLiteral("<tr><td>3</td><td>9</td>")));
    QVERIFY(html.contains(QStringLiteral("<td class=\"odlisny\">58 ran</td>")));
    // Eight columns are six series, the total and the inner tens.
    QVERIFY(html.contains(QStringLiteral("<td class=\"bez\" colspan=\"8\">bez výsledku</td>")));
    QVERIFY(!html.contains(QStringLiteral("Neznámý")));
    QVERIFY(!html.contains(QStringLiteral("Jiný Novák")));

    const QString pdf = pdfText(QStringLiteral("vysledky.pdf"));
    QCOMPARE(pdfPageCount(QStringLiteral("vysledky.pdf")), 1);
    // The same total is 123,6 in the CSV list and 123.6 here: the PDF uses a decimal point.
    for (const char *text :
         { "Velká cena <Brna>", "Brno <Lesná>, 18. května 2024", "Vzduchová pistole",
           "Vzduchová puška", "Finále", "Čapek & <syn>", "Nový;Střelec", "58 ran", "bez výsledku",
           "550", "123.6", "51.0", "strana 1/1" }) {
        QVERIFY2(pdf.contains(QString::fromUtf8(text)), text);
    }
    QVERIFY(pdf.indexOf(QStringLiteral("Novák Jan")) < pdf.indexOf(QStringLiteral("Čapek")));

    const QStringList log = logMessages();
    // The numbers count ranked competitors, so number 3, listed without shots, is not among the
    // three of the pistol section.
    QVERIFY(log.contains(QStringLiteral("<INFO> Results list ranked: VzPi 3, VzPu 2")));
    QVERIFY(log.contains(QStringLiteral("<WARNING> Shooter 30 \"Neznámý\" left out of the "
                                        "results list: unknown discipline \"2\"")));
}

void TestResultsLists::listsCategoriesClubsAndTeams()
{
    writeClubCompetition();
    openWindow(false);
    // Has to follow openWindow(), because creating the window loads the competition information,
    // and has to come before the export, which uses it.
    Competition::instance().change([&](CompetitionValues &values) { values.info.teamSize = 2; });
    exportLists();

    QCOMPARE(readFile(QStringLiteral("vysledky.csv")), clubCompetitionCsv);

    const QString html = QString::fromUtf8(readFile(QStringLiteral("vysledky.html")));
    // Each search starts where the last text was found, so the loop checks the order as well as
    // the presence. A text that is missing or stands too early gives -1, which is below "at".
    int at = 0;
    for (const char *text :
         { "<h2>Vzduchová pistole</h2>", "<h3>Vzduchová pistole – celkové pořadí</h3>",
           "<th class=\"jmeno\">Jméno</th><th class=\"oddil\">Oddíl</th><th>Ročník</th>",
           "<h3>Vzduchová pistole – Muži</h3>", "<h3>Vzduchová pistole – Ženy</h3>",
           "<h3>Finále</h3>", "<h3>Vzduchová pistole – družstva</h3>",
           "<td>1</td><td class=\"jmeno\">Plzeň A<div class=\"clenove\">1 Kos Jan 90, 3 Malá "
           "&quot;Eva&quot; 80, 6 Starý Karel</div></td><td class=\"oddil\">SSK Plzeň</td>",
           "neúplné družstvo: 5 Nový Adam 50", "<h2>Vzduchová puška</h2>" }) {
        const int next = html.indexOf(QString::fromUtf8(text), at);
        QVERIFY2(next >= at, text);
        at = next;
    }
    // Nobody of the rifle section has a club or a year.
    QCOMPARE(html.count(QStringLiteral(">Oddíl</th>")), 5);

    const QString pdf = pdfText(QStringLiteral("vysledky.pdf"));
    for (const char *text : { "Vzduchová pistole – celkové pořadí", "Vzduchová pistole – Ženy",
                              "Vzduchová pistole – družstva", "Oddíl", "Ročník", "SSK Plzeň",
                              "Plzeň A", "1 Kos Jan 90", "neúplné družstvo", "=HYPERLINK" }) {
        QVERIFY2(pdf.contains(QString::fromUtf8(text)), text);
    }
}

void TestResultsLists::longPdfPagesRepeatTheirHeads()
{
    // Competitor n fires n shots worth 9 points, so the totals 9, 18 and so on up to 450 are all
    // different and number 50 leads. The two-digit padding matters for the searches below: a bare
    // "Střelec 1" would also be found inside "Střelec 10".
    for (int number = 1; number <= 50; ++number)
        addCompetitor(number, QStringLiteral("Střelec %1").arg(number, 2, 10, QLatin1Char('0')), 0,
                      { QStringLiteral("9.0*%1").arg(number) });
    openWindow(false);
    exportLists();

    const QString path = QStringLiteral("vysledky.pdf");
    QCOMPARE(pdfPageCount(path), 2);
    const QString first = pdfText(path, 1);
    const QString second = pdfText(path, 2);
    QVERIFY(first.contains(QStringLiteral("Střelec 50")));
    QVERIFY(first.contains(QStringLiteral("strana 1/2")));
    QVERIFY(!first.contains(QStringLiteral("Střelec 01")));
    // The lowest totals went over to the second page under the same heads.
    for (const char *text : { "Velká cena <Brna>", "Brno <Lesná>, 18. května 2024",
                              "Vzduchová pistole", "Jméno", "Celkem", "Střelec 01", "strana 2/2" })
        QVERIFY2(second.contains(QString::fromUtf8(text)), text);
    QVERIFY(!second.contains(QStringLiteral("Střelec 50")));
}

void TestResultsLists::exportFromTheWindowRanksByTheCompetitionsCourses()
{
    writeCoursesCompetition();
    openWindow(false);
    // The course table goes in after the window is open, like the other values, so that the export
    // ranks by it and must give the same CSV list as the direct call in
    // ranksEachCourseOfFireApart().
    Competition::instance().change([](CompetitionValues &values) {
        values.categories = coursesTable;
        values.info.teamSize = 2;
    });
    exportLists();
    QCOMPARE(readFile(QStringLiteral("vysledky.csv")), coursesCompetitionCsv);
    QVERIFY(logMessages().contains(
            QStringLiteral("<INFO> Results list ranked: VzPi 1, VzPu60 2, VzPu40 2, VzPu30 1")));
}

void TestResultsLists::ranksEachCourseOfFireApart()
{
    writeCoursesCompetition();
    // This test opens no window and makes its own Logger before the files are written; it lives
    // until the test ends, past the check of the log.
    const Logger logger;
    CompetitionInfo info;
    info.competitionName = QStringLiteral("Memoriál J. Nováka");
    info.competitionDate = QDate(2026, 5, 16);
    info.teamSize = 2;
    const QString failure =
            writeResultsListFiles(fileIO().loadShooterEntries(), { 0, 1 }, coursesTable, info);
    // An empty string reports that nothing failed.
    QCOMPARE(failure, QString());

    QCOMPARE(readFile(QStringLiteral("vysledky.csv")), coursesCompetitionCsv);
    QVERIFY(logMessages().contains(
            QStringLiteral("<INFO> Results list ranked: VzPi 1, VzPu60 2, VzPu40 2, VzPu30 1")));

    const QString html = QString::fromUtf8(readFile(QStringLiteral("vysledky.html")));
    // Titles in the order in which they must appear, on the page and later in the PDF. Rifle
    // titles name the number of shots because there are three courses, pistol titles do not. The
    // extra word of the 30-shot course belongs to the category's title and is missing from the
    // overall one.
    const QStringList titles {
        "Vzduchová pistole – celkové pořadí",      "Vzduchová pistole – dorost",
        "Vzduchová puška 60 ran – celkové pořadí", "Vzduchová puška 60 ran – muži",
        "Vzduchová puška 60 ran – veteráni",       "Vzduchová puška 60 ran – družstva",
        "Vzduchová puška 40 ran – celkové pořadí", "Vzduchová puška 40 ran – dorost",
        "Vzduchová puška 40 ran – finále",         "Vzduchová puška 40 ran – družstva",
        "Vzduchová puška 30 ran – celkové pořadí", "Vzduchová puška 30 ran vleže – žáci",
    };
    int at = 0;
    for (const QString &title : titles) {
        const int next = html.indexOf(QStringLiteral("<h3>") + title + QStringLiteral("</h3>"), at);
        QVERIFY2(next >= at, qPrintable(title));
        at = next;
    }
    // One heading per discipline over all its courses.
    QCOMPARE(html.count(QStringLiteral("<h2>Vzduchová puška</h2>")), 1);
    QVERIFY(html.indexOf(QStringLiteral("<h2>Vzduchová puška</h2>"))
            < html.indexOf(QStringLiteral("<h3>Vzduchová puška 60 ran – celkové pořadí</h3>")));

    // The series columns of each course, the last series header before the total.
    const struct
    {
        const char *title;
        int series;
    } columns[] = {
        { "Vzduchová pistole – celkové pořadí", 6 },
        { "Vzduchová puška 60 ran – celkové pořadí", 6 },
        { "Vzduchová puška 60 ran – družstva", 6 },
        { "Vzduchová puška 40 ran – celkové pořadí", 4 },
        { "Vzduchová puška 40 ran – dorost", 4 },
        { "Vzduchová puška 40 ran – družstva", 4 },
        { "Vzduchová puška 30 ran vleže – žáci", 3 },
    };
    for (const auto &expected : columns) {
        const QString table = tableAfter(html, QString::fromUtf8(expected.title));
        // For four series this looks for "<th>4</th>" directly before the total, and the next
        // check makes sure there is no "<th>5</th>". This one must come first, since an empty
        // table would pass the second.
        QVERIFY2(table.contains(QStringLiteral("<th>%1</th><th class=\"celkem\">Celkem</th>")
                                        .arg(expected.series)),
                 expected.title);
        QVERIFY2(!table.contains(QStringLiteral("<th>%1</th>").arg(expected.series + 1)),
                 expected.title);
    }
    // Only the competitor short of his own course is marked, in both his tables.
    QCOMPARE(html.count(QStringLiteral("class=\"odlisny\"")), 2);
    QCOMPARE(html.count(QStringLiteral("<td class=\"odlisny\">38 ran</td>")), 2);
    const QString forty =
            tableAfter(html, QStringLiteral("Vzduchová puška 40 ran – celkové pořadí"));
    QVERIFY(forty.contains(QStringLiteral("<td class=\"celkem\">404.0</td><td></td><td>40</td>")));
    // "bez výsledku" spans the four series, the total and the inner tens.
    QVERIFY(forty.contains(QStringLiteral("<td class=\"bez\" colspan=\"6\">bez výsledku</td>")));

    const QString pdf = pdfText(QStringLiteral("vysledky.pdf"));
    at = 0;
    for (const QString &title : titles) {
        const int next = pdf.indexOf(title, at);
        QVERIFY2(next >= at, qPrintable(title));
        at = next;
    }
    QCOMPARE(pdf.count(QStringLiteral("38 ran")), 2);
    // Series sums in tenths, of competitors and of teams, fit their columns.
    for (const char *text : { "101.0", "84.0", "206.0", "185.0" })
        QVERIFY2(pdf.contains(QString::fromUtf8(text)), text);
    // No row of the list says "40 ran"; the titles of its course do.
    QVERIFY(pdf.contains(QStringLiteral("40 ran – ")));
    // The lookahead skips "40 ran" followed by a dash, as in the titles. What would remain is a
    // row marked with 40 shots, which would mean that a full course was taken for a differing
    // count.
    QCOMPARE(pdf.count(QRegularExpression(QStringLiteral("40 ran(?! – )"))), 0);
}

// A discipline of one course keeps its titles and sections, whatever its
// number of shots; its series columns are those of the course.
void TestResultsLists::oneCourseOfADisciplineKeepsTheTitlesWithItsSeriesColumns()
{
    // The entries are built in memory and ranked directly, with neither files nor a window. Both
    // competitors are in the same category, so rifle has one course here, of 40 shots.
    std::vector<ShooterEntry> entries(2);
    for (int i = 0; i < 2; ++i) {
        Shooter &shooter = entries[i].shooter;
        shooter.setStartNumber(i + 1);
        shooter.setName(QStringLiteral("Závodník %1").arg(i + 1));
        shooter.setDiscipline(rifle);
        shooter.setDetails(details(QString(), QString(), QStringLiteral("Dorost"), QString()));
        // The first competitor gets 40 shots and a total of 400.0, the second 39, which makes him
        // second and the one to be marked.
        for (int shot = 0; shot < 40 - i; ++shot)
            shooter.addShot(QStringLiteral("10.0"), QStringLiteral("0"), QStringLiteral("0"));
        // Set by hand, because these entries do not come from loading the shooters file.
        entries[i].knownDiscipline = true;
    }
    // The category is named in another letter case than in the table.
    const ResultsLists lists = rankResults(entries, { 0, 1 }, 3, coursesTable);
    const QString csv = resultsListCsv(lists);
    QVERIFY2(csv.contains(QStringLiteral("\nVzPu;1;1;Závodník 1;;;Dorost;100,0;100,0;100,0;100,0;;;"
                                         "400,0;;40;\n")),
             qPrintable(csv));
    // The section keeps the spelling of the competitor's entry, not that of the table.
    QVERIFY2(csv.contains(QStringLiteral("\nVzPu/Dorost;2;2;")), qPrintable(csv));
    const QString html = resultsListHtml(lists, CompetitionInfo(), false);
    const QString overall = tableAfter(html, QStringLiteral("Vzduchová puška – celkové pořadí"));
    QVERIFY(overall.contains(QStringLiteral("<th>4</th><th class=\"celkem\">Celkem</th>")));
    QVERIFY(!overall.contains(QStringLiteral("<th>5</th>")));
    QVERIFY(html.contains(QStringLiteral("<h3>Vzduchová puška – Dorost</h3>")));
    // Once in the overall table and once in that of the category.
    QCOMPARE(html.count(QStringLiteral("<td class=\"odlisny\">39 ran</td>")), 2);
    QVERIFY(!html.contains(QStringLiteral("40 ran")));
}

// Root ignores file permissions; a file size limit makes the writes fail
// (the event log cannot take lines meanwhile either).
void TestResultsLists::failedWriteKeepsTheOlderFiles()
{
    writeSmallCompetition();
    for (const char *name : { "vysledky.pdf", "vysledky.html", "vysledky.csv" })
        appendLine(QLatin1String(name), QStringLiteral("older"));
    openWindow(false);

    QString title;
    QString text;
    // Must be set up before the export, since the modal box would otherwise hold up the test
    // inside trigger(). The two strings are filled in when the box is answered.
    answerNextMessageBox(QStringLiteral("OK"), &title, &text);
    {
        // A hundred bytes is less than the header row of the CSV list alone. The block ends the
        // limit before the files are read and before the second export, which has to write
        // normally.
        FileSizeLimit limit(100);
        VERIFY_FILE_SIZE_LIMIT(limit);
        exportLists();
    }
    QCOMPARE(title, QStringLiteral("Chyba"));
    for (const char *name : { "vysledky.pdf", "vysledky.html", "vysledky.csv" }) {
        QVERIFY2(text.contains(QLatin1String(name)), qPrintable(text));
        QCOMPARE(readFile(QLatin1String(name)), QByteArray("older"));
    }

    // A folder in the place of the page: only the page fails, and says so.
    QFile::remove(QStringLiteral("vysledky.html"));
    QDir().mkdir(QStringLiteral("vysledky.html"));
    answerNextMessageBox(QStringLiteral("OK"), &title, &text);
    exportLists();
    QVERIFY2(text.contains(QStringLiteral("vysledky.html")), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("vysledky.csv")), qPrintable(text));
    QCOMPARE(readFile(QStringLiteral("vysledky.csv")), smallCompetitionCsv);
    QCOMPARE(pdfPageCount(QStringLiteral("vysledky.pdf")), 1);
    // The first export failed for three files, but under the size limit the log could not grow, so
    // the one line found here comes from the second export.
    QCOMPARE(logMessages().filter(QStringLiteral("<ERROR> Writing ")).size(), 1);
    QVERIFY(logMessages()
                    .filter(QStringLiteral("<ERROR> Writing "))
                    .first()
                    .contains(QStringLiteral("vysledky.html failed, the older file is left")));
}

void TestResultsLists::failureBoxNamesAnOlderFileOnlyWhenThereWasOne_data()
{
    QTest::addColumn<QStringList>("older");
    // Empty: the box says nothing of older files; "@" is the working directory.
    QTest::addColumn<QString>("kept");

    QTest::newRow("no older files") << QStringList() << QString();
    // When all three files are left, the sentence is general and names none of them; with a single
    // older file it gives the full path.
    QTest::newRow("all three older")
            << QStringList { "vysledky.pdf", "vysledky.html", "vysledky.csv" }
            << "Starší soubor zůstal beze změny.";
    QTest::newRow("only an older page") << QStringList { "vysledky.html" }
                                        << "Starší soubor @/vysledky.html zůstal beze změny.";
}

void TestResultsLists::failureBoxNamesAnOlderFileOnlyWhenThereWasOne()
{
    QFETCH(QStringList, older);
    QFETCH(QString, kept);
    // The path cannot be put into the row itself: the _data slot runs once, before init() has
    // entered the fresh directory of that row.
    kept.replace(QLatin1Char('@'), QDir::currentPath());
    writeSmallCompetition();
    for (const QString &name : older)
        appendLine(name, QStringLiteral("older"));
    openWindow(false);

    QString text;
    answerNextMessageBox(QStringLiteral("OK"), nullptr, &text);
    {
        FileSizeLimit limit(100);
        VERIFY_FILE_SIZE_LIMIT(limit);
        exportLists();
    }
    QVERIFY2(text.startsWith(QStringLiteral("Výsledkovou listinu se nepodařilo zapsat")),
             qPrintable(text));
    // Needs its own branch, because endsWith() is true for an empty string and would check
    // nothing.
    if (kept.isEmpty())
        QVERIFY2(!text.contains(QStringLiteral("Starší")), qPrintable(text));
    else
        QVERIFY2(text.endsWith(kept), qPrintable(text));
    for (const QString &name : older)
        QCOMPARE(readFile(name), QByteArray("older"));
}

// The include that follows must stay in place: the class with Q_OBJECT is defined in a .cpp file,
// so its generated code has to be compiled together with it.
QTEST_MAIN(TestResultsLists)
#include "tst_resultslists.moc"
