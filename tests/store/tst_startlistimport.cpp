#include "competition.h"
#include "competitionsettings.h"
#include "fileio.h"
#include "logandconfig.h"
#include "logger.h"
#include "workdir.h"

#include <QSignalSpy>
#include <QTextCodec>
#include <QtTest>

#include <memory>

namespace {

const QString missingListText = QStringLiteral("Váš specifikovaný soubor startovní listiny "
                                               "neexistuje - akci opakujte, nebo soubor znovu "
                                               "vygenerujte.");

QString fixture(const QString &name)
{
    return QStringLiteral(STARTLIST_DATA) + name;
}

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}

QStringList leftOutLines(const StartListImport &import)
{
    QStringList lines;
    for (const LeftOutLine &line : import.leftOut)
        lines << QStringLiteral("%1: %2").arg(line.lineNumber).arg(line.description);
    return lines;
}

QStringList countLines(int found, int written)
{
    return { QStringLiteral("<INFO> %1 potential shooters found in startlist").arg(found),
             QStringLiteral("<INFO> %1 shooters written into shooter file").arg(written) };
}

// The log messages after the program's start line and the host line.
QStringList messagesOfImport()
{
    return logMessages().mid(2);
}

} // namespace

class StartListImportTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void importAppendsCompetitorsAndTakesOverCompetition_data();
    void importAppendsCompetitorsAndTakesOverCompetition();
    void missingFileIsReportedAndImportsNothing();
    void unreadableFileIsReportedAndImportsNothing();
    void startNumbersAreWholeNumbersImportedOnce_data();
    void startNumbersAreWholeNumbersImportedOnce();
    void stripThatIsNoNumberLeavesTheCompetitorUnpaired_data();
    void stripThatIsNoNumberLeavesTheCompetitorUnpaired();
    void windows1250ListKeepsItsAccents();
    void cancelledChoiceDoesNothingAndImportingAgainAddsNobody();
    void competitorsNotWrittenAreNotCountedAndReported();
    void unknownDisciplineIsWrittenButNotFound();

private:
    std::unique_ptr<Logger> m_logger;
};

void StartListImportTest::init()
{
    enterFreshWorkingDirectory();
    removeConfigFile();
    m_logger = std::make_unique<Logger>();
    Competition::instance().change([](CompetitionValues &values) {
        values.info.competitionName = QStringLiteral("before");
        values.info.competitionDate = QDate(2000, 1, 1);
    });
}

void StartListImportTest::cleanup()
{
    m_logger.reset();
}

void StartListImportTest::importAppendsCompetitorsAndTakesOverCompetition_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("shooters");
    QTest::addColumn<QList<QVariantList>>("pairs");
    QTest::addColumn<int>("found");
    QTest::addColumn<int>("written");
    QTest::addColumn<QStringList>("leftOut");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QDate>("date");

    QTest::newRow("pistol list")
            << "pistol.csv"
            << "12,Novák Jan,0,5\n13,Svobodová Jana,0,\n15,Dvořák Petr,0,7\n"
            << QList<QVariantList> { { 12, 5, false }, { 15, 7, false } } << 5 << 3
            << QStringList { "11: startovní číslo „14“ – chybí jméno",
                             "13: není řádek závodníka (méně než 9 polí)",
                             "14: startovní číslo „x“, Král Adam – startovní číslo není celé "
                             "číslo od 1 do 99999" }
            << "Velká cena Brna" << QDate(2020, 3, 7);
    QTest::newRow("rifle list") << "rifle.csv"
                                << "21,Malá Eva,1,31\n22,Černý Tomáš,1,32\n"
                                << QList<QVariantList> { { 21, 31, false }, { 22, 32, false } } << 2
                                << 2 << QStringList() << "Jarní pohár mládeže"
                                << QDate(2021, 11, 17);
    QTest::newRow("eight lines") << "eightlines.csv"
                                 << "" << QList<QVariantList>() << 0 << 0 << QStringList()
                                 << "Zimní liga" << QDate(2022, 1, 12);
    QTest::newRow("both name fields empty")
            << "emptynames.csv"
            << "31,Zelený Jan,1,\n"
            << QList<QVariantList>() << 2 << 1
            << QStringList { "9: startovní číslo „30“ – chybí jméno" } << "Oddílový přebor"
            << QDate(2021, 6, 5);
    QTest::newRow("date that does not parse") << "baddate.csv"
                                              << "40,Bílý Karel,0,9\n"
                                              << QList<QVariantList> { { 40, 9, false } } << 1 << 1
                                              << QStringList() << "Oddílový přebor" << QDate();
    QTest::newRow("percent sign in a name")
            << "percentname.csv"
            << "60,Novák%3 Jan,0,11\n"
            << QList<QVariantList> { { 60, 11, false } } << 1 << 1 << QStringList()
            << "Oddílový přebor" << QDate(2021, 6, 5);
    QTest::newRow("neither pistol nor rifle")
            << "bow.csv"
            << "50,Modrý Petr,2,10\n"
            << QList<QVariantList> { { 50, 10, false } } << 1 << 1 << QStringList() << "Lukostřelba"
            << QDate(2021, 6, 5);
}

