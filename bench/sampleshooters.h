#ifndef SAMPLESHOOTERS_H
#define SAMPLESHOOTERS_H

#include "shooter.h"

// Competitors with shots as a scoring machine reports them: positions spread
// around the centre and values that follow from the distance.

// A competitor of the discipline with shotCount match shots and finalCount
// final shots; the same seed gives the same shots.
Shooter sampleShooter(competitionType discipline, int startNumber, const QString &name,
                      int shotCount, int finalCount, unsigned seed);

#endif // SAMPLESHOOTERS_H
