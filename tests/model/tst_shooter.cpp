/*
 * Checks how a Shooter keeps its lists of shots, counts targets and copies itself, and how a name
 * is cleaned. Shots are addressed by numbers that start at 1, and their values are texts such as
 * "10.1". A refused call is judged three ways: by its return value, by the unchanged list, and by
 * the warning it leaves in the log. For the last, tests look at the lines added since linesBefore,
 * which is set in init() and moved on when the preparation itself may log.
 */
#include "logandconfig.h"
#include "logger.h"
#include "shooter.h"
#include "workdir.h"

#include <QtTest>

#include <memory>

// A slot named like a test with _data at its end fills that test's table. Qt Test then runs the
// test once per row, with init() and cleanup() around each run, so rows do not see each other's
// log.
class ShooterTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void newShooterHasDefaults();
    void addShotValidates_data();
    void addShotValidates();
    void insertShot_data();
    void insertShot();
    void deleteShot_data();
    void deleteShot();
    void shotValueOutOfRangeIsMissingShot_data();
    void shotValueOutOfRangeIsMissingShot();
    void nextTargetIndex_data();
    void nextTargetIndex();
    void assignmentRevalidatesShotsButCopyConstructionKeepsThem();
    void selfAssignmentChangesAndLogsNothing();
    void cleanedNameStaysOnOneLine_data();
    void cleanedNameStaysOnOneLine();

private:
    // Tests compare the whole list, so a surplus message fails them just like a missing one.
    QStringList newLogLines() const;

    std::unique_ptr<Logger> logger;
    // Number of log lines that do not belong to the step under test.
    int linesBefore = 0;
};

// Reduces shots to their value texts, so a whole list can be compared in one check. Tests with a
// local variable called values have to write ::values to reach this function.
static QStringList values(const std::vector<Shot> &shots)
{
    QStringList list;
    for (const Shot &shot : shots)
        list << shot.value;
    return list;
}

// The five values all differ, so a comparison shows which shot was moved or removed. The position
// 1.5;-2.0 differs from the 0.0;0.0 that insertShot() gives, which tells added shots from inserted
// ones.
static Shooter fiveShots()
{
    Shooter shooter;
    for (const char *value : { "10.1", "9.2", "8.3", "7.4", "6.5" })
        shooter.addShot(value, QStringLiteral("1.5"), QStringLiteral("-2.0"));
    return shooter;
}

void ShooterTest::init()
{
    enterFreshWorkingDirectory();
    logger = std::make_unique<Logger>();
    // Counted once the logger exists, so messages from its start are not taken for those of the
    // test.
    linesBefore = logMessages().size();
}

void ShooterTest::cleanup()
{
    logger.reset();
}

QStringList ShooterTest::newLogLines() const
{
    // mid() with one argument runs to the end of the list, and gives an empty list if nothing was
    // added.
    return logMessages().mid(linesBefore);
}

void ShooterTest::newShooterHasDefaults()
{
    const Shooter shooter;
    QCOMPARE(shooter.discipline(), pistol);
    QVERIFY(shooter.name().isEmpty());
    QCOMPARE(shooter.scoring(), 0);
    QCOMPARE(shooter.shotsPerTarget(), 2);
    QVERIFY(shooter.shots().empty());
    QVERIFY(shooter.finalShots().empty());
    QCOMPARE(shooter.startNumber(), 0);
    QCOMPARE(shooter.targetNumber(), 0);
    // Targets are numbered from 1, so the next target is the first one while no shot has been
    // fired.
    QCOMPARE(shooter.nextTargetIndex(), 1);
    // The name comes from the start number: 0 gives 0.CSV here, and 12 gives 12.CSV in the
    // assignment test.
    QCOMPARE(shooter.resultFileName(), QStringLiteral("0.CSV"));
}

// The column final chooses between the two shot lists. An empty logLine means that nothing may be
// logged.
void ShooterTest::addShotValidates_data()
{
    QTest::addColumn<bool>("final");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("added");
    QTest::addColumn<QString>("logLine");

    QTest::newRow("valid shot") << false << "10.9" << true << QString();
    QTest::newRow("valid final shot") << true << "0.0" << true << QString();
    QTest::newRow("invalid shot")
            << false << "11.0" << false
            << "<WARNING> addShot(shotValue, xPos, yPos) failed at shot: 11.0;1.5;-2";
    QTest::newRow("comma is refused, not repaired")
            << false << "9,5" << false
            << "<WARNING> addShot(shotValue, xPos, yPos) failed at shot: 9,5;1.5;-2";
    // The refused value is empty, so the logged shot begins with the semicolon that would follow
    // it.
    QTest::newRow("invalid final shot")
            << true << "" << false
            << "<WARNING> addFinalShot(shotValue, xPos, yPos) failed at shot: ;1.5;-2";
}