void StartListImportTest::importAppendsCompetitorsAndTakesOverCompetition()
{
    QFETCH(QString, file);
    QFETCH(QString, shooters);
    QFETCH(QList<QVariantList>, pairs);
    QFETCH(int, found);
    QFETCH(int, written);
    QFETCH(QStringList, leftOut);

    fileIO store;
    QSignalSpy announced(&store, &fileIO::addNumbersPair);
    QSignalSpy errors(&store, &fileIO::errorMessage);
    const StartListImport import = store.setStartListFileName(fixture(file));
    QVERIFY(import.read);
    QCOMPARE(import.added, written);
    QCOMPARE(leftOutLines(import), leftOut);

    QCOMPARE(readFile(QStringLiteral("shooters.csv")), shooters.toLocal8Bit());
    QCOMPARE(QList<QVariantList>(announced), pairs);
    // Every competitor written is logged between the two counts.
    QStringList added;
    for (const QString &line : shooters.split('\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(',');
        added << QStringLiteral("<INFO> Shooter added: start number %1, name %2, discipline %3")
                         .arg(fields[0], fields[1], fields[2]);
    }
    QStringList warnings;
    for (const QString &line : leftOut) {
        const int colon = line.indexOf(':');
        warnings << QStringLiteral("<WARNING> Start list line %1 not imported:%2")
                            .arg(line.left(colon), line.mid(colon + 1));
    }
    const QStringList counts = countLines(found, written);
    const QStringList expected = QStringList({ QStringLiteral("<INFO> Started parsing startList"),
                                               QStringLiteral("<INFO> Start list read as UTF-8") })
            + counts.mid(0, 1) + added + warnings + counts.mid(1);
    QCOMPARE(messagesOfImport(), expected);
    QCOMPARE(errors.count(), 0);
    QTEST(competitionInfo().competitionName, "name");
    QTEST(competitionInfo().competitionDate, "date");
}

void StartListImportTest::missingFileIsReportedAndImportsNothing()
{
    fileIO store;
    QSignalSpy errors(&store, &fileIO::errorMessage);
    store.setStartListFileName(QStringLiteral("nowhere.csv"));

    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(0).toString(), missingListText);
    QCOMPARE(messagesOfImport(),
             QStringList(QStringLiteral("<ERROR> StartListFile doesn't exist")) + countLines(0, 0));
    QCOMPARE(readFile(QStringLiteral("shooters.csv")), QByteArray());
    QCOMPARE(competitionInfo().competitionName, QStringLiteral("before"));
    QCOMPARE(competitionInfo().competitionDate, QDate(2000, 1, 1));
}

void StartListImportTest::unreadableFileIsReportedAndImportsNothing()
{
    // A folder exists but cannot be read as a file, not even by root.
    QVERIFY(QDir().mkdir(QStringLiteral("list.csv")));
    fileIO store;
    QSignalSpy errors(&store, &fileIO::errorMessage);
    const StartListImport import = store.setStartListFileName(QStringLiteral("list.csv"));
    QVERIFY(!import.read);
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(0).toString(),
             QStringLiteral("Soubor startovní listiny %1 se nepodařilo přečíst.\n\n"
                            "Nic nebylo importováno.")
                     .arg(QDir::toNativeSeparators(QFileInfo("list.csv").absoluteFilePath())));
    QCOMPARE(messagesOfImport(),
             QStringList(QStringLiteral("<ERROR> Start list list.csv could not be read"))
                     + countLines(0, 0));
    QCOMPARE(competitionInfo().competitionName, QStringLiteral("before"));
}

