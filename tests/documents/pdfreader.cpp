/*
 * Runs poppler's tools as child processes and picks text, a page count or font lines out of their
 * output; a failed run yields a null string, which callers pass on as empty text, -1 or an empty
 * list.
 */
#include "pdfreader.h"

#include <QProcess>
#include <QRegularExpression>

namespace {

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

QString pdfText(const QString &path, int page)
{
    QStringList arguments;
    // Page 3 becomes "-f 3 -l 3"; 0 leaves the range out, so the whole file is read.
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
                  << QString::number(page);
    // The "-" sends the text to standard output, where run() reads it, instead of a file.
    arguments << path << QStringLiteral("-");
    return run(QStringLiteral("pdftotext"), arguments);
}

int pdfPageCount(const QString &path)
{
    const QString info = run(QStringLiteral("pdfinfo"), { path });
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)$"),
                                                             QRegularExpression::MultilineOption)
                                                  .match(info);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QStringList pdfFonts(const QString &path)
{
    // The first two lines are the table's heading.
    return run(QStringLiteral("pdffonts"), { path })
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
            .mid(2);
}
