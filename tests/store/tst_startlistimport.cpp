#include "competition.h"
#include "competitionsettings.h"
#include "fileio.h"
#include "logandconfig.h"
#include "logger.h"
#include "startlistimport.h"
#include "workdir.h"

#include <QSignalSpy>
#include <QTextCodec>
#include <QtTest>

#include <memory>

namespace {

// Compared as a whole with the argument of the error signal, so any change to the wording shown to
// the operator has to be made here too.
const QString missingListText = QStringLiteral("Váš specifikovaný soubor startovní listiny "
                                               "neexistuje - akci opakujte, nebo soubor znovu "
                                               "vygenerujte.");

// The name is appended as it is, so STARTLIST_DATA has to be a string literal that already ends
// with the path separator.
QString fixture(const QString &name)
{
    return QStringLiteral(STARTLIST_DATA) + name;
}

// Opening with WriteOnly empties an existing file, and without the Text flag the bytes go out
// unchanged, which the tests of encodings and line ends need. The file is closed when the function
// returns, so an import that follows sees the full content. A failed check leaves only this
// helper: the test counts as failed, but its body runs on.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}

// Flattens the lines the import left out to "line number: description", for example "10: ...", so
// that a mismatch prints readable text. The order is kept and is part of what the tests compare.
QStringList leftOutLines(const StartListImport &import)
{
    QStringList lines;
    for (const LeftOutLine &line : import.leftOut)
        lines << QStringLiteral("%1: %2").arg(line.lineNumber).arg(line.description);
    return lines;
}

// The pairs the import stored, as start number and strip.
QList<QVariantList> storedPairs(const StartListImport &import)
{
    // Variant lists are used because the data tables can hold them as a column and QCOMPARE can
    // compare them without an operator for NumberPair.
    QList<QVariantList> pairs;
    for (const NumberPair &pair : import.pairsStored)
        pairs << QVariantList { pair.startNumber, pair.targetNumber };
    return pairs;
}

// The targets file that holds just these pairs.
QByteArray targetLines(const QList<QVariantList> &pairs)
{
    // A row ends with a comma before the line break: the pair { 12, 5 } gives "12,5,\n". No pairs
    // give an empty array, which is what an untouched targets.csv is compared with.
    QByteArray lines;
    for (const QVariantList &pair : pairs)
        lines += QByteArray::number(pair[0].toInt()) + ',' + QByteArray::number(pair[1].toInt())
                + ",\n";
    return lines;
}

// The found count comes first and the written count second. Callers rely on that order when they
// split the two lines to put other messages between them or take just the second one.
QStringList countLines(int found, int written)
{
    return { QStringLiteral("<INFO> %1 potential shooters found in startlist").arg(found),
             QStringLiteral("<INFO> %1 shooters written into shooter file").arg(written) };
}

// The log messages after the program's start line and the host line.
QStringList messagesOfImport()
{
    // With two messages or fewer mid() gives an empty list, so a choice that does nothing can be
    // compared with an empty QStringList.
    return logMessages().mid(2);
}

} // namespace

// QtTest runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row, with init() before and cleanup() after every run.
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
    void missingShootersFileImportsNothing();
    void linesOfAnotherEncodingInUtf8ListAreNamed();
    void quotedFieldsHoldSeparatorsAndQuotes();
    void longTextsAreCutAndNamed_data();
    void longTextsAreCutAndNamed();
    void stripsPairedBeforeAreNamedAndNotPaired();
    void cancelStopsTheImportOnlyBeforeItsWrite();
    void unknownDisciplineIsWrittenButNotFound();

private:
    // Lives for one run of a test, from init() to cleanup(), so the messages a test compares do
    // not include those of the run before.
    std::unique_ptr<Logger> m_logger;
};

void StartListImportTest::init()
{
    // Comes first because the tests use relative names such as shooters.csv and list.csv. In a
    // fresh directory they cannot meet files left by an earlier row.
    enterFreshWorkingDirectory();
    removeConfigFile();
    m_logger = std::make_unique<Logger>();
    // The Competition outlives the single test, so a name taken over by one import would still be
    // there in the next. The values "before" and 1 January 2000 let a test tell an import that
    // changed nothing from one that took over the header.
    Competition::instance().change([](CompetitionValues &values) {
        values.info.competitionName = QStringLiteral("before");
        values.info.competitionDate = QDate(2000, 1, 1);
    });
}

