#ifndef COMPETITIONKEYS_H
#define COMPETITIONKEYS_H

#include "competition.h"

#include <QSettings>
#include <QVariantMap>

// The competition's values as the keys of the competition file: "[General]"
// holds the names config.ini used to hold them under, the group "categories"
// the table of categories as a QSettings array. Pure: text and maps in and
// out, for the file, the first file made from a station's config.ini and the
// fuzz harness alike.

// Every key of the values, as the file stores them.
QVariantMap competitionKeys(const CompetitionValues &values);

// The values the keys give. A missing key takes its default; a value that
// cannot be read falls back as well and is logged as a WARNING naming the
// key, with 'source' (the file) in front. Never fails.
CompetitionValues competitionValuesFromKeys(const QVariantMap &keys, const QString &source);

// The keys of 'stored' with the change from 'before' to 'after' made to them:
// each key whose value differs between the two takes the new value, every
// other key (another station's change, a key of a later version) stays. A
// changed table of categories replaces the whole group.
QVariantMap changedCompetitionKeys(const QVariantMap &stored, const CompetitionValues &before,
                                   const CompetitionValues &after);

// The competition keys a station's settings file holds (the keys the
// competition had before it had a file of its own).
QVariantMap competitionKeysOf(const QSettings &stationSettings);

#endif // COMPETITIONKEYS_H
