#ifndef SAMPLESHOOTERS_H
#define SAMPLESHOOTERS_H

#include "shooter.h"

// Competitors with shots as a scoring machine reports them: positions spread
// around the centre and values that follow from the distance.

// A competitor of the discipline with shotCount match shots and finalCount
// final shots; the same seed gives the same shots.
Shooter sampleShooter(competitionType discipline, int startNumber, const QString &name,
                      int shotCount, int finalCount, unsigned seed);

// Writes a competition into the working directory as the program stores it:
// the shooters file (odd start numbers air pistol, even air rifle) and the
// results files of competitors 1 to competitors, each with 60 shots; the
// first withFinal also with a 24-shot final in "f/". With clubs, every
// competitor has a club, a year of birth, one of 10 categories and one of
// 100 teams (each within one discipline).
void writeSampleCompetition(int competitors, int withFinal, bool withClubs = false);

// The store keeps its paths in config.ini; a benchmark removes them before
// and after its run, so none of its temporary folders stay there.
void forgetStorePaths();

#endif // SAMPLESHOOTERS_H
