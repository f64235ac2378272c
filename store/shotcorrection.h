#ifndef SHOTCORRECTION_H
#define SHOTCORRECTION_H

#include "shot.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// A correction the operator makes to a competitor's shots: a run of shots
// deleted, or one shot inserted. Shot numbers count from 1.
struct ShotCorrection
{
    enum Kind { Delete, Insert };
    Kind kind = Delete;
    // Delete: the first and the last shot that go. Insert: the number the new
    // shot gets (one past the last shot appends it); 'last' is unused.
    int first = 0;
    int last = 0;
    // Insert: the value of the new shot.
    QString value;

    static ShotCorrection deletion(int first, int last);
    static ShotCorrection insertion(int number, const QString &value);
};

// Whether the correction can be made to a competitor with that many shots.
bool correctionFits(const ShotCorrection &correction, int shotCount);

// The lines of a results file (without line ends) with the competitor's shots
// picked out: every line that holds a valid shot of his, in file order. Other
// lines (another competitor's, unreadable ones) are kept as they are.
struct ResultsLines
{
    QStringList lines;
    std::vector<int> shotLines; // the index in 'lines' of each shot
    std::vector<Shot> shots;
};

ResultsLines splitResultsLines(const QStringList &lines, int startNumber);

// The same shots: value, position and inner-ten flag of each, in order.
bool sameShots(const std::vector<Shot> &left, const std::vector<Shot> &right);

// The lines with the correction made: deleted shots lose their lines, an
// inserted shot gets a line of its own (its inner-ten flag from its value and
// the discipline), every other line stays as it was, flag included. Nothing
// when the correction does not fit the shots.
std::optional<QStringList> correctedLines(const ResultsLines &file,
                                          const ShotCorrection &correction, int startNumber,
                                          competitionType discipline);

#endif // SHOTCORRECTION_H
