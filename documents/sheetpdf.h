#ifndef SHEETPDF_H
#define SHEETPDF_H

#include <QPainter>
#include <QPdfWriter>

class SheetScene;

// The A4 PDF file of a sheet. Opening it replaces any older file of the same
// path; each page added is one scene rendered onto a whole page.
class SheetPdf
{
public:
    explicit SheetPdf(const QString &path);

    // Starts painting. When the file cannot be painted (another program may
    // hold it open), tells the operator and the event log and returns false.
    bool begin();
    void addPage(SheetScene &page);
    void end();

private:
    QPdfWriter m_writer;
    QPainter m_painter;
    bool m_hasPage = false;
};

#endif // SHEETPDF_H