void StartListImportTest::cleanup()
{
    // QtTest calls cleanup() after a failed test as well, so the logger is released then too.
    m_logger.reset();
}

void StartListImportTest::importAppendsCompetitorsAndTakesOverCompetition_data()
{
    // The shooters column is the full expected text of shooters.csv, and the expected log lines
    // are derived from it as well. The leftOut entries must start with the line number and a
    // colon, because the test splits them there.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("shooters");
    QTest::addColumn<QList<QVariantList>>("pairs");
    QTest::addColumn<int>("found");
    QTest::addColumn<int>("written");
    QTest::addColumn<QStringList>("leftOut");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QDate>("date");

    // Svobodová has no strip, so her row ends with an empty field and she gives no pair. Five are
    // found although three are written and three lines are left out, so one of the left-out lines
    // does not count as a potential shooter. The row with empty names below shows that a line
    // without a name does count.
    QTest::newRow("pistol list")
            << "pistol.csv"
            << "12,Novák Jan,0,5\n13,Svobodová Jana,0,\n15,Dvořák Petr,0,7\n"
            << QList<QVariantList> { { 12, 5 }, { 15, 7 } } << 5 << 3
            << QStringList { "11: startovní číslo „14“ – chybí jméno",
                             "13: není řádek závodníka (méně než 9 polí)",
                             "14: startovní číslo „x“, Král Adam – startovní číslo není celé "
                             "číslo od 1 do 99999" }
            << "Velká cena Brna" << QDate(2020, 3, 7);
    QTest::newRow("rifle list") << "rifle.csv"
                                << "21,Malá Eva,1,31\n22,Černý Tomáš,1,32\n"
                                << QList<QVariantList> { { 21, 31 }, { 22, 32 } } << 2 << 2
                                << QStringList() << "Jarní pohár mládeže" << QDate(2021, 11, 17);
    // A list that ends with its header is no error: nobody is found or added, yet the
    // competition's name and date are still taken over.
    QTest::newRow("eight lines") << "eightlines.csv"
                                 << "" << QList<QVariantList>() << 0 << 0 << QStringList()
                                 << "Zimní liga" << QDate(2022, 1, 12);
    QTest::newRow("both name fields empty")
            << "emptynames.csv"
            << "31,Zelený Jan,1,\n"
            << QList<QVariantList>() << 2 << 1
            << QStringList { "9: startovní číslo „30“ – chybí jméno" } << "Oddílový přebor"
            << QDate(2021, 6, 5);
    // A bad date does not stop the import. It replaces the date set in init() with an invalid
    // QDate, so the old date is not kept.
    QTest::newRow("date that does not parse") << "baddate.csv"
                                              << "40,Bílý Karel,0,9\n"
                                              << QList<QVariantList> { { 40, 9 } } << 1 << 1
                                              << QStringList() << "Oddílový přebor" << QDate();
    // The %3 in the name looks like a placeholder of the log message. It must reach both the file
    // and the log unchanged instead of being replaced by the discipline.
    QTest::newRow("percent sign in a name")
            << "percentname.csv"
            << "60,Novák%3 Jan,0,11\n"
            << QList<QVariantList> { { 60, 11 } } << 1 << 1 << QStringList() << "Oddílový přebor"
            << QDate(2021, 6, 5);
    // Pistol lists are written with discipline 0 and rifle lists with 1. A list that is neither
    // gets 2 and is still imported with its pair.
    QTest::newRow("neither pistol nor rifle")
            << "bow.csv"
            << "50,Modrý Petr,2,10\n"
            << QList<QVariantList> { { 50, 10 } } << 1 << 1 << QStringList() << "Lukostřelba"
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
    // The spy has to be connected before the import, since it records only signals sent after its
    // creation.
    QSignalSpy errors(&store, &fileIO::errorMessage);
    const StartListImport import = store.setStartListFileName(fixture(file));
    QVERIFY(import.wasRead());
    QCOMPARE(import.added, written);
    QCOMPARE(leftOutLines(import), leftOut);

    QCOMPARE(readFile(QStringLiteral("shooters.csv")), shooters.toUtf8());
    QCOMPARE(storedPairs(import), pairs);
    QCOMPARE(readFile(QStringLiteral("targets.csv")), targetLines(pairs));
    // Every competitor and pair written is logged between the two counts.
    QStringList added;
    for (const QString &line : shooters.split('\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(',');
        // The three values go into one arg() call, which fills the placeholders in a single pass.
        // With chained calls the name "Novák%3 Jan" would offer its own %3 to the last value.
        added << QStringLiteral("<INFO> Shooter added: start number %1, name %2, discipline %3")
                         .arg(fields[0], fields[1], fields[2]);
    }
    QStringList stored;
    for (const QVariantList &pair : pairs)
        stored << QStringLiteral("<INFO> Number pair stored: start number %1, target %2")
                          .arg(pair[0].toInt())
                          .arg(pair[1].toInt());
    QStringList warnings;
    for (const QString &line : leftOut) {
        // Cuts at the first colon: "11: text" gives "11" and " text". The rest keeps its leading
        // blank, which is why the pattern has none after its own colon.
        const int colon = line.indexOf(':');
        warnings << QStringLiteral("<WARNING> Start list line %1 not imported:%2")
                            .arg(line.left(colon), line.mid(colon + 1));
    }
    const QStringList counts = countLines(found, written);
    // The order is part of the check: start, encoding, found count, competitors added, pairs
    // stored, lines left out and the written count at the end.
    const QStringList expected = QStringList({ QStringLiteral("<INFO> Started parsing startList"),
                                               QStringLiteral("<INFO> Start list read as UTF-8") })
            + counts.mid(0, 1) + added + stored + warnings + counts.mid(1);
    QCOMPARE(messagesOfImport(), expected);
    // Left-out lines are reported through the result and the log, so even a list with bad lines
    // must send no error signal.
    QCOMPARE(errors.count(), 0);
    // QTEST reads the expected value from the named column of the current row, so name and date
    // need no QFETCH.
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
    // The error takes the place of the "Started parsing" line, but both counts are still logged,
    // as zeros.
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
    QVERIFY(!import.wasRead());
    QCOMPARE(errors.count(), 1);
    // The operator is shown the absolute path with native separators, while the log line below has
    // the name just as it was passed in.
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
    // The value does not fit a 32-bit int. It must be refused with the same message as a text and
    // not wrap round to some valid number.
    QTest::newRow("too big for any number")
            << QByteArray("1;;99999999999;Novák;Jan;;;;5\n") << ""
            << QStringList { "9: startovní číslo „99999999999“, Novák Jan – startovní číslo není "
                             "celé číslo od 1 do 99999" };
    // Tests both ends of the range: 0 and 100000 lie just outside and are left out, 99999 is the
    // highest number accepted.
    QTest::newRow("zero and past the range")
            << QByteArray("1;;0;A;B;;;;\n2;;100000;C;D;;;;\n3;;99999;E;F;;;;\n") << "99999,E F,0,\n"
            << QStringList { "9: startovní číslo „0“, A B – startovní číslo není celé číslo od 1 "
                             "do 99999",
                             "10: startovní číslo „100000“, C D – startovní číslo není celé "
                             "číslo od 1 do 99999" };
    // Blanks and leading zeros are tolerated, and the number is read as decimal: " 016 " becomes
    // 16.
    QTest::newRow("edited by hand") << QByteArray("1;; 016 ;Novák;Jan;;;;\n") << "16,Novák Jan,0,\n"
                                    << QStringList();
    // Duplicates are found by value and not by text, so "016" repeats 16. The first line wins, and
    // the strip of the second, 6, is not stored either.
    QTest::newRow("twice in the list")
            << QByteArray("1;;16;Novák;Jan;;;;5\n2;;016;Dvořák;Petr;;;;6\n") << "16,Novák Jan,0,5\n"
            << QStringList { "10: startovní číslo „016“, Dvořák Petr – startovní číslo je v "
                             "listině už na řádku 9" };
    QTest::newRow("already in the shooters file")
            << QByteArray("1;;7;Novák;Jan;;;;5\n2;;8;Dvořák;Petr;;;;\n") << "8,Dvořák Petr,0,\n"
            << QStringList { "9: startovní číslo „7“, Novák Jan – startovní číslo už je v souboru "
                             "závodníků" };
    // A vertical tab after the surname and a tab before the first name must not get into
    // shooters.csv. The stored name has just the one blank that joins the two parts.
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
    // Replaces the file after the store was built. The import therefore has to learn the numbers
    // in use from the file as it is when the import runs, or competitor 7 would be added twice.
    writeFile(QStringLiteral("shooters.csv"), "7,Novák Jan,0,\n");
    const StartListImport import = store.setStartListFileName(QStringLiteral("list.csv"));
    QCOMPARE(readFile(QStringLiteral("shooters.csv")), "7,Novák Jan,0,\n" + shooters.toUtf8());
    QCOMPARE(leftOutLines(import), leftOut);
    QCOMPARE(import.added, shooters.count('\n'));
    // Counts the expected rows that end in a strip number. "16,Novák Jan,0,5\n" matches; "99999,E
    // F,0,\n" does not, because its last field is empty.
    QCOMPARE(int(import.pairsStored.size()), shooters.count(QRegularExpression(",\\d+\n")));
}

void StartListImportTest::stripThatIsNoNumberLeavesTheCompetitorUnpaired_data()
{
    // An empty unpaired column means that no remark may be given, either in the result or in the
    // summary.
    QTest::addColumn<QByteArray>("strip");
    QTest::addColumn<QString>("shooter");
    QTest::addColumn<QString>("unpaired");

    QTest::newRow("negative") << QByteArray("-5") << "9,Novák Jan,0,\n"
                              << "9: startovní číslo „9“, Novák Jan – „-5“ není číslo terče, "
                                 "závodník je přidán bez terče";
    QTest::newRow("text") << QByteArray("abc") << "9,Novák Jan,0,\n"
                          << "9: startovní číslo „9“, Novák Jan – „abc“ není číslo terče, "
                             "závodník je přidán bez terče";
    // Zero counts as "no strip yet" and passes without a remark, unlike "-5" or "abc", which are
    // reported.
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
    const StartListImport import = store.setStartListFileName(QStringLiteral("list.csv"));
    QCOMPARE(readFile(QStringLiteral("shooters.csv")), shooter.toUtf8());
    QCOMPARE(import.added, 1);
    // An expected row that ends with an empty field has no strip, so targets.csv must stay empty.
    // The one row with a strip is the 7 with blanks around it, stored as "9,7,".
    QCOMPARE(readFile(QStringLiteral("targets.csv")),
             shooter.endsWith(",\n") ? QByteArray() : QByteArray("9,7,\n"));
    QStringList described;
    for (const LeftOutLine &line : import.unpaired)
        described << QString::number(line.lineNumber) + ": " + line.description;
    // An empty text has to become an empty list here, since a list holding one empty string would
    // not equal it.
    QCOMPARE(described, unpaired.isEmpty() ? QStringList() : QStringList { unpaired });
    QCOMPARE(importSummary(import).contains("Bez terče (1):"), !unpaired.isEmpty());
}

void StartListImportTest::windows1250ListKeepsItsAccents()
{
    // Stored in UTF-8 also where the system's 8-bit encoding has no Czech
    // letters (an English Windows).
    QTextCodec *const systemCodec = QTextCodec::codecForLocale();
    // The locale codec is global to the process. The guard on the next line puts it back even when
    // a failed check returns early, so later tests do not run with ISO-8859-1.
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("ISO-8859-1"));
    const auto restore = qScopeGuard([systemCodec] { QTextCodec::setCodecForLocale(systemCodec); });
    const QString text = QStringLiteral("Žlutý pohár\n\nVzduchová pistole\n\n;;1.1.2024\n\n\n\n"
                                        "1;;12;Žluťoučký;Kůň;;;;\n");
    writeFile(QStringLiteral("list.csv"),
              QTextCodec::codecForName("Windows-1250")->fromUnicode(text));
    fileIO store;
    const StartListImport import = store.setStartListFileName(QStringLiteral("list.csv"));
    QCOMPARE(readFile(QStringLiteral("shooters.csv")),
             QStringLiteral("12,Žluťoučký Kůň,0,\n").toUtf8());
    QCOMPARE(competitionInfo().competitionName, QStringLiteral("Žlutý pohár"));
    // A list of a Windows program throughout has the one log line of its encoding.
    QVERIFY(messagesOfImport().contains(QStringLiteral("<INFO> Start list read as windows-1250")));
    QCOMPARE(messagesOfImport().filter(QStringLiteral("Start list line")), QStringList());
    QVERIFY(import.windows1250Lines.empty());
    QVERIFY(!importSummary(import).contains(QStringLiteral("Windows-1250")));
}

