/*
 * Compares the HTML built by ResultsPage with expected strings, using competitors that carry
 * nothing but a start number and a name. head(), block() and tail() are checked as text first; the
 * last test then has a page object write them to a file and expects the file to equal their
 * concatenation. Links are also checked against sheetFileName(), so that page and sheets agree on
 * file names. One fixed block time is shared by the tests, because the block's heading carries an
 * identifier derived from it.
 */
#include "htmltext.h"
#include "names.h"
#include "resultspage.h"
#include "shooter.h"
#include "workdir.h"

#include <QCryptographicHash>
#include <QtTest>

namespace {

Shooter competitor(int startNumber, const QString &name)
{
    Shooter shooter;
    shooter.setStartNumber(startNumber);
    shooter.setName(name);
    return shooter;
}

// The seconds are given and the milliseconds are zero: adding 900 ms stays within 14:03:07, while
// adding one second leaves it. blockIdentifierIsMd4OfTheSecond() relies on both.
const QDateTime blockTime(QDate(2024, 5, 18), QTime(14, 3, 7));

} // namespace

class TestResultsPage : public QObject
{
    Q_OBJECT

private slots:
    void headNamesTheCompetition();
    void blockListsCompetitorsInCzechOrder();
    void blockLinksLongSheetNames();
    void linksPercentEncodeTheFileName_data();
    void linksPercentEncodeTheFileName();
    void blockOfNoCompetitorsHasHeaderRowOnly();
    void escapesHtmlCharacters_data();
    void escapesHtmlCharacters();
    void blockIdentifierIsMd4OfTheSecond();
    void pageGrowsFromHeadToTail();
};

void TestResultsPage::headNamesTheCompetition()
{
    // The competition's name has to come out escaped in two places, the title and the h1. The head
    // ends inside an open table row, which the cells returned by block() then fill.
    QCOMPARE(ResultsPage::head(QStringLiteral("Pohár <Brna> & okolí")),
             QStringLiteral("<html>\n<head>\n<meta charset='utf-8'>\n"
                            "<meta http-equiv='X-UA-Compatible' content='IE=edge,chrome=1'>\n"
                            "<title>Výsledky soutěže Pohár &lt;Brna&gt; &amp; okolí</title>\n"
                            "<meta name='viewport' content='width=device-width'>\n"
                            "<link rel='stylesheet' href='MK_styly.css' type='text/css'>\n"
                            "</head><body><h1 class='zavod'>Pohár &lt;Brna&gt; &amp; okolí</h1>"
                            "<br>\n<table cellspacing='10'><tr>\n"));
    QCOMPARE(ResultsPage::tail(), QStringLiteral("</td></tr></table></body></html>"));
}

void TestResultsPage::blockListsCompetitorsInCzechOrder()
{
    // The vector is in the order 4, 2, 12, 3, 1 and the rows are expected as 1, 2, 3, 4, 12, so a
    // block that kept the order it was given would fail. Ábel is expected after Adam, and Čapek
    // between Ábel and Dvořák.
    const std::vector<Shooter> shooters = { competitor(4, QStringLiteral("Dvořák")),
                                            competitor(2, QStringLiteral("Ábel")),
                                            competitor(12, QStringLiteral("Novák Jan")),
                                            competitor(3, QStringLiteral("Čapek")),
                                            competitor(1, QStringLiteral("Adam")) };
    const QString id = ResultsPage::blockIdentifier(blockTime);
    QCOMPARE(ResultsPage::block(shooters, false, blockTime),
             "<td class='seznam'><h2 id='" + id
                     + "' class='smena'></h2><br>\n<table>\n"
                       "<tr><th class='jmeno'>Jméno</th><th class='cislo'>St. č.</th></tr>\n"
                       "<tr><td class='jmeno'><a href='pdf/1.pdf'>Adam</a></td>"
                       "<td class='cislo'>1</td></tr>\n"
                       "<tr><td class='jmeno'><a href='pdf/2.pdf'>Ábel</a></td>"
                       "<td class='cislo'>2</td></tr>\n"
                       "<tr><td class='jmeno'><a href='pdf/3.pdf'>Čapek</a></td>"
                       "<td class='cislo'>3</td></tr>\n"
                       "<tr><td class='jmeno'><a href='pdf/4.pdf'>Dvořák</a></td>"
                       "<td class='cislo'>4</td></tr>\n"
                       "<tr><td class='jmeno'><a href='pdf/12.pdf'>Novák Jan</a></td>"
                       "<td class='cislo'>12</td></tr>\n"
                       "</table></td>\n");
}

void TestResultsPage::blockLinksLongSheetNames()
{
    // With true as the second argument the link also carries the name, without accents and with
    // underscores for spaces: 12 and Novák Jan give 12-Novak_Jan.pdf. With false it is the start
    // number alone.
    const QString block = ResultsPage::block({ competitor(12, QStringLiteral("Novák Jan")),
                                               competitor(7, QStringLiteral("Black & White")) },
                                             true, blockTime);
    QVERIFY(block.contains(QStringLiteral("<a href='pdf/12-Novak_Jan.pdf'>Novák Jan</a>")));
    // One ampersand is encoded in two ways: %26 within the URL, &amp; in the visible text.
    QVERIFY(block.contains(
            QStringLiteral("<a href='pdf/7-Black_%26_White.pdf'>Black &amp; White</a>")));
}

