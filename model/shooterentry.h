#ifndef SHOOTERENTRY_H
#define SHOOTERENTRY_H

#include "shooter.h"

#include <QString>

// One line of the shooters file with the competitor's shots. The record reads
// every discipline it does not know as air pistol; the entry keeps the field
// as written and whether it names air pistol or air rifle, so that readers
// such as the results list can leave the other lines out.
struct ShooterEntry
{
    Shooter shooter;
    QString disciplineField;
    bool knownDiscipline = false;
};

#endif // SHOOTERENTRY_H
