/*
 * Checks the functions that work on a shot's value as text, in the order a typed value meets them:
 * normalizing repairs the text, validation accepts or refuses it, and scoring turns it into
 * points. Scoring is 0 for whole points and 1 for tenths, and sums are kept as whole numbers of
 * tenths. The inner-ten check also depends on thresholds in the shared Competition instance, so
 * its test sets both disciplines anew for each row.
 */
#include "competition.h"
#include "competitionsettings.h"
#include "shot.h"

#include <QtTest>

class ShotTest : public QObject
{
    Q_OBJECT

private slots:
    void defaultShotIsEmptyAndAccepted();
    void validValues_data();
    void validValues();
    void normalizeThenValidate_data();
    void normalizeThenValidate();
    void typedValuesMeanPoints_data();
    void typedValuesMeanPoints();
    void tenValues_data();
    void tenValues();
    void innerTens_data();
    void innerTens();
    void wholePointScores_data();
    void wholePointScores();
    void exactTenths_data();
    void exactTenths();
    void sumsOfTenthsStayExact();
};

void ShotTest::defaultShotIsEmptyAndAccepted()
{
    const Shot shot;
    QVERIFY(shot.value.isEmpty());
    QVERIFY(shot.xPos.isEmpty());
    QVERIFY(shot.yPos.isEmpty());
    QCOMPARE(shot.status, Accepted);
    // The numbers behind the names are fixed here. The inner-ten table gives the discipline as 0
    // or 1 and casts it, so a changed order of the enumerators would change what those rows test.
    QCOMPARE(int(Flagged), 1);
    QCOMPARE(int(Rejected), 2);
    QCOMPARE(int(pistol), 0);
    QCOMPARE(int(rifle), 1);
}

void ShotTest::validValues_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("valid");

    // Valid is 0.0, or 1.0 to 10.9 with exactly one decimal. There is nothing between 0.0 and 1.0,
    // which is why 0.5 stands among the refused values.
    for (const char *value : { "0.0", "1.0", "5.5", "9.9", "10.0", "10.9" })
        QTest::newRow(value) << value << true;
    // The last text has a capital letter O in place of a zero. The quotes in the row name make
    // blanks and the empty text visible in the test output.
    for (const char *value : { "0.5", "00.0", "11.0", "10.10", "9", "9.", ".5", "9,5", " 9.5",
                               "9.5 ", "", "-1.0", "+9.5", "9.55", "010.0", "20.0", "1O.0" })
        QTest::newRow(qPrintable(QStringLiteral("'%1'").arg(value))) << value << false;
}

void ShotTest::validValues()
{
    QFETCH(QString, value);
    QFETCH(bool, valid);
    QCOMPARE(isValidShotValue(value), valid);
}

// A comma becomes a point, and digits without a separator get one before the last digit: 78
// becomes 7.8 and 104 becomes 10.4. Text that fits neither pattern comes back unchanged, so the
// user's input is not mangled.
void ShotTest::normalizeThenValidate_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("normalized");
    QTest::addColumn<bool>("valid");

    QTest::newRow("comma") << "7,8"
                           << "7.8" << true;
    QTest::newRow("ten with comma") << "10,3"
                                    << "10.3" << true;
    QTest::newRow("ten zero with comma") << "10,0"
                                         << "10.0" << true;
    QTest::newRow("two digits") << "78"
                                << "7.8" << true;
    QTest::newRow("three digits of a ten") << "104"
                                           << "10.4" << true;
    QTest::newRow("hundred") << "100"
                             << "10.0" << true;
    QTest::newRow("double zero") << "00"
                                 << "0.0" << true;
    // Normalizing mends the form and does not promise a valid value: 05 becomes 0.5, which
    // validation then refuses. Callers have to do both steps, in this order.
    QTest::newRow("repaired but not valid") << "05"
                                            << "0.5" << false;
    QTest::newRow("eleven with comma") << "11,5"
                                       << "11,5" << false;
    QTest::newRow("two decimals") << "1,25"
                                  << "1,25" << false;
    QTest::newRow("already valid") << "9.5"
                                   << "9.5" << true;
    QTest::newRow("one digit") << "9"
                               << "9" << false;
    QTest::newRow("letters") << "abc"
                             << "abc" << false;
    QTest::newRow("four digits") << "1000"
                                 << "1000" << false;
    // Three digits are taken as a value only if they start with 10; 954 is not read as 95.4.
    QTest::newRow("three digits not a ten") << "954"
                                            << "954" << false;
    QTest::newRow("not trimmed") << " 95"
                                 << " 95" << false;
    QTest::newRow("empty") << ""
                           << "" << false;
}

void ShotTest::normalizeThenValidate()
{
    QFETCH(QString, typed);
    QFETCH(QString, normalized);
    QFETCH(bool, valid);
    // The text is changed in place, so typed holds the result from here on.
    normalizeShotValue(typed);
    QCOMPARE(typed, normalized);
    QCOMPARE(isValidShotValue(typed), valid);
}