void StartListImportTest::cancelledChoiceDoesNothingAndImportingAgainAddsNobody()
{
    fileIO store;
    // An empty path is what a cancelled choice passes on. It must leave no log line, not even the
    // counts that a missing file gives.
    store.setStartListFileName(QString());
    QCOMPARE(messagesOfImport(), QStringList());
    QCOMPARE(competitionInfo().competitionName, QStringLiteral("before"));

    store.setStartListFileName(fixture(QStringLiteral("rifle.csv")));
    // The empty choice must not forget the list chosen before it: parseStartList() takes no path
    // and has to read rifle.csv again. Both competitors are then refused as already present, and
    // both files keep their content.
    store.setStartListFileName(QString());
    const StartListImport again = store.parseStartList();
    QCOMPARE(readFile(QStringLiteral("shooters.csv")),
             QStringLiteral("21,Malá Eva,1,31\n22,Černý Tomáš,1,32\n").toUtf8());
    QVERIFY(again.pairsStored.empty());
    QCOMPARE(readFile(QStringLiteral("targets.csv")), QByteArray("21,31,\n22,32,\n"));
    QCOMPARE(again.added, 0);
    QCOMPARE(leftOutLines(again),
             QStringList({ "9: startovní číslo „21“, Malá Eva – startovní číslo už je v souboru "
                           "závodníků",
                           "10: startovní číslo „22“, Černý Tomáš – startovní číslo už je v "
                           "souboru závodníků" }));
}

