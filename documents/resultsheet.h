#ifndef RESULTSHEET_H
#define RESULTSHEET_H

#include "competitionsettings.h"
#include "shooter.h"
#include "sheetpdf.h"

class SheetScene;

// A competitor's one-page result sheet: up to six faces with his first 60
// shots plotted on them, the shot list under each face and the sum of each
// ten-shot series.
class ResultSheet
{
public:
    ResultSheet(const Shooter &shooter, const CompetitionInfo &info, int scoring, int orientation);

    QString filePath(const QString &folder) const;
    // Writes the sheet into folder (ending with "/"); false when the PDF
    // cannot be painted or written, which the operator has then been told.
    bool write(const QString &folder) const;
    // Paints the sheet in memory without showing anything; any thread.
    PaintedSheet paint(const QString &folder) const;
    void build(SheetScene &page) const;

private:
    const Shooter m_shooter;
    const CompetitionInfo m_info;
    const int m_scoring;
    const int m_orientation;
};

#endif // RESULTSHEET_H
