#include "sheetfixture.h"

#include "logger.h"
#include "workdir.h"

SheetFixture::SheetFixture() = default;

SheetFixture::~SheetFixture() = default;

QString SheetFixture::start(const CompetitionInfo &info)
{
    // The old log must close before the new one opens: both share one file
    // handle.
    m_logger.reset();
    const QString folder = enterFreshWorkingDirectory() + QLatin1Char('/');
    m_logger = std::make_unique<Logger>();
    setCompetitionName(info.competitionName);
    setCompetitionDate(info.competitionDate);
    setLongPDFName(info.longPDFName);
    setThreeShotsFinal(info.threeShotsFinal);
    return folder;
}
