/*
 * Checks the text formats of a shooting competition: shooter, target and result lines are encoded,
 * decoded and compared, and start lists are read from raw bytes. Qt Test runs a slot once for each
 * row that the slot of the same name ending in _data has put into its table. QFETCH takes a row's
 * value by column name, and QTEST compares a result with the column named in its second argument.
 * The tests share no state and build their input in memory, so they need no files and no order.
 * Several expected strings spell out separators and line ends, so a change to what is written
 * shows up here first.
 */
#include "formats.h"
#include "startlist.h"

#include <QBuffer>
#include <QTextCodec>
#include <QtTest>

// Table columns are stored as QVariant, so a type of the program's own must be declared as a
// metatype before addColumn and QFETCH can use it.
Q_DECLARE_METATYPE(CompetitorDetails)
Q_DECLARE_METATYPE(StartListColumns)

class FormatsTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds tests through the slot list that moc generates and pairs them with their
    // tables by name alone. Renaming a test without its _data slot leaves QFETCH with no table to
    // read from.
    void shooterLineIsWrittenFieldByField_data();
    void shooterLineIsWrittenFieldByField();
    void shooterLineIsDecoded_data();
    void shooterLineIsDecoded();
    void nameReadsBackWhole_data();
    void nameReadsBackWhole();
    void detailsReadBackExactly_data();
    void detailsReadBackExactly();
    void detailsFieldOnlyWhenWholeFieldReads_data();
    void detailsFieldOnlyWhenWholeFieldReads();
    void disciplineFieldSetsScoringAndShotsPerTarget_data();
    void disciplineFieldSetsScoringAndShotsPerTarget();
    void categoryIsSetInTheLineAlone_data();
    void categoryIsSetInTheLineAlone();

    // Has no _data partner, so it runs once with the values in its body.
    void targetLineHasTrailingComma();
    void targetLineIsDecoded_data();
    void targetLineIsDecoded();

    void resultLineCarriesInnerTenFlag_data();
    void resultLineCarriesInnerTenFlag();
    void resultLineIsDecoded_data();
    void resultLineIsDecoded();
    void innerTenFlagIsReadAsWritten_data();
    void innerTenFlagIsReadAsWritten();
    void linesAreReadEachInItsOwnEncoding();
    void linesAreReadWholeAcrossPiecesAndUntilTheReaderStops();

    void startListHeaderGivesNameDateAndDiscipline_data();
    void startListHeaderGivesNameDateAndDiscipline();
    void startListCompetitorLines();
    void startListIsReadInItsEncoding_data();
    void startListIsReadInItsEncoding();
    void startListFieldsFollowSemicolonCsvQuoting_data();
    void startListFieldsFollowSemicolonCsvQuoting();
    void shortStartListHasNoCompetitors();
    void startListDetailsFromChosenColumns_data();
    void startListDetailsFromChosenColumns();
};

// The expected text includes the line feed, as shooterLine returns a complete line. The name is
// put in without quoting or escaping, which is why the decoder has to find the other fields from
// the right end of the line.
void FormatsTest::shooterLineIsWrittenFieldByField_data()
{
    QTest::addColumn<int>("startNumber");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("discipline");
    QTest::addColumn<int>("targetNumber");
    QTest::addColumn<QString>("expected");

    QTest::newRow("pistol with target") << 12 << "Alpha Beta" << 0 << 5 << "12,Alpha Beta,0,5\n";
    // Target number 0 stands for no target and is written as an empty field. The comma before it
    // stays, so the line still has four fields.
    QTest::newRow("rifle without target") << 13 << "Gamma Delta" << 1 << 0 << "13,Gamma Delta,1,\n";
    // The writer passes a discipline other than 0 and 1 through unchanged; replacing it here would
    // lose what was imported.
    QTest::newRow("unknown discipline from an import") << 14 << "X Y" << 2 << 3 << "14,X Y,2,3\n";
    QTest::newRow("comma in name written unchanged")
            << 15 << "Beta, Alpha" << 0 << 0 << "15,Beta, Alpha,0,\n";
    // Trimming happens on reading, not on writing: the single blank reaches the line as it is.
    QTest::newRow("name untrimmed") << 16 << " " << 0 << 0 << "16, ,0,\n";
}

void FormatsTest::shooterLineIsWrittenFieldByField()
{
    QFETCH(int, startNumber);
    QFETCH(QString, name);
    QFETCH(int, discipline);
    QFETCH(int, targetNumber);
    QFETCH(QString, expected);
    QCOMPARE(shooterLine(startNumber, name, discipline, targetNumber), expected);
}