void TestResultsPage::linksPercentEncodeTheFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("link");
    // Rows hold the whole link for start number 5. Left raw, the # would make a browser ask for
    // pdf/5-Novak_ and treat the rest as a fragment.
    QTest::newRow("hash would start a fragment") << "Novák #2"
                                                 << "pdf/5-Novak_%232.pdf";
    QTest::newRow("question mark would start a query") << "Kdo?"
                                                       << "pdf/5-Kdo%3F.pdf";
    QTest::newRow("percent would start an escape") << "100% Jan"
                                                   << "pdf/5-100%25_Jan.pdf";
    QTest::newRow("apostrophe would end the attribute") << "O'Neil"
                                                        << "pdf/5-O%27Neil.pdf";
    // Ł is not replaced by a plain letter; its two UTF-8 bytes C5 81 are escaped one by one.
    QTest::newRow("letters outside the table in UTF-8") << "Łukasz"
                                                        << "pdf/5-%C5%81ukasz.pdf";
    QTest::newRow("plain name unchanged") << "Nowak-Kowalski Jan"
                                          << "pdf/5-Nowak-Kowalski_Jan.pdf";
}

void TestResultsPage::linksPercentEncodeTheFileName()
{
    QFETCH(QString, name);
    QFETCH(QString, link);
    const QString block = ResultsPage::block({ competitor(5, name) }, true, blockTime);
    QVERIFY2(block.contains(QStringLiteral("<a href='") + link + QStringLiteral("'>")),
             qPrintable(block));
    // The link leads to the file the sheet is written to.
    QCOMPARE(QUrl(link).path(),
             QStringLiteral("pdf/")
                     + sheetFileName(5, competitor(5, name).getTransliteratedName(), true));
}

void TestResultsPage::blockOfNoCompetitorsHasHeaderRowOnly()
{
    // An empty list is valid input: the table is still opened and closed around its header row.
    const QString block = ResultsPage::block({}, false, blockTime);
    QVERIFY(block.endsWith(QStringLiteral("<tr><th class='jmeno'>Jméno</th><th class='cislo'>St. "
                                          "č.</th></tr>\n</table></td>\n")));
    QVERIFY(!block.contains(QStringLiteral("<td class='jmeno'>")));
}

void TestResultsPage::escapesHtmlCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("escaped");
    QTest::newRow("ampersand") << "Kovář & syn"
                               << "Kovář &amp; syn";
    QTest::newRow("angle brackets") << "<b>"
                                    << "&lt;b&gt;";
    QTest::newRow("apostrophe closes the link") << "O'Neil"
                                                << "O&#39;Neil";
    QTest::newRow("quote") << "\"Jenda\""
                           << "&quot;Jenda&quot;";
    QTest::newRow("plain") << "Žluťoučký kůň"
                           << "Žluťoučký kůň";
}

void TestResultsPage::escapesHtmlCharacters()
{
    QFETCH(QString, text);
    QFETCH(QString, escaped);
    QCOMPARE(htmlEscaped(text), escaped);
}

void TestResultsPage::blockIdentifierIsMd4OfTheSecond()
{
    const QString id = ResultsPage::blockIdentifier(blockTime);
    // Qt::TextDate writes the time to the second and leaves out milliseconds, so two times within
    // one second hash alike. MD4 yields 16 bytes, hence the 32 hexadecimal digits expected below.
    QCOMPARE(id,
             QString::fromLatin1(QCryptographicHash::hash(blockTime.toString(Qt::TextDate).toUtf8(),
                                                          QCryptographicHash::Md4)
                                         .toHex()));
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(id).hasMatch());
    QCOMPARE(ResultsPage::blockIdentifier(blockTime.addMSecs(900)), id);
    QVERIFY(ResultsPage::blockIdentifier(blockTime.addSecs(1)) != id);
}

void TestResultsPage::pageGrowsFromHeadToTail()
{
    // A directory of its own makes sure terce.html does not exist yet, so the first
    // startIfMissing() has to write the head.
    enterFreshWorkingDirectory();
    const ResultsPage page(QStringLiteral("terce.html"));
    page.startIfMissing(QStringLiteral("Pohár"));
    page.appendBlock({ competitor(1, QStringLiteral("Adam")) }, false, blockTime);
    // The file exists now, so this call must leave it alone: Jiný does not occur in the expected
    // text.
    page.startIfMissing(QStringLiteral("Jiný"));
    page.appendBlock({}, false, blockTime);
    page.appendTail();
    const QString expected = ResultsPage::head(QStringLiteral("Pohár"))
            + ResultsPage::block({ competitor(1, QStringLiteral("Adam")) }, false, blockTime)
            + ResultsPage::block({}, false, blockTime) + ResultsPage::tail();
    QCOMPARE(QString::fromUtf8(readFile(QStringLiteral("terce.html"))), expected);
    // Unlike startIfMissing(), start() replaces what is there: the blocks and the tail are gone
    // and a new head is left.
    page.start(QStringLiteral("Nový"));
    QCOMPARE(QString::fromUtf8(readFile(QStringLiteral("terce.html"))),
             ResultsPage::head(QStringLiteral("Nový")));
}

QTEST_GUILESS_MAIN(TestResultsPage)
#include "tst_resultspage.moc"
