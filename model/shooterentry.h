#ifndef SHOOTERENTRY_H
#define SHOOTERENTRY_H

#include "shooter.h"

#include <QString>

#include <vector>

// One line of the shooters file with the competitor's shots. The record reads
// every discipline it does not know as air pistol; the entry keeps the field
// as written and whether it names air pistol or air rifle, so that readers
// such as the results list can leave the other lines out.
struct ShooterEntry
{
    Shooter shooter;
    QString disciplineField;
    bool knownDiscipline = false;
    int lineNumber = 0; // in the shooters file, counting from 1
};

// A start number on more than one line: the line that counts and the others,
// in file order.
struct RepeatedStartNumber
{
    ShooterEntry used;
    std::vector<ShooterEntry> leftOut;
};

// One competitor per start number, as the lookup finds him: the first line of
// the number with a known discipline, or its first line when none has one. In
// file order; repeated, when given, gets every start number on several lines.
std::vector<ShooterEntry>
competitorPerStartNumber(const std::vector<ShooterEntry> &entries,
                         std::vector<RepeatedStartNumber> *repeated = nullptr);

#endif // SHOOTERENTRY_H