// Lines are given without their line end. Rows with taken set to false hold 0 and empty strings in
// the remaining columns, and those are never compared.
void FormatsTest::shooterLineIsDecoded_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<int>("startNumber");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("discipline");

    QTest::newRow("four fields") << "12,Alpha Beta,0,5" << true << 12 << "Alpha Beta"
                                 << "0";
    QTest::newRow("empty target") << "13,Gamma Delta,1," << true << 13 << "Gamma Delta"
                                  << "1";
    // A missing target field is accepted, while the row with two fields shows that a line without
    // a discipline is not.
    QTest::newRow("three fields") << "14,Solo,1" << true << 14 << "Solo"
                                  << "1";
    QTest::newRow("leading zero edited by hand") << "012,Lead,0," << true << 12 << "Lead"
                                                 << "0";
    QTest::newRow("blanks around the start number") << " 15 ,Lead,0," << true << 15 << "Lead"
                                                    << "0";
    // The tab inside the name becomes a blank, and the escape character at its end leaves nothing
    // behind in the trimmed result.
    QTest::newRow("tab and control characters in the name")
            << "16,Novák\tJan\x1b,1," << true << 16 << "Novák Jan"
            << "1";
    QTest::newRow("empty start number skipped") << ",,," << false << 0 << ""
                                                << "";
    // A line break inside a name leaves a second half that still has three fields. It is refused
    // because its first field is no number.
    QTest::newRow("second half of a name cut by a line break") << "Jan,0,5" << false << 0 << ""
                                                               << "";
    // Blanks are accepted around the start number but not within it, so "1 5" becomes neither 15
    // nor 1.
    QTest::newRow("start number that is not whole") << "1 5,A,0," << false << 0 << ""
                                                    << "";
    QTest::newRow("two fields skipped") << "12,Alpha" << false << 0 << ""
                                        << "";
    QTest::newRow("empty line skipped") << "" << false << 0 << ""
                                        << "";
    // Splitting at commas gives five parts. The last, 7, is the target, the one before it, 1, the
    // discipline, and what lies between the start number and those two is joined again as "Beta,
    // Alpha".
    QTest::newRow("comma in name") << "15,Beta, Alpha,1,7" << true << 15 << "Beta, Alpha"
                                   << "1";
    // The empty part between two commas must survive the joining: the parts a, b, an empty one and
    // c give "a,b,,c" again.
    QTest::newRow("several commas in name") << "16,a,b,,c,0," << true << 16 << "a,b,,c"
                                            << "0";
}

// The discipline is compared as text, since the decoder hands the field on without turning it into
// a number.
void FormatsTest::shooterLineIsDecoded()
{
    QFETCH(QString, line);
    QFETCH(bool, taken);
    const std::optional<ShooterFields> fields = decodeShooterLine(line);
    QCOMPARE(fields.has_value(), taken);
    // A refused line has no fields to look at, and reading an empty optional would be undefined.
    if (!taken)
        return;
    QTEST(fields->startNumber, "startNumber");
    QTEST(fields->name, "name");
    QTEST(fields->discipline, "discipline");
}

// Each name is written both with and without a target, because a name with commas can be found
// again only if the empty target still counts as a field.
void FormatsTest::nameReadsBackWhole_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("targetNumber");
    QTest::addColumn<QString>("readBack");

    const QStringList names { QStringLiteral("Alpha Beta"), QStringLiteral("Beta, Alpha"),
                              QStringLiteral("a,,b"),       QStringLiteral(",leading"),
                              QStringLiteral("trailing,"),  QStringLiteral("Šťastný, Čeněk"),
                              QStringLiteral(" ") };
    for (const QString &name : names) {
        // A name is read trimmed: a blank one reads as empty.
        const QString readBack = name == QLatin1String(" ") ? QString() : name;
        QTest::addRow("%s without target", qPrintable(name)) << name << 0 << readBack;
        QTest::addRow("%s with target", qPrintable(name)) << name << 5 << readBack;
    }
}

void FormatsTest::nameReadsBackWhole()
{
    QFETCH(QString, name);
    QFETCH(int, targetNumber);
    const QString line = shooterLine(12, name, 1, targetNumber);
    // shooterLine ends the line with a line feed, while the decoder expects the line without it,
    // so the last character is cut off.
    const std::optional<ShooterFields> fields = decodeShooterLine(line.chopped(1));
    QVERIFY(fields);
    QCOMPARE(fields->startNumber, 12);
    QTEST(fields->name, "readBack");
    QCOMPARE(fields->discipline, QStringLiteral("1"));
}

// The braces give club, category, birth year and team in that order. Both tables of details rely
// on it, so changing the order of the members would silently give these rows another meaning.
void FormatsTest::detailsReadBackExactly_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("targetNumber");
    QTest::addColumn<CompetitorDetails>("details");

    QTest::newRow("all four") << "Novák Jan" << 5
                              << CompetitorDetails { "SSK Plzeň", "Ženy", "1990", "SSK Plzeň A" };
    // These characters have a meaning in the line: a comma separates fields, a semicolon separates
    // details, an equals sign parts key and value, and a percent sign starts an escape. Each must
    // come back as plain text when it stands in a value.
    QTest::newRow("comma, semicolon, equals and percent")
            << "Dvořák Petr" << 0
            << CompetitorDetails { "SK Brno, o.s.", "muži;senioři", "a=b", "100% B" };
    // A club named "%2C" must not come back as a comma. That works only if the percent sign itself
    // is escaped on writing, so that decoding undoes exactly one level.
    QTest::newRow("escape look-alike stays text")
            << "X" << 3 << CompetitorDetails { "%2C", "", "", "%" };
    QTest::newRow("only the team") << "Y" << 0 << CompetitorDetails { "", "", "", "Ostrava B" };
    QTest::newRow("name with commas and details")
            << "Beta, Alpha, ml." << 7 << CompetitorDetails { "Club", "Junioři", "2008", "" };
    // The name begins with "oddil=", the key of the club. It must stay a name, because details are
    // looked for in the last field and not wherever a key appears.
    QTest::newRow("name looking like details")
            << "oddil=x" << 0 << CompetitorDetails { "Real", "", "", "" };
    QTest::newRow("none") << "Zeta, Omega" << 0 << CompetitorDetails {};
    CompetitorDetails later { "SSK", "Ženy" };
    // The braces above fill just the club and the category; the sex and the pairs under other are
    // set by name. Keys such as smena have no member of their own and must still be written again,
    // or saving a line would drop them.
    later.sex = QStringLiteral("Z");
    later.other = { { QStringLiteral("smena"), QStringLiteral("2") },
                    { QStringLiteral("x_1"), QStringLiteral("a=b;c") } };
    QTest::newRow("sex and keys of a later version") << "Nová Eva" << 4 << later;
}

