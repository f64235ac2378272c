#include "shot.h"

#include <QRegExp>

bool isValidShotValue(const QString &value)
{
    // ASCII digits only: \d would take any Unicode digit, which then counts as 0.
    return QRegExp(QStringLiteral("^(?:10)\\.[0-9]|[1-9]\\.[0-9]|0\\.0$")).exactMatch(value);
}

void normalizeShotValue(QString &value)
{
    if (QRegExp(QStringLiteral("^(?:10),[0-9]|[0-9],[0-9]$")).exactMatch(value)) {
        value[value.size() - 2] = QLatin1Char('.');
        return;
    }
    if (QRegExp(QStringLiteral("^(?:10)[0-9]|[0-9]{2}$")).exactMatch(value))
        value.insert(value.size() - 1, QLatin1Char('.'));
}

void normalizeTypedShotValue(QString &value, int scoring)
{
    if (value == QLatin1String("10")
        || (scoring == 0 && QRegExp(QStringLiteral("[0-9]")).exactMatch(value)))
        value.append(QLatin1String(".0"));
    normalizeShotValue(value);
}

bool isTenValue(const QString &value)
{
    return QRegExp(QStringLiteral("^10\\.[0-9]$")).exactMatch(value);
}

bool isInnerTen(const QString &value, competitionType discipline)
{
    if (!isTenValue(value))
        return false;
    const QChar tenths = value.at(3);
    switch (discipline) {
    case pistol:
        return tenths > QLatin1Char('4');
    case rifle:
        return tenths > QLatin1Char('1');
    }
    return false;
}

int wholePoints(const QString &value)
{
    return valueTenths(value) / 10;
}

int valueTenths(const QString &value)
{
    QRegExp pattern(QStringLiteral("^([0-9]{1,2})\\.([0-9])$"));
    if (!pattern.exactMatch(value))
        return 0;
    return pattern.cap(1).toInt() * 10 + pattern.cap(2).toInt();
}

int scoreTenths(const QString &value, int scoring)
{
    const int tenths = valueTenths(value);
    return scoring == 1 ? tenths : tenths - tenths % 10;
}

QString tenthsText(int tenths, int scoring)
{
    if (scoring != 1)
        return QString::number(tenths / 10);
    return QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10);
}
