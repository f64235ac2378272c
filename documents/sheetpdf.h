#ifndef SHEETPDF_H
#define SHEETPDF_H

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

class SheetScene;

// The A4 PDF file of a sheet. The pages are rendered into memory; the file is
// replaced only when end() has written the whole document, so a failed write
// (a full disk) leaves any older sheet of the same path as it was.
class SheetPdf
{
public:
    explicit SheetPdf(const QString &path);

    // Starts painting. When the document cannot be painted, tells the
    // operator and the event log and returns false.
    bool begin();
    void addPage(SheetScene &page);
    // Writes the file. When it cannot be written, tells the operator and the
    // event log and returns false.
    bool end();

private:
    QString m_path;
    QBuffer m_buffer;
    QPdfWriter m_writer;
    QPainter m_painter;
    bool m_hasPage = false;
};

#endif // SHEETPDF_H
