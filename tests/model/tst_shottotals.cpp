/*
 * Checks the one-line totals built by the free functions totalText, for a match, and
 * finalTotalText, for a final. Each case gives the shot values as text, shots() turns them into
 * Shot records, and the resulting Czech line is compared whole.
 */
#include "shottotals.h"

#include <QtTest>

class ShotTotalsTest : public QObject
{
    Q_OBJECT

private slots:
    void totalText_data();
    void totalText();
    void finalTotalText_data();
    void finalTotalText();
};

// Values as the results file holds them; "*" marks a shot flagged as an inner ten.
static std::vector<Shot> shots(const QStringList &values)
{
    std::vector<Shot> result;
    // Taken by copy because the marker is cut from the value, and the flag has to be read before
    // that.
    for (QString value : values) {
        const bool innerTen = value.endsWith(QLatin1Char('*'));
        value.remove(QLatin1Char('*'));
        result.push_back(
                { value, QStringLiteral("0.0"), QStringLiteral("0.0"), Accepted, innerTen });
    }
    return result;
}

static QStringList repeated(const QString &value, int count)
{
    QStringList values;
    for (int i = 0; i < count; ++i)
        values << value;
    return values;
}

void ShotTotalsTest::totalText_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<int>("scoring");
    QTest::addColumn<QString>("text");

    const QStringList tens { "10.5*", "10.4*", "10.2", "10.1", "9.9", "0.0" };
    // Whole points are floored per shot, 10 + 10 + 10 + 10 + 9 + 0 = 49, and the bracket counts
    // the two flagged shots.
    QTest::newRow("whole points, inner tens as flagged") << tens << 0 << "Celkem: 49 (2×)";
    // A file written under an earlier threshold keeps its flags, and the
    // results list counts them.
    QTest::newRow("whole points, a ten written without its flag")
            << QStringList { "10.5*", "10.4", "10.2", "10.1", "9.9", "0.0" } << 0
            << "Celkem: 49 (1×)";
    QTest::newRow("tenths, no inner tens shown") << tens << 1 << "Celkem: 51.1";
    QTest::newRow("no shots, whole points") << QStringList() << 0 << "Celkem: 0 (0×)";
    QTest::newRow("no shots, tenths") << QStringList() << 1 << "Celkem: 0.0";
    // 59 × 10.2 = 601.8, and 10.5 more makes 612.3.
    QTest::newRow("sixty shots, tenths")
            << repeated("10.2*", 59) + QStringList("10.5*") << 1 << "Celkem: 612.3";
    // 27 × 9 + 33 × 10 = 573.
    QTest::newRow("sixty shots, whole points")
            << repeated("9.9", 27) + repeated("10.6*", 33) << 0 << "Celkem: 573 (33×)";
}

void ShotTotalsTest::totalText()
{
    QFETCH(QStringList, values);
    QFETCH(int, scoring);
    QFETCH(QString, text);
    // The leading :: is needed because the test slot of the same name hides the free function.
    QCOMPARE(::totalText(shots(values), scoring), text);
}

void ShotTotalsTest::finalTotalText_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("text");

    // Always in tenths: the final is scored so whatever the match scoring.
    QTest::newRow("twelve shots") << repeated("10.2", 6) + repeated("8.7", 5) + QStringList("9.4")
                                  << "Finále: 114.1 (12 ran)";
    // The Czech noun changes with the count: rána for 1, rány for 3, ran for 0, 5 and more.
    QTest::newRow("no shots") << QStringList() << "Finále: 0.0 (0 ran)";
    QTest::newRow("one shot") << QStringList("10.9") << "Finále: 10.9 (1 rána)";
    // A miss adds nothing to the sum but counts as a shot.
    QTest::newRow("three shots") << QStringList { "9.9", "10.0", "0.0" } << "Finále: 19.9 (3 rány)";
    QTest::newRow("five shots") << repeated("10.1", 5) << "Finále: 50.5 (5 ran)";
    QTest::newRow("whole final of 24 shots") << repeated("10.9", 24) << "Finále: 261.6 (24 ran)";
}

void ShotTotalsTest::finalTotalText()
{
    QFETCH(QStringList, values);
    QFETCH(QString, text);
    QCOMPARE(::finalTotalText(shots(values)), text);
}

// The functions under test work on plain values, so no application object is created.
QTEST_APPLESS_MAIN(ShotTotalsTest)
#include "tst_shottotals.moc"
