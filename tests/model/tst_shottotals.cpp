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
    QTest::newRow("sixty shots, whole points") << repeated("9.9", 27) + repeated("10.6", 33) << 0
                                               << int(pistol) << "Celkem: 573 (33×)";
}

void ShotTotalsTest::totalText()
{
    QFETCH(QStringList, values);
    QFETCH(int, scoring);
    QFETCH(int, discipline);
    QFETCH(QString, text);
    QCOMPARE(::totalText(shots(values), scoring, competitionType(discipline)), text);
}

void ShotTotalsTest::finalTotalText_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("text");

    // Always in tenths: the final is scored so whatever the match scoring.
    QTest::newRow("twelve shots") << repeated("10.2", 6) + repeated("8.7", 5) + QStringList("9.4")
                                  << "Finále: 114.1 (12 ran)";
    QTest::newRow("no shots") << QStringList() << "Finále: 0.0 (0 ran)";
    QTest::newRow("one shot") << QStringList("10.9") << "Finále: 10.9 (1 rána)";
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

QTEST_APPLESS_MAIN(ShotTotalsTest)
#include "tst_shottotals.moc"