// Writes a line with details and reads it back, and also compares it with the line written without
// details, so that the optional field cannot disturb the four before it.
void FormatsTest::detailsReadBackExactly()
{
    QFETCH(QString, name);
    QFETCH(int, targetNumber);
    QFETCH(CompetitorDetails, details);
    const QString line = shooterLine(12, name, 1, targetNumber, details);
    // A single line feed, at the very end, means that no value has broken the line in two. Files
    // are read line by line, so a second one would cut the competitor apart.
    QCOMPARE(line.count(QLatin1Char('\n')), 1);
    QVERIFY(line.endsWith(QLatin1Char('\n')));
    // A competitor without details is written exactly as before.
    QCOMPARE(line.startsWith(shooterLine(12, name, 1, targetNumber).chopped(1)), true);
    // Both sides must agree: empty details add nothing to the line, not even a comma, and details
    // that are not empty must change it.
    QCOMPARE(details.isEmpty(), line == shooterLine(12, name, 1, targetNumber));
    const std::optional<ShooterFields> fields = decodeShooterLine(line.chopped(1));
    QVERIFY(fields);
    QCOMPARE(fields->startNumber, 12);
    QCOMPARE(fields->name, name);
    QCOMPARE(fields->discipline, QStringLiteral("1"));
    QCOMPARE(fields->details.club, details.club);
    QCOMPARE(fields->details.category, details.category);
    QCOMPARE(fields->details.birthYear, details.birthYear);
    QCOMPARE(fields->details.team, details.team);
    // The comparisons above tell which of the four values differs; this one takes the details as a
    // whole, including the sex and the other keys.
    QVERIFY(fields->details == details);
}

// Details are recognised in a last field that comes after at least four others and reads as keys
// with values. Otherwise the line is split as if it had no details, and the same text lands in
// other fields.
void FormatsTest::detailsFieldOnlyWhenWholeFieldReads_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("discipline");
    QTest::addColumn<QString>("club");

    QTest::newRow("details field") << "12,Novák Jan,0,5,oddil=SSK"
                                   << "Novák Jan"
                                   << "0"
                                   << "SSK";
    QTest::newRow("key of a later version stays a detail") << "12,Novák Jan,0,5,smena=2;oddil=SSK"
                                                           << "Novák Jan"
                                                           << "0"
                                                           << "SSK";
    // "Klub SSK" has no equals sign, so it is taken as the target field. Counting from the right
    // then makes 5 the discipline and leaves "Novák,Jan,0" as the name.
    QTest::newRow("no key: part of a name with a comma") << "12,Novák,Jan,0,5,Klub SSK"
                                                         << "Novák,Jan,0"
                                                         << "5"
                                                         << "";
    // The fourth field is the place of the target, so text that looks like a detail there gives no
    // club. The name and the discipline keep their places.
    QTest::newRow("four fields never have details") << "12,Novák Jan,0,oddil=SSK"
                                                    << "Novák Jan"
                                                    << "0"
                                                    << "";
    // The two commas in a row hold the place of the empty target, which makes the details the
    // fifth field. "%3B" is decoded to a semicolon after the details have been split, so it does
    // not end the club.
    QTest::newRow("empty target before details") << "13,A,1,,oddil=K%3BL"
                                                 << "A"
                                                 << "1"
                                                 << "K;L";
}

void FormatsTest::detailsFieldOnlyWhenWholeFieldReads()
{
    QFETCH(QString, line);
    const std::optional<ShooterFields> fields = decodeShooterLine(line);
    QVERIFY(fields);
    QTEST(fields->name, "name");
    QTEST(fields->discipline, "discipline");
    QTEST(fields->details.club, "club");
}

// The expected lines are compared as text, which shows what the change leaves alone: blanks,
// leading zeros, escapes and unknown keys stay as they were typed.
void FormatsTest::categoryIsSetInTheLineAlone_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("expected"); // empty: no shooters line

    const QString men = QStringLiteral("muži");
    // A line of three fields first gets an empty target field. Without it the category would
    // become the fourth field, where details are not recognised.
    QTest::newRow("three fields") << "7,Čermák Petr,1" << men << "7,Čermák Petr,1,,kategorie=muži";
    QTest::newRow("empty target") << "7,Čermák Petr,1," << men << "7,Čermák Petr,1,,kategorie=muži";
    QTest::newRow("target") << " 07,Čermák Petr,1,5" << men << " 07,Čermák Petr,1,5,kategorie=muži";
    // The new pair goes directly after the club, and the pairs around it are copied as they are:
    // "SK%2C Brno" keeps its escape, and x_9 stays although it is no known key.
    QTest::newRow("after the club")
            << "31,Dvořáková Eva,0,,oddil=SK%2C Brno;rocnik=1990;x_9=%3B" << men
            << "31,Dvořáková Eva,0,,oddil=SK%2C Brno;kategorie=muži;rocnik=1990;x_9=%3B";
    QTest::newRow("first without a club") << "31,Eva,0,9,rocnik=1990;pohlavi=Z;stafeta=2" << men
                                          << "31,Eva,0,9,kategorie=muži;rocnik=1990;pohlavi=Z;"
                                             "stafeta=2";
    // An existing category is replaced where it stands, so the key does not appear twice.
    QTest::newRow("empty category filled") << "31,Eva,0,,oddil=SK;kategorie=;rocnik=1990" << men
                                           << "31,Eva,0,,oddil=SK;kategorie=muži;rocnik=1990";
    QTest::newRow("name with a comma")
            << "5,Novák, Jan,0,7" << men << "5,Novák, Jan,0,7,kategorie=muži";
    // "Klub SSK" is no details field, so it counts as the target and the category is appended as a
    // new field. Had it been taken for details, its text would have been mixed with the category.
    QTest::newRow("last field no details")
            << "12,Novák,0,5,Klub SSK" << men << "12,Novák,0,5,Klub SSK,kategorie=muži";
    // The semicolon and the comma are escaped as "%3B" and "%2C", while blanks and accented
    // letters stay readable.
    QTest::newRow("category encoded") << "7,P,1,5"
                                      << "dorost; 30 ran, vleže"
                                      << "7,P,1,5,kategorie=dorost%3B 30 ran%2C vleže";
    // "start" is no start number, so the function returns no line at all instead of changed text.
    QTest::newRow("no shooters line") << "start,P,1" << men << "";
}

