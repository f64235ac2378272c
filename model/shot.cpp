#include "shot.h"

#include <QRegExp>

#include <cmath>

bool isValidShotValue(const QString &value)
{
    return QRegExp(QStringLiteral("^(?:10)\\.\\d|[1-9]\\.\\d|0\\.0$")).exactMatch(value);
}

void normalizeShotValue(QString &value)
{
    if (QRegExp(QStringLiteral("^(?:10),\\d|\\d,\\d$")).exactMatch(value)) {
        value[value.size() - 2] = QLatin1Char('.');
        return;
    }
    if (QRegExp(QStringLiteral("^(?:10)\\d|\\d{2}$")).exactMatch(value))
        value.insert(value.size() - 1, QLatin1Char('.'));
}

bool isTenValue(const QString &value)
{
    return QRegExp(QStringLiteral("^10\\.\\d$")).exactMatch(value);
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
    return static_cast<int>(std::floor(value.toFloat()));
}
