#ifndef STRIPSLOTS_H
#define STRIPSLOTS_H

#include "shot.h"

#include <QColor>
#include <QStringList>

#include <vector>

// The ten slots of the target-strip input dialog, one per input field.

constexpr int stripSize = 10;

// An empty slot: no value, no measured position.
Shot emptySlot();
std::vector<Shot> emptyStrip();

// A shot from the machine as it enters its slot: a rejected shot loses its
// value, so the operator has to type one or the shot is dropped.
Shot slotFromMachine(const Shot &shot);

// The background of an input field for the machine's mark of its shot.
QColor fieldColor(ShotStatus status);

// Takes the texts of the ten fields into the slots: a text that differs from
// its slot's value was typed by the operator and replaces the slot, losing the
// position the machine measured for the old value. Returns which slots were
// typed.
std::vector<bool> takeFieldTexts(std::vector<Shot> &strip, const QStringList &texts);

// Whether a shot the machine rejected still has an empty field: the series
// then waits for the operator to type its value or leave it out by OK.
bool awaitsTypedValue(const std::vector<Shot> &strip, const QStringList &texts);

// Repairs the slot values in field order (9,5 and 95 become 9.5) up to the
// first non-empty value that is still not valid and returns that slot's index,
// or -1 when every slot is empty or valid. Typed slots follow the operator's
// typing rule under the competitor's scoring ("10" is 10.0, and in whole
// points "9" is 9.0); the machine's values only get the shorthand repairs.
int normalizeStrip(std::vector<Shot> &strip, const std::vector<bool> &typed, int scoring);

// The non-empty texts of the fields, in field order.
QStringList heldValues(const QStringList &texts);

// The numbers (from 1) of the fields whose shot the machine rejected and that
// are still empty: confirming the strip drops these shots.
QList<int> emptyRejectedFields(const std::vector<Shot> &strip, const QStringList &texts);

#endif // STRIPSLOTS_H
