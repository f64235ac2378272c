/*
 * Checks the ranking of competitors, from their shots to the finished lists. Each case is written
 * as short text, which competitor() turns into a ShooterEntry; rankResults() then sorts the
 * entries into sections, and order() turns the rows back into text that can be compared at a
 * glance. Scores are kept as whole numbers of tenths in both scorings, where 0 means whole points
 * and 1 means tenths. The tie rules are checked one by one, with cases that are equal under the
 * rules before.
 */
#include "ranking.h"

#include <QtTest>

namespace {

// A competitor written as "start number: shots", each shot a value with an
// "x" when its line carries the inner-ten flag; "/" starts the final shots,
// and "9.0*10" stands for ten shots of 9.0. Example: "7: 10.5x 9.3*9 / 10.1".
ShooterEntry competitor(const QString &text, competitionType discipline = pistol)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    ShooterEntry entry;
    entry.shooter.setStartNumber(parts.at(0).toInt());
    entry.shooter.setName(QStringLiteral("Závodník ") + parts.at(0));
    entry.shooter.setDiscipline(discipline);
    entry.disciplineField = QString::number(discipline);
    entry.knownDiscipline = true;
    bool final = false;
    // A text such as "5:" has nothing after the colon and gives a competitor without shots. The
    // loop variable is a copy, as the count and the "x" are cut from it below.
    for (QString shot : parts.value(1).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (shot == QLatin1String("/")) {
            final = true;
            continue;
        }
        int times = 1;
        if (shot.contains(QLatin1Char('*'))) {
            times = shot.section(QLatin1Char('*'), 1).toInt();
            shot = shot.section(QLatin1Char('*'), 0, 0);
        }
        // The count has to be cut off first: in "10.0x*2" the "x" is at the end only once "*2" is
        // gone.
        const bool innerTen = shot.endsWith(QLatin1Char('x'));
        shot.remove(QLatin1Char('x'));
        for (int i = 0; i < times; ++i) {
            if (final)
                entry.shooter.addFinalShot(shot, "0.0", "0.0", innerTen);
            else
                entry.shooter.addShot(shot, "0.0", "0.0", innerTen);
        }
    }
    return entry;
}

std::vector<ShooterEntry> competitors(const QStringList &texts, competitionType discipline = pistol)
{
    std::vector<ShooterEntry> entries;
    for (const QString &text : texts)
        entries.push_back(competitor(text, discipline));
    return entries;
}

// "start number:rank" of each row in list order; "-" for no rank.
QString order(const std::vector<QualificationRow> &rows)
{
    QStringList items;
    for (const QualificationRow &row : rows) {
        items << QString::number(row.startNumber) + QLatin1Char(':')
                        + (row.rank > 0 ? QString::number(row.rank) : QStringLiteral("-"));
    }
    return items.join(QLatin1Char(' '));
}

QString order(const std::vector<FinalRow> &rows)
{
    QStringList items;
    for (const FinalRow &row : rows)
        items << QString::number(row.startNumber) + QLatin1Char(':') + QString::number(row.rank);
    return items.join(QLatin1Char(' '));
}

ResultsSection onlySection(const std::vector<ShooterEntry> &entries, int scoring)
{
    // The same scoring is passed for both disciplines, so it applies whichever one the entries
    // have. With any number of sections but one, the result is an empty section.
    const ResultsLists lists = rankResults(entries, { scoring, scoring });
    return lists.sections.size() == 1 ? lists.sections.front() : ResultsSection();
}

} // namespace

class TestRanking : public QObject
{
    Q_OBJECT

private slots:
    void ranksQualificationByTheTieRules_data();
    void ranksQualificationByTheTieRules();
    void sumsSeriesAndTotalsExactly();
    void marksShotCountsThatDiffer_data();
    void marksShotCountsThatDiffer();
    void ordersTheFinal();
    void listsKnownDisciplinesOnceEachInTheirSection();
};

