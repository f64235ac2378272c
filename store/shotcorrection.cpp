/*
 * Picks a competitor's shots out of the lines of a results file and applies one correction to a
 * copy of those lines. splitResultsLines() notes the line index of each shot, and correctedLines()
 * finds through these indexes the lines to remove or the place to insert. Shot numbers count from
 * 1, the indexes from 0.
 */
#include "shotcorrection.h"

#include "competitionsettings.h"
#include "formats.h"

#include <algorithm>

ShotCorrection ShotCorrection::deletion(int first, int last)
{
    return { Delete, first, last, QString() };
}

ShotCorrection ShotCorrection::insertion(int number, const QString &value)
{
    return { Insert, number, number, value };
}

bool correctionFits(const ShotCorrection &correction, int shotCount)
{
    // One past the last shot is allowed: with 3 shots the number may be 1 to 4, with none only 1.
    if (correction.kind == ShotCorrection::Insert)
        return correction.first >= 1 && correction.first <= shotCount + 1
                && isValidShotValue(correction.value);
    return correction.first >= 1 && correction.first <= correction.last
            && correction.last <= shotCount;
}

ResultsLines splitResultsLines(const QStringList &lines, int startNumber)
{
    ResultsLines file;
    file.lines = lines;
    for (int i = 0; i < lines.size(); ++i) {
        const std::optional<Shot> shot = decodeResultLine(lines.at(i), startNumber);
        if (shot && isValidShotValue(shot->value)) {
            // Both lists grow together, so shotLines[n] is the line of shots[n].
            file.shotLines.push_back(i);
            file.shots.push_back(*shot);
        }
    }
    return file;
}

bool sameShots(const std::vector<Shot> &left, const std::vector<Shot> &right)
{
    // With both ends given, std::equal also finds lists of different length unequal.
    return std::equal(left.cbegin(), left.cend(), right.cbegin(), right.cend(),
                      [](const Shot &a, const Shot &b) {
                          return a.value == b.value && a.xPos == b.xPos && a.yPos == b.yPos
                                  && a.innerTen == b.innerTen;
                      });
}

std::optional<QStringList> correctedLines(const ResultsLines &file,
                                          const ShotCorrection &correction, int startNumber,
                                          competitionType discipline)
{
    const int count = int(file.shots.size());
    if (!correctionFits(correction, count))
        return std::nullopt;
    QStringList lines = file.lines;
    if (correction.kind == ShotCorrection::Delete) {
        // From the back, so the indexes still to go do not move.
        for (int n = correction.last; n >= correction.first; --n)
            lines.removeAt(file.shotLines.at(n - 1));
        return lines;
    }
    Shot inserted { correction.value, QStringLiteral("0.0"), QStringLiteral("0.0"), Accepted,
                    isInnerTen(correction.value, discipline) };
    QString line = storedResultLine(startNumber, inserted);
    line.chop(2); // the lines are held without their line ends
    // The new line goes before the shot that holds the number now, else right behind the last
    // shot, else to the end of the file. With shots at indexes 0, 2 and 5, number 2 is inserted at
    // index 2 and number 4 at index 6.
    const int at = correction.first <= count ? file.shotLines.at(correction.first - 1)
            : count > 0                      ? file.shotLines.back() + 1
                                             : lines.size();
    lines.insert(at, line);
    return lines;
}
