/*
 * Guards against formulas first and quotes second, so an added apostrophe lands inside the quotes.
 */
#include "csvfield.h"

QString csvField(const QString &text)
{
    QString field = text;
    // A spreadsheet runs a cell that starts like a formula.
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    if (!field.isEmpty() && formulaStarts.contains(field.front()))
        field.prepend(QLatin1Char('\''));
    static const QString needQuotes = QStringLiteral(";\"\n\r");
    if (std::any_of(field.cbegin(), field.cend(), [](QChar c) { return needQuotes.contains(c); })) {
        // Inner quotes are doubled before the outer pair is added, which must stay single: a"b
        // becomes "a""b".
        field.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        field = QLatin1Char('"') + field + QLatin1Char('"');
    }
    return field;
}