void StartListImportTest::startNumbersAreWholeNumbersImportedOnce_data()
{
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<QString>("shooters");
    QTest::addColumn<QStringList>("leftOut");

    QTest::newRow("not a number") << QByteArray("1;;abc;Novák;Jan;;;;5\n") << ""
                                  << QStringList {
                                         "9: startovní číslo „abc“, Novák Jan – "
                                         "startovní číslo není celé číslo od 1 do 99999"
                                     };
    QTest::newRow("too big for any number")
            << QByteArray("1;;99999999999;Novák;Jan;;;;5\n") << ""
            << QStringList { "9: startovní číslo „99999999999“, Novák Jan – startovní číslo není "
                             "celé číslo od 1 do 99999" };
    QTest::newRow("zero and past the range")
            << QByteArray("1;;0;A;B;;;;\n2;;100000;C;D;;;;\n3;;99999;E;F;;;;\n") << "99999,E F,0,\n"
            << QStringList { "9: startovní číslo „0“, A B – startovní číslo není celé číslo od 1 "
                             "do 99999",
                             "10: startovní číslo „100000“, C D – startovní číslo není celé "
                             "číslo od 1 do 99999" };
    QTest::newRow("edited by hand") << QByteArray("1;; 016 ;Novák;Jan;;;;\n") << "16,Novák Jan,0,\n"
                                    << QStringList();
    QTest::newRow("twice in the list")
            << QByteArray("1;;16;Novák;Jan;;;;5\n2;;016;Dvořák;Petr;;;;6\n") << "16,Novák Jan,0,5\n"
            << QStringList { "10: startovní číslo „016“, Dvořák Petr – startovní číslo je v "
                             "listině už na řádku 9" };
    QTest::newRow("already in the shooters file")
            << QByteArray("1;;7;Novák;Jan;;;;5\n2;;8;Dvořák;Petr;;;;\n") << "8,Dvořák Petr,0,\n"
            << QStringList { "9: startovní číslo „7“, Novák Jan – startovní číslo už je v souboru "
                             "závodníků" };
    QTest::newRow("name pasted with a line break")
            << QByteArray("1;;9;Novák\x0b;\tJan;;;;\n") << "9,Novák Jan,0,\n"
            << QStringList();
}

void StartListImportTest::startNumbersAreWholeNumbersImportedOnce()
{
    QFETCH(QByteArray, lines);
    QFETCH(QString, shooters);
    QFETCH(QStringList, leftOut);
    writeFile(QStringLiteral("list.csv"), "Cup\n\npistole\n\n;;1.1.2024\n\n\n\n" + lines);
    fileIO store;
    writeFile(QStringLiteral("shooters.csv"), "7,Novák Jan,0,\n");
    QSignalSpy announced(&store, &fileIO::addNumbersPair);
    const StartListImport import = store.setStartListFileName(QStringLiteral("list.csv"));
    QCOMPARE(readFile(QStringLiteral("shooters.csv")), "7,Novák Jan,0,\n" + shooters.toUtf8());
    QCOMPARE(leftOutLines(import), leftOut);
    QCOMPARE(import.added, shooters.count('\n'));
    QCOMPARE(announced.count(), shooters.count(QRegularExpression(",\\d+\n")));
}

void StartListImportTest::stripThatIsNoNumberLeavesTheCompetitorUnpaired_data()
{
    QTest::addColumn<QByteArray>("strip");
    QTest::addColumn<QString>("shooter");
    QTest::addColumn<QString>("unpaired");

    QTest::newRow("negative") << QByteArray("-5") << "9,Novák Jan,0,\n"
                              << "9: startovní číslo „9“, Novák Jan – „-5“ není číslo terče, "
                                 "závodník je přidán bez terče";
    QTest::newRow("text") << QByteArray("abc") << "9,Novák Jan,0,\n"
                          << "9: startovní číslo „9“, Novák Jan – „abc“ není číslo terče, "
                             "závodník je přidán bez terče";
    QTest::newRow("zero, no strip yet") << QByteArray("0") << "9,Novák Jan,0,\n"
                                        << "";
    QTest::newRow("blanks around a number") << QByteArray(" 7 ") << "9,Novák Jan,0,7\n"
                                            << "";
    QTest::newRow("none") << QByteArray("") << "9,Novák Jan,0,\n"
                          << "";
}

// A strip field the registration system filled with something else gives the
// competitor without a pair, and the operator is told, so he pairs the strip.
void StartListImportTest::stripThatIsNoNumberLeavesTheCompetitorUnpaired()
{
    QFETCH(QByteArray, strip);
    QFETCH(QString, shooter);
    QFETCH(QString, unpaired);
    writeFile(QStringLiteral("list.csv"),
              "Cup\n\npistole\n\n;;1.1.2024\n\n\n\n1;;9;Novák;Jan;;;;" + strip + "\n");
    fileIO store;
    QSignalSpy announced(&store, &fileIO::addNumbersPair);
    const StartListImport import = store.setStartListFileName(QStringLiteral("list.csv"));
    QCOMPARE(readFile(QStringLiteral("shooters.csv")), shooter.toUtf8());
    QCOMPARE(import.added, 1);
    QCOMPARE(announced.count(), shooter.endsWith(",\n") ? 0 : 1);
    QStringList described;
    for (const LeftOutLine &line : import.unpaired)
        described << QString::number(line.lineNumber) + ": " + line.description;
    QCOMPARE(described, unpaired.isEmpty() ? QStringList() : QStringList { unpaired });
    QCOMPARE(importSummary(import, announced.count()).contains("Bez terče (1):"),
             !unpaired.isEmpty());
}

