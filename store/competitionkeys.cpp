/*
 * Turns competition values into the flat keys of the ini file and back. competitionKeys writes
 * them; competitionValuesFromKeys reads them through one KeyReader, which logs values it cannot
 * use and puts a fallback in their place, so a damaged file still gives a complete set of values.
 * changedCompetitionKeys turns two sets of values into keys and carries only their differences
 * into a stored map, while competitionKeysOf picks the competition's keys out of a station's
 * settings. Reading and writing share the key names and prefixes, so renaming one cuts off the
 * values in files already written.
 */
#include "competitionkeys.h"

#include "logger.h"

#include <QStringList>

#include <map>

namespace {

const QString nameKey = QStringLiteral("competitionName");
const QString dateKey = QStringLiteral("competitionDate");
const QString placeKey = QStringLiteral("competitionPlace");
const QString longPDFNameKey = QStringLiteral("longPDFName");
const QString threeShotsFinalKey = QStringLiteral("threeShotsFinal");
const QString liveResultsKey = QStringLiteral("liveResults");
const QString teamSizeKey = QStringLiteral("teamSize");
const QString resultsFolderKey = QStringLiteral("resultsFileFolder");
const QString categoriesPrefix = QStringLiteral("categories/");
// Lies under categoriesPrefix as well, so a walk over the rows by prefix meets this key too and
// has to pass over it.
const QString categoriesSizeKey = QStringLiteral("categories/size");

// The target settings dialog offers 1 to 10 shots on a target.
constexpr int mostShotsPerTarget = 10;

QString disciplinePrefix(competitionType discipline)
{
    return discipline == pistol ? QStringLiteral("pistol") : QStringLiteral("rifle");
}

// Columns are known by the shape of their key, not from a list, so a new one is read and stored
// without a change here. The slash test keeps out keys inside a group.
bool isStartListColumnKey(const QString &key)
{
    return key.startsWith(QLatin1String("startList")) && key.endsWith(QLatin1String("Column"))
            && !key.contains(QLatin1Char('/'));
}

// Rows count from 1, as QSettings numbers its arrays: row 2 and "name" give "categories/2/name".
QString categoryKey(int row, const char *field)
{
    return categoriesPrefix + QString::number(row) + QLatin1Char('/') + QLatin1String(field);
}

// The text of a value as the file holds it. QSettings reads an unquoted text
// with commas ("Memoriál, Praha" typed by hand) as a list.
QString textOf(const QVariant &value)
{
    // The list has lost the spacing around its commas, so "a,b" comes back as "a, b".
    if (value.type() == QVariant::StringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

// Reads the keys, logging each value that cannot be used.
class KeyReader
{
public:
    KeyReader(const QVariantMap &keys, const QString &source) : m_keys(keys), m_source(source) { }

    bool has(const QString &key) const { return m_keys.contains(key); }
    QString text(const QString &key, const QString &fallback = QString()) const
    {
        // The fallback is for a missing key only; a key that is there with nothing after it gives
        // an empty text.
        return has(key) ? textOf(m_keys.value(key)) : fallback;
    }

    void warn(const QString &key, const QString &problem) const
    {
        Logger::log(QStringLiteral("%1: %2 \"%3\" %4").arg(m_source, key, text(key), problem),
                    WARNING);
    }
    void warn(const QString &problem) const
    {
        Logger::log(m_source + QStringLiteral(": ") + problem, WARNING);
    }

    bool flag(const QString &key, bool fallback) const
    {
        if (!has(key))
            return fallback;
        // Case and outer spaces do not matter, but an empty value is neither word, so it is logged
        // and the fallback used.
        const QString value = text(key).trimmed().toLower();
        if (value == QLatin1String("true") || value == QLatin1String("1"))
            return true;
        if (value == QLatin1String("false") || value == QLatin1String("0"))
            return false;
        warn(key,
             QStringLiteral("is neither true nor false, %1 used")
                     .arg(fallback ? QStringLiteral("true") : QStringLiteral("false")));
        return fallback;
    }

    // A whole number from 'lowest' to 'highest', or the fallback.
    int number(const QString &key, int fallback, int lowest, int highest) const
    {
        if (!has(key))
            return fallback;
        bool isNumber = false;
        // toInt also refuses an empty text and a number too large for an int, so both end in the
        // warning just as letters do. With the range 1 to 1000, a 0 is a number but still gives
        // the fallback.
        const int value = text(key).trimmed().toInt(&isNumber);
        if (isNumber && value >= lowest && value <= highest)
            return value;
        warn(key,
             QStringLiteral("is no whole number from %1 to %2, %3 used")
                     .arg(lowest)
                     .arg(highest)
                     .arg(fallback));
        return fallback;
    }

    // A number that may be left out (or empty): nothing then.
    std::optional<int> limit(const QString &key, int lowest, int highest) const
    {
        const QString value = text(key).trimmed();
        if (value.isEmpty())
            return std::nullopt;
        bool isNumber = false;
        const int limit = value.toInt(&isNumber);
        if (isNumber && limit >= lowest && limit <= highest)
            return limit;
        warn(key,
             QStringLiteral("is no whole number from %1 to %2, no limit used")
                     .arg(lowest)
                     .arg(highest));
        return std::nullopt;
    }

    // A value of one of the names or numbers a conversion knows; else the
    // conversion's own fallback, logged.
    int choice(const QString &key, const QString &fallback, const QStringList &known,
               int (*convert)(const QString &)) const
    {
        // The fallback comes as text and takes the same way as a stored value, so it has to be
        // among 'known', or a missing key would be logged as a bad one. 'known' only decides on
        // the warning; the result is the conversion's in both cases.
        const QString value = text(key, fallback);
        if (!known.contains(value))
            warn(key,
                 QStringLiteral("is not one of %1, %2 used")
                         .arg(known.join(QStringLiteral(", ")))
                         .arg(convert(value)));
        return convert(value);
    }

private:
    // A reference, not a copy: the map must outlive the reader.
    const QVariantMap &m_keys;
    QString m_source;
};

CompetitionInfo readInfo(const KeyReader &reader)
{
    const CompetitionInfo defaults = CompetitionValues::defaults().info;
    CompetitionInfo info;
    info.competitionName = reader.text(nameKey);
    info.competitionPlace = reader.text(placeKey);
    // Three cases: no key gives the default date, an empty value leaves the date invalid without a
    // word, and a text that is no ISO date leaves it invalid with a warning.
    if (!reader.has(dateKey)) {
        info.competitionDate = defaults.competitionDate;
    } else {
        const QString date = reader.text(dateKey).trimmed();
        info.competitionDate = QDate::fromString(date, Qt::ISODate);
        // An empty date is a date nobody has set yet.
        if (!date.isEmpty() && !info.competitionDate.isValid())
            reader.warn(dateKey, QStringLiteral("is no date (YYYY-MM-DD), no date used"));
    }
    info.longPDFName = reader.flag(longPDFNameKey, defaults.longPDFName);
    info.threeShotsFinal = reader.flag(threeShotsFinalKey, defaults.threeShotsFinal);
    info.liveResults = reader.flag(liveResultsKey, defaults.liveResults);
    info.teamSize = reader.number(teamSizeKey, defaults.teamSize, 1, 1000);
    return info;
}

CompetitionSettings readSettings(const KeyReader &reader, competitionType discipline)
{
    const QString prefix = disciplinePrefix(discipline);
    const CompetitionSettings defaults = defaultSettings(discipline);
    // Names and numbers are both listed: competitionKeys writes these choices as numbers, and the
    // defaults are passed as numbers too, so a list without them would log a warning for a good
    // file.
    static const QStringList targets = {
        "AirPistolSingle", "AirRifleSingle", "AirRifleFive", "AirRifleTen", "0", "1", "2", "3"
    };
    static const QStringList scorings = { "wholePoints", "decimalPoints", "0", "1" };
    static const QStringList orientations = { "correct",    "ninetyDegClockwise",
                                              "upsidedown", "ninetyDegCounterClockwise",
                                              "0",          "1",
                                              "2",          "3" };
    CompetitionSettings settings;
    const QString innerTenKey = prefix + QStringLiteral("InnerTen");
    // Kept as written, so the file keeps what the operator typed.
    settings.innerTen = reader.text(innerTenKey, defaults.innerTen);
    if (!isTenValue(settings.innerTen))
        reader.warn(innerTenKey,
                    QStringLiteral("is no ten value: inner tens count from %1")
                            .arg(defaultInnerTen(discipline)));
    settings.scoring = reader.choice(prefix + QStringLiteral("Scoring"),
                                     QString::number(defaults.scoring), scorings, scoringFromText);
    settings.target = reader.choice(prefix + QStringLiteral("Target"),
                                    QString::number(defaults.target), targets, targetFromText);
    settings.shotsPerTarget = reader.number(prefix + QStringLiteral("ShotsPerTarget"),
                                            defaults.shotsPerTarget, 1, mostShotsPerTarget);
    // Has no key of its own: it is worked out from the target and the shots, so both must be read
    // before it.
    settings.deviceCommand = makeDeviceCommand(settings.target, settings.shotsPerTarget);
    settings.targetOrientation = reader.choice(prefix + QStringLiteral("TargetOrientation"),
                                               QString::number(defaults.targetOrientation),
                                               orientations, targetOrientationFromText);
    return settings;
}

std::optional<Category> readCategory(const KeyReader &reader, int row)
{
    Category category;
    // Trimmed first, so a name of spaces alone counts as none and the row is dropped.
    category.name = reader.text(categoryKey(row, "name")).trimmed();
    if (category.name.isEmpty()) {
        reader.warn(QStringLiteral("category %1 has no name, it is left out").arg(row));
        return std::nullopt;
    }
    category.minAge = reader.limit(categoryKey(row, "minAge"), 0, highestCategoryAge);
    category.maxAge = reader.limit(categoryKey(row, "maxAge"), 0, highestCategoryAge);
    // Only a warning: a category from 40 to 30 stays in the table, so the operator's row is not
    // lost when the file is next written. With one limit missing there is nothing to compare.
    if (category.minAge && category.maxAge && *category.minAge > *category.maxAge)
        reader.warn(QStringLiteral("category %1 (%2) is for ages %3 to %4: nobody fits it")
                            .arg(row)
                            .arg(category.name)
                            .arg(*category.minAge)
                            .arg(*category.maxAge));
    const QString sexKey = categoryKey(row, "sex");
    const QString sex = reader.text(sexKey).trimmed();
    category.sex = sexFromText(sex);
    // An empty result means both sexes, which is also what an empty text asks for, so only a text
    // that was there and not understood is logged.
    if (!sex.isEmpty() && category.sex.isEmpty())
        reader.warn(sexKey, QStringLiteral("is neither M nor Z, the category is for both"));
    category.rifleShots = reader.number(categoryKey(row, "rifleShots"), defaultMatchShots, 1, 200);
    category.pistolShots =
            reader.number(categoryKey(row, "pistolShots"), defaultMatchShots, 1, 200);
    category.title = reader.text(categoryKey(row, "title")).trimmed();
    return category;
}

// The result is packed and loses the row numbers. With rows 1, 2 and 4 and a size of 3, row 4 is
// left out as beyond the size, two of three rows are found, which is logged, and the table holds
// two categories.
std::vector<Category> readCategories(const QVariantMap &keys, const KeyReader &reader)
{
    // The rows the keys name, whatever the size says: a table with holes
    // keeps the rows it has.
    std::map<int, bool> rows;
    // The map is sorted by key, so the categories' keys stand together from lowerBound on. They
    // are sorted as text, with "categories/10/" before "categories/2/"; collecting the numbers in
    // a std::map brings the rows into number order.
    for (auto key = keys.lowerBound(categoriesPrefix);
         key != keys.cend() && key.key().startsWith(categoriesPrefix); ++key) {
        const QStringList parts = key.key().mid(categoriesPrefix.size()).split(QLatin1Char('/'));
        bool isNumber = false;
        const int row = parts.first().toInt(&isNumber);
        // Takes only keys of the form number/field, which passes over "categories/size" with its
        // single part.
        if (parts.size() == 2 && isNumber && row >= 1)
            rows[row] = true;
    }
    const int highestRow = rows.empty() ? 0 : rows.rbegin()->first;
    int size = highestRow;
    if (reader.has(categoriesSizeKey)) {
        bool isNumber = false;
        size = reader.text(categoriesSizeKey).trimmed().toInt(&isNumber);
        if (!isNumber || size < 0) {
            reader.warn(categoriesSizeKey,
                        QStringLiteral("is no number of categories, the %1 "
                                       "rows listed are read")
                                .arg(rows.size()));
            // With the highest row as the size, no listed row lies beyond it, so an unusable size
            // drops none of them.
            size = highestRow;
        }
    } else if (!rows.empty()) {
        reader.warn(QStringLiteral("categories/size is missing, the %1 rows listed are read")
                            .arg(rows.size()));
    }
    std::vector<Category> categories;
    int listed = 0;
    for (const auto &row : rows) {
        if (row.first > size) {
            reader.warn(QStringLiteral("category %1 lies beyond categories/size %2, it is left "
                                       "out")
                                .arg(row.first)
                                .arg(size));
            continue;
        }
        // Counted before the row is read, so a row without a name gets its own warning and is not
        // reported as missing as well.
        ++listed;
        if (const std::optional<Category> category = readCategory(reader, row.first))
            categories.push_back(*category);
    }
    if (listed < size)
        reader.warn(QStringLiteral("categories/size is %1 but %2 of the rows are there, the "
                                   "table holds those")
                            .arg(size)
                            .arg(listed));
    return categories;
}

} // namespace

QVariantMap competitionKeys(const CompetitionValues &values)
{
    QVariantMap keys;
    const CompetitionInfo &info = values.info;
    keys.insert(nameKey, info.competitionName);
    // An invalid date gives an empty text, which readInfo takes back as a date not set.
    keys.insert(dateKey, info.competitionDate.toString(Qt::ISODate));
    keys.insert(placeKey, info.competitionPlace);
    keys.insert(longPDFNameKey, info.longPDFName);
    keys.insert(threeShotsFinalKey, info.threeShotsFinal);
    keys.insert(liveResultsKey, info.liveResults);
    keys.insert(teamSizeKey, info.teamSize);
    // The endings of these keys are spelled out here and again in readSettings, so the two must be
    // changed together.
    for (const competitionType discipline : { pistol, rifle }) {
        const QString prefix = disciplinePrefix(discipline);
        const CompetitionSettings &settings = values.settings(discipline);
        keys.insert(prefix + QStringLiteral("InnerTen"), settings.innerTen);
        keys.insert(prefix + QStringLiteral("Scoring"), settings.scoring);
        keys.insert(prefix + QStringLiteral("Target"), settings.target);
        keys.insert(prefix + QStringLiteral("ShotsPerTarget"),
                    QString::number(settings.shotsPerTarget));
        keys.insert(prefix + QStringLiteral("TargetOrientation"), settings.targetOrientation);
    }
    keys.insert(resultsFolderKey, values.resultsFolder);
    for (auto column = values.startListColumns.cbegin(); column != values.startListColumns.cend();
         ++column)
        keys.insert(column.key(), column.value());
    keys.insert(categoriesSizeKey, int(values.categories.size()));
    for (int row = 1; row <= int(values.categories.size()); ++row) {
        const Category &category = values.categories[row - 1];
        keys.insert(categoryKey(row, "name"), category.name);
        // A limit that is not set gets no key, and KeyReader::limit reads a missing key as no
        // limit.
        if (category.minAge)
            keys.insert(categoryKey(row, "minAge"), *category.minAge);
        if (category.maxAge)
            keys.insert(categoryKey(row, "maxAge"), *category.maxAge);
        keys.insert(categoryKey(row, "sex"), category.sex);
        keys.insert(categoryKey(row, "rifleShots"), category.rifleShots);
        keys.insert(categoryKey(row, "pistolShots"), category.pistolShots);
        keys.insert(categoryKey(row, "title"), category.title);
    }
    return keys;
}

CompetitionValues competitionValuesFromKeys(const QVariantMap &keys, const QString &source)
{
    const KeyReader reader(keys, source);
    CompetitionValues values;
    values.info = readInfo(reader);
    values.pistolSettings = readSettings(reader, pistol);
    values.rifleSettings = readSettings(reader, rifle);
    values.resultsFolder = reader.text(resultsFolderKey);
    for (auto key = keys.cbegin(); key != keys.cend(); ++key) {
        // A column number that cannot be used becomes 0, but its key stays in the map and is
        // written again.
        if (isStartListColumnKey(key.key()))
            values.startListColumns.insert(key.key(), reader.number(key.key(), 0, 0, 10000));
    }
    values.categories = readCategories(keys, reader);
    return values;
}

// Merges three states: what the file holds, what this station had and what it wants now. Where the
// last two agree, the stored value stays, even if another station has changed it, and so do keys
// that neither of them has.
QVariantMap changedCompetitionKeys(const QVariantMap &stored, const CompetitionValues &before,
                                   const CompetitionValues &after)
{
    const QVariantMap was = competitionKeys(before);
    const QVariantMap now = competitionKeys(after);
    QVariantMap changed = stored;
    // The table is replaced whole or not at all. Its rows are known only by number, and taking out
    // row 1 moves all later rows up, so a merge key by key could mix the rows of two different
    // tables.
    const bool categoriesChanged = before.categories != after.categories;
    if (categoriesChanged) {
        for (auto key = changed.lowerBound(categoriesPrefix);
             key != changed.end() && key.key().startsWith(categoriesPrefix);)
            key = changed.erase(key);
    }
    // Keys of both sides are needed: one that only 'before' has, such as a start list column since
    // dropped, must be removed from the file.
    QStringList keys = was.keys() + now.keys();
    keys.removeDuplicates();
    for (const QString &key : keys) {
        const bool category = key.startsWith(categoriesPrefix);
        // Once the table has changed, its keys are written even where their values are equal,
        // since the loop above has erased them all.
        if (category ? !categoriesChanged : was.value(key) == now.value(key))
            continue;
        if (now.contains(key))
            changed.insert(key, now.value(key));
        else
            changed.remove(key);
    }
    return changed;
}

QVariantMap competitionKeysOf(const QSettings &stationSettings)
{
    // The defaults serve here only as the list of known key names; their values are not used.
    // Column keys are recognised by their shape instead. The place and the categories are not
    // taken over, so a file made from a station's settings starts with an empty place and an empty
    // table.
    const QVariantMap all = competitionKeys(CompetitionValues::defaults());
    QVariantMap keys;
    for (const QString &key : stationSettings.allKeys()) {
        const bool competitionKey =
                (all.contains(key) && !key.startsWith(categoriesPrefix) && key != placeKey)
                || isStartListColumnKey(key);
        if (competitionKey)
            keys.insert(key, stationSettings.value(key));
    }
    return keys;
}