void ShotTest::typedValuesMeanPoints_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("scoring");
    QTest::addColumn<QString>("normalized");
    QTest::addColumn<bool>("valid");

    // These inputs mean the same under both scorings, so the rows are made once for each. The name
    // carries the scoring to keep the rows apart.
    for (int scoring : { 0, 1 }) {
        const QByteArray in = scoring == 0 ? " in whole points" : " in tenths";
        // Two digits normally read as points and tenths, as 95 gives 9.5. The text 10 is the
        // exception: it means a full ten, not 1.0.
        QTest::newRow("10" + in) << "10" << scoring << "10.0" << true;
        QTest::newRow("95" + in) << "95" << scoring << "9.5" << true;
        QTest::newRow("104" + in) << "104" << scoring << "10.4" << true;
        QTest::newRow("10,4" + in) << "10,4" << scoring << "10.4" << true;
        // U+0663 is a digit in Unicode but not in ASCII. A check with QChar::isDigit() would
        // accept it, so this row fails if the code tests digits that way.
        QTest::newRow("Arabic-Indic digit" + in) << QString::fromUtf8("9.\u0663") << scoring
                                                 << QString::fromUtf8("9.\u0663") << false;
    }
    // A single digit counts as points under whole-point scoring. In tenths the decimal is missing
    // and cannot be guessed, so the text stays as typed and is invalid.
    QTest::newRow("9 in whole points") << "9" << 0 << "9.0" << true;
    QTest::newRow("0 in whole points") << "0" << 0 << "0.0" << true;
    QTest::newRow("9 in tenths") << "9" << 1 << "9" << false;
    QTest::newRow("0 in tenths") << "0" << 1 << "0" << false;
    QTest::newRow("two-digit shorthand stays") << "78" << 0 << "7.8" << true;
    // The exception for 10 does not reach further: 11 follows the shorthand and becomes 1.1.
    QTest::newRow("eleven") << "11" << 0 << "1.1" << true;
}

void ShotTest::typedValuesMeanPoints()
{
    QFETCH(QString, typed);
    QFETCH(int, scoring);
    QFETCH(QString, normalized);
    QFETCH(bool, valid);
    normalizeTypedShotValue(typed, scoring);
    QCOMPARE(typed, normalized);
    QCOMPARE(isValidShotValue(typed), valid);
}

// A ten is the text 10, a point and one digit, nothing shorter or longer. Comparing just the
// beginning would let 10.10 through.
void ShotTest::tenValues_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("ten");

    QTest::newRow("10.0") << "10.0" << true;
    QTest::newRow("10.9") << "10.9" << true;
    QTest::newRow("10") << "10" << false;
    QTest::newRow("10.") << "10." << false;
    QTest::newRow("9.9") << "9.9" << false;
    QTest::newRow("100.0") << "100.0" << false;
    QTest::newRow("10.10") << "10.10" << false;
}

void ShotTest::tenValues()
{
    QFETCH(QString, value);
    QFETCH(bool, ten);
    QCOMPARE(isTenValue(value), ten);
}

// The threshold itself counts as an inner ten: with 10.4 set for pistol, 10.4 is one and 10.3 is
// not.
void ShotTest::innerTens_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("discipline");
    QTest::addColumn<QString>("threshold"); // the discipline's setting
    QTest::addColumn<bool>("inner");

    QTest::newRow("pistol 10.5") << "10.5" << 0 << "10.4" << true;
    QTest::newRow("pistol 10.9") << "10.9" << 0 << "10.4" << true;
    QTest::newRow("pistol 10.4 touches the inner ring") << "10.4" << 0 << "10.4" << true;
    QTest::newRow("pistol 10.3") << "10.3" << 0 << "10.4" << false;
    QTest::newRow("rifle 10.2") << "10.2" << 1 << "10.2" << true;
    QTest::newRow("rifle 10.1") << "10.1" << 1 << "10.2" << false;
    QTest::newRow("rifle 10.0") << "10.0" << 1 << "10.2" << false;
    QTest::newRow("pistol 9.9") << "9.9" << 0 << "10.4" << false;
    QTest::newRow("rifle 9.9") << "9.9" << 1 << "10.2" << false;
    // Discipline 2 is neither pistol nor rifle. innerTens() sets both thresholds to 10.0 for this
    // row, so 10.9 would pass either of them, and the refusal comes from the discipline alone.
    QTest::newRow("unknown discipline") << "10.9" << 2 << "10.0" << false;
    QTest::newRow("pistol set to 10.6, 10.5") << "10.5" << 0 << "10.6" << false;
    QTest::newRow("pistol set to 10.6, 10.6") << "10.6" << 0 << "10.6" << true;
    QTest::newRow("rifle set to 10.0") << "10.0" << 1 << "10.0" << true;
    // A setting that is no ten value leaves the usual threshold.
    QTest::newRow("pistol set to text, 10.4") << "10.4" << 0 << "abc" << true;
    // With an unusable setting pistol falls back to 10.4 and rifle to 10.2. These rows sit on both
    // sides of those limits.
    QTest::newRow("pistol set to text, 10.3") << "10.3" << 0 << "abc" << false;
    QTest::newRow("rifle set to 9.5, 9.9") << "9.9" << 1 << "9.5" << false;
    QTest::newRow("rifle set to 9.5, 10.2") << "10.2" << 1 << "9.5" << true;
    // Read as 10.1, the setting would make this shot an inner ten. The comma makes it unusable, so
    // 10.2 applies and 10.1 falls short.
    QTest::newRow("rifle set with a comma, 10.1") << "10.1" << 1 << "10,1" << false;
    QTest::newRow("pistol without a setting") << "10.4" << 0 << "" << true;
}