// The line reads as before, the category aside, so no other field moves.
void FormatsTest::categoryIsSetInTheLineAlone()
{
    QFETCH(QString, line);
    QFETCH(QString, category);
    QFETCH(QString, expected);
    const std::optional<QString> changed = shooterLineWithCategory(line, category);
    // An empty expected text stands for no result, and the test must end here, before the optional
    // is read.
    if (expected.isEmpty()) {
        QVERIFY(!changed);
        return;
    }
    QVERIFY(changed);
    QCOMPARE(*changed, expected);
    // Not const, because the category is put into the decoded original below. The original then
    // describes exactly what the changed line should read as.
    std::optional<ShooterFields> before = decodeShooterLine(line);
    const std::optional<ShooterFields> after = decodeShooterLine(*changed);
    QVERIFY(before && after);
    before->details.category = category;
    QCOMPARE(after->startNumber, before->startNumber);
    QCOMPARE(after->name, before->name);
    QCOMPARE(after->discipline, before->discipline);
    QCOMPARE(after->targetNumber, before->targetNumber);
    QVERIFY(after->details == before->details);
}

// Discipline 0 goes with two shots per target and scoring 0, discipline 1 with one shot and
// scoring 1. Text other than "0" and "1" is reported as unknown but still sets the values of a
// pistol.
void FormatsTest::disciplineFieldSetsScoringAndShotsPerTarget_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("known");
    QTest::addColumn<int>("discipline");
    QTest::addColumn<int>("shotsPerTarget");
    QTest::addColumn<int>("scoring");

    QTest::newRow("pistol") << "0" << true << 0 << 2 << 0;
    QTest::newRow("rifle") << "1" << true << 1 << 1 << 1;
    QTest::newRow("2 from an import reads as pistol") << "2" << false << 0 << 2 << 0;
    QTest::newRow("empty") << "" << false << 0 << 2 << 0;
    // The field is compared without trimming, so a blank before the 1 is enough to make it
    // unknown.
    QTest::newRow("blank around 1") << " 1" << false << 0 << 2 << 0;
}

void FormatsTest::disciplineFieldSetsScoringAndShotsPerTarget()
{
    QFETCH(QString, field);
    QTEST(isKnownDiscipline(field), "known");
    Shooter shooter;
    // The shooter starts with values that the pistol rows must replace, all three of them. In the
    // rifle row the discipline and the scoring already match, and the 7 shots per target are what
    // shows that something was set.
    shooter.setDiscipline(rifle);
    shooter.setShotsPerTarget(7);
    shooter.setScoring(1);
    setShooterDiscipline(shooter, field);
    QTEST(int(shooter.discipline()), "discipline");
    QTEST(shooter.shotsPerTarget(), "shotsPerTarget");
    QTEST(shooter.scoring(), "scoring");
}

// The comma after the target number belongs to the format, though the decoder also accepts a line
// without it.
void FormatsTest::targetLineHasTrailingComma()
{
    QCOMPARE(targetLine(12, 5), QStringLiteral("12,5,\n"));
    QCOMPARE(targetLine(130, 1024), QStringLiteral("130,1024,\n"));
}

// Two whole numbers at the start are enough, and whatever follows them is ignored. Unlike in a
// shooter line, the second number is required here: an empty or unreadable target refuses the
// line.
void FormatsTest::targetLineIsDecoded_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<int>("startNumber");
    QTest::addColumn<int>("targetNumber");

    QTest::newRow("as written") << "12,5," << true << 12 << 5;
    QTest::newRow("without trailing comma") << "12,5" << true << 12 << 5;
    QTest::newRow("later fields ignored") << "12,5,7,x" << true << 12 << 5;
    // Blanks and a leading zero are accepted in both numbers: " 15 " gives 15 and "016" gives 16,
    // not an octal value.
    QTest::newRow("edited by hand") << " 15 ,016," << true << 15 << 16;
    QTest::newRow("letters") << "abc,5," << false << 0 << 0;
    QTest::newRow("target not a number") << "12,x," << false << 0 << 0;
    QTest::newRow("empty target") << "12,," << false << 0 << 0;
    QTest::newRow("one field") << "12" << false << 0 << 0;
    QTest::newRow("empty line") << "" << false << 0 << 0;
}

void FormatsTest::targetLineIsDecoded()
{
    QFETCH(QString, line);
    QFETCH(bool, taken);
    const std::optional<NumberPair> pair = decodeTargetLine(line);
    QCOMPARE(pair.has_value(), taken);
    if (!taken)
        return;
    QTEST(pair->startNumber, "startNumber");
    QTEST(pair->targetNumber, "targetNumber");
}

