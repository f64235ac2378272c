#ifndef STARTLIST_H
#define STARTLIST_H

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

class QTextStream;

// One competitor line of a start list.
struct StartListEntry
{
    int startNumber = 0;
    QString name; // the two name fields joined by one blank, untrimmed
    int targetNumber = 0; // 0 when no target strip is assigned yet
};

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
