/*
 * Checks the rules for typed entries directly on free functions and plain values, with no window
 * and no file: reading and keeping number pairs, choosing the requested target, repairing the
 * values of a strip and reducing a record before a rewrite. A test with a _data method fetches its
 * columns by name, so a column and its QFETCH must change together. takeFieldTexts returns one
 * typed mark per slot, in the form that normalizeStrip takes.
 */
#include "numberpairs.h"
#include "shooter.h"
#include "shotediting.h"
#include "shotsmodel.h"
#include "stripslots.h"

#include <QtTest>

static QStringList tenEmptyTexts()
{
    return QVector<QString>(stripSize).toList();
}

class EntryRulesTest : public QObject
{
    Q_OBJECT

private slots:
    void firstPairOfATargetNumberStays();
    void typedPair_data();
    void typedPair();
    void requestedTargetNumber_data();
    void requestedTargetNumber();
    void stripNormalisationStopsAtFirstInvalidValue_data();
    void stripNormalisationStopsAtFirstInvalidValue();
    void typedTextReplacesSlotAndDropsPosition();
    void shotNumberOfCell_data();
    void shotNumberOfCell();
    void rewriteRecordKeepsStartNumberDisciplineAndValidShots();
};

// Pairs are keyed by target number: start number 12 may hold targets 7 and 8, but target 7 keeps
// its first start number. A second insert for 7 returns false and changes nothing, even when it
// repeats the stored pair.
void EntryRulesTest::firstPairOfATargetNumberStays()
{
    NumberPairs pairs;
    QVERIFY(insertNumberPair(pairs, 12, 7));
    QVERIFY(insertNumberPair(pairs, 12, 8));
    QVERIFY(!insertNumberPair(pairs, 13, 7));
    QVERIFY(!insertNumberPair(pairs, 12, 7));
    QCOMPARE(pairs, (NumberPairs { { 7, 12 }, { 8, 12 } }));
}

void EntryRulesTest::typedPair_data()
{
    QTest::addColumn<QString>("startText");
    QTest::addColumn<QString>("targetText");
    QTest::addColumn<bool>("isPair");

    QTest::newRow("two numbers") << "12"
                                 << "7" << true;
    QTest::newRow("empty target") << "12"
                                  << "" << false;
    QTest::newRow("letters") << "ab"
                             << "7" << false;
    QTest::newRow("decimal point") << "12"
                                   << "7.5" << false;
    QTest::newRow("hexadecimal is not decimal") << "0x1"
                                                << "7" << false;
}

void EntryRulesTest::typedPair()
{
    QFETCH(QString, startText);
    QFETCH(QString, targetText);
    QFETCH(bool, isPair);

    const std::optional<NumberPair> pair = numberPairFromTexts(startText, targetText);
    QCOMPARE(pair.has_value(), isPair);
    if (isPair) {
        QCOMPARE(pair->startNumber, 12);
        QCOMPARE(pair->targetNumber, 7);
    }
}

void EntryRulesTest::requestedTargetNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<int>("startNumberOnShow");
    QTest::addColumn<int>("expected"); // -100 for none

    QTest::newRow("typed number") << "7" << false << 0 << 7;
    QTest::newRow("typed zero") << "0" << true << 12 << 0;
    QTest::newRow("empty, connected, competitor on show") << "" << true << 12 << 5;
    QTest::newRow("empty, disconnected") << "" << false << 12 << -100;
    QTest::newRow("empty, nobody on show") << "" << true << 0 << -100;
    QTest::newRow("letters, connected") << "abc" << true << 12 << -100;
}

// The competitor on show has target 5, so an expected 5 comes from him and a 7 from the text. The
// fallback needs an empty text, a connection and a start number other than 0; letters do not count
// as empty.
void EntryRulesTest::requestedTargetNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, connected);
    QFETCH(int, startNumberOnShow);
    QFETCH(int, expected);

    Shooter onShow;
    onShow.setStartNumber(startNumberOnShow);
    onShow.setTargetNumber(5);
    // The leading :: picks the free function, which the test method of the same name would
    // otherwise hide.
    const std::optional<int> number = ::requestedTargetNumber(text, connected, onShow);
    QCOMPARE(number.value_or(-100), expected);
}

// Scoring 1 counts tenths, 0 whole points. The column invalid is the zero-based index of the first
// refused slot, or -1. Without a separator the last digit is the tenth, so 104 becomes 10.4 and 95
// becomes 9.5, but 10 is read as ten points and becomes 10.0.
void EntryRulesTest::stripNormalisationStopsAtFirstInvalidValue_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<int>("scoring");
    QTest::addColumn<int>("invalid");
    QTest::addColumn<QStringList>("normalised");

    // Every slot typed, unless its value starts with "m" (from the machine).
    QTest::newRow("all empty") << tenEmptyTexts() << 1 << -1 << tenEmptyTexts();
    QTest::newRow("comma and two digits repaired")
            << QStringList { "9,5", "", "104", "00" } << 1 << -1
            << QStringList { "9.5", "", "10.4", "0.0" };
    // Slot 3 is refused although its comma is repaired; 95 in slot 4 stays as typed because the
    // work ends there.
    QTest::newRow("first invalid reported, later ones untouched")
            << QStringList { "12", "", "", "0,5", "95", "11.0" } << 1 << 3
            << QStringList { "1.2", "", "", "0.5", "95", "11.0" };
    QTest::newRow("whole points typed in whole-point scoring")
            << QStringList { "10", "9", "0", "95" } << 0 << -1
            << QStringList { "10.0", "9.0", "0.0", "9.5" };
    QTest::newRow("a single digit is no value in decimal scoring")
            << QStringList { "10", "9" } << 1 << 1 << QStringList { "10.0", "9" };
    // A lone 9 is completed to 9.0 only when typed; from the machine it is refused, at index 1,
    // even in whole-point scoring.
    QTest::newRow("the machine's values only get the shorthands")
            << QStringList { "m9,5", "m9" } << 0 << 1 << QStringList { "9.5", "9" };
}

