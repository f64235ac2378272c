#ifndef CATEGORIES_H
#define CATEGORIES_H

#include "shooter.h"
#include "shot.h"

#include <QString>

#include <optional>
#include <vector>

// The match's number of shots when nothing else is said: the full course of
// fire of a 10 m competition.
constexpr int defaultMatchShots = 60;

// A category of the competition with its course of fire in each discipline.
// Who fits it follows from the age in the competition's year and the sex.
struct Category
{
    QString name;
    std::optional<int> minAge; // no lower limit when not set
    std::optional<int> maxAge; // no upper limit when not set
    QString sex; // "M", "Z", or empty for both
    int rifleShots = defaultMatchShots;
    int pistolShots = defaultMatchShots;
    QString title; // shown in the table title after the shots, such as "vleže"

    int matchShots(competitionType discipline) const
    {
        return discipline == rifle ? rifleShots : pistolShots;
    }
    bool operator==(const Category &other) const;
    bool operator!=(const Category &other) const { return !(*this == other); }
};

// A number of match shots as the competition file may give it: 1 to 200, else
// the default.
int validMatchShots(int shots);

// "M" or "Z" for the ways registration systems write a sex ("M", "muž", "muz";
// "Ž", "Z", "žena", "zena", "F"; any letter case); empty for anything else.
QString sexFromText(const QString &text);

// The category of the table a competitor's category detail names (compared
// without regard to letter case and surrounding blanks); nothing when the table
// does not list it.
const Category *categoryNamed(const std::vector<Category> &categories, const QString &name);

// The match's number of shots of a competitor: his category's in his
// discipline, or the default when he has none or the table does not list it.
int matchShotsOf(const std::vector<Category> &categories, const QString &category,
                 competitionType discipline);

// The first category of the table whose age range and sex fit a competitor born
// in 'birthYear' (as written; a year that is no whole number fits nothing) in a
// competition of 'competitionYear'. A competitor without a sex fits only
// categories for both.
const Category *fittingCategory(const std::vector<Category> &categories, const QString &birthYear,
                                const QString &sex, int competitionYear);

// The category a competitor without one is to be given: the first of the table
// that fits his year of birth and sex (fittingCategory). Nothing when he has a
// category already, typed or imported: that one is never replaced.
const Category *categoryToAssign(const std::vector<Category> &categories,
                                 const CompetitorDetails &details, int competitionYear);

// The age groups of the Czech shooting federation, boys and men before girls
// and women of each group, all with the full course of fire.
std::vector<Category> federationCategories();

#endif // CATEGORIES_H
