/*
 * Keeps a competitor's match and final shots in two lists and changes them one shot at a time.
 * Adding validates the value first, and assignment refills both lists through the same path. Shot
 * numbers from callers count from 1 and are checked against the list before they become an index;
 * a number out of range changes nothing and is logged when inserting or deleting. The cleaning of
 * names stands apart and touches no record.
 */
#include "shooter.h"

#include "logger.h"

#include <QtGlobal>

Shooter &Shooter::operator=(const Shooter &other)
{
    // The lists are cleared before they are refilled, so assigning a record to itself would
    // otherwise lose its shots.
    if (this == &other)
        return *this;
    m_name = other.m_name;
    m_discipline = other.m_discipline;
    m_shotsPerTarget = other.m_shotsPerTarget;
    m_startNumber = other.m_startNumber;
    m_targetNumber = other.m_targetNumber;
    m_scoring = other.m_scoring;
    m_details = other.m_details;
    m_shots.clear();
    m_finalShots.clear();
    // addShot takes no status, so every copied shot ends up Accepted.
    for (const Shot &shot : other.m_shots)
        addShot(shot.value, shot.xPos, shot.yPos, shot.innerTen);
    for (const Shot &shot : other.m_finalShots)
        addFinalShot(shot.value, shot.xPos, shot.yPos, shot.innerTen);
    return *this;
}

QString cleanedName(const QString &text)
{
    QString cleaned;
    cleaned.reserve(text.size());
    bool inBreak = false;
    for (const QChar c : text) {
        // The line and paragraph separators are not control characters by category, so they are
        // tested by themselves.
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator) {
            // Blanks next to a break belong to it: "Novák \r\n Jan" is "Novák Jan".
            while (!inBreak && cleaned.endsWith(QLatin1Char(' ')))
                cleaned.chop(1);
            // Only the first character of a run adds the space; inBreak makes "\r\n" give one, not
            // two.
            if (!inBreak)
                cleaned += QLatin1Char(' ');
            inBreak = true;
        } else if (!(inBreak && c == QLatin1Char(' '))) {
            cleaned += c;
            inBreak = false;
        }
    }
    // A break at either end has left a space here, which trimming removes.
    return cleaned.trimmed();
}

static QString describeShot(const QString &shotValue, const QString &xPos, const QString &yPos)
{
    return shotValue + QLatin1Char(';') + xPos + QLatin1Char(';') + yPos;
}

bool Shooter::addShot(const QString &shotValue, const QString &xPos, const QString &yPos,
                      bool innerTen)
{
    if (!isValidShotValue(shotValue)) {
        Logger::log(QStringLiteral("addShot(shotValue, xPos, yPos) failed at shot: ")
                            + describeShot(shotValue, xPos, yPos),
                    WARNING);
        return false;
    }
    m_shots.push_back(Shot { shotValue, xPos, yPos, Accepted, innerTen });
    return true;
}

bool Shooter::addFinalShot(const QString &shotValue, const QString &xPos, const QString &yPos,
                           bool innerTen)
{
    if (!isValidShotValue(shotValue)) {
        Logger::log(QStringLiteral("addFinalShot(shotValue, xPos, yPos) failed at shot: ")
                            + describeShot(shotValue, xPos, yPos),
                    WARNING);
        return false;
    }
    m_finalShots.push_back(Shot { shotValue, xPos, yPos, Accepted, innerTen });
    return true;
}

bool Shooter::insertShot(int n, const QString &value, Stage stage)
{
    std::vector<Shot> &list = shotList(stage);
    const int count = static_cast<int>(list.size());
    // count + 1 is allowed and appends the shot after the last one.
    if (n < 1 || n > count + 1) {
        Logger::log(QStringLiteral("Failed to insert shot with number %1 - current shots of "
                                   "shooter: %2")
                            .arg(n)
                            .arg(count),
                    WARNING);
        return false;
    }
    list.insert(list.begin() + (n - 1),
                Shot { value, QStringLiteral("0.0"), QStringLiteral("0.0"), Accepted });
    return true;
}

bool Shooter::deleteShot(int n, Stage stage)
{
    std::vector<Shot> &list = shotList(stage);
    const int count = static_cast<int>(list.size());
    if (n < 1 || n > count) {
        Logger::log(QStringLiteral("Failed to delete shot with number %1 - current shots of "
                                   "shooter: %2")
                            .arg(n)
                            .arg(count),
                    WARNING);
        return false;
    }
    list.erase(list.begin() + (n - 1));
    return true;
}

QString Shooter::shotValue(int n, Stage stage) const
{
    const std::vector<Shot> &list = shotList(stage);
    // A missing shot gives "00.0", which is no valid shot value: it counts 0 tenths, and
    // ShotsModel can tell it from a miss, "0.0".
    if (n < 1 || n > static_cast<int>(list.size()))
        return QStringLiteral("00.0");
    return list[n - 1].value;
}

int Shooter::nextTargetIndex(Stage stage) const
{
    // The competition file never gives a shots-per-target below 1; a record
    // filled otherwise counts it as 1 rather than divide by zero or count
    // backwards.
    const int perTarget = qMax(1, m_shotsPerTarget);
    // With 2 shots per target, 3 shots give 3 / 2 + 1 = 2, the target still being filled, and 4
    // shots give 3, a fresh one.
    return static_cast<int>(shotList(stage).size()) / perTarget + 1;
}

QString Shooter::resultFileName() const
{
    return QString::number(m_startNumber) + QStringLiteral(".CSV");
}