void ShooterTest::addShotValidates()
{
    QFETCH(bool, final);
    QFETCH(QString, value);
    QFETCH(bool, added);
    QFETCH(QString, logLine);

    Shooter shooter;
    const QString x = QStringLiteral("1.5");
    const QString y = QStringLiteral("-2");
    QCOMPARE(final ? shooter.addFinalShot(value, x, y) : shooter.addShot(value, x, y), added);

    // The list that was not addressed must stay empty in each row, which catches a shot that lands
    // in the wrong one.
    const std::vector<Shot> changed = final ? shooter.finalShots() : shooter.shots();
    const std::vector<Shot> untouched = final ? shooter.shots() : shooter.finalShots();
    QVERIFY(untouched.empty());
    QCOMPARE(changed.size(), added ? size_t(1) : size_t(0));
    if (added) {
        QCOMPARE(changed[0].value, value);
        QCOMPARE(changed[0].xPos, x);
        QCOMPARE(changed[0].yPos, y);
        QCOMPARE(changed[0].status, Accepted);
    }
    QCOMPARE(newLogLines(), logLine.isEmpty() ? QStringList() : QStringList(logLine));
}

// The number is the place the new shot will have. With five shots 1 to 6 are allowed: 1 pushes the
// others back, 6 appends, and 7 would leave a gap.
void ShooterTest::insertShot_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("inserted");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("logLine");

    const QStringList unchanged { "10.1", "9.2", "8.3", "7.4", "6.5" };
    QTest::newRow("first") << 1 << true << QStringList { "5.0", "10.1", "9.2", "8.3", "7.4", "6.5" }
                           << QString();
    QTest::newRow("middle") << 3 << true
                            << QStringList { "10.1", "9.2", "5.0", "8.3", "7.4", "6.5" }
                            << QString();
    QTest::newRow("append") << 6 << true
                            << QStringList { "10.1", "9.2", "8.3", "7.4", "6.5", "5.0" }
                            << QString();
    QTest::newRow("past the end")
            << 7 << false << unchanged
            << "<WARNING> Failed to insert shot with number 7 - current shots of shooter: 5";
    QTest::newRow("zero") << 0 << false << unchanged
                          << "<WARNING> Failed to insert shot with number 0 - current shots of "
                             "shooter: 5";
    QTest::newRow("negative") << -2 << false << unchanged
                              << "<WARNING> Failed to insert shot with number -2 - current shots "
                                 "of shooter: 5";
}

// insertShot() gets a value but no position, so the position is filled with zeros. It does not
// check the value as addShot() does; the assignment tests use that to bring in the text "9,5".
void ShooterTest::insertShot()
{
    QFETCH(int, number);
    QFETCH(bool, inserted);
    QFETCH(QStringList, values);
    QFETCH(QString, logLine);

    Shooter shooter = fiveShots();
    QCOMPARE(shooter.insertShot(number, QStringLiteral("5.0")), inserted);
    QCOMPARE(::values(shooter.shots()), values);
    if (inserted) {
        // Numbers count from 1 and the vector from 0, so shot 3 is found at index 2.
        const Shot shot = shooter.shots()[number - 1];
        QCOMPARE(shot.xPos, QStringLiteral("0.0"));
        QCOMPARE(shot.yPos, QStringLiteral("0.0"));
        QCOMPARE(shot.status, Accepted);
    }
    QCOMPARE(newLogLines(), logLine.isEmpty() ? QStringList() : QStringList(logLine));
}

// Deleting needs an existing shot, so the range is 1 to 5 for five shots: 6 is refused here
// although insertShot() accepts it. With no shots even number 1 is refused.
void ShooterTest::deleteShot_data()
{
    QTest::addColumn<int>("shots");
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("logLine");

    const QStringList unchanged { "10.1", "9.2", "8.3", "7.4", "6.5" };
    QTest::newRow("first") << 5 << 1 << true << QStringList { "9.2", "8.3", "7.4", "6.5" }
                           << QString();
    QTest::newRow("last") << 5 << 5 << true << QStringList { "10.1", "9.2", "8.3", "7.4" }
                          << QString();
    QTest::newRow("past the end")
            << 5 << 6 << false << unchanged
            << "<WARNING> Failed to delete shot with number 6 - current shots of shooter: 5";
    QTest::newRow("zero") << 5 << 0 << false << unchanged
                          << "<WARNING> Failed to delete shot with number 0 - current shots of "
                             "shooter: 5";
    QTest::newRow("no shots")
            << 0 << 1 << false << QStringList()
            << "<WARNING> Failed to delete shot with number 1 - current shots of shooter: 0";
}