void TestRanking::ranksQualificationByTheTieRules_data()
{
    QTest::addColumn<int>("scoring");
    QTest::addColumn<QStringList>("competitors");
    QTest::addColumn<QString>("expected");

    // Whole points count 9.9 as 9; tenths count it whole.
    const QStringList totals { "1: 9.9*10", "2: 10.0*9 1.0" };
    QTest::newRow("total, whole points") << 0 << totals << "2:1 1:2";
    QTest::newRow("total, tenths") << 1 << totals << "1:1 2:2";

    // All three total 100, so in whole points the number of inner tens decides: 2, 1 and 0.
    const QStringList innerTens { "1: 10.0*10", "2: 10.0x*2 10.0*8", "3: 10.0x 10.0*9" };
    QTest::newRow("inner tens, whole points") << 0 << innerTens << "2:1 3:2 1:3";
    QTest::newRow("inner tens do not count in tenths") << 1 << innerTens << "1:1 2:1 3:1";

    QTest::newRow("last series first")
            << 0 << QStringList { "1: 10.0*10 9.0*10", "2: 9.0*10 10.0*10" } << "2:1 1:2";
    // Both total 190. Competitor 2 has a third series of 10 where 1 has none, and so wins;
    // comparing each one's own last series, 10 against 90, would turn this round.
    QTest::newRow("series from the highest either has")
            << 0 << QStringList { "1: 10.0*10 9.0*10", "2: 9.0*20 10.0" } << "2:1 1:2";
    QTest::newRow("a series of misses counts as a missing one")
            << 0 << QStringList { "1: 10.0*10 9.0*10", "2: 10.0*10 9.0*10 0.0" } << "1:1 2:1";

    QTest::newRow("single shots counted back, whole points")
            << 0 << QStringList { "1: 10.0 9.0*9", "2: 9.0*9 10.0" } << "2:1 1:2";
    // Counted back in tenths, 9.9 would beat 9.0 on the last shot. In whole points both are 9, and
    // the tie stays.
    QTest::newRow("single shots counted back in whole points only")
            << 0 << QStringList { "1: 9.0 9.9", "2: 9.9 9.0" } << "1:1 2:1";
    QTest::newRow("single shots counted back, tenths")
            << 1 << QStringList { "1: 9.5 9.6", "2: 9.6 9.5" } << "1:1 2:2";
    // Both have 10.0 in one series. Counting back starts at the second shot, where 1 has 5.0 and 2
    // has nothing.
    QTest::newRow("single shots from the last either has")
            << 1 << QStringList { "1: 5.0 5.0", "2: 10.0" } << "1:1 2:2";

    // Those who share a rank are listed by start number, so 3 comes before 9 although it was
    // entered later.
    QTest::newRow("equal ones share a rank, the next skips")
            << 0 << QStringList { "4: 8.0*10", "9: 9.0*10", "3: 9.0*10", "7: 10.0*10" }
            << "7:1 3:2 9:2 4:4";
    QTest::newRow("no shots last, without rank")
            << 1 << QStringList { "1:", "5: 7.0", "2:", "3: 9.0" } << "3:1 5:2 1:- 2:-";
}

void TestRanking::ranksQualificationByTheTieRules()
{
    QFETCH(int, scoring);
    QFETCH(QStringList, competitors);
    // The fetched variable hides the function of the same name, hence the leading "::". QTEST
    // compares with the column named "expected".
    QTEST(order(onlySection(::competitors(competitors), scoring).qualification), "expected");
}

void TestRanking::sumsSeriesAndTotalsExactly()
{
    // 64 shots: six full series, a partial seventh; tenths as integers.
    const ResultsSection tenths =
            onlySection(competitors({ "8: 10.1*10 9.7*10 10.3*40 10.9*4" }), 1);
    const QualificationRow row = tenths.qualification.front();
    QCOMPARE(row.seriesTenths, std::vector<int>({ 1010, 970, 1030, 1030, 1030, 1030, 436 }));
    QCOMPARE(row.totalTenths, 6536);
    QCOMPARE(row.shotCount, 64);
    QCOMPARE(row.innerTens, 0);

    const ResultsSection whole =
            onlySection(competitors({ "8: 10.1x*10 9.7*10 10.3*40 10.9x*4" }), 0);
    QCOMPARE(whole.qualification.front().seriesTenths,
             std::vector<int>({ 1000, 900, 1000, 1000, 1000, 1000, 400 }));
    QCOMPARE(whole.qualification.front().totalTenths, 6300);
    QCOMPARE(whole.qualification.front().innerTens, 14);
}

