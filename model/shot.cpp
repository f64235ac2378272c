/*
 * Checks, completes and scores shot values held as text. Typed input is first brought to the
 * dotted form; scoring then reads the digits by position, which works only because valueTenths
 * checks the form beforehand. Scores and comparisons use integer tenths, so no rounding error
 * arises.
 */
#include "shot.h"

#include <QRegExp>

namespace {

// ASCII digits only: any other Unicode digit would count as 0.
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

int digit(QChar c)
{
    return c.unicode() - '0';
}

} // namespace

// Checked by hand rather than by a pattern: the results list reads every shot
// of the competition after each strip, and a pattern costs more than the rest.
bool isValidShotValue(const QString &value)
{
    if (value.size() == 4)
        return value.startsWith(QLatin1String("10.")) && isDigit(value.at(3));
    if (value.size() != 3 || value.at(1) != QLatin1Char('.') || !isDigit(value.at(2)))
        return false;
    const QChar points = value.at(0);
    // A zero before the point is valid only as "0.0"; "0.5" is refused.
    return (points >= QLatin1Char('1') && points <= QLatin1Char('9'))
            || (points == QLatin1Char('0') && value.at(2) == QLatin1Char('0'));
}

void normalizeShotValue(QString &value)
{
    if (QRegExp(QStringLiteral("^(?:10),[0-9]|[0-9],[0-9]$")).exactMatch(value)) {
        value[value.size() - 2] = QLatin1Char('.');
        return;
    }
    // Digits without a separator: "95" becomes "9.5" and "104" becomes "10.4".
    if (QRegExp(QStringLiteral("^(?:10)[0-9]|[0-9]{2}$")).exactMatch(value))
        value.insert(value.size() - 1, QLatin1Char('.'));
}

void normalizeTypedShotValue(QString &value, int scoring)
{
    // Must run before normalizeShotValue, which would read "10" as two digits and make it "1.0".
    if (value == QLatin1String("10")
        || (scoring == 0 && QRegExp(QStringLiteral("[0-9]")).exactMatch(value)))
        value.append(QLatin1String(".0"));
    normalizeShotValue(value);
}

bool isTenValue(const QString &value)
{
    return QRegExp(QStringLiteral("^10\\.[0-9]$")).exactMatch(value);
}

bool isInnerTen(const QString &value, const QString &threshold)
{
    return isTenValue(value) && isTenValue(threshold)
            && valueTenths(value) >= valueTenths(threshold);
}

int wholePoints(const QString &value)
{
    return valueTenths(value) / 10;
}

int valueTenths(const QString &value)
{
    if (!isValidShotValue(value))
        return 0;
    const int size = value.size();
    // Four characters can only be a ten here, so "10.4" gives 100 + 4 = 104.
    return (size == 4 ? 100 : digit(value.at(0)) * 10) + digit(value.at(size - 1));
}

int scoreTenths(const QString &value, int scoring)
{
    const int tenths = valueTenths(value);
    // Whole points drop the tenths of the shot: 97 - 7 = 90.
    return scoring == 1 ? tenths : tenths - tenths % 10;
}

QString tenthsText(int tenths, int scoring)
{
    if (scoring != 1)
        return QString::number(tenths / 10);
    return QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10);
}
