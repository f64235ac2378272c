#include "sheetpdf.h"

#include "logger.h"
#include "sheetscene.h"

#include <QFile>
#include <QMessageBox>

namespace {

// The sheet starts as an empty file, whatever stood there before.
const QString &replaceWithEmptyFile(const QString &path)
{
    QFile::remove(path);
    QFile file(path);
    file.open(QIODevice::ReadWrite);
    file.close();
    return path;
}

} // namespace

SheetPdf::SheetPdf(const QString &path) : m_writer(replaceWithEmptyFile(path))
{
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
    if (m_hasPage)
        m_writer.newPage();
    m_hasPage = true;
    page.scene().render(&m_painter, QRectF(), QRectF(), Qt::KeepAspectRatio);
}

void SheetPdf::end()
{
    m_painter.end();
}
