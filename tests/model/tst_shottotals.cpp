/*
 * Checks the one-line total of a shot list against fixed texts. Each table row supplies shot
 * values, a scoring mode and a discipline; the test turns the values into accepted shots, calls
 * the free function and compares the whole string. Mode 0 drops the decimals and appends an inner
 * ten count, mode 1 keeps the tenths and shows no count.
 */
#include "shottotals.h"

#include <QtTest>

class ShotTotalsTest : public QObject
{
    Q_OBJECT

private slots:
    void totalText_data();
    void totalText();
};

static std::vector<Shot> shots(const QStringList &values)
{
    std::vector<Shot> result;
    for (const QString &value : values)
        result.push_back({ value, QStringLiteral("0.0"), QStringLiteral("0.0"), Accepted });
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
    QTest::addColumn<int>("discipline");
    QTest::addColumn<QString>("text");

    const QStringList tens { "10.5", "10.4", "10.2", "10.1", "9.9", "0.0" };
    // Each value is cut to whole points before adding: 10 + 10 + 10 + 10 + 9 + 0 = 49. Only 10.5
    // reaches the pistol limit.
    QTest::newRow("whole points, pistol inner tens from 10.5")
            << tens << 0 << int(pistol) << "Celkem: 49 (1×)";
    QTest::newRow("whole points, rifle inner tens from 10.2")
            << tens << 0 << int(rifle) << "Celkem: 49 (3×)";
    QTest::newRow("tenths, no inner tens shown") << tens << 1 << int(rifle) << "Celkem: 51.1";
    QTest::newRow("no shots, whole points")
            << QStringList() << 0 << int(pistol) << "Celkem: 0 (0×)";
    QTest::newRow("no shots, tenths") << QStringList() << 1 << int(rifle) << "Celkem: 0.0";
    QTest::newRow("sixty shots, tenths")
            << repeated("10.2", 59) + QStringList("10.5") << 1 << int(rifle) << "Celkem: 612.3";
    // 27 × 9 + 33 × 10 = 573; rounding 9.9 up would give 600 instead.
    QTest::newRow("sixty shots, whole points") << repeated("9.9", 27) + repeated("10.6", 33) << 0
                                               << int(pistol) << "Celkem: 573 (33×)";
}

void ShotTotalsTest::totalText()
{
    QFETCH(QStringList, values);
    QFETCH(int, scoring);
    QFETCH(int, discipline);
    QFETCH(QString, text);
    // The leading :: is needed because the slot of the same name hides the free function.
    QCOMPARE(::totalText(shots(values), scoring, competitionType(discipline)), text);
}

QTEST_APPLESS_MAIN(ShotTotalsTest)
#include "tst_shottotals.moc"