void ShooterTest::deleteShot()
{
    QFETCH(int, shots);
    QFETCH(int, number);
    QFETCH(bool, deleted);
    QFETCH(QStringList, values);
    QFETCH(QString, logLine);

    // The count is used as a yes or no: 0 gives an empty shooter and any other number the five
    // fixed shots, so the tables use just 0 and 5.
    Shooter shooter = shots ? fiveShots() : Shooter();
    QCOMPARE(shooter.deleteShot(number), deleted);
    QCOMPARE(::values(shooter.shots()), values);
    QCOMPARE(newLogLines(), logLine.isEmpty() ? QStringList() : QStringList(logLine));
}

// For a number without a shot the answer is "00.0". It differs from "0.0", the value of a shot
// that scored nothing, so the two cases can be told apart. Nothing outside the range may be read
// from the list, whether below 1 or past the end.
void ShooterTest::shotValueOutOfRangeIsMissingShot_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("value");

    QTest::newRow("first") << 1 << "10.1";
    QTest::newRow("last") << 5 << "6.5";
    QTest::newRow("zero") << 0 << "00.0";
    QTest::newRow("negative") << -1 << "00.0";
    QTest::newRow("past the end") << 6 << "00.0";
}

void ShooterTest::shotValueOutOfRangeIsMissingShot()
{
    QFETCH(int, number);
    QFETCH(QString, value);
    QCOMPARE(fiveShots().shotValue(number), value);
}

// The index is the number of full targets plus 1, in whole-number division. With 2 shots per
// target, 59 shots give 59 / 2 = 29 and so 30, as target 30 still lacks a shot; the 60th shot
// fills it and the index becomes 31.
void ShooterTest::nextTargetIndex_data()
{
    QTest::addColumn<int>("shotsPerTarget");
    QTest::addColumn<int>("shots");
    QTest::addColumn<int>("index");

    QTest::newRow("2 per target, none") << 2 << 0 << 1;
    QTest::newRow("2 per target, 1") << 2 << 1 << 1;
    QTest::newRow("2 per target, 2") << 2 << 2 << 2;
    QTest::newRow("2 per target, 3") << 2 << 3 << 2;
    QTest::newRow("2 per target, 59") << 2 << 59 << 30;
    QTest::newRow("2 per target, 60") << 2 << 60 << 31;
    QTest::newRow("1 per target, none") << 1 << 0 << 1;
    QTest::newRow("1 per target, 7") << 1 << 7 << 8;
    QTest::newRow("10 per target, 9") << 10 << 9 << 1;
    QTest::newRow("10 per target, 10") << 10 << 10 << 2;
    // Zero would mean a division by zero, so anything below 1 is treated as 1: seven shots then
    // give 7 / 1 + 1 = 8.
    QTest::newRow("0 per target counts as 1") << 0 << 7 << 8;
    QTest::newRow("negative per target counts as 1") << -4 << 7 << 8;
}

void ShooterTest::nextTargetIndex()
{
    QFETCH(int, shotsPerTarget);
    QFETCH(int, shots);
    QFETCH(int, index);

    Shooter shooter;
    shooter.setShotsPerTarget(shotsPerTarget);
    // The value has to be a valid one, because addShot() refuses others and the count would fall
    // short.
    for (int i = 0; i < shots; ++i)
        shooter.addShot(QStringLiteral("9.0"), QStringLiteral("0.0"), QStringLiteral("0.0"));
    QCOMPARE(shooter.nextTargetIndex(), index);
}