void StartListImportTest::missingShootersFileImportsNothing()
{
    fileIO store;
    // The removal has to succeed, so shooters.csv must already exist once the store is built.
    // Taking it away afterwards makes the write step fail although the list itself can be read.
    QVERIFY(QFile::remove(QStringLiteral("shooters.csv")));
    QSignalSpy errors(&store, &fileIO::errorMessage);
    const StartListImport import =
            store.setStartListFileName(fixture(QStringLiteral("pistol.csv")));
    QCOMPARE(import.result, StartListImport::Result::WriteFailed);
    QCOMPARE(import.added, 0);
    const QStringList messages = messagesOfImport();
    QVERIFY(messages.contains(
            QStringLiteral("<ERROR> Start list not imported: shooters.csv does not exist")));
    // Only the second line of the pair is used. The import has to end its log with zero written,
    // even after the failure.
    QCOMPARE(messages.last(), countLines(5, 0).at(1));
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(0).toString(),
             QStringLiteral("Startovní listinu se nepodařilo zapsat do souboru %1.\n\n"
                            "Soubor neexistuje.\n\n"
                            "Nic nebylo importováno, soubory závodu zůstaly beze změny. Import "
                            "opakujte, až bude zápis možný.")
                     .arg(QDir::toNativeSeparators(QFileInfo("shooters.csv").absoluteFilePath())));
    QVERIFY(import.pairsStored.empty());
    // A failed import must not create the missing file, and targets.csv must not get pairs of
    // competitors who were never written.
    QVERIFY(!QFile::exists(QStringLiteral("shooters.csv")));
    QCOMPARE(readFile(QStringLiteral("targets.csv")), QByteArray());
}

