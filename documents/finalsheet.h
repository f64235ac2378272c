#ifndef FINALSHEET_H
#define FINALSHEET_H

#include "competitionsettings.h"
#include "shooter.h"
#include "sheetpdf.h"

class SheetScene;

// A competitor's final sheet: the final shots on faces grouped as a final is
// shot (two series of three or five, then pairs), on one page or two.
class FinalSheet
{
public:
    FinalSheet(const Shooter &shooter, const CompetitionInfo &info, int orientation);

    QString filePath(const QString &folder) const;
    // Writes the sheet into folder (ending with "/"); true without writing
    // anything when there is no final, false when the PDF cannot be painted or
    // written.
    bool write(const QString &folder) const;
    // Paints the sheet of a final in memory without showing anything; any
    // thread.
    PaintedSheet paint(const QString &folder) const;
    void build(SheetScene &firstPage, SheetScene &secondPage) const;
    bool needsSecondPage() const;

private:
    const Shooter m_shooter;
    const CompetitionInfo m_info;
    const int m_orientation;
};

#endif // FINALSHEET_H
