/*
 * Turns stored names or numbers into setting codes, builds the scoring machine's command and
 * decides what counts as an inner ten. The parsers report no error: text they do not know falls
 * back to a fixed code. The inner-ten threshold and competitionInfo are read from the Competition
 * record on each call, so they follow a change of settings without being told of it.
 */
#include "competitionsettings.h"

#include "competition.h"

bool CompetitionSettings::operator==(const CompetitionSettings &other) const
{
    return target == other.target && scoring == other.scoring && innerTen == other.innerTen
            && shotsPerTarget == other.shotsPerTarget && deviceCommand == other.deviceCommand
            && targetOrientation == other.targetOrientation;
}

bool CompetitionInfo::operator==(const CompetitionInfo &other) const
{
    return competitionName == other.competitionName && competitionDate == other.competitionDate
            && competitionPlace == other.competitionPlace && longPDFName == other.longPDFName
            && threeShotsFinal == other.threeShotsFinal && liveResults == other.liveResults
            && teamSize == other.teamSize;
}

int targetFromText(const QString &text)
{
    if (text == QLatin1String("AirPistolSingle") || text == QLatin1String("0"))
        return 0;
    if (text == QLatin1String("AirRifleSingle") || text == QLatin1String("1"))
        return 1;
    if (text == QLatin1String("AirRifleFive") || text == QLatin1String("2"))
        return 2;
    // Unknown text ends here too, an empty one included, not only "AirRifleTen" and "3".
    return 3;
}

int scoringFromText(const QString &text)
{
    return text == QLatin1String("decimalPoints") || text == QLatin1String("1") ? 1 : 0;
}

int targetOrientationFromText(const QString &text)
{
    if (text == QLatin1String("ninetyDegClockwise") || text == QLatin1String("1"))
        return 1;
    if (text == QLatin1String("ninetyDegCounterClockwise") || text == QLatin1String("3"))
        return 3;
    if (text == QLatin1String("upsidedown") || text == QLatin1String("2"))
        return 2;
    return 0;
}

int shotsPerTargetFromText(const QString &text)
{
    // toInt gives 0 for text that is no number, so "abc", "0" and "-2" all become 1.
    return qMax(1, text.toInt());
}

QString targetCode(int target)
{
    switch (target) {
    case 0:
        return QStringLiteral("LP");
    case 1:
        return QStringLiteral("LGES");
    case 2:
        return QStringLiteral("LG5");
    case 3:
        return QStringLiteral("LG10");
    default:
        return QString();
    }
}

QString makeDeviceCommand(int target, int shotsPerTarget)
{
    // Target 3 with 1 shot gives "SCH=LG10;TEA=ZT;SSC=1;SGE=10;TEM;RIA=ZR;".
    return QStringLiteral("SCH=") + targetCode(target) + QStringLiteral(";TEA=ZT;SSC=")
            + QString::number(shotsPerTarget) + QStringLiteral(";SGE=10;TEM;RIA=ZR;");
}

CompetitionSettings defaultSettings(competitionType discipline)
{
    CompetitionSettings settings;
    if (discipline == pistol) {
        settings.target = 0;
        settings.scoring = 0;
        settings.shotsPerTarget = 2;
    } else {
        settings.target = 3;
        settings.scoring = 1;
        settings.shotsPerTarget = 1;
    }
    settings.innerTen = defaultInnerTen(discipline);
    // Must come after the branches, since the command is built from the target and shots they set:
    // SCH=LP with SSC=2 for pistol, SCH=LG10 with SSC=1 for rifle.
    settings.deviceCommand = makeDeviceCommand(settings.target, settings.shotsPerTarget);
    return settings;
}

QString defaultInnerTen(competitionType discipline)
{
    return discipline == pistol ? QStringLiteral("10.4") : QStringLiteral("10.2");
}

QString innerTenThreshold(competitionType discipline)
{
    const QString setting = Competition::instance().settings(discipline).innerTen;
    // A pistol setting of 9.5 is no ten, so 10.4 applies instead; a setting of 10.3 is used as it
    // stands.
    return isTenValue(setting) ? setting : defaultInnerTen(discipline);
}

bool isInnerTen(const QString &value, competitionType discipline)
{
    // Other disciplines have to be turned away first, because the settings lookup and
    // defaultInnerTen treat whatever is not pistol as rifle.
    if (discipline != pistol && discipline != rifle)
        return false;
    // The threshold is a text, so this calls the overload for two texts and does not recurse.
    return isInnerTen(value, innerTenThreshold(discipline));
}

CompetitionInfo competitionInfo()
{
    return Competition::instance().info();
}
