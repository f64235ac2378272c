/*
 * Checks how names are turned into plain file names and how they are sorted. One group of tests
 * takes a name through Shooter's transliteration, another compares names with czechLessThan and
 * sorts shooters by it, and the last builds file names and links from a start number and a
 * transliterated name. The file-name tests depend on the locale codec, a setting of the whole
 * process, which is swapped for the calls and then put back.
 */
#include "names.h"
#include "shooter.h"

#include <QTextCodec>
#include <QUrl>
#include <QtTest>

#include <algorithm>

class TestNames : public QObject
{
    Q_OBJECT

private slots:
    void transliteratesNames_data();
    void transliteratesNames();
    void ordersInCzech_data();
    void ordersInCzech();
    void alphabetPositionsFollowTheTable();
    void sortsShootersByName();
    void buildsSheetFileNames();
    void sheetFileNameIsAlwaysAFileName_data();
    void sheetFileNameIsAlwaysAFileName();
};

// Each space becomes one underscore, with no trimming or joining, so "Jan  Novák" keeps two.
// Slashes become underscores too, as they would otherwise split the name into folders. Letters
// without an entry in the table pass unchanged.
void TestNames::transliteratesNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Czech") << "Novák Jan"
                           << "Novak_Jan";
    QTest::newRow("German umlauts") << "Müller Jürgen"
                                    << "Mueller_Juergen";
    QTest::newRow("sharp s") << "Strauß"
                             << "Strauss";
    QTest::newRow("two spaces") << "Jan  Novák"
                                << "Jan__Novak";
    QTest::newRow("outer spaces") << " Eva "
                                  << "_Eva_";
    QTest::newRow("letters outside the table pass") << "Łukasz Nowak-Kowalski"
                                                    << "Łukasz_Nowak-Kowalski";
    QTest::newRow("slash") << "Novák Jan/SK Praha"
                           << "Novak_Jan_SK_Praha";
    QTest::newRow("backslash") << "A\\B"
                               << "A_B";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("every lower letter") << "áéěíóúůýčďľňřšťžäöüßŕ"
                                        << "aeeiouuycdlnrstzaeoeuessr";
    // An umlaut gives two letters of which the first alone is upper case: Ä becomes Ae, not AE.
    QTest::newRow("every upper letter") << "ÁÉĚÍÓÚŮÝČĎĽŇŘŠŤŽÄÖÜŔ"
                                        << "AEEIOUUYCDLNRSTZAeOeUeR";
    QTest::newRow("other accents stay") << "Ôľga Ŕ"
                                        << "Ôlga_R";
}

void TestNames::transliteratesNames()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    Shooter shooter;
    shooter.setName(name);
    QCOMPARE(shooter.getTransliteratedName(), expected);
}

// Two false values mean that the names are equal in order. The first differing character decides,
// whatever follows it: "Adam" comes before "Ábel" although d comes after b.
void TestNames::ordersInCzech_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("aBeforeB");
    QTest::addColumn<bool>("bBeforeA");
    QTest::newRow("C before Č") << "Cyril"
                                << "Čapek" << true << false;
    QTest::newRow("Č before D") << "Čapek"
                                << "Dvořák" << true << false;
    // Dictionary order would put Ch after H. Here the C is compared alone and comes before Č.
    QTest::newRow("Ch is C and h") << "Chudoba"
                                   << "Čapek" << true << false;
    QTest::newRow("A before Á") << "Adam"
                                << "Ábel" << true << false;
    // A and a hold separate places, so the first character decides and the following b and a are
    // not reached.
    QTest::newRow("upper before lower") << "Ab"
                                        << "aa" << true << false;
    QTest::newRow("prefix first") << "Novák"
                                  << "Nováková" << true << false;
    QTest::newRow("space first") << "Jan Novák"
                                 << "JanNovák" << true << false;
    // Characters outside the alphabet share a single place after the last letter, so "." and "-"
    // do not differ, while a digit comes after ž.
    QTest::newRow("unlisted characters equal") << "Novák.2"
                                               << "Novák-2" << false << false;
    QTest::newRow("space before unlisted") << "Novák 2"
                                           << "Novák.2" << true << false;
    QTest::newRow("unlisted after every letter") << "Žž"
                                                 << "Ž1" << true << false;
    QTest::newRow("É before Z") << "Éva"
                                << "Zdeněk" << true << false;
    QTest::newRow("Ř after R and Ŕ") << "Ŕa"
                                     << "Řa" << true << false;
    QTest::newRow("equal names") << "Novák"
                                 << "Novák" << false << false;
    QTest::newRow("empty names") << ""
                                 << "" << false << false;
    QTest::newRow("empty first") << ""
                                 << "A" << true << false;
}

void TestNames::ordersInCzech()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, aBeforeB);
    QFETCH(bool, bBeforeA);
    // Both directions are checked, because an order that says true both ways would break
    // std::sort.
    QCOMPARE(czechLessThan(a, b), aBeforeB);
    QCOMPARE(czechLessThan(b, a), bBeforeA);
}

void TestNames::alphabetPositionsFollowTheTable()
{
    // Each character of the alphabet orders strictly after the one before it.
    const QString alphabet = QStringLiteral(" AaÁáÄäBbCcČčDdĎďEeÉéĚěFfGgHhIiÍíJjKkLlĽľMmNnŇňOoÓóÖöP"
                                            "pQqRrŔŕŘřSsŠšTtŤťUuÚúŮůÜüVvWwXxYy"
                                            "ÝýZzŽž");
    // A space, 26 letters and 20 accented letters, each in two cases: 1 + 52 + 40 = 93. The count
    // also shows that the literal was read in the right encoding.
    QCOMPARE(alphabet.size(), 93);
    for (int i = 1; i < alphabet.size(); ++i) {
        // Comparing neighbours is enough: with one place per character, rising steps put the whole
        // row in order.
        QVERIFY2(czechLessThan(alphabet.mid(i - 1, 1), alphabet.mid(i, 1)),
                 qPrintable(alphabet.mid(i - 1, 2)));
        QVERIFY(!czechLessThan(alphabet.mid(i, 1), alphabet.mid(i - 1, 1)));
    }
    // ô is a letter but not one of the table, so it comes after ž like any other unlisted
    // character.
    QVERIFY(czechLessThan(QStringLiteral("ž"), QStringLiteral("ô")));
    QVERIFY(czechLessThan(QStringLiteral("ž"), QStringLiteral("\u4e00")));
}