// The rows stand on both sides of the limit of each discipline. For a pistol 10.3 gives "0" and
// 10.4 gives "1"; for a rifle 10.1 gives "0" and 10.2 gives "1". Thus 10.3 alone shows whether the
// discipline is taken into account.
void FormatsTest::resultLineCarriesInnerTenFlag_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("discipline");
    QTest::addColumn<QString>("flag");

    QTest::newRow("9.7 pistol") << "9.7" << 0 << "0";
    QTest::newRow("10.5 pistol") << "10.5" << 0 << "1";
    QTest::newRow("10.5 rifle") << "10.5" << 1 << "1";
    QTest::newRow("10.4 pistol") << "10.4" << 0 << "1";
    QTest::newRow("10.3 pistol") << "10.3" << 0 << "0";
    QTest::newRow("10.3 rifle") << "10.3" << 1 << "1";
    QTest::newRow("10.2 rifle") << "10.2" << 1 << "1";
    QTest::newRow("10.1 pistol") << "10.1" << 0 << "0";
    QTest::newRow("10.1 rifle") << "10.1" << 1 << "0";
    QTest::newRow("10.9 pistol") << "10.9" << 0 << "1";
    QTest::newRow("9.9 rifle") << "9.9" << 1 << "0";
}

void FormatsTest::resultLineCarriesInnerTenFlag()
{
    QFETCH(QString, value);
    QFETCH(int, discipline);
    QFETCH(QString, flag);
    // The shot is built without an inner ten flag of its own, so the flag in the line has to come
    // from the value and the discipline. The positions are text and are written exactly as given.
    const Shot shot { value, QStringLiteral("1.5"), QStringLiteral("-2.25"), Accepted };
    // Result lines end with a carriage return and a line feed, unlike shooter and target lines.
    // The five fixed words fill the fields between the value and the flag.
    QCOMPARE(resultLine(12, shot, static_cast<competitionType>(discipline)),
             "12," + value + ",pomocne1,pomocne2,pomocne3,pomocne4,pomocne5," + flag
                     + ",1.5,-2.25\r\n");
}

// Fields are counted from 1 here: the start number, the value, five helper fields, the flag, then
// the two positions in fields 9 and 10. The rows with letters as helpers cover lines in which the
// value stands elsewhere.
void FormatsTest::resultLineIsDecoded_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("xPos");
    QTest::addColumn<QString>("yPos");

    const QString helpers = QStringLiteral("pomocne1,pomocne2,pomocne3,pomocne4,pomocne5");
    QTest::newRow("own layout") << "12,10.4," + helpers + ",0,1.5,-2.25" << true << "10.4"
                                << "1.5"
                                << "-2.25";
    // A decimal number in field 5 wins over field 2: the shot is worth 9.8, not 9.
    QTest::newRow("decimal value in field 5") << "12,9,a,b,9.8,c,d,e,1.0,2.0" << true << "9.8"
                                              << "1.0"
                                              << "2.0";
    // With no decimal number in field 5 the value comes from field 2, where whole points get a
    // decimal place: "9" is read as "9.0".
    QTest::newRow("whole points in field 2") << "12,9,a,b,x,c,d,e,1.0,2.0" << true << "9.0"
                                             << "1.0"
                                             << "2.0";
    // 11 is not turned into "11.0" but handed on as it stands, and the line is still taken.
    QTest::newRow("field 2 unchanged when nothing fits")
            << "12,11,a,b,x,c,d,e,1.0,2.0" << true << "11"
            << "1.0"
            << "2.0";
    QTest::newRow("eleven fields") << "12,9.1," + helpers + ",0,3,4,extra" << true << "9.1"
                                   << "3"
                                   << "4";
    // Start numbers are compared as numbers and not as the beginning of the text. Otherwise
    // shooter 12 would also get the shots of shooter 120.
    QTest::newRow("start number 120 is not 12") << "120,9.7," + helpers + ",0,1,2" << false << ""
                                                << ""
                                                << "";
    QTest::newRow("start number 012 is 12") << "012,9.7," + helpers + ",0,1,2" << true << "9.7"
                                            << "1"
                                            << "2";
    QTest::newRow("blanks around the start number")
            << " 12 ,9.7," + helpers + ",0,1,2" << true << "9.7"
            << "1"
            << "2";
    QTest::newRow("start number 1 2 is not 12") << "1 2,9.7," + helpers + ",0,1,2" << false << ""
                                                << ""
                                                << "";
    // The second position would be field 10, so nine fields are too few, whereas an eleventh field
    // is ignored.
    QTest::newRow("nine fields") << "12,9.7," + helpers + ",0,1" << false << ""
                                 << ""
                                 << "";
    QTest::newRow("empty line") << "" << false << ""
                                << ""
                                << "";
}

void FormatsTest::resultLineIsDecoded()
{
    QFETCH(QString, line);
    QFETCH(bool, taken);
    // The decoder is asked for the shots of start number 12, so a well-formed line of another
    // shooter gives no shot, just as a malformed one does.
    const std::optional<Shot> shot = decodeResultLine(line, 12);
    QCOMPARE(shot.has_value(), taken);
    if (!taken)
        return;
    QTEST(shot->value, "value");
    QTEST(shot->xPos, "xPos");
    QTEST(shot->yPos, "yPos");
    QCOMPARE(shot->status, Accepted);
}

