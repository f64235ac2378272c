/*
 * Checks rankResults, which turns competitors' entries into sections with qualification, category,
 * final and team lists. Short texts are parsed into entries by the helpers above the tests, and
 * the order() functions write the resulting lists back as text, so that one comparison covers
 * sequence and ranks together. Scoring is given as a pair, pistol first and rifle second, where 0
 * counts whole points and 1 counts tenths. Sums are held in tenths under both. Optional arguments
 * add the team size and the table of categories with their courses of fire.
 */
#include "ranking.h"

#include <QtTest>

namespace {

// A competitor written as "start number: shots", each shot a value with an
// "x" when its line carries the inner-ten flag; "/" starts the final shots,
// and "9.0*10" stands for ten shots of 9.0. Example: "7: 10.5x 9.3*9 / 10.1".
ShooterEntry competitor(const QString &text, competitionType discipline = pistol)
{
    // The example gives number 7 one inner ten of 10.5, nine shots of 9.3 and one final shot of
    // 10.1. With nothing after the colon, as in "5:", the competitor has no shots.
    const QStringList parts = text.split(QLatin1Char(':'));
    ShooterEntry entry;
    entry.shooter.setStartNumber(parts.at(0).toInt());
    entry.shooter.setName(QStringLiteral("Závodník ") + parts.at(0));
    entry.shooter.setDiscipline(discipline);
    entry.disciplineField = QString::number(discipline);
    entry.knownDiscipline = true;
    bool final = false;
    for (QString shot : parts.value(1).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (shot == QLatin1String("/")) {
            final = true;
            continue;
        }
        int times = 1;
        // The count is cut off before the x is looked for, so "10.0x*2" gives two inner tens. The
        // x has to stand before the star: in "10.0*2x" the count would not parse, toInt() would
        // give 0 and no shot would be added.
        if (shot.contains(QLatin1Char('*'))) {
            times = shot.section(QLatin1Char('*'), 1).toInt();
            shot = shot.section(QLatin1Char('*'), 0, 0);
        }
        // The flag is set from the x alone, not from the value, so 10.9 without an x is no inner
        // ten.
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
        // A rank of 0 marks a row that is listed but not ranked.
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

// A competitor of a category and a team, each empty for none.
ShooterEntry member(const QString &category, const QString &team, const QString &text,
                    const QString &club = QString(), competitionType discipline = pistol)
{
    ShooterEntry entry = competitor(text, discipline);
    entry.shooter.setDetails({ club, category, QString(), team });
    return entry;
}

// "team=rank(counted members/further members)" of each team in list order;
// "-" for an incomplete team.
QString order(const std::vector<TeamRow> &teams)
{
    QStringList items;
    for (const TeamRow &team : teams) {
        QStringList counted;
        QStringList further;
        // The counted members stand first in the list, so their number is enough to split it.
        for (size_t i = 0; i < team.members.size(); ++i) {
            (int(i) < team.countedMembers ? counted : further)
                    << QString::number(team.members[i].startNumber);
        }
        QString item = team.team + QLatin1Char('=')
                + (team.rank > 0 ? QString::number(team.rank) : QStringLiteral("-"))
                + QLatin1Char('(') + counted.join(QLatin1Char(' '));
        if (!further.isEmpty())
            item += QLatin1Char('/') + further.join(QLatin1Char(' '));
        items << item + QLatin1Char(')');
    }
    return items.join(QLatin1Char(' '));
}

// A category of the table with its courses of fire.
Category course(const QString &name, int rifleShots, int pistolShots,
                const QString &title = QString())
{
    Category category;
    category.name = name;
    category.rifleShots = rifleShots;
    category.pistolShots = pistolShots;
    category.title = title;
    return category;
}

// The start numbers of the ranked rows whose shot count is marked, ascending.
QString markedCounts(const std::vector<QualificationRow> &rows)
{
    QStringList marked;
    for (const QualificationRow &row : rows) {
        if (row.shotCountDiffers)
            marked << QString::number(row.startNumber);
    }
    // Sorted as text, so 10 would come before 9; the tests keep to numbers of one digit.
    marked.sort();
    return marked.join(QLatin1Char(' '));
}

// For tests with one discipline and no table of courses. Any other number of sections gives an
// empty one, so a comparison with expected rows fails.
ResultsSection onlySection(const std::vector<ShooterEntry> &entries, int scoring)
{
    // The same scoring for both disciplines, so it does not matter which one the entries have.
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
    void marksShotCountsAgainstTheCourseOfFire_data();
    void marksShotCountsAgainstTheCourseOfFire();
    void ordersTheFinal();
    void listsKnownDisciplinesOnceEachInTheirSection();
    void ranksCategoriesInOrderOfAppearance();
    void ranksTeams_data();
    void ranksTeams();
    void sumsTheCountedMembersOfATeam();
    void ranksEachCourseOfFireInItsOwnSection();
};

// The rows follow the steps of a tie: total, then inner tens in whole points, then the series from
// the last back, then single shots from the last back. What is still equal shares a rank. Most
// rows make the earlier steps equal so that one step decides.
void TestRanking::ranksQualificationByTheTieRules_data()
{
    QTest::addColumn<int>("scoring");
    QTest::addColumn<QStringList>("competitors");
    QTest::addColumn<QString>("expected");

    // Whole points count 9.9 as 9; tenths count it whole.
    const QStringList totals { "1: 9.9*10", "2: 10.0*9 1.0" };
    // Number 1 has 10 * 9 = 90 whole points but 99.0 in tenths; number 2 has 91 either way.
    QTest::newRow("total, whole points") << 0 << totals << "2:1 1:2";
    QTest::newRow("total, tenths") << 1 << totals << "1:1 2:2";

    const QStringList innerTens { "1: 10.0*10", "2: 10.0x*2 10.0*8", "3: 10.0x 10.0*9" };
    // All three have 100 points, with 0, 2 and 1 inner tens. In tenths the same list ends in one
    // shared rank, in order of start numbers.
    QTest::newRow("inner tens, whole points") << 0 << innerTens << "2:1 3:2 1:3";
    QTest::newRow("inner tens do not count in tenths") << 1 << innerTens << "1:1 2:1 3:1";

    QTest::newRow("last series first")
            << 0 << QStringList { "1: 10.0*10 9.0*10", "2: 9.0*10 10.0*10" } << "2:1 1:2";
    // Both total 190. Number 2 has a third series of 10 points, which is compared with nothing on
    // the other side and wins before the second series is looked at.
    QTest::newRow("series from the highest either has")
            << 0 << QStringList { "1: 10.0*10 9.0*10", "2: 9.0*20 10.0" } << "2:1 1:2";
    QTest::newRow("a series of misses counts as a missing one")
            << 0 << QStringList { "1: 10.0*10 9.0*10", "2: 10.0*10 9.0*10 0.0" } << "1:1 2:1";

    QTest::newRow("single shots counted back, whole points")
            << 0 << QStringList { "1: 10.0 9.0*9", "2: 9.0*9 10.0" } << "2:1 1:2";
    // 9.0 and 9.9 are both 9 here, so the single shots do not separate them; tenths must not come
    // in through this step.
    QTest::newRow("single shots counted back in whole points only")
            << 0 << QStringList { "1: 9.0 9.9", "2: 9.9 9.0" } << "1:1 2:1";
    QTest::newRow("single shots counted back, tenths")
            << 1 << QStringList { "1: 9.5 9.6", "2: 9.6 9.5" } << "1:1 2:2";
    // Both total 10.0 in one series. The second shot is compared first: 5.0 against a missing one,
    // so number 1 wins.
    QTest::newRow("single shots from the last either has")
            << 1 << QStringList { "1: 5.0 5.0", "2: 10.0" } << "1:1 2:2";

    // 9 was entered before 3 but shares its rank, so the start number sets their order. Two on
    // rank 2 leave rank 3 unused.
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
    // The :: is needed because QFETCH declares a local variable that hides the function of the
    // same name.
    QTEST(order(onlySection(::competitors(competitors), scoring).qualification), "expected");
}

void TestRanking::sumsSeriesAndTotalsExactly()
{
    // 64 shots: six full series, a partial seventh; tenths as integers.
    const ResultsSection tenths =
            onlySection(competitors({ "8: 10.1*10 9.7*10 10.3*40 10.9*4" }), 1);
    const QualificationRow row = tenths.qualification.front();
    // In tenths: 10 * 101, 10 * 97, four series of 10 * 103 and 4 * 109 = 436 for the begun
    // seventh series, 6536 in all.
    QCOMPARE(row.seriesTenths, std::vector<int>({ 1010, 970, 1030, 1030, 1030, 1030, 436 }));
    QCOMPARE(row.totalTenths, 6536);
    QCOMPARE(row.shotCount, 64);
    QCOMPARE(row.innerTens, 0);

    const ResultsSection whole =
            onlySection(competitors({ "8: 10.1x*10 9.7*10 10.3*40 10.9x*4" }), 0);
    // Whole points are still stored as tenths: ten shots of 10.1 give 100 points, kept as 1000,
    // and four of 10.9 give 400.
    QCOMPARE(whole.qualification.front().seriesTenths,
             std::vector<int>({ 1000, 900, 1000, 1000, 1000, 1000, 400 }));
    QCOMPARE(whole.qualification.front().totalTenths, 6300);
    QCOMPARE(whole.qualification.front().innerTens, 14);
}

// Without a table of courses the shot counts are measured against each other. Number 5 has no
// shots and is not marked.
void TestRanking::marksShotCountsThatDiffer_data()
{
    QTest::addColumn<QStringList>("competitors");
    QTest::addColumn<QString>("marked");

    QTest::newRow("the most common count")
            << QStringList { "1: 9.0*20", "2: 9.0*18", "3: 9.0*20", "4: 9.0*21", "5:" } << "2 4";
    // One competitor has 20 shots and one has 19, so the higher count is taken as the full one and
    // number 2 is marked.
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
    marked.sort();
    QTEST(marked.join(QLatin1Char(' ')), "marked");
}

// With a table the category's own count is the measure, whatever the others shot: two with 30
// shots are marked although just one has the full 40. Those without shots stay unmarked.
void TestRanking::marksShotCountsAgainstTheCourseOfFire_data()
{
    QTest::addColumn<QStringList>("competitors"); // "category|competitor"
    QTest::addColumn<QString>("marked");

    QTest::newRow("its own count is not marked, a strip more or less is")
            << QStringList { "dorost|1: 9.0*40", "dorost|2: 9.0*38", "dorost|3: 9.0*41",
                             "dorost|4:" }
            << "2 3";
    QTest::newRow("the course, not the count most have")
            << QStringList { "dorost|1: 9.0*30", "dorost|2: 9.0*30", "dorost|3: 9.0*40" } << "1 2";
    QTest::newRow("a category the table does not list shoots 60")
            << QStringList { "veteráni|1: 9.0*40", "|2: 9.0*60", "veteráni|3: 9.0*60" } << "1";
}

void TestRanking::marksShotCountsAgainstTheCourseOfFire()
{
    QFETCH(QStringList, competitors);
    std::vector<ShooterEntry> entries;
    for (const QString &text : competitors)
        entries.push_back(member(text.section(QLatin1Char('|'), 0, 0), QString(),
                                 text.section(QLatin1Char('|'), 1)));
    // The entries are pistol, so the 40 applies; the 60 stands in the rifle column and would mark
    // other rows if it were taken by mistake. All stay in one section despite different counts.
    const ResultsLists lists = rankResults(entries, { 0, 0 }, 3, { course("dorost", 60, 40) });
    QCOMPARE(lists.sections.size(), size_t(1));
    const ResultsSection &section = lists.sections.front();
    QTEST(markedCounts(section.qualification), "marked");
    // A category's table measures against the same course.
    for (const CategoryRanking &category : section.categories) {
        for (const QualificationRow &row : category.rows) {
            // Each competitor of a category is in the overall list too, so the search finds a row
            // and overall can be read.
            const auto overall =
                    std::find_if(section.qualification.begin(), section.qualification.end(),
                                 [&row](const QualificationRow &of) {
                                     return of.startNumber == row.startNumber;
                                 });
            QCOMPARE(row.shotCountDiffers, overall->shotCountDiffers);
        }
    }
}

// The final is summed in tenths even when the qualification counts whole points, and it starts
// from zero. Numbers 2 and 5 both reach 23 * 10.0 + 10.9 = 240.9 and share rank 1, although their
// qualifications are 90 and 100 and the 10.9 falls at opposite ends.
void TestRanking::ordersTheFinal()
{
    const ResultsSection section = onlySection(
            competitors({ "1: 9.0*10 / 10.0*24", "2: 9.5*10 / 10.0*23 10.9", "3: 9.0*10",
                          "4: 9.9*10 / 10.9*22", "5: 10.0*10 / 10.9 10.0*23" }),
            0);
    // Number 3 has no final shots and is missing. Number 4 stopped after 22 shots with 22 * 10.9 =
    // 239.8, behind the 240.0 of number 1.
    QCOMPARE(order(section.final), QStringLiteral("2:1 5:1 1:3 4:4"));
    const FinalRow first = section.final.front();
    // The qualification beside the final keeps its own scoring: ten shots of 9.5 count 9 each.
    QCOMPARE(first.qualificationTenths, 900);
    QCOMPARE(first.shotCount, 24);
    QCOMPARE(first.totalTenths, 2409);
    QCOMPARE(section.final.back().totalTenths, 2398);

    QVERIFY(onlySection(competitors({ "1: 9.0*10", "2:" }), 0).final.empty());
}

// A start number may come on several lines. The first line of a known discipline is used and the
// later ones are passed over, so number 5 appears once.
void TestRanking::listsKnownDisciplinesOnceEachInTheirSection()
{
    std::vector<ShooterEntry> entries;
    entries.push_back(competitor("21: 10.5 9.1", rifle));
    ShooterEntry unknown = competitor("5: 10.0*10");
    unknown.disciplineField = QStringLiteral("2");
    unknown.knownDiscipline = false;
    entries.push_back(unknown);
    entries.push_back(competitor("5: 9.0*10"));
    entries.push_back(competitor("5: 10.0*10", rifle));
    entries.push_back(competitor("6: 8.0*10"));
    ShooterEntry onlyUnknown = competitor("8: 9.0*10");
    onlyUnknown.disciplineField = QStringLiteral("2");
    onlyUnknown.knownDiscipline = false;
    entries.push_back(onlyUnknown);

    const ResultsLists lists = rankResults(entries, { 1, 0 });
    QCOMPARE(lists.sections.size(), size_t(2));
    const ResultsSection &pistols = lists.sections.at(0);
    QCOMPARE(pistols.discipline, pistol);
    QCOMPARE(pistols.scoring, 1);
    // Number 5 has 90.0 from the pistol line; the 100 points of the unknown line before it must
    // not count.
    QCOMPARE(order(pistols.qualification), QStringLiteral("5:1 6:2"));
    QCOMPARE(pistols.qualification.front().totalTenths, 900);
    const ResultsSection &rifles = lists.sections.at(1);
    QCOMPARE(rifles.discipline, rifle);
    QCOMPARE(rifles.scoring, 0);
    // The rifle line of number 5 comes after the pistol line and is passed over, which leaves
    // number 21 alone with 10 + 9 = 19 whole points.
    QCOMPARE(order(rifles.qualification), QStringLiteral("21:1"));
    QCOMPARE(rifles.qualification.front().totalTenths, 190);
    // Number 5 is listed by his line of a known discipline; only number 8,
    // with none, is left out.
    QCOMPARE(lists.leftOut.size(), size_t(1));
    QCOMPARE(lists.leftOut.front().shooter.startNumber(), 8);

    // A discipline without competitors gets no section, so the rifle section is the first here,
    // and no entries give no sections.
    QVERIFY(rankResults(competitors({ "3: 9.0" }, rifle), {}).sections.front().discipline == rifle);
    QVERIFY(rankResults({}, {}).sections.empty());
}

// Each category is ranked afresh from 1, and categories stand in the order of their first entry,
// not by name or result.
void TestRanking::ranksCategoriesInOrderOfAppearance()
{
    const std::vector<ShooterEntry> entries {
        member("Ženy", "", "1: 9.0*10"), member("Muži", "", "2: 8.0*10"),
        member("", "", "3: 10.0*10"),    member("Ženy", "", "4: 9.5*10"),
        member("Muži", "", "5:"),        member("Junioři", "", "6: 9.9*10"),
        member("Ženy", "", "7: 9.0*10"),
    };
    const ResultsSection section = onlySection(entries, 1);
    // Number 3 leads overall but has no category, so it must be missing from the lists below.
    QCOMPARE(order(section.qualification), QStringLiteral("3:1 6:2 4:3 1:4 7:4 2:6 5:-"));
    QCOMPARE(section.categories.size(), size_t(3));
    QCOMPARE(section.categories[0].category, QStringLiteral("Ženy"));
    QCOMPARE(order(section.categories[0].rows), QStringLiteral("4:1 1:2 7:2"));
    QCOMPARE(section.categories[1].category, QStringLiteral("Muži"));
    // A competitor without shots stays in the category's list, last and unranked.
    QCOMPARE(order(section.categories[1].rows), QStringLiteral("2:1 5:-"));
    QCOMPARE(section.categories[2].category, QStringLiteral("Junioři"));
    QCOMPARE(order(section.categories[2].rows), QStringLiteral("6:1"));

    QVERIFY(onlySection(competitors({ "1: 9.0", "2: 8.0" }), 1).categories.empty());
}

// In an expected text the numbers before the slash count for the team and those after it do not;
// members stand from the best down.
void TestRanking::ranksTeams_data()
{
    QTest::addColumn<int>("scoring");
    QTest::addColumn<int>("teamSize");
    QTest::addColumn<QStringList>("competitors"); // "team|competitor"
    QTest::addColumn<QString>("expected");

    // Team A counts 100 + 95 + 90 = 285 and leaves out the 80 of number 3; team B has 270. Number
    // 8 has the best result but no team.
    QTest::newRow("four members, the best three counted")
            << 1 << 3 << QStringList { "A|1: 9.0*10", "A|2: 10.0*10", "A|3: 8.0*10", "A|4: 9.5*10",
                                       "B|5: 9.0*10", "B|6: 9.0*10",  "B|7: 9.0*10", "|8: 10.9*10" }
            << "A=1(2 4 1/3) B=2(5 6 7)";
    QTest::newRow("team size from the settings")
            << 1 << 2 << QStringList { "A|1: 9.0*10", "A|2: 10.0*10", "A|3: 8.0*10" }
            << "A=1(2 1/3)";

    // Both teams sum 360 points; B has the inner tens, A the better last series.
    const QStringList tied { "A|1: 8.0*10 10.0*10", "A|2: 9.0*10 9.0*10",
                             "B|3: 10.0x*5 8.0*5 9.0*10", "B|4: 9.0*10 9.0*10" };
    // Team B has five inner tens and team A none, and in whole points these are compared before
    // the series.
    QTest::newRow("equal sums, whole points: inner tens") << 0 << 2 << tied << "B=1(3 4) A=2(1 2)";
    // The last series of the members add up to 100 + 90 = 190 for A and 180 for B. Within B both
    // series are equal, so single shots counted back decide: the tenth is 9.0 for number 4 and 8.0
    // for number 3.
    QTest::newRow("equal sums, tenths: the last series") << 1 << 2 << tied << "A=1(1 2) B=2(4 3)";
    QTest::newRow("equal in everything: a shared rank, names in Czech order, the next skips")
            << 1 << 1
            << QStringList { "Čáslav|1: 9.0*10", "Cheb|2: 9.0*10", "Brno|3: 8.0*10",
                             "Aš|4: 9.0*10" }
            << "Aš=1(4) Cheb=1(2) Čáslav=1(1) Brno=4(3)";
    // Žatec has three members but only two with shots, so it is incomplete. Its 200 points do not
    // lift it above Beroun, whose 150 points come from a full team.
    QTest::newRow("incomplete teams unranked, last, in Czech order")
            << 1 << 3 << QStringList { "Žatec|1: 10.0*10", "Žatec|2: 10.0*10", "Žatec|3:",
                                       "Zlín|4: 10.0*10",  "Beroun|5: 5.0",    "Beroun|6: 5.0",
                                       "Beroun|7: 5.0" }
            << "Beroun=1(5 6 7) Zlín=-(4) Žatec=-(1 2/3)";
    QTest::newRow("members without shots last, not counted")
            << 1 << 2 << QStringList { "A|1:", "A|2: 9.0", "A|3: 9.5" } << "A=1(3 2/1)";
}

// Each text is split at the bar into team and competitor; the scoring and the team size come from
// the data row.
void TestRanking::ranksTeams()
{
    QFETCH(int, scoring);
    QFETCH(int, teamSize);
    QFETCH(QStringList, competitors);
    std::vector<ShooterEntry> entries;
    for (const QString &text : competitors)
        entries.push_back(member(QString(), text.section(QLatin1Char('|'), 0, 0),
                                 text.section(QLatin1Char('|'), 1)));
    const ResultsLists lists = rankResults(entries, { scoring, scoring }, teamSize);
    QCOMPARE(lists.sections.size(), size_t(1));
    QTEST(order(lists.sections.front().teams), "expected");
}

// The team's figures come from its two counted members, number 2 with 205 points and number 1 with
// 170; the 90 of number 3 must not enter any of them.
void TestRanking::sumsTheCountedMembersOfATeam()
{
    const std::vector<ShooterEntry> entries {
        member("", "SSK A", "1: 9.0x*10 8.0*10", "Klub 1"),
        member("", "SSK A", "2: 10.0x*10 10.0x*10 5.0", "SSK Plzeň"),
        member("", "SSK A", "3: 9.0*10"),
        member("", "SSK B", "4: 7.0*10", "Klub 4"),
    };
    const ResultsSection section = rankResults(entries, { 0, 0 }, 2).sections.front();
    QCOMPARE(section.teams.size(), size_t(2));
    const TeamRow &a = section.teams.front();
    QCOMPARE(a.rank, 1);
    // This is the club of number 2, who leads the team, although number 1 was entered first with
    // another club.
    QCOMPARE(a.club, QStringLiteral("SSK Plzeň"));
    QCOMPARE(a.countedMembers, 2);
    // Series are added by position: 100 + 90, 100 + 80 and 5 + nothing, since number 1 has no
    // third series.
    QCOMPARE(a.seriesTenths, std::vector<int>({ 1900, 1800, 50 }));
    QCOMPARE(a.totalTenths, 3750);
    QCOMPARE(a.innerTens, 30);
    QCOMPARE(a.shotCount, 41);
    QCOMPARE(a.members.at(2).totalTenths, 900);
    const TeamRow &b = section.teams.back();
    // One member of the two needed: the team has no rank, but its points and club are still filled
    // in.
    QCOMPARE(b.rank, 0);
    QCOMPARE(b.totalTenths, 700);
    QCOMPARE(b.club, QStringLiteral("Klub 4"));
}

// Rifle categories with different shot counts cannot be compared by total, so each count gets a
// section with its own ranks, final and teams.
void TestRanking::ranksEachCourseOfFireInItsOwnSection()
{
    const std::vector<Category> table { course("muži", 60, 60), course("dorost", 40, 60),
                                        course("žáci", 30, 60, "vleže") };
    const std::vector<ShooterEntry> entries {
        member("muži", "SSK", "1: 10.0*60", QString(), rifle),
        member("dorost", "SSK", "2: 9.0*40 / 10.0*5", QString(), rifle),
        member("dorost", "SSK", "3: 10.0*38", QString(), rifle),
        member("veteráni", "", "4: 9.0*60", QString(), rifle),
        member("žáci", "", "5: 10.0*30", QString(), rifle),
        member("", "SSK", "6: 9.5*60", QString(), rifle),
        member("dorost", "SSK", "7: 9.0*60"),
        member("žáci", "", "8: 10.0*60"),
    };
    // Pistol is scored in whole points and rifle in tenths, and two members make a team.
    const ResultsLists lists = rankResults(entries, { 0, 1 }, 2, table);
    QCOMPARE(lists.sections.size(), size_t(4));

    // Air pistol has one course, however the table names its categories.
    const ResultsSection &pistols = lists.sections.at(0);
    QCOMPARE(pistols.discipline, pistol);
    QCOMPARE(pistols.matchShots, 60);
    QVERIFY(!pistols.severalCourses);
    QCOMPARE(order(pistols.qualification), QStringLiteral("8:1 7:2"));

    // Air rifle by its courses, the longest first; a category the table does
    // not list and a competitor without one stay with the 60-shot course.
    const ResultsSection &sixty = lists.sections.at(1);
    QCOMPARE(sixty.discipline, rifle);
    QCOMPARE(sixty.matchShots, 60);
    QVERIFY(sixty.severalCourses);
    QCOMPARE(sixty.scoring, 1);
    // Totals of 600, 570 and 540. Number 6 has no category and number 4 one that is not in the
    // table, yet both are ranked here.
    QCOMPARE(order(sixty.qualification), QStringLiteral("1:1 6:2 4:3"));
    QCOMPARE(sixty.categories.size(), size_t(2));
    QCOMPARE(sixty.categories[0].category, QStringLiteral("muži"));
    QCOMPARE(sixty.categories[1].category, QStringLiteral("veteráni"));
    QCOMPARE(order(sixty.categories[1].rows), QStringLiteral("4:1"));
    QVERIFY(sixty.final.empty());
    // The team name of two sections makes a team in each.
    QCOMPARE(order(sixty.teams), QStringLiteral("SSK=1(1 6)"));

    const ResultsSection &forty = lists.sections.at(2);
    QCOMPARE(forty.matchShots, 40);
    QVERIFY(forty.severalCourses);
    // Number 3 wins with 38 * 10 = 380 over 40 * 9 = 360, and is marked for the two shots short of
    // 40.
    QCOMPARE(order(forty.qualification), QStringLiteral("3:1 2:2"));
    QCOMPARE(markedCounts(forty.qualification), QStringLiteral("3"));
    QCOMPARE(forty.categories.size(), size_t(1));
    QCOMPARE(order(forty.categories[0].rows), QStringLiteral("3:1 2:2"));
    QCOMPARE(forty.categories[0].title, QString());
    // The final goes with its competitor's course, so it stands here and not in the 60-shot
    // section.
    QCOMPARE(order(forty.final), QStringLiteral("2:1"));
    QCOMPARE(forty.final.front().qualificationTenths, 3600);
    QCOMPARE(order(forty.teams), QStringLiteral("SSK=1(3 2)"));
    // The sum of numbers 3 and 2 alone, 3800 + 3600; the SSK members of the other sections do not
    // add to it.
    QCOMPARE(forty.teams.front().totalTenths, 7400);

    const ResultsSection &thirty = lists.sections.at(3);
    QCOMPARE(thirty.matchShots, 30);
    QCOMPARE(order(thirty.qualification), QStringLiteral("5:1"));
    // 30 shots are the full course of this category, so nothing is marked.
    QCOMPARE(markedCounts(thirty.qualification), QString());
    QCOMPARE(thirty.categories.at(0).title, QStringLiteral("vleže"));
    QVERIFY(thirty.teams.empty());
}

QTEST_MAIN(TestRanking)
#include "tst_ranking.moc"
