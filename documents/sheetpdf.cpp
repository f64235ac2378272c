/*
 * Renders scenes page by page into a PDF held in memory, then hands the bytes over for writing in
 * a separate step. The calls go begin, addPage for each page, end; when begin returns false,
 * failed gives the result instead. Both results carry the path, and writeSheet tells them apart by
 * the painted flag.
 */
#include "sheetpdf.h"

#include "logger.h"
#include "replacefile.h"
#include "sheetscene.h"

#include <QDir>
#include <QMessageBox>

SheetPdf::SheetPdf(const QString &path) : m_path(path), m_writer(&m_buffer)
{
    m_buffer.open(QIODevice::WriteOnly);
    m_writer.setPageSize(QPageSize(QPageSize::A4));
    m_writer.setPageOrientation(QPageLayout::Portrait);
}

bool SheetPdf::begin()
{
    return m_painter.begin(&m_writer);
}

void SheetPdf::addPage(SheetScene &page)
{
    // Beginning to paint already opens the first page, so a new one is started only ahead of the
    // second and later scenes.
    if (m_hasPage)
        m_writer.newPage();
    m_hasPage = true;
    page.scene().render(&m_painter, QRectF(), QRectF(), Qt::KeepAspectRatio);
}

PaintedSheet SheetPdf::end()
{
    // Ending the painter completes the PDF in the buffer, so this comes before its bytes are read.
    m_painter.end();
    return { m_path, m_buffer.data(), true };
}

PaintedSheet SheetPdf::failed() const
{
    return { m_path, QByteArray(), false };
}

bool writeSheet(const PaintedSheet &sheet)
{
    if (!sheet.painted) {
        QMessageBox::critical(nullptr, QStringLiteral("Chyba"),
                              QStringLiteral("Není možné vygenerovat PDF soubor - pravděpodobně "
                                             "jej někdo používá."),
                              QMessageBox::Ok);
        Logger::log(QStringLiteral("Failed to create - painter couldn't begin"), WARNING);
        return false;
    }
    if (replaceFile(sheet.path, sheet.pdf))
        return true;
    Logger::log(QStringLiteral("Failed to write PDF file ") + sheet.path, ERROR);
    QMessageBox::critical(nullptr, QStringLiteral("Chyba"),
                          QStringLiteral("PDF soubor %1 se nepodařilo zapsat - zkontrolujte "
                                         "místo na disku a zda jej nemá otevřený jiný "
                                         "program.")
                                  .arg(QDir::toNativeSeparators(sheet.path)),
                          QMessageBox::Ok);
    return false;
}