// The flag is taken from the line, not recomputed: 10.3 is no inner ten of
// an air pistol, yet a line that says so counts as one.
void FormatsTest::innerTenFlagIsReadAsWritten_data()
{
    QTest::addColumn<QString>("flag");
    QTest::addColumn<bool>("innerTen");
    QTest::newRow("1") << "1" << true;
    QTest::newRow("0") << "0" << false;
    // Only "1" among these rows means an inner ten; unknown text counts as none and does not
    // refuse the line.
    QTest::newRow("other text") << "x" << false;
}

void FormatsTest::innerTenFlagIsReadAsWritten()
{
    QFETCH(QString, flag);
    const std::optional<Shot> shot = decodeResultLine(
            "12,10.3,pomocne1,pomocne2,pomocne3,pomocne4,pomocne5," + flag + ",0.0,0.0", 12);
    QVERIFY(shot);
    QTEST(shot->innerTen, "innerTen");
}

// Files of older versions and of Windows programs hold Windows-1250; a line
// of it beside UTF-8 lines garbles neither.
void FormatsTest::linesAreReadEachInItsOwnEncoding()
{
    QTextCodec *cp1250 = QTextCodec::codecForName("Windows-1250");
    // Joins the cases a reader meets: a byte order mark, both kinds of line end, a Windows-1250
    // line, a zero byte, an empty line and a last line ending in a lone carriage return. The
    // length 17 is given because the constructor would otherwise stop at the zero byte; it counts
    // 15 bytes of text and two line feeds.
    QByteArray bytes = "\xef\xbb\xbf" + QStringLiteral("12,Řehoř Šťastný,0,5\r\n").toUtf8()
            + cp1250->fromUnicode(QStringLiteral("13,Žluťoučký Kůň,1,\n"))
            + QByteArray("14,Novak\0Jan,0,\n\n", 17) + QStringLiteral("15,Čeněk,1,\r").toUtf8();
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QStringList lines;
    // The callback returns true to go on reading. Lines arrive without their ends and without the
    // byte order mark, and the empty line is passed on too, so a caller can count lines.
    readTextLines(buffer, [&lines](const QString &line) {
        lines << line;
        return true;
    });
    QCOMPARE(lines,
             QStringList({ "12,Řehoř Šťastný,0,5", "13,Žluťoučký Kůň,1,",
                           QStringLiteral("14,Novak") + QChar(0) + "Jan,0,", "", "15,Čeněk,1," }));
}

void FormatsTest::linesAreReadWholeAcrossPiecesAndUntilTheReaderStops()
{
    // Lines far longer than a piece read, with a letter of two bytes on every
    // boundary a piece may end at.
    const QString longLine = QString(70000, QLatin1Char('x')) + QStringLiteral("Ř")
            + QString(70000, QLatin1Char('y'));
    QByteArray bytes;
    // The digit at the end tells the four lines apart, so a line that is lost, repeated or joined
    // to another shows in the comparison. Each line is 140004 bytes long: 140000 ASCII letters,
    // two bytes for the accented one, the digit and the line feed.
    for (int i = 0; i < 4; ++i)
        bytes += longLine.toUtf8() + QByteArray::number(i) + '\n';
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QStringList lines;
    readTextLines(buffer, [&lines](const QString &line) {
        lines << line;
        // Returns false once the third line has been added, so the fourth, though present in the
        // buffer, must not arrive.
        return lines.size() < 3;
    });
    QCOMPARE(lines, QStringList({ longLine + '0', longLine + '1', longLine + '2' }));
}

void FormatsTest::startListHeaderGivesNameDateAndDiscipline_data()
{
    QTest::addColumn<QString>("line1");
    QTest::addColumn<QString>("line3");
    QTest::addColumn<QString>("line5");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("discipline");
    QTest::addColumn<bool>("dateSet");
    QTest::addColumn<QDate>("date");

    QTest::newRow("pistol") << "Velká cena;x;y"
                            << "Vzduchová pistole 60"
                            << "Datum;;7.3.2020"
                            << "Velká cena" << 0 << true << QDate(2020, 3, 7);
    QTest::newRow("rifle") << "Cup"
                           << "Vzduchová puška"
                           << ";;17.11.2021;z"
                           << "Cup" << 1 << true << QDate(2021, 11, 17);
    QTest::newRow("upper case") << "Cup"
                                << "VZDUCHOVÁ PUŠKA"
                                << ";;1.1.2020"
                                << "Cup" << 1 << true << QDate(2020, 1, 1);
    // The word for pistol decides when both occur, although the word for rifle comes first in the
    // line.
    QTest::newRow("both texts give pistol") << "Cup"
                                            << "puška a pistole"
                                            << ";;1.1.2020"
                                            << "Cup" << 0 << true << QDate(2020, 1, 1);
    // With neither word the discipline is 2, a value of its own, so the caller can tell that the
    // header named none.
    QTest::newRow("neither text") << "Cup"
                                  << "Luk"
                                  << ";;1.1.2020"
                                  << "Cup" << 2 << true << QDate(2020, 1, 1);
    // The field is there but not written as day, month and year with dots, so the optional holds
    // an invalid date. In the next row the third field is missing and the optional stays empty.
    QTest::newRow("date not in format") << "Cup"
                                        << "pi"
                                        << ";;2020-03-07"
                                        << "Cup" << 0 << true << QDate();
    QTest::newRow("date line with two fields") << "Cup"
                                               << "pi"
                                               << "Datum;7.3.2020"
                                               << "Cup" << 0 << false << QDate();
    QTest::newRow("empty name") << ";x"
                                << "pi"
                                << ";;1.1.2020"
                                << "" << 0 << true << QDate(2020, 1, 1);
}