// Pins down a difference between the two ways of copying: the copy constructor takes the shots as
// they are, while assignment passes them through the check again and drops what fails it.
void ShooterTest::assignmentRevalidatesShotsButCopyConstructionKeepsThem()
{
    Shooter source = fiveShots();
    source.setDiscipline(rifle);
    source.setName(QStringLiteral("Jan Novák"));
    source.setDetails({ "SSK Plzeň", "Muži", "1980", "Plzeň A" });
    source.setScoring(1);
    source.setShotsPerTarget(1);
    source.setStartNumber(12);
    source.setTargetNumber(345);
    source.addFinalShot(QStringLiteral("10.2"), QStringLiteral("0.1"), QStringLiteral("0.2"), true);
    // Puts an invalid value at place 2. addShot() would refuse the comma, insertShot() lets it in.
    QVERIFY(source.insertShot(2, QStringLiteral("9,5")));
    linesBefore = logMessages().size();

    // Construction copies the invalid shot too, and without a word in the log.
    const Shooter constructed(source);
    QCOMPARE(values(constructed.shots()), values(source.shots()));
    QVERIFY(newLogLines().isEmpty());

    Shooter assigned;
    // The target has shots of its own beforehand, to show that assignment replaces both lists and
    // does not append to them.
    assigned.addShot(QStringLiteral("1.0"), QStringLiteral("0.0"), QStringLiteral("0.0"));
    assigned.addFinalShot(QStringLiteral("2.0"), QStringLiteral("0.0"), QStringLiteral("0.0"));
    // This must stay a separate statement: Shooter assigned = source; would call the copy
    // constructor instead.
    assigned = source;
    QCOMPARE(values(assigned.shots()), QStringList({ "10.1", "9.2", "8.3", "7.4", "6.5" }));
    QCOMPARE(values(assigned.finalShots()), QStringList({ "10.2" }));
    QCOMPARE(assigned.finalShots()[0].xPos, QStringLiteral("0.1"));
    // The inner-ten flag read from a file goes along.
    QVERIFY(assigned.finalShots()[0].innerTen);
    QVERIFY(!assigned.shots()[0].innerTen);
    QCOMPARE(assigned.shots()[4].yPos, QStringLiteral("-2.0"));
    QCOMPARE(assigned.discipline(), rifle);
    QCOMPARE(assigned.name(), QStringLiteral("Jan Novák"));
    QVERIFY(assigned.details() == CompetitorDetails({ "SSK Plzeň", "Muži", "1980", "Plzeň A" }));
    QCOMPARE(assigned.scoring(), 1);
    QCOMPARE(assigned.shotsPerTarget(), 1);
    QCOMPARE(assigned.startNumber(), 12);
    QCOMPARE(assigned.targetNumber(), 345);
    QCOMPARE(assigned.resultFileName(), QStringLiteral("12.CSV"));
    // The one refused shot is reported with the position 0.0;0.0 that insertShot() had given it.
    // The valid shots and the final shot leave no message.
    QCOMPARE(newLogLines(),
             QStringList("<WARNING> addShot(shotValue, xPos, yPos) failed at shot: 9,5;0.0;0.0"));
}

void ShooterTest::selfAssignmentChangesAndLogsNothing()
{
    Shooter shooter = fiveShots();
    // The invalid value serves as a marker: had the assignment checked the shots again, it would
    // vanish and a warning would appear.
    QVERIFY(shooter.insertShot(1, QStringLiteral("9,5")));
    linesBefore = logMessages().size();
    // The detour through a reference keeps compilers from warning about an assignment of a
    // variable to itself.
    Shooter &same = shooter;
    shooter = same;
    QCOMPARE(values(shooter.shots()), QStringList({ "9,5", "10.1", "9.2", "8.3", "7.4", "6.5" }));
    QVERIFY(newLogLines().isEmpty());
}

// A run of blanks that contains a line break, tab or other control character becomes one blank,
// and at the ends of the text it disappears. Plain blanks between words are left alone, even two
// in a row.
void ShooterTest::cleanedNameStaysOnOneLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("cleaned");

    QTest::newRow("as typed") << "Novák Jan"
                              << "Novák Jan";
    QTest::newRow("pasted cell") << "Novák Jan\r\n"
                                 << "Novák Jan";
    QTest::newRow("run of breaks and tabs") << "Novák\n\t\rJan"
                                            << "Novák Jan";
    QTest::newRow("blanks around a break belong to it") << "Novák \r\n Jan\t "
                                                        << "Novák Jan";
    QTest::newRow("blanks without a break stay") << "Novák  Jan"
                                                 << "Novák  Jan";
    // A hex escape in C++ takes in all hex digits that follow it. Neither v nor J is one, so the
    // escapes end where they should; a name part starting with a to f would be swallowed.
    QTest::newRow("other control characters") << "No\x01vák\x7fJan"
                                              << "No vák Jan";
    // U+2028 breaks a line without being an ASCII control character, so a check for codes below 32
    // would miss it.
    QTest::newRow("unicode line separator") << QString("A") + QChar(0x2028) + "B"
                                            << "A B";
    QTest::newRow("only blanks") << " \t\n"
                                 << "";
}

void ShooterTest::cleanedNameStaysOnOneLine()
{
    QFETCH(QString, text);
    QTEST(cleanedName(text), "cleaned");
}

// Nothing here needs a window, so the tests run with a QCoreApplication and no display.
QTEST_GUILESS_MAIN(ShooterTest)
#include "tst_shooter.moc"
