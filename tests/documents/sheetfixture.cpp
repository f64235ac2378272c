#include "sheetfixture.h"

#include "competition.h"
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
    // Without a competition file the record keeps them for the test process.
    Competition::instance().change([&info](CompetitionValues &values) { values.info = info; });
    return folder;
}