void TestNames::sortsShootersByName()
{
    std::vector<Shooter> shooters;
    for (const char *name : { "Dvořák", "Ábel", "Čapek", "Adam" }) {
        Shooter shooter;
        shooter.setName(QString::fromUtf8(name));
        shooters.push_back(shooter);
    }
    std::sort(shooters.begin(), shooters.end(), shooterNameLessThan);
    QStringList names;
    for (const Shooter &shooter : shooters)
        names << shooter.name();
    // Order by character code would put Ábel and Čapek after Dvořák.
    QCOMPARE(names, QStringList({ "Adam", "Ábel", "Čapek", "Dvořák" }));
}

void TestNames::buildsSheetFileNames()
{
    QCOMPARE(sheetFileName(12, QStringLiteral("Novak_Jan"), false), QStringLiteral("12.pdf"));
    QCOMPARE(sheetFileName(12, QStringLiteral("Novak_Jan"), true),
             QStringLiteral("12-Novak_Jan.pdf"));
    // An empty name leaves the hyphen in place, so the long form stays distinct from 12.pdf.
    QCOMPARE(sheetFileName(12, QString(), true), QStringLiteral("12-.pdf"));
}

// The name part may take 100 bytes in the codec of the file names; "12-" and ".pdf" come on top of
// that.
void TestNames::sheetFileNameIsAlwaysAFileName_data()
{
    QTest::addColumn<QByteArray>("codec"); // of the file names
    QTest::addColumn<QString>("name"); // transliterated
    QTest::addColumn<QString>("fileName");

    const QString a100(100, QLatin1Char('a'));
    const QString a99(99, QLatin1Char('a'));
    const QString a96(96, QLatin1Char('a'));
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // 4 bytes, 2 UTF-16 units
    QTest::newRow("100 bytes stay") << QByteArray("UTF-8") << a100 << "12-" + a100 + ".pdf";
    QTest::newRow("5000 characters are cut to 100 bytes")
            << QByteArray("UTF-8") << QString(5000, QLatin1Char('a')) << "12-" + a100 + ".pdf";
    // Ł needs two bytes in UTF-8, and 99 + 2 exceeds 100. The cut ends the name there: the x
    // behind it is dropped too, although it alone would still fit.
    QTest::newRow("a letter of two bytes that does not fit goes whole")
            << QByteArray("UTF-8") << a99 + QString::fromUtf8("Łx") << "12-" + a99 + ".pdf";
    QTest::newRow("the same letter is one byte in ISO 8859-2")
            << QByteArray("ISO-8859-2") << a99 + QString::fromUtf8("Łx")
            << "12-" + a99 + QString::fromUtf8("Ł") + ".pdf";
    // 96 + 4 = 100 bytes, so the emoji stays and the x goes. In the next row 97 + 4 = 101, and the
    // emoji goes with both its UTF-16 units.
    QTest::newRow("a character outside the BMP fits whole")
            << QByteArray("UTF-8") << a96 + emoji + "x"
            << "12-" + a96 + emoji + ".pdf";
    QTest::newRow("a character outside the BMP is not split")
            << QByteArray("UTF-8") << a96 + "a" + emoji << "12-" + a96 + "a.pdf";
    // The length is given because a plain C string would end at the NUL: 5 + 1 + 3 = 9 bytes.
    QTest::newRow("NUL") << QByteArray("UTF-8") << QString::fromUtf8("Novak\0Jan", 9)
                         << "12-NovakJan.pdf";
    QTest::newRow("line breaks, tab, DEL and C1 controls")
            << QByteArray("UTF-8") << QString::fromUtf8("\nNovak\r\n\tJan\x7F\xC2\x85")
            << "12-NovakJan.pdf";
    // Control characters are removed before the bytes are counted; otherwise the 50 line breaks
    // would use up half of the limit.
    QTest::newRow("control characters do not count")
            << QByteArray("UTF-8") << QString(50, QLatin1Char('\n')) + a100 + "b"
            << "12-" + a100 + ".pdf";
}

void TestNames::sheetFileNameIsAlwaysAFileName()
{
    QFETCH(QByteArray, codec);
    QFETCH(QString, name);
    QFETCH(QString, fileName);
    // Both calls below read the codec, so both have to stand between setting it and restoring it.
    QTextCodec *const systemCodec = QTextCodec::codecForLocale();
    QTextCodec::setCodecForLocale(QTextCodec::codecForName(codec));
    const QString built = sheetFileName(12, name, true);
    const QString link = sheetLink(12, name, true);
    // Restored before the comparisons: a failing QCOMPARE returns at once and would leave the test
    // codec in place for later rows.
    QTextCodec::setCodecForLocale(systemCodec);
    QCOMPARE(built, fileName);
    // path() decodes the percent escapes, so the link must lead to the very file name that was
    // built.
    QCOMPARE(QUrl(link).path(), QStringLiteral("pdf/") + fileName);
}

// Names need no windows or fonts, so a core application is enough.
QTEST_GUILESS_MAIN(TestNames)
#include "tst_names.moc"