void StartListImportTest::linesOfAnotherEncodingInUtf8ListAreNamed()
{
    QTextCodec *cp1250 = QTextCodec::codecForName("Windows-1250");
    QByteArray bytes = QStringLiteral("Žlutý pohár\n\npistole\n\n;;1.1.2024\n\n\n\n"
                                      "1;;12;Žluťoučký;Kůň;;;;\n2;;13;Novák;Jan;;;;\n"
                                      "3;;14;Dvořák;Petr;;;;\n4;;15;Malá;Eva;;;;\n")
                               .toUtf8();
    // Lines 13 and 14, pasted from a Windows program.
    bytes += cp1250->fromUnicode(QStringLiteral("5;;16;Šťastná;Řehoř;;;;\r\n"));
    bytes += cp1250->fromUnicode(QStringLiteral("6;;17;Tůma;Ábel;;;;\n"));
    bytes += QStringLiteral("7;;18;Černý;Tomáš;;;;\n").toUtf8();
    writeFile(QStringLiteral("list.csv"), bytes);
    fileIO store;
    const StartListImport import = store.setStartListFileName(QStringLiteral("list.csv"));
    QCOMPARE(import.windows1250Lines, (std::vector<int> { 13, 14 }));
    QCOMPARE(readFile(QStringLiteral("shooters.csv")),
             QStringLiteral("12,Žluťoučký Kůň,0,\n13,Novák Jan,0,\n14,Dvořák Petr,0,\n"
                            "15,Malá Eva,0,\n16,Šťastná Řehoř,0,\n17,Tůma Ábel,0,\n"
                            "18,Černý Tomáš,0,\n")
                     .toUtf8());
    QCOMPARE(competitionInfo().competitionName, QStringLiteral("Žlutý pohár"));
    const QStringList messages = messagesOfImport();
    QCOMPARE(messages.mid(1, 3),
             QStringList({ "<INFO> Start list read as UTF-8",
                           "<WARNING> Start list line 13 read as windows-1250",
                           "<WARNING> Start list line 14 read as windows-1250" }));
    // The remarks about encoding come last in the summary, one sentence for each line concerned.
    QVERIFY(importSummary(import).endsWith(
            QStringLiteral("\n\nŘádek 13 byl přečten v kódování Windows-1250.\n"
                           "Řádek 14 byl přečten v kódování Windows-1250.")));
}

