#ifndef SHEETPDF_H
#define SHEETPDF_H

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

class SheetScene;

// A sheet painted in memory, ready to be written to its file.
struct PaintedSheet
{
    QString path;
    QByteArray pdf;
    bool painted = false;
};

// The A4 PDF document of a sheet, rendered into memory. It shows nothing to
// the operator, so a sheet may be painted on any thread; writeSheet, on the
// window's thread, writes it and tells of failures.
class SheetPdf
{
public:
    explicit SheetPdf(const QString &path);

    // Starts painting; false when the document cannot be painted.
    bool begin();
    void addPage(SheetScene &page);
    PaintedSheet end();
    // What a sheet that could not be painted leaves.
    PaintedSheet failed() const;

private:
    QString m_path;
    QBuffer m_buffer;
    QPdfWriter m_writer;
    QPainter m_painter;
    bool m_hasPage = false;
};

// Replaces the sheet's file only once the whole document is written, so a
// failed write (a full disk) leaves any older sheet of the same path as it
// was. When the sheet could not be painted or written, tells the operator
// and the event log and returns false.
bool writeSheet(const PaintedSheet &sheet);

#endif // SHEETPDF_H