void TestRanking::marksShotCountsThatDiffer_data()
{
    QTest::addColumn<QStringList>("competitors");
    QTest::addColumn<QString>("marked");

    // Three different counts occur, and 20 is the most common, so 18 and 21 are marked. Competitor
    // 5 has no shots and isn't marked.
    QTest::newRow("the most common count")
            << QStringList { "1: 9.0*20", "2: 9.0*18", "3: 9.0*20", "4: 9.0*21", "5:" } << "2 4";
    QTest::newRow("of equally common counts the highest")
            << QStringList { "1: 9.0*20", "2: 9.0*19" } << "2";
    QTest::newRow("all alike") << QStringList { "1: 9.0*20", "2: 9.0*20" } << "";
}

void TestRanking::marksShotCountsThatDiffer()
{
    QFETCH(QStringList, competitors);
    QStringList marked;
    for (const QualificationRow &row : onlySection(::competitors(competitors), 0).qualification) {
        if (row.shotCountDiffers)
            marked << QString::number(row.startNumber);
    }
    // The rows come in rank order, which puts 4 with 189 points before 2 with 162. Sorting makes
    // the text independent of rank.
    marked.sort();
    QTEST(marked.join(QLatin1Char(' ')), "marked");
}

void TestRanking::ordersTheFinal()
{
    // Final shots count in tenths even where the qualification is in whole points. 2 and 5 both
    // reach 240.9 and share rank 1, though 5 has the better qualification and 2 the better last
    // shot. 3 has no final shots and isn't listed.
    const ResultsSection section = onlySection(
            competitors({ "1: 9.0*10 / 10.0*24", "2: 9.5*10 / 10.0*23 10.9", "3: 9.0*10",
                          "4: 9.9*10 / 10.9*22", "5: 10.0*10 / 10.9 10.0*23" }),
            0);
    QCOMPARE(order(section.final), QStringLiteral("2:1 5:1 1:3 4:4"));
    const FinalRow first = section.final.front();
    // Ten shots of 9.5 count 9 each here, because the qualification keeps the scoring of the
    // section.
    QCOMPARE(first.qualificationTenths, 900);
    QCOMPARE(first.shotCount, 24);
    QCOMPARE(first.totalTenths, 2409);
    QCOMPARE(section.final.back().totalTenths, 2398);

    QVERIFY(onlySection(competitors({ "1: 9.0*10", "2:" }), 0).final.empty());
}

void TestRanking::listsKnownDisciplinesOnceEachInTheirSection()
{
    std::vector<ShooterEntry> entries;
    entries.push_back(competitor("21: 10.5 9.1", rifle));
    // The shooter itself still says pistol, so only the two fields of the entry set below can keep
    // it out of the sections.
    ShooterEntry unknown = competitor("5: 10.0*10");
    unknown.disciplineField = QStringLiteral("2");
    unknown.knownDiscipline = false;
    entries.push_back(unknown);
    entries.push_back(competitor("5: 9.0*10"));
    // This repeats start number 5, already taken by the pistol entry above. It ends up in neither
    // the rifle section nor leftOut.
    entries.push_back(competitor("5: 10.0*10", rifle));
    entries.push_back(competitor("6: 8.0*10"));

    const ResultsLists lists = rankResults(entries, { 1, 0 });
    QCOMPARE(lists.sections.size(), size_t(2));
    const ResultsSection &pistols = lists.sections.at(0);
    QCOMPARE(pistols.discipline, pistol);
    QCOMPARE(pistols.scoring, 1);
    QCOMPARE(order(pistols.qualification), QStringLiteral("5:1 6:2"));
    QCOMPARE(pistols.qualification.front().totalTenths, 900);
    const ResultsSection &rifles = lists.sections.at(1);
    QCOMPARE(rifles.discipline, rifle);
    QCOMPARE(rifles.scoring, 0);
    QCOMPARE(order(rifles.qualification), QStringLiteral("21:1"));
    // 10.5 and 9.1 count 10 and 9 in whole points. In tenths the total would be 196.
    QCOMPARE(rifles.qualification.front().totalTenths, 190);
    QCOMPARE(lists.leftOut.size(), size_t(1));
    QCOMPARE(lists.leftOut.front().disciplineField, QStringLiteral("2"));

    QVERIFY(rankResults(competitors({ "3: 9.0" }, rifle), {}).sections.front().discipline == rifle);
    QVERIFY(rankResults({}, {}).sections.empty());
}

QTEST_MAIN(TestRanking)
#include "tst_ranking.moc"