void FormatsTest::startListHeaderGivesNameDateAndDiscipline()
{
    QFETCH(QString, line1);
    QFETCH(QString, line3);
    QFETCH(QString, line5);
    QFETCH(bool, dateSet);
    // Eight header lines with mixed line ends and nothing after them, so the list of competitors
    // must be empty.
    const QString text = line1 + "\nline 2\n" + line3 + "\r\nline 4\n" + line5 + "\n6\n7\n8\n";
    const StartList list = readStartList(text.toUtf8());
    QTEST(list.competitionName, "name");
    QTEST(list.discipline, "discipline");
    QCOMPARE(list.competitionDate.has_value(), dateSet);
    if (dateSet)
        QTEST(*list.competitionDate, "date");
    QVERIFY(list.entries.empty());
}

void FormatsTest::startListCompetitorLines()
{
    QString text = QStringLiteral("Cup\n2\npistole\n4\n;;7.3.2020\n6\n7\n8\n"
                                  "1;a;12;Alpha;Beta;b;c;d;5\r\n"
                                  "2;a;13;Gamma;Delta;b;c;d;\n"
                                  "3;a;14;too;short;b;c;d\n"
                                  "\n"
                                  "4;a;x;No;Number;b;c;d;x;more\n"
                                  "5;a;15;;;b;c;d;6\n"
                                  "6;a;16; Spaced ; Name ;b;c;d;7\n"
                                  ";;;\n"
                                  "7;a; 017 ;Pasted\v\x1b;Cell\t;b;c;d;8\n"
                                  "8;a;99999999999;Big;Number;b;c;d;\n"
                                  "9;a;-5;Minus;Five;b;c;d;\n"
                                  "10;a;100000;Too;High;b;c;d;\n"
                                  "11;a;99999;Highest;Number;b;c;d;");
    const StartList list = readStartList(text.toUtf8());
    QCOMPARE(list.discipline, 0);

    // A start number that cannot be used is 0 here, while its trimmed text is kept, so the line
    // stays in the list and the caller can still show what was typed. The rows put the upper limit
    // at 99999: 100000 gives 0, as do -5 and a number too large to hold.
    struct Expected
    {
        int line;
        int startNumber;
        QString startNumberText;
        QString name;
        int targetNumber;
    };
    // Each run of control characters in a name becomes one blank.
    const std::vector<Expected> expected {
        { 9, 12, "12", "Alpha Beta", 5 },
        { 10, 13, "13", "Gamma Delta", 0 },
        { 13, 0, "x", "No Number", 0 },
        { 14, 15, "15", "", 6 },
        { 15, 16, "16", "Spaced   Name", 7 },
        { 17, 17, "017", "Pasted Cell", 8 },
        { 18, 0, "99999999999", "Big Number", 0 },
        { 19, 0, "-5", "Minus Five", 0 },
        { 20, 0, "100000", "Too High", 0 },
        { 21, 99999, "99999", "Highest Number", 0 },
    };
    // Compared before the loop, since a failed comparison ends the test and so keeps the loop from
    // reading past the shorter list.
    QCOMPARE(list.entries.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        QCOMPARE(list.entries[i].lineNumber, expected[i].line);
        QCOMPARE(list.entries[i].startNumber, expected[i].startNumber);
        QCOMPARE(list.entries[i].startNumberText, expected[i].startNumberText);
        QCOMPARE(list.entries[i].name, expected[i].name);
        QCOMPARE(list.entries[i].targetNumber, expected[i].targetNumber);
    }
    // The short line holds text; the empty line and the bare separators do not.
    QCOMPARE(list.otherLines, std::vector<int> { 11 });
}

// The encoding column holds the one name reported for the whole list, while single lines may have
// been read differently. The competitor's name shows how the last line was read.
void FormatsTest::startListIsReadInItsEncoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<QString>("name");

    // The head is plain ASCII and has the same bytes in both encodings, so the competitor lines
    // alone decide the outcome. It already contains the start of the first competitor, up to the
    // name.
    const QString head = QStringLiteral("Cup\n2\npistole\n4\n5\n6\n7\n8\n1;a;12;");
    const QString name = QStringLiteral("Žluťoučký;Kůň");
    QTextCodec *cp1250 = QTextCodec::codecForName("Windows-1250");
    QTest::newRow("Windows-1250") << cp1250->fromUnicode(head + name + ";b;c;d;5") << "windows-1250"
                                  << "Žluťoučký Kůň";
    QTest::newRow("UTF-8") << (head + name + ";b;c;d;5").toUtf8() << "UTF-8"
                           << "Žluťoučký Kůň";
    // Text without accented letters fits both encodings and is reported as UTF-8.
    QTest::newRow("plain ASCII") << (head + "Novak;Jan;b;c;d;5").toUtf8() << "UTF-8"
                                 << "Novak Jan";
    // A line that UTF-8 cannot hold is read as Windows-1250, the rest as UTF-8.
    QTest::newRow("UTF-8 with one Windows-1250 line")
            << (head + name + ";b;c;d;5\n2;a;13;").toUtf8() + cp1250->fromUnicode("Tůma;X;b;c;d;")
            << "UTF-8"
            << "Tůma X";
    // The byte C5 announces a letter of two bytes in UTF-8, but a semicolon follows. The line is
    // therefore read as Windows-1250, where C5 is a letter by itself, and the separator after it
    // is not swallowed.
    QTest::newRow("UTF-8 cut in the middle of a letter")
            << cp1250->fromUnicode(head) + QByteArray("Ko\xc5;X;b;c;d;") << "windows-1250"
            << "KoĹ X";
}

