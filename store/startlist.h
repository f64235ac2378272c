#ifndef STARTLIST_H
#define STARTLIST_H

#include "shooter.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QTextStream;

// One competitor line of a start list.
struct StartListEntry
{
    int startNumber = 0;
    QString name; // the two name fields joined by one blank, untrimmed
    int targetNumber = 0; // 0 when no target strip is assigned yet
    QStringList fields; // the whole line, for the columns the operator chooses
};

// Which fields of a competitor line (counted from 1, 0 = not used) hold the
// details the registration systems put in different places.
struct StartListColumns
{
    int club = 0;
    int category = 0;
    int birthYear = 0;
    int team = 0;
};

// The details of a competitor line from the chosen columns, each trimmed and
// cleaned of control characters; a column the line does not reach is empty.
CompetitorDetails detailsFromColumns(const QStringList &fields, const StartListColumns &columns);

// What a start list (the registration system's ";"-separated export, one file
// per discipline) holds for the import.
struct StartList
{
    QString competitionName;
    std::optional<QDate> competitionDate; // set when line 5 has a third field
    int discipline = 2; // 0 pistol, 1 rifle, 2 when line 3 names neither
    std::vector<StartListEntry> entries; // competitor lines in file order
};

// Reads a start list: eight header lines (missing ones read as empty), then one
// competitor per line from line 9; lines with fewer than nine fields are skipped.
StartList readStartList(QTextStream &in);

#endif // STARTLIST_H