void StartListImportTest::windows1250ListKeepsItsAccents()
{
    const QString text = QStringLiteral("Žlutý pohár\n\nVzduchová pistole\n\n;;1.1.2024\n\n\n\n"
                                        "1;;12;Žluťoučký;Kůň;;;;\n");
    writeFile(QStringLiteral("list.csv"),
              QTextCodec::codecForName("Windows-1250")->fromUnicode(text));
    fileIO store;
    store.setStartListFileName(QStringLiteral("list.csv"));
    QCOMPARE(readFile(QStringLiteral("shooters.csv")),
             QStringLiteral("12,Žluťoučký Kůň,0,\n").toLocal8Bit());
    QCOMPARE(competitionInfo().competitionName, QStringLiteral("Žlutý pohár"));
    QVERIFY(messagesOfImport().contains(QStringLiteral("<INFO> Start list read as windows-1250")));
}

void StartListImportTest::cancelledChoiceDoesNothingAndImportingAgainAddsNobody()
{
    fileIO store;
    store.setStartListFileName(QString());
    QCOMPARE(messagesOfImport(), QStringList());
    QCOMPARE(competitionInfo().competitionName, QStringLiteral("before"));

    store.setStartListFileName(fixture(QStringLiteral("rifle.csv")));
    store.setStartListFileName(QString());
    QSignalSpy announced(&store, &fileIO::addNumbersPair);
    const StartListImport again = store.parseStartList();
    QCOMPARE(readFile(QStringLiteral("shooters.csv")),
             QStringLiteral("21,Malá Eva,1,31\n22,Černý Tomáš,1,32\n").toLocal8Bit());
    QCOMPARE(announced.count(), 0);
    QCOMPARE(again.added, 0);
    QCOMPARE(leftOutLines(again),
             QStringList({ "9: startovní číslo „21“, Malá Eva – startovní číslo už je v souboru "
                           "závodníků",
                           "10: startovní číslo „22“, Černý Tomáš – startovní číslo už je v "
                           "souboru závodníků" }));
}

void StartListImportTest::competitorsNotWrittenAreNotCountedAndReported()
{
    fileIO store;
    QVERIFY(QFile::remove(QStringLiteral("shooters.csv")));
    QSignalSpy announced(&store, &fileIO::addNumbersPair);
    QSignalSpy errors(&store, &fileIO::errorMessage);
    store.setStartListFileName(fixture(QStringLiteral("pistol.csv")));
    const QStringList messages = messagesOfImport();
    QCOMPARE(messages.at(2), countLines(5, 0).at(0));
    QCOMPARE(messages.at(6), countLines(5, 0).at(1));
    QCOMPARE(messages.size(), 8);
    QVERIFY(messages[7].startsWith(QStringLiteral("<ERROR> Start list import stopped")));
    QVERIFY(messages[7].endsWith(QStringLiteral("0 shooters written, start numbers not written: "
                                                "12, 13, 15")));
    QCOMPARE(errors.count(), 1);
    // The one box of the import also names the lines left out.
    const QString text = errors.at(0).at(0).toString();
    QVERIFY(text.contains(QStringLiteral("Zapsáno závodníků: 0\n")));
    QVERIFY(text.contains(QStringLiteral("Nezapsaná startovní čísla: 12, 13, 15\n")));
    QVERIFY(text.endsWith(QStringLiteral("\n\nVynechané řádky (3):\n"
                                         "řádek 11: startovní číslo „14“ – chybí jméno\n"
                                         "řádek 13: není řádek závodníka (méně než 9 polí)\n"
                                         "řádek 14: startovní číslo „x“, Král Adam – startovní "
                                         "číslo není celé číslo od 1 do 99999")));
    QCOMPARE(announced.count(), 0);
    QVERIFY(!QFile::exists(QStringLiteral("shooters.csv")));
}

void StartListImportTest::unknownDisciplineIsWrittenButNotFound()
{
    fileIO store;
    store.setStartListFileName(fixture(QStringLiteral("bow.csv")));
    Shooter shooter;
    QCOMPARE(store.findShooter(50, 10, shooter), 0);
    const std::vector<Shooter> all = store.loadAllShooters();
    QCOMPARE(all.size(), size_t(1));
    QCOMPARE(all[0].name(), QStringLiteral("Modrý Petr"));
    QCOMPARE(all[0].discipline(), pistol);
}

QTEST_GUILESS_MAIN(StartListImportTest)
#include "tst_startlistimport.moc"
