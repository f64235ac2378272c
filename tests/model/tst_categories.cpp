/*
 * Checks how written text for sex becomes a code, how birth year and sex pick a category for a
 * given year, and how a category name decides the number of match shots. Most tests are tables: Qt
 * Test calls the function ending in _data first, then runs its partner once per row. The partner
 * fetches columns by name, so column names and types must agree in both. The tests share no state,
 * as each one builds its own categories.
 */
#include "categories.h"

#include <QtTest>

// Qt Test finds the tests through the meta-object, so a new one must be declared under private
// slots to be run at all.
class CategoriesTest : public QObject
{
    Q_OBJECT

private slots:
    void sexIsReadAsRegistrationSystemsWriteIt_data();
    void sexIsReadAsRegistrationSystemsWriteIt();
    void federationCategoryFollowsAgeAndSex_data();
    void federationCategoryFollowsAgeAndSex();
    void categoryWithoutSexFitsEveryone();
    void courseOfFireComesFromTheNamedCategory_data();
    void courseOfFireComesFromTheNamedCategory();
};

void CategoriesTest::sexIsReadAsRegistrationSystemsWriteIt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("sex");
    // Letter case and surrounding blanks don't matter. The literals hold UTF-8, hence fromUtf8()
    // below.
    const char *male[] = { "M", "m", "muž", "MUŽ", "muz", " Muz " };
    const char *female[] = { "Ž", "ž", "Z", "z", "žena", "Žena", "zena", "F", "f" };
    // The whole word has to match: "muži" starts with "muž" and "male" with "m", yet both give an
    // empty result.
    const char *neither[] = { "", "x", "muži", "ženy", "male", "1" };
    for (const char *text : male)
        QTest::newRow(text) << QString::fromUtf8(text) << "M";
    // The result is plain ASCII "Z" for every spelling, even "Ž" and "F".
    for (const char *text : female)
        QTest::newRow(text) << QString::fromUtf8(text) << "Z";
    for (const char *text : neither)
        QTest::newRow(text) << QString::fromUtf8(text) << "";
}

void CategoriesTest::sexIsReadAsRegistrationSystemsWriteIt()
{
    QFETCH(QString, text);
    QTEST(sexFromText(text), "sex");
}

void CategoriesTest::federationCategoryFollowsAgeAndSex_data()
{
    QTest::addColumn<QString>("birthYear");
    QTest::addColumn<QString>("sex");
    // An empty category means that nothing may fit.
    QTest::addColumn<QString>("category");
    // Ages in 2027: the year of birth is all that counts, not the birthday.
    QTest::newRow("12, boy") << "2015"
                             << "M"
                             << "mladší žáci";
    QTest::newRow("8, girl") << "2019"
                             << "Z"
                             << "mladší žačky";
    QTest::newRow("13, boy") << "2014"
                             << "M"
                             << "starší žáci";
    QTest::newRow("14, girl") << "2013"
                              << "Z"
                              << "starší žačky";
    QTest::newRow("15, boy") << "2012"
                             << "M"
                             << "mladší dorostenci";
    QTest::newRow("16, girl") << "2011"
                              << "Z"
                              << "mladší dorostenky";
    QTest::newRow("18, boy") << "2009"
                             << "M"
                             << "starší dorostenci";
    QTest::newRow("19, girl") << "2008"
                              << "Z"
                              << "juniorky";
    QTest::newRow("20, boy") << "2007"
                             << "M"
                             << "junioři";
    QTest::newRow("21, man") << "2006"
                             << "M"
                             << "muži";
    // Blanks around the year are ignored: 2027 - 1957 = 70.
    QTest::newRow("70, woman") << " 1957 "
                               << "Z"
                               << "ženy";
    // The year is valid here (age 37), so the missing sex alone rules out every category.
    QTest::newRow("no sex fits no federation category") << "1990"
                                                        << ""
                                                        << "";
    QTest::newRow("no year") << ""
                             << "M"
                             << "";
    // Leading digits are not enough; the text as a whole must be a number.
    QTest::newRow("year is no number") << "90s"
                                       << "M"
                                       << "";
}

void CategoriesTest::federationCategoryFollowsAgeAndSex()
{
    QFETCH(QString, birthYear);
    QFETCH(QString, sex);
    const std::vector<Category> categories = federationCategories();
    // QCOMPARE wants the same type on both sides, hence the size_t.
    QCOMPARE(categories.size(), size_t(12));
    const Category *found = fittingCategory(categories, birthYear, sex, 2027);
    // No match is a null pointer, turned into an empty string to compare with the rows that expect
    // "".
    QTEST(found ? found->name : QString(), "category");
    if (found)
        QCOMPARE(found->matchShots(rifle), defaultMatchShots);
}

void CategoriesTest::categoryWithoutSexFitsEveryone()
{
    // Neither category sets a sex, so an empty one fits as well as "Z". Age 2027 - 2015 = 12 falls
    // under the maximum of 14, and 2027 - 2012 = 15 just reaches the minimum of 15.
    Category pupils;
    pupils.name = QStringLiteral("žáci");
    pupils.maxAge = 14;
    pupils.rifleShots = 30;
    Category adults;
    adults.name = QStringLiteral("dospělí");
    adults.minAge = 15;
    const std::vector<Category> categories = { pupils, adults };
    QCOMPARE(fittingCategory(categories, QStringLiteral("2015"), QString(), 2027)->name,
             pupils.name);
    QCOMPARE(fittingCategory(categories, QStringLiteral("2012"), QStringLiteral("Z"), 2027)->name,
             adults.name);
    // The first fitting row decides when ranges overlap.
    Category everyone;
    // No limits are set, so age 12 fits this category and pupils alike; being first in the list
    // decides.
    everyone.name = QStringLiteral("všichni");
    const std::vector<Category> overlapping = { everyone, pupils };
    QCOMPARE(fittingCategory(overlapping, QStringLiteral("2015"), QString(), 2027)->name,
             everyone.name);
}

void CategoriesTest::courseOfFireComesFromTheNamedCategory_data()
{
    QTest::addColumn<QString>("category");
    // Passed as int, so the enum needs no metatype declaration; the test casts it back.
    QTest::addColumn<int>("discipline");
    QTest::addColumn<int>("shots");
    QTest::newRow("rifle of youth") << "dorost" << int(rifle) << 40;
    // Youth sets its rifle shots only, so pistol keeps the default of 60.
    QTest::newRow("pistol of youth") << "dorost" << int(pistol) << 60;
    QTest::newRow("other letter case and blanks") << " DOROST " << int(rifle) << 40;
    QTest::newRow("pupils prone") << "žáci" << int(rifle) << 30;
    // A name missing from the list, like an empty one, falls back to 60 shots.
    QTest::newRow("not listed") << "ženy" << int(rifle) << 60;
    QTest::newRow("none") << "" << int(rifle) << 60;
}

void CategoriesTest::courseOfFireComesFromTheNamedCategory()
{
    Category youth;
    youth.name = QStringLiteral("Dorost");
    youth.rifleShots = 40;
    Category pupils;
    pupils.name = QStringLiteral("žáci");
    pupils.rifleShots = 30;
    pupils.pistolShots = 30;
    QFETCH(QString, category);
    QFETCH(int, discipline);
    QTEST(matchShotsOf({ youth, pupils }, category, competitionType(discipline)), "shots");
}

// Generates a main() without an application object. The moc output is included after it because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_APPLESS_MAIN(CategoriesTest)
#include "tst_categories.moc"