void StartListImportTest::quotedFieldsHoldSeparatorsAndQuotes()
{
    writeFile(QStringLiteral("list.csv"),
              "\"Pohár; Brno\"\n\npistole\n\n;;\"1.1.2024\"\n\n\n\n"
              "1;;12;\"Novák; st.\";\"Jan \"\"Honza\"\"\";\"Klub; Praha\";Muži;;5\n"
              "2;;\"13\";Malá;Eva;\"TJ \"\"Sokol\"\"\";;;\"6\"\n");
    fileIO store;
    // Fields are counted from one: in "1;;12;name;name;club;category" the club is the 6th and the
    // category the 7th. The zeros name no field.
    store.setStartListColumns(StartListColumns { 6, 7, 0, 0 });
    const StartListImport import = store.setStartListFileName(QStringLiteral("list.csv"));
    QCOMPARE(import.added, 2);
    QCOMPARE(competitionInfo().competitionName, QStringLiteral("Pohár; Brno"));
    QCOMPARE(competitionInfo().competitionDate, QDate(2024, 1, 1));
    const std::vector<Shooter> shooters = store.loadAllShooters();
    // A wrong size ends the test here, before the indexed access below could go past the end.
    QCOMPARE(shooters.size(), size_t(2));
    // The names are read back through the store, so this also proves that a semicolon and quotes
    // survive being written to shooters.csv and loaded again.
    QCOMPARE(shooters[0].name(), QStringLiteral("Novák; st. Jan \"Honza\""));
    QCOMPARE(shooters[0].details().club, QStringLiteral("Klub; Praha"));
    QCOMPARE(shooters[0].details().category, QStringLiteral("Muži"));
    QCOMPARE(shooters[1].startNumber(), 13);
    QCOMPARE(shooters[1].details().club, QStringLiteral("TJ \"Sokol\""));
    QCOMPARE(readFile(QStringLiteral("targets.csv")), QByteArray("12,5,\n13,6,\n"));
}

