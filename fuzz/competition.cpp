// The competition file as a person or another station may have written it:
// whatever its bytes, the reader gives values within their ranges, and the
// values it gives, written and read again, stay as they are. A change that
// changes nothing leaves every key of the file as it was.

#include "fuzzsupport.h"

#include "competitionkeys.h"
#include "inibytes.h"

namespace {

// Both reads get the same name, so it cannot make their values differ.
const QString source = QStringLiteral("soutez.ini");

// Holds for the values read from any bytes, so a number out of range in the file must not come
// through the reader. The first broken rule aborts the run.
void checkRanges(const CompetitionValues &values)
{
    fuzzCheck(values.info.teamSize >= 1, "a team has a member");
    for (const competitionType discipline : { pistol, rifle }) {
        const CompetitionSettings settings = values.settings(discipline);
        fuzzCheck(settings.target >= 0 && settings.target <= 3 && settings.scoring >= 0
                          && settings.scoring <= 1 && settings.targetOrientation >= 0
                          && settings.targetOrientation <= 3,
                  "target, scoring and orientation are known values");
        fuzzCheck(settings.shotsPerTarget >= 1 && settings.shotsPerTarget <= 10,
                  "the machine can be set up for the shots per target");
        // The command must be the one made from the target and shots per target of the same
        // settings, not a value that can drift from them.
        fuzzCheck(settings.deviceCommand
                          == makeDeviceCommand(settings.target, settings.shotsPerTarget),
                  "the command follows the target");
    }
    for (const Category &category : values.categories) {
        fuzzCheck(!category.name.isEmpty() && category.name == category.name.trimmed(),
                  "a category has a name", category.name);
        fuzzCheck(category.rifleShots >= 1 && category.rifleShots <= 200
                          && category.pistolShots >= 1 && category.pistolShots <= 200,
                  "a course of fire has 1 to 200 shots", category.name);
        // A missing limit passes. One that is present must lie from 0 to 150, both ends included.
        fuzzCheck(
                (!category.minAge || (*category.minAge >= 0 && *category.minAge <= 150))
                        && (!category.maxAge || (*category.maxAge >= 0 && *category.maxAge <= 150)),
                "ages are ages", category.name);
        fuzzCheck(category.sex.isEmpty() || category.sex == QLatin1String("M")
                          || category.sex == QLatin1String("Z"),
                  "a category is for M, Z or both", category.sex);
    }
}

} // namespace

int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Whether this first read was complete is not asked, since arbitrary bytes may be damaged;
    // only the file written below must read whole.
    const std::optional<IniKeys> read = iniKeysFromBytes(inputBytes(data, size));
    fuzzCheck(read.has_value(), "the bytes can be read");
    const CompetitionValues values = competitionValuesFromKeys(read->keys, source);
    // Checked before writing, so a value out of range is reported as such and not as a failed
    // round trip.
    checkRanges(values);

    const std::optional<QByteArray> written = iniBytesFromKeys(competitionKeys(values));
    fuzzCheck(written.has_value(), "the values can be written");
    const std::optional<IniKeys> again = iniKeysFromBytes(*written);
    fuzzCheck(again && again->complete, "a written file reads whole", QString::fromUtf8(*written));
    // Values are compared, not bytes: the written file may differ from the input where the reader
    // replaced something.
    fuzzCheck(competitionValuesFromKeys(again->keys, source) == values,
              "written values read back the same", QString::fromUtf8(*written));

    // The keys go in as they were read, not as competitionKeys() would write them. A key whose
    // text the reader did not take literally must therefore also survive a change that changes
    // nothing.
    fuzzCheck(changedCompetitionKeys(read->keys, values, values) == read->keys,
              "no change changes no key");
    return 0;
}
