#include "competitionsettings.h"
#include "logandconfig.h"
#include "mainwindow.h"
#include "modalanswer.h"
#include "workdir.h"

#include <QComboBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QtTest>

#include <memory>

namespace {

// Club, category and team where one registration system puts them.
const QByteArray startList = "Krajský přebor;;\n\nVzduchová pistole;;\n\n;;18.5.2024\n\n\n\n"
                             "1;1985;12;Novák;Jan;SSK Plzeň;Muži;SSK Plzeň A;5\n"
                             "2;1990;13;Svobodová;Jana;SK Brno, o.s.;Ženy;;\n";

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QStringList itemTexts(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

} // namespace

class StartListColumnsTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void chosenColumnsAreImportedAndKept();
    void cancelImportsNothingAndKeepsTheChoice();

private:
    std::unique_ptr<MainWindow> m_window;
};

void StartListColumnsTest::init()
{
    enterFreshWorkingDirectory();
    writeConfigFile("[General]\nstartListClubColumn=6\nstartListTeamColumn=40\n");
    m_window = std::make_unique<MainWindow>();
    setCompetitionName(QStringLiteral("před importem"));
    writeFile(QStringLiteral("list.csv"), startList);
}

void StartListColumnsTest::cleanup()
{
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
    int previewRows = 0;
    answerNextModal([&](QWidget *modal) {
        title = modal->windowTitle();
        QVERIFY(modal->objectName() == QStringLiteral("startListColumnsDialog"));
        auto club = modal->findChild<QComboBox *>(QStringLiteral("clubColumnBox"));
        auto category = modal->findChild<QComboBox *>(QStringLiteral("categoryColumnBox"));
        auto year = modal->findChild<QComboBox *>(QStringLiteral("birthYearColumnBox"));
        auto team = modal->findChild<QComboBox *>(QStringLiteral("teamColumnBox"));
        QVERIFY(club && category && year && team);
        clubItems = itemTexts(club);
        clubIndex = club->currentIndex();
        teamIndex = team->currentIndex();
        previewRows = modal->findChild<QTableWidget *>()->rowCount();
        category->setCurrentIndex(7);
        year->setCurrentIndex(2);
        team->setCurrentIndex(8);
        answerNextMessageBox("OK", &summaryTitle, &summary);
        modal->findChild<QPushButton *>(QStringLiteral("importButton"))->click();
    });
    emit m_window->setStartListFileName(QStringLiteral("list.csv"));

    // The import ends with one box and a status bar line saying what it did.
    QCOMPARE(summaryTitle, QStringLiteral("Import startovní listiny"));
    QCOMPARE(summary,
             QStringLiteral("Přidáno závodníků: 2\nPřidáno dvojic startovní číslo – terč: 1"));
    QCOMPARE(m_window->statusBar()->currentMessage(),
             QStringLiteral("Import startovní listiny: přidáno závodníků 2, dvojic 1, vynecháno "
                            "řádků 0"));

    QCOMPARE(title, QStringLiteral("Sloupce startovní listiny"));
    QCOMPARE(clubItems,
             QStringList({ "nepoužít", "Sloupec 1 – 1", "Sloupec 2 – 1985", "Sloupec 3 – 12",
                           "Sloupec 4 – Novák", "Sloupec 5 – Jan", "Sloupec 6 – SSK Plzeň",
                           "Sloupec 7 – Muži", "Sloupec 8 – SSK Plzeň A", "Sloupec 9 – 5" }));
    // The last choice; a column the list does not have is not used.
    QCOMPARE(clubIndex, 6);
    QCOMPARE(teamIndex, 0);
    QCOMPARE(previewRows, 2);
    QCOMPARE(readFile(QStringLiteral("shooters.csv")),
             QByteArray("12,Novák Jan,0,5,oddil=SSK Plzeň;kategorie=Muži;rocnik=1985;"
                        "druzstvo=SSK Plzeň A\n"
                        "13,Svobodová Jana,0,,oddil=SK Brno%2C o.s.;kategorie=Ženy;rocnik=1990\n"));
    QCOMPARE(competitionInfo().competitionName, QStringLiteral("Krajský přebor"));
    m_window.reset();
    QCOMPARE(linesMissingFromConfig({ "startListClubColumn=6", "startListCategoryColumn=7",
                                      "startListBirthYearColumn=2", "startListTeamColumn=8" }),
             QStringList());
}

void StartListColumnsTest::cancelImportsNothingAndKeepsTheChoice()
{
    answerNextModal([](QWidget *modal) {
        modal->findChild<QComboBox *>(QStringLiteral("categoryColumnBox"))->setCurrentIndex(7);
        modal->findChild<QPushButton *>(QStringLiteral("cancelButton"))->click();
    });
    emit m_window->setStartListFileName(QStringLiteral("list.csv"));

    QCOMPARE(readFile(QStringLiteral("shooters.csv")), QByteArray());
    QCOMPARE(readFile(QStringLiteral("targets.csv")), QByteArray());
    QCOMPARE(competitionInfo().competitionName, QStringLiteral("před importem"));
    m_window.reset();
    QCOMPARE(linesMissingFromConfig({ "startListClubColumn=6", "startListTeamColumn=40" }),
             QStringList());
    QVERIFY(configLines().filter(QStringLiteral("startListCategoryColumn")).isEmpty());
}

QTEST_MAIN(StartListColumnsTest)
#include "tst_startlistcolumns.moc"