void StartListImportTest::longTextsAreCutAndNamed_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("club");
    QTest::addColumn<QString>("storedName");
    QTest::addColumn<QString>("storedClub");
    QTest::addColumn<QString>("shortened");

    // The limits are 100 characters for the whole name and 60 for the club. "Novák " takes 6
    // characters, so 94 letters fill the name exactly, and 59 letters plus one fill the club.
    const QString ninetyNine(99, QLatin1Char('a'));
    const QString fiftyNine(59, QLatin1Char('k'));
    // A letter outside the basic plane is one character of two UTF-16 units.
    const QString clef = QString::fromUcs4(U"\U0001D11E");
    QTest::newRow("at the limits") << "Novák " + ninetyNine.left(94) << fiftyNine + "k"
                                   << "Novák " + ninetyNine.left(94) << fiftyNine + "k"
                                   << "";
    QTest::newRow("one past the name's limit") << "Novák " + ninetyNine.left(95) << "SSK"
                                               << "Novák " + ninetyNine.left(94) << "SSK"
                                               << "řádek 9: startovní číslo „12“, Novák "
                    + ninetyNine.left(94) + " – jméno zkráceno na 100 znaků";
    // Each of the 93 first halves is replaced by a full clef and one more is added, which makes 94
    // clefs. With "Novák " that is 100 characters but 194 UTF-16 units, so a limit counted in
    // units would cut the name.
    QTest::newRow("letters of two units count once")
            << "Novák " + QString(93, clef[0]).replace(clef[0], clef) + clef << clef + fiftyNine
            << "Novák " + QString(93, clef[0]).replace(clef[0], clef) + clef << clef + fiftyNine
            << "";
    // Both texts are too long, 108 and 62 characters, and one remark has to name both cuts.
    QTest::newRow("name and club past their limits")
            << "Novák " + ninetyNine + "zzz" << fiftyNine + "kkk"
            << "Novák " + ninetyNine.left(94) << fiftyNine + "k"
            << "řádek 9: startovní číslo „12“, Novák " + ninetyNine.left(94)
                    + " – jméno zkráceno na 100 znaků, oddíl zkrácen na 60 znaků";
}

// A name or detail far beyond what any registration holds (a broken export)
// is cut, so it cannot slow down every window and list of the office.
void StartListImportTest::longTextsAreCutAndNamed()
{
    QFETCH(QString, name);
    QFETCH(QString, club);
    QFETCH(QString, shortened);
    // Splits at the first blank, because the list has surname and first name in separate fields
    // and the import joins them with a blank again.
    const int blank = name.indexOf(' ');
    writeFile(QStringLiteral("list.csv"),
              ("Cup\n\npistole\n\n;;1.1.2024\n\n\n\n1;;12;" + name.left(blank) + ";"
               + name.mid(blank + 1) + ";" + club + ";;;5\n")
                      .toUtf8());
    fileIO store;
    store.setStartListColumns(StartListColumns { 6, 0, 0, 0 });
    const StartListImport import = store.setStartListFileName(QStringLiteral("list.csv"));
    const std::vector<Shooter> shooters = store.loadAllShooters();
    QCOMPARE(shooters.size(), size_t(1));
    QTEST(shooters[0].name(), "storedName");
    QTEST(shooters[0].details().club, "storedClub");
    QStringList described;
    for (const LeftOutLine &line : import.shortened)
        described << QStringLiteral("řádek %1: %2").arg(line.lineNumber).arg(line.description);
    QCOMPARE(described, shortened.isEmpty() ? QStringList() : QStringList { shortened });
    const QStringList warnings = messagesOfImport().filter(QStringLiteral("cut to its limit"));
    // One warning is expected per list line, even where both name and club were cut.
    QCOMPARE(warnings.size(), shortened.isEmpty() ? 0 : 1);
    if (!shortened.isEmpty()) {
        QVERIFY(importSummary(import).contains("\n\nZkrácené texty (1):\n" + shortened));
        QVERIFY2(warnings[0].startsWith(QStringLiteral("<WARNING> Start list line 9: name"))
                         && warnings[0].contains(QStringLiteral("of start number 12 (Novák ")),
                 qPrintable(warnings[0]));
    }
}

