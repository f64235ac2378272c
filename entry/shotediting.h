#ifndef SHOTEDITING_H
#define SHOTEDITING_H

#include "shooter.h"

// The record that replaces a competitor's file of a stage after a correction:
// his start number, his discipline (it decides the inner-ten flags of the
// rewritten lines) and his shots of that stage, each validated again.
Shooter recordForRewrite(const Shooter &current, Stage stage = Stage::Match);

#endif // SHOTEDITING_H
