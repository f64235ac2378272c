/*
 * Works out which category a competitor belongs to and how many match shots follow from it.
 * Lookups go through the table in order and return a pointer to the first match, or nullptr. The
 * pointer refers to an element of the caller's vector, so it holds only while that vector lives
 * and is not reallocated. Sex is compared as the codes M and Z, which sexFromText makes from free
 * text and federationCategories puts into its table.
 */
#include "categories.h"

#include <QStringList>

bool Category::operator==(const Category &other) const
{
    return name == other.name && minAge == other.minAge && maxAge == other.maxAge
            && sex == other.sex && rifleShots == other.rifleShots
            && pistolShots == other.pistolShots && title == other.title;
}

int validMatchShots(int shots)
{
    // A count out of range is replaced, not clamped: 200 stays 200, while 0 and 201 both become
    // 60.
    return shots >= 1 && shots <= 200 ? shots : defaultMatchShots;
}

QString sexFromText(const QString &text)
{
    const QString word = text.trimmed().toLower();
    static const QStringList male = { QStringLiteral("m"), QStringLiteral("muž"),
                                      QStringLiteral("muz") };
    static const QStringList female = { QStringLiteral("ž"), QStringLiteral("z"),
                                        QStringLiteral("žena"), QStringLiteral("zena"),
                                        QStringLiteral("f") };
    if (male.contains(word))
        return QStringLiteral("M");
    if (female.contains(word))
        return QStringLiteral("Z");
    return QString();
}

const Category *categoryNamed(const std::vector<Category> &categories, const QString &name)
{
    const QString wanted = name.trimmed();
    // A blank name has to stop here, or it would match a category whose own name is blank.
    if (wanted.isEmpty())
        return nullptr;
    for (const Category &category : categories) {
        if (category.name.trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return &category;
    }
    return nullptr;
}

int matchShotsOf(const std::vector<Category> &categories, const QString &category,
                 competitionType discipline)
{
    const Category *found = categoryNamed(categories, category);
    return found ? found->matchShots(discipline) : defaultMatchShots;
}

const Category *fittingCategory(const std::vector<Category> &categories, const QString &birthYear,
                                const QString &sex, int competitionYear)
{
    bool isNumber = false;
    const int year = birthYear.trimmed().toInt(&isNumber);
    if (!isNumber || year <= 0)
        return nullptr;
    // Only the year counts, not the birthday: someone born in 2010 is 14 throughout 2024, so the
    // limits 13 to 14 fit and 15 to 16 do not.
    const int age = competitionYear - year;
    for (const Category &category : categories) {
        // Both limits are inclusive. The test asks whether a limit is set, not whether it is
        // nonzero, so a maximum of 0 still limits.
        if ((category.minAge && age < *category.minAge)
            || (category.maxAge && age > *category.maxAge))
            continue;
        // The comparison is exact, so the sex must already be a code: the word "muž" would fit
        // only categories for both.
        if (!category.sex.isEmpty() && category.sex != sex)
            continue;
        return &category;
    }
    return nullptr;
}

const Category *categoryToAssign(const std::vector<Category> &categories,
                                 const CompetitorDetails &details, int competitionYear)
{
    if (!details.category.trimmed().isEmpty())
        return nullptr;
    return fittingCategory(categories, details.birthYear, details.sex, competitionYear);
}

std::vector<Category> federationCategories()
{
    struct Group
    {
        const char *boys;
        const char *girls;
        std::optional<int> minAge;
        std::optional<int> maxAge;
    };
    // The ranges join without gap or overlap, so an age falls into one group only: 12 into the
    // first, 13 into the second.
    const Group groups[] = {
        { "mladší žáci", "mladší žačky", std::nullopt, 12 },
        { "starší žáci", "starší žačky", 13, 14 },
        { "mladší dorostenci", "mladší dorostenky", 15, 16 },
        { "starší dorostenci", "starší dorostenky", 17, 18 },
        { "junioři", "juniorky", 19, 20 },
        { "muži", "ženy", 21, std::nullopt },
    };
    std::vector<Category> categories;
    for (const Group &group : groups) {
        Category boys;
        boys.name = QString::fromUtf8(group.boys);
        boys.minAge = group.minAge;
        boys.maxAge = group.maxAge;
        boys.sex = QStringLiteral("M");
        // The copy carries the age limits over; name and sex must be replaced afterwards to tell
        // the two entries apart.
        Category girls = boys;
        girls.name = QString::fromUtf8(group.girls);
        girls.sex = QStringLiteral("Z");
        categories.push_back(boys);
        categories.push_back(girls);
    }
    return categories;
}