void StartListImportTest::stripsPairedBeforeAreNamedAndNotPaired()
{
    writeFile(QStringLiteral("list.csv"),
              "Cup\n\npistole\n\n;;1.1.2024\n\n\n\n"
              "1;;12;Novák;Jan;;;;9\n"
              "2;;13;Malá;Eva;;;;5\n"
              "3;;14;Král;Adam;;;;5\n"
              "4;;15;Bílý;Karel;;;;6\n");
    fileIO store;
    // Strip 9 is competitor 40's; strip 6 was paired with 15 by hand before
    // his line was imported, which is no conflict.
    writeFile(QStringLiteral("shooters.csv"), "40,Zelený Petr,0,9\n");
    writeFile(QStringLiteral("targets.csv"), "40,9,\n15,6,\n");
    QSignalSpy errors(&store, &fileIO::errorMessage);
    const StartListImport import = store.setStartListFileName(QStringLiteral("list.csv"));
    // A strip that is taken does not keep its competitor out: the four are added, but just 13 gets
    // a new pair. The pair 15 and 6 stands already and is not written a second time.
    QCOMPARE(import.added, 4);
    QCOMPARE(readFile(QStringLiteral("targets.csv")), QByteArray("40,9,\n15,6,\n13,5,\n"));
    QCOMPARE(storedPairs(import), QList<QVariantList>({ { 13, 5 } }));
    QCOMPARE(errors.count(), 0);
    QCOMPARE(importSummary(import),
             QStringLiteral("Přidáno závodníků: 4\nPřidáno dvojic startovní číslo – terč: 1\n\n"
                            "Terč přiřazený dříve (2):\n"
                            "řádek 9: startovní číslo „12“, Novák Jan – Toto číslo terče (9) již "
                            "bylo přiřazeno závodníkovi 40 (Zelený Petr), závodník je přidán bez "
                            "něj.\n"
                            "řádek 11: startovní číslo „14“, Král Adam – Toto číslo terče (5) již "
                            "bylo přiřazeno závodníkovi 13 (Malá Eva), závodník je přidán bez "
                            "něj."));
    QVERIFY(messagesOfImport().contains(
            QStringLiteral("<WARNING> Start list line 11: target 5 is paired with start number "
                           "13 already, start number 14 added without it")));
}

void StartListImportTest::cancelStopsTheImportOnlyBeforeItsWrite()
{
    fileIO store;
    // Takes the import apart into its steps: the store makes the job, importStartList() does the
    // work under a control, and finishStartListImport() hands the result back to the store.
    const StartListImportJob job = store.startListImportJob(fixture(QStringLiteral("pistol.csv")));

    StartListImportControl cancelled;
    QVERIFY(cancelled.cancel());
    const StartListImport import = importStartList(job, &cancelled);
    QCOMPARE(import.result, StartListImport::Result::Cancelled);
    QCOMPARE(import.added, 0);
    QVERIFY(import.pairsStored.empty());
    QCOMPARE(readFile(QStringLiteral("shooters.csv")), QByteArray());
    QCOMPARE(readFile(QStringLiteral("targets.csv")), QByteArray());
    QVERIFY(messagesOfImport().contains(
            QStringLiteral("<INFO> Start list import cancelled, nothing imported")));
    // Finishing a cancelled import is allowed but must not take over the competition, although the
    // list has a name of its own.
    store.finishStartListImport(import);
    QCOMPARE(competitionInfo().competitionName, QStringLiteral("before"));

    // Once the write has begun, a cancel comes too late and the import completes.
    StartListImportControl writing;
    // Cancelling and writing exclude each other, and whichever is asked for first wins. After
    // beginWriting() a cancel is refused and leaves no mark; after a cancel, beginWriting()
    // returns false.
    QVERIFY(writing.beginWriting());
    QVERIFY(!writing.cancel());
    QVERIFY(!writing.isCancelled());
    QVERIFY(!cancelled.beginWriting());
}

void StartListImportTest::unknownDisciplineIsWrittenButNotFound()
{
    fileIO store;
    store.setStartListFileName(fixture(QStringLiteral("bow.csv")));
    Shooter shooter;
    // Start number 50 and strip 10 are both in the files, yet the search gives 0 because the row
    // was written with discipline 2.
    QCOMPARE(store.findShooter(50, 10, shooter), 0);
    const std::vector<Shooter> all = store.loadAllShooters();
    QCOMPARE(all.size(), size_t(1));
    QCOMPARE(all[0].name(), QStringLiteral("Modrý Petr"));
    // When the whole file is loaded the row is kept, and its discipline 2 comes back as pistol.
    QCOMPARE(all[0].discipline(), pistol);
}

// The guiless main creates a QCoreApplication, so the tests run without a display. The moc file
// has to be included below because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(StartListImportTest)
#include "tst_startlistimport.moc"