void FormatsTest::startListIsReadInItsEncoding()
{
    QFETCH(QByteArray, bytes);
    const StartList list = readStartList(bytes);
    QTEST(list.encoding, "encoding");
    // Must come before back(), which is undefined for an empty list.
    QVERIFY(!list.entries.empty());
    QTEST(list.entries.back().name, "name");
    // Every other line keeps its own reading.
    if (list.entries.size() > 1)
        QCOMPARE(list.entries.front().name, QStringLiteral("Žluťoučký Kůň"));
}

void FormatsTest::startListFieldsFollowSemicolonCsvQuoting_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("fields");

    QTest::newRow("plain") << "1;a;;b" << QStringList { "1", "a", "", "b" };
    QTest::newRow("separator in quotes")
            << "1;\"Klub; Praha\";x" << QStringList { "1", "Klub; Praha", "x" };
    // Inside quotes a doubled quote stands for one. The second field consists of four quotes: the
    // outer two enclose it and the inner two give a single quote.
    QTest::newRow("doubled quotes") << "\"a\"\"b\";\"\"\"\"" << QStringList { "a\"b", "\"" };
    QTest::newRow("empty quoted field") << "\"\";x" << QStringList { "", "x" };
    // A quote opens a quoted field only as its first character. Further on it is ordinary text and
    // is kept.
    QTest::newRow("quote inside an unquoted field")
            << "Jan \"Honza\";x" << QStringList { "Jan \"Honza\"", "x" };
    // Text after the closing quote is added to the field instead of being dropped, up to the next
    // separator.
    QTest::newRow("text after the closing quote") << "\"ab\"cd;x" << QStringList { "abcd", "x" };
    // A quote left open cannot reach into the next line; the field ends with the line and keeps
    // what it has.
    QTest::newRow("quote left open runs to the line end")
            << "1;\"Klub; Praha" << QStringList { "1", "Klub; Praha" };
    // The blank makes the quote no longer the first character, so the quotes remain as text and
    // the blank is not trimmed here.
    QTest::newRow("blank before a quote keeps it")
            << "1; \"a\";x" << QStringList { "1", " \"a\"", "x" };
}

void FormatsTest::startListFieldsFollowSemicolonCsvQuoting()
{
    QFETCH(QString, line);
    QTEST(startListFields(line), "fields");
}

void FormatsTest::shortStartListHasNoCompetitors()
{
    const StartList list = readStartList(QByteArrayLiteral("Cup;x\n2\npuska"));
    QCOMPARE(list.competitionName, QStringLiteral("Cup"));
    QCOMPARE(list.discipline, 1);
    QVERIFY(!list.competitionDate);
    QVERIFY(list.entries.empty());
}

// Creates a main function with a QCoreApplication, as no window system is needed. The moc file is
// included after it because a class with Q_OBJECT declared in a source file needs its generated
// code in that same file.
QTEST_GUILESS_MAIN(FormatsTest)
#include "tst_formats.moc"

void FormatsTest::startListDetailsFromChosenColumns_data()
{
    // Columns are numbered from 1 in the order club, category, birth year, team, sex, and 0 means
    // that none was chosen. Shifting them to start at 0 would make the first column look like no
    // choice.
    QTest::addColumn<StartListColumns>("columns");
    QTest::addColumn<CompetitorDetails>("expected");
    QTest::addColumn<QString>("sex");

    QTest::newRow("none chosen") << StartListColumns {} << CompetitorDetails {} << "";
    // Column 6 gives the club, 7 the category, 2 the birth year and 10 the team. Column 12 holds "
    // žena", which is trimmed and stored as "Z".
    QTest::newRow("all five") << StartListColumns { 6, 7, 2, 10, 12 }
                              << CompetitorDetails { "SSK Plzeň", "Ženy", "1990", "SSK Plzeň A" }
                              << "Z";
    // The blanks around the text go, and the tab within it becomes one blank, as in names.
    QTest::newRow("trimmed and cleaned")
            << StartListColumns { 11, 0, 0, 0, 0 }
            << CompetitorDetails { "TJ Dukla Praha", "", "", "" } << "";
    // The line has 13 fields, so columns 14, 15 and 40 do not exist. They give empty values just
    // like a column that was not chosen.
    QTest::newRow("column past the line")
            << StartListColumns { 14, 0, 40, 0, 15 } << CompetitorDetails {} << "";
    // " Muž" in column 13 is recognised despite its blank and its capital letter.
    QTest::newRow("male") << StartListColumns { 0, 0, 0, 0, 13 } << CompetitorDetails {} << "M";
    // A category name is no sex, even where it tells one.
    QTest::newRow("no sex") << StartListColumns { 0, 0, 0, 0, 7 } << CompetitorDetails {} << "";
}

// The sex has its own column in the table and is compared on its own, because the expected details
// list only the first four values.
void FormatsTest::startListDetailsFromChosenColumns()
{
    QFETCH(StartListColumns, columns);
    QFETCH(CompetitorDetails, expected);
    // Split at plain semicolons, as the text has no quotes. Blanks and the tab remain in the
    // fields, so the cleaning has to come from detailsFromColumns.
    const QStringList fields = QStringLiteral("1;1990;12;Novák;Jan;SSK Plzeň;Ženy;x;5;SSK Plzeň "
                                              "A; TJ Dukla\tPraha ; žena; Muž")
                                       .split(QLatin1Char(';'));
    const CompetitorDetails details = detailsFromColumns(fields, columns);
    QCOMPARE(details.club, expected.club);
    QCOMPARE(details.category, expected.category);
    QCOMPARE(details.birthYear, expected.birthYear);
    QCOMPARE(details.team, expected.team);
    QTEST(details.sex, "sex");
}
