/*
 * Paints sheet pages into a PDF held in memory, then hands the finished bytes to replaceFile().
 * The order of calls is begin(), addPage() for each page, then end(), which must close the painter
 * before the buffer is read. A failure in begin() or end() is reported there, so the caller needs
 * only the returned flag.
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
    if (m_painter.begin(&m_writer))
        return true;
    QMessageBox::critical(nullptr, QStringLiteral("Chyba"),
                          QStringLiteral("Není možné vygenerovat PDF soubor - pravděpodobně jej "
                                         "někdo používá."),
                          QMessageBox::Ok);
    Logger::log(QStringLiteral("Failed to create - painter couldn't begin"), WARNING);
    return false;
}

void SheetPdf::addPage(SheetScene &page)
{
    // QPdfWriter starts with its first page already open, so a page break is needed only from the
    // second call on.
    if (m_hasPage)
        m_writer.newPage();
    m_hasPage = true;
    page.scene().render(&m_painter, QRectF(), QRectF(), Qt::KeepAspectRatio);
}

bool SheetPdf::end()
{
    m_painter.end();
    if (replaceFile(m_path, m_buffer.data()))
        return true;
    Logger::log(QStringLiteral("Failed to write PDF file ") + m_path, ERROR);
    QMessageBox::critical(nullptr, QStringLiteral("Chyba"),
                          QStringLiteral("PDF soubor %1 se nepodařilo zapsat - zkontrolujte "
                                         "místo na disku a zda jej nemá otevřený jiný "
                                         "program.")
                                  .arg(QDir::toNativeSeparators(m_path)),
                          QMessageBox::Ok);
    return false;
}