void EntryRulesTest::stripNormalisationStopsAtFirstInvalidValue()
{
    QFETCH(QStringList, values);
    QFETCH(int, scoring);
    QFETCH(int, invalid);
    QFETCH(QStringList, normalised);

    std::vector<Shot> strip = emptyStrip();
    std::vector<bool> typed(strip.size(), true);
    for (int i = 0; i < values.size(); ++i) {
        typed[i] = !values.at(i).startsWith('m');
        strip[i].value = typed[i] ? values.at(i) : values.at(i).mid(1);
    }
    QCOMPARE(normalizeStrip(strip, typed, scoring), invalid);
    for (int i = 0; i < normalised.size(); ++i)
        QCOMPARE(strip[i].value, normalised.at(i));
}

// A slot counts as typed when its text differs from the stored value. Slot 0 matches and keeps its
// position; slot 1 changes from 8.1 to 8.8 and loses the position and Flagged status of the old
// shot; slot 2 was empty and takes 10,1 with its comma, as repairs are left to normalizeStrip.
void EntryRulesTest::typedTextReplacesSlotAndDropsPosition()
{
    std::vector<Shot> strip = emptyStrip();
    strip[0] = Shot { "9.7", "1.5", "-2", Accepted };
    strip[1] = Shot { "8.1", "0.3", "0.4", Flagged };
    QStringList texts = tenEmptyTexts();
    texts[0] = "9.7";
    texts[1] = "8.8";
    texts[2] = "10,1";
    QCOMPARE(takeFieldTexts(strip, texts),
             (std::vector<bool> { false, true, true, false, false, false, false, false, false,
                                  false }));

    QCOMPARE(strip[0].xPos, QString("1.5"));
    QCOMPARE(strip[0].yPos, QString("-2"));
    QCOMPARE(strip[1].value, QString("8.8"));
    QCOMPARE(strip[1].xPos, QString("0.0"));
    QCOMPARE(strip[1].status, Accepted);
    QCOMPARE(strip[2].value, QString("10,1"));
    QCOMPARE(strip[3].value, QString());
}

// Rows and columns count from 0, shots from 1, ten to a row: row 1, column 4 gives 1 * 10 + 4 + 1
// = 15. The result 0 means no shot.
void EntryRulesTest::shotNumberOfCell_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("number");

    QTest::newRow("first cell") << 0 << 0 << 1;
    QTest::newRow("tenth shot") << 0 << 9 << 10;
    QTest::newRow("second row") << 1 << 4 << 15;
    QTest::newRow("sum column holds no shot") << 1 << 10 << 0;
    QTest::newRow("outside every cell") << -1 << -1 << 0;
}

void EntryRulesTest::shotNumberOfCell()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, number);
    QCOMPARE(::shotNumberOfCell(row, column), number);
}

// Name, target number and final shots are set to show that the record leaves them out. The
// inserted 95 lacks the decimal point of a valid value and is dropped, so 10.3 and 9.1 become
// neighbours.
void EntryRulesTest::rewriteRecordKeepsStartNumberDisciplineAndValidShots()
{
    Shooter current;
    current.setStartNumber(12);
    current.setTargetNumber(7);
    current.setDiscipline(rifle);
    current.setName("Alpha Beta");
    current.addShot("10.3", "0.1", "0.2");
    current.addShot("9.1", "1", "2");
    current.insertShot(2, "95");
    current.addFinalShot("10.0", "0", "0");

    const Shooter record = recordForRewrite(current);
    QCOMPARE(record.startNumber(), 12);
    QCOMPARE(record.discipline(), rifle);
    QCOMPARE(record.name(), QString());
    QCOMPARE(record.targetNumber(), 0);
    QVERIFY(record.finalShots().empty());
    QCOMPARE(record.shots().size(), size_t(2));
    QCOMPARE(record.shots()[0].value, QString("10.3"));
    QCOMPARE(record.shots()[0].xPos, QString("0.1"));
    QCOMPARE(record.shots()[1].value, QString("9.1"));
}

// No application object is created, so widgets cannot be tested here. The moc include is needed
// because the Q_OBJECT class stands in a .cpp file.
QTEST_APPLESS_MAIN(EntryRulesTest)
#include "tst_entryrules.moc"
