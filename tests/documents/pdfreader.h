#ifndef PDFREADER_H
#define PDFREADER_H

#include <QString>
#include <QStringList>

// Reads written PDF files through poppler's command-line tools.

// The text of the whole file, or of one page (counting from 1).
QString pdfText(const QString &path, int page = 0);

// The number of pages, or -1 when the file is not a readable PDF.
int pdfPageCount(const QString &path);

// One line per font of the file: its name, type, encoding and whether it is
// embedded, as pdffonts lists them.
QStringList pdfFonts(const QString &path);

#endif // PDFREADER_H
