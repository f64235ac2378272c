#ifndef SHEETFIXTURE_H
#define SHEETFIXTURE_H

#include "competitionsettings.h"

#include <QString>

#include <memory>

class Logger;

// Gives each test of the result documents a fresh working folder with an
// event log of its own, and sets the competition information the documents
// read.
class SheetFixture
{
public:
    SheetFixture();
    ~SheetFixture();

    // Returns the new folder, ending with "/".
    QString start(const CompetitionInfo &info);

private:
    std::unique_ptr<Logger> m_logger;
};

#endif // SHEETFIXTURE_H
