#include "competitionsettings.h"
#include "fileio.h"
#include "logandconfig.h"
#include "logger.h"
#include "workdir.h"

#include <QSignalSpy>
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
    void unreadableFileOnlyLogsTheCounts();
    void cancelledChoiceDoesNothingAndImportingAgainAppendsAgain();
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
    setCompetitionName(QStringLiteral("before"));
    setCompetitionDate(QDate(2000, 1, 1));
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
    QTest::addColumn<QString>("name");
    QTest::addColumn<QDate>("date");

    QTest::newRow("pistol list") << "pistol.csv"
                                 << "12,Novák Jan,0,5\n13,Svobodová Jana,0,\n"
                                    "15,Dvořák Petr,0,7\n0,Král Adam,0,8\n"
                                 << QList<QVariantList> { { 12, 5, false },
                                                          { 15, 7, false },
                                                          { 0, 8, false } }
                                 << 5 << 4 << "Velká cena Brna" << QDate(2020, 3, 7);
    QTest::newRow("rifle list") << "rifle.csv"
                                << "21,Malá Eva,1,31\n22,Černý Tomáš,1,32\n"
                                << QList<QVariantList> { { 21, 31, false }, { 22, 32, false } } << 2
                                << 2 << "Jarní pohár mládeže" << QDate(2021, 11, 17);
    QTest::newRow("eight lines") << "eightlines.csv"
                                 << "" << QList<QVariantList>() << 0 << 0 << "Zimní liga"
                                 << QDate(2022, 1, 12);
    QTest::newRow("both name fields empty")
            << "emptynames.csv"
            << "31,Zelený Jan,1,\n"
            << QList<QVariantList>() << 2 << 1 << "Oddílový přebor" << QDate(2021, 6, 5);
    QTest::newRow("date that does not parse")
            << "baddate.csv"
            << "40,Bílý Karel,0,9\n"
            << QList<QVariantList> { { 40, 9, false } } << 1 << 1 << "Oddílový přebor" << QDate();
    QTest::newRow("percent sign in a name") << "percentname.csv"
                                            << "60,Novák%3 Jan,0,11\n"
                                            << QList<QVariantList> { { 60, 11, false } } << 1 << 1
                                            << "Oddílový přebor" << QDate(2021, 6, 5);
    QTest::newRow("neither pistol nor rifle") << "bow.csv"
                                              << "50,Modrý Petr,2,10\n"
                                              << QList<QVariantList> { { 50, 10, false } } << 1 << 1
                                              << "Lukostřelba" << QDate(2021, 6, 5);
}

void StartListImportTest::importAppendsCompetitorsAndTakesOverCompetition()
{
    QFETCH(QString, file);
    QFETCH(QString, shooters);
    QFETCH(QList<QVariantList>, pairs);
    QFETCH(int, found);
    QFETCH(int, written);

    fileIO store;
    QSignalSpy announced(&store, &fileIO::addNumbersPair);
    QSignalSpy errors(&store, &fileIO::errorMessage);
    store.setStartListFileName(fixture(file));

    QCOMPARE(readFile(QStringLiteral("shooters.csv")), shooters.toLocal8Bit());
    QCOMPARE(QList<QVariantList>(announced), pairs);
    // Every competitor written is logged between the two counts.
    QStringList added;
    for (const QString &line : shooters.split('\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(',');
        added << QStringLiteral("<INFO> Shooter added: start number %1, name %2, discipline %3")
                         .arg(fields[0], fields[1], fields[2]);
    }
    const QStringList counts = countLines(found, written);
    const QStringList expected = QStringList(QStringLiteral("<INFO> Started parsing startList"))
            + counts.mid(0, 1) + added + counts.mid(1);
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

void StartListImportTest::unreadableFileOnlyLogsTheCounts()
{
    // A folder exists but cannot be read as a file, not even by root.
    QVERIFY(QDir().mkdir(QStringLiteral("list.csv")));
    fileIO store;
    QSignalSpy errors(&store, &fileIO::errorMessage);
    store.setStartListFileName(QStringLiteral("list.csv"));
    QCOMPARE(errors.count(), 0);
    QCOMPARE(messagesOfImport(), countLines(0, 0));
    QCOMPARE(competitionInfo().competitionName, QStringLiteral("before"));
}

void StartListImportTest::cancelledChoiceDoesNothingAndImportingAgainAppendsAgain()
{
    fileIO store;
    store.setStartListFileName(QString());
    QCOMPARE(messagesOfImport(), QStringList());
    QCOMPARE(competitionInfo().competitionName, QStringLiteral("before"));

    store.setStartListFileName(fixture(QStringLiteral("rifle.csv")));
    store.setStartListFileName(QString());
    QSignalSpy announced(&store, &fileIO::addNumbersPair);
    store.parseStartList();
    QCOMPARE(readFile(QStringLiteral("shooters.csv")),
             QStringLiteral("21,Malá Eva,1,31\n22,Černý Tomáš,1,32\n"
                            "21,Malá Eva,1,31\n22,Černý Tomáš,1,32\n")
                     .toLocal8Bit());
    QCOMPARE(announced.count(), 2);
}

void StartListImportTest::competitorsNotWrittenAreNotCountedAndReported()
{
    fileIO store;
    QVERIFY(QFile::remove(QStringLiteral("shooters.csv")));
    QSignalSpy announced(&store, &fileIO::addNumbersPair);
    QSignalSpy errors(&store, &fileIO::errorMessage);
    store.setStartListFileName(fixture(QStringLiteral("pistol.csv")));
    const QStringList messages = messagesOfImport();
    QCOMPARE(messages.mid(1, 2), countLines(5, 0));
    QCOMPARE(messages.size(), 4);
    QVERIFY(messages[3].startsWith(QStringLiteral("<ERROR> Start list import stopped")));
    QVERIFY(messages[3].endsWith(QStringLiteral("0 shooters written, start numbers not written: "
                                                "12, 13, 15, 0")));
    QCOMPARE(errors.count(), 1);
    const QString text = errors.at(0).at(0).toString();
    QVERIFY(text.contains(QStringLiteral("Zapsáno závodníků: 0\n")));
    QVERIFY(text.contains(QStringLiteral("Nezapsaná startovní čísla: 12, 13, 15, 0\n")));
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