void ShotTest::innerTens()
{
    QFETCH(QString, value);
    QFETCH(int, discipline);
    QFETCH(QString, threshold);
    QFETCH(bool, inner);
    // The other discipline's threshold would make 10.2 a pistol inner ten.
    Competition::instance().change([&](CompetitionValues &values) {
        // The tested discipline gets the threshold of the row and the other one 10.0, so mixing up
        // the two settings changes the result.
        values.pistolSettings.innerTen = discipline == pistol ? threshold : QStringLiteral("10.0");
        values.rifleSettings.innerTen = discipline == pistol ? QStringLiteral("10.0") : threshold;
    });
    QCOMPARE(isInnerTen(value, static_cast<competitionType>(discipline)), inner);
}

// Decimals are cut off, not rounded: 9.9 is worth 9 points. Text that is no valid value, like 9,5
// or the 00.0 of a missing shot, is worth 0.
void ShotTest::wholePointScores_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("points");

    QTest::newRow("9.9") << "9.9" << 9;
    QTest::newRow("9.7 converts below 9.7") << "9.7" << 9;
    QTest::newRow("10.0") << "10.0" << 10;
    QTest::newRow("10.9") << "10.9" << 10;
    QTest::newRow("1.0") << "1.0" << 1;
    QTest::newRow("0.0") << "0.0" << 0;
    QTest::newRow("missing shot") << "00.0" << 0;
    QTest::newRow("not a number") << "9,5" << 0;
}

void ShotTest::wholePointScores()
{
    QFETCH(QString, value);
    QFETCH(int, points);
    QCOMPARE(wholePoints(value), points);
}

// The result is in tenths under both scorings. For whole points the decimal is dropped first, so
// 9.7 becomes 9 and then 90, shown as "9"; in tenths it is 97, shown as "9.7".
void ShotTest::exactTenths_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("scoring");
    QTest::addColumn<int>("tenths");
    QTest::addColumn<QString>("text");

    QTest::newRow("9.7 in tenths") << "9.7" << 1 << 97 << "9.7";
    QTest::newRow("9.7 in whole points") << "9.7" << 0 << 90 << "9";
    QTest::newRow("10.9 in whole points") << "10.9" << 0 << 100 << "10";
    QTest::newRow("0.0 miss") << "0.0" << 1 << 0 << "0.0";
    QTest::newRow("missing shot") << "00.0" << 1 << 0 << "0.0";
    // A value that fails validation adds 0 and not its number, so a damaged entry cannot raise a
    // total.
    QTest::newRow("out of range is no value") << "99.9" << 1 << 0 << "0.0";
    QTest::newRow("comma is no value") << "9,5" << 1 << 0 << "0.0";
    QTest::newRow("non-ASCII digit is no value")
            << QString::fromUtf8("9.\u0663") << 1 << 0 << "0.0";
}

void ShotTest::exactTenths()
{
    QFETCH(QString, value);
    QFETCH(int, scoring);
    QFETCH(int, tenths);
    QFETCH(QString, text);
    QCOMPARE(scoreTenths(value, scoring), tenths);
    // The text needs the same scoring as the sum, because that decides whether a decimal is shown.
    QCOMPARE(tenthsText(scoreTenths(value, scoring), scoring), text);
}

void ShotTest::sumsOfTenthsStayExact()
{
    // 0.1 added 30 times in single precision is not 3.0; in tenths it is.
    int sum = 0;
    // Thirty shots of 101 tenths make 3030, which is shown as 303.0 without a rounding error.
    for (int i = 0; i < 30; ++i)
        sum += scoreTenths(QStringLiteral("10.1"), 1);
    QCOMPARE(tenthsText(sum, 1), QStringLiteral("303.0"));
    QCOMPARE(tenthsText(5670, 0), QStringLiteral("567"));
}

QTEST_GUILESS_MAIN(ShotTest)
#include "tst_shot.moc"
