#include "competitionsettings.h"

#include <algorithm>

static CompetitionInfo &storedInfo()
{
    static CompetitionInfo info;
    return info;
}

CompetitionInfo competitionInfo()
{
    return storedInfo();
}

void setCompetitionName(const QString &name)
{
    storedInfo().competitionName = name;
}

void setCompetitionDate(const QDate &date)
{
    storedInfo().competitionDate = date;
}

void setLongPDFName(bool longPDFName)
{
    storedInfo().longPDFName = longPDFName;
}

void setThreeShotsFinal(bool threeShotsFinal)
{
    storedInfo().threeShotsFinal = threeShotsFinal;
}

void setLiveResults(bool liveResults)
{
    storedInfo().liveResults = liveResults;
}

void setTeamSize(int teamSize)
{
    storedInfo().teamSize = std::max(teamSize, 1);
}

static CompetitionSettings &storedSettings(competitionType discipline)
{
    static CompetitionSettings pistolSettings;
    static CompetitionSettings rifleSettings;
    return discipline == pistol ? pistolSettings : rifleSettings;
}

CompetitionSettings disciplineSettings(competitionType discipline)
{
    return storedSettings(discipline);
}

void setDisciplineSettings(competitionType discipline, const CompetitionSettings &settings)
{
    storedSettings(discipline) = settings;
}

QString defaultInnerTen(competitionType discipline)
{
    return discipline == pistol ? QStringLiteral("10.4") : QStringLiteral("10.2");
}

QString innerTenThreshold(competitionType discipline)
{
    const QString setting = storedSettings(discipline).innerTen;
    return isTenValue(setting) ? setting : defaultInnerTen(discipline);
}

bool isInnerTen(const QString &value, competitionType discipline)
{
    if (discipline != pistol && discipline != rifle)
        return false;
    return isInnerTen(value, innerTenThreshold(discipline));
}
