#ifndef STARTLIST_H
#define STARTLIST_H

#include "shooter.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <set>
#include <vector>

// One competitor line of a start list.
struct StartListEntry
{
    int lineNumber = 0; // in the file, counted from 1
    int startNumber = 0; // 0 when field 3 is no whole number from 1 to 99999
    QString startNumberText; // field 3 trimmed, to name the line by
    QString name; // the two name fields joined by one blank, cleaned as cleanedName() cleans
    int targetNumber = 0; // 0 when no target strip is assigned yet, or field 9 is no strip number
    QString targetNumberText; // field 9 trimmed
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
    QString encoding; // the encoding the text was read in, for the log
    std::vector<StartListEntry> entries; // competitor lines in file order
    // Lines from line 9 on that hold text but fewer than nine fields.
    std::vector<int> otherLines;
};

// The start numbers a start list may give: a whole number from 1 to 99999.
constexpr int highestStartNumber = 99999;

// Reads a start list: eight header lines (missing ones read as empty), then one
// competitor per line from line 9; lines with fewer than nine fields are no
// competitors. Registration systems are Windows programs: bytes that are not
// valid UTF-8 are read as Windows-1250; valid UTF-8 (and so plain ASCII) is
// read in the local 8-bit encoding, or as a byte-order mark says.
StartList readStartList(const QByteArray &bytes);

// The start list in a file; nothing when the file cannot be read.
std::optional<StartList> readStartListFile(const QString &path);

// Why the import leaves a competitor line out, for the operator; nothing when
// it is added. 'stored' holds the start numbers of the shooters file, 'listed'
// the line of each start number added from the list so far.
std::optional<QString> reasonLeftOut(const StartListEntry &entry, const std::set<int> &stored,
                                     const std::map<int, int> &listed);

// A line the import left out, named for the operator, with why.
struct LeftOutLine
{
    int lineNumber = 0;
    QString description;
};

// What one import did.
struct StartListImport
{
    bool read = false; // false when the file was missing or could not be read
    int added = 0; // competitors written to the shooters file
    bool writeFailed = false; // the import stopped at a line that could not be written
    std::vector<LeftOutLine> leftOut; // in file order
    // Competitors added without their strip: field 9 held no strip number.
    std::vector<LeftOutLine> unpaired;
};

// The operator's text of an import that read its file: how many competitors and
// pairs were added, and every line left out with why.
QString importSummary(const StartListImport &import, int pairsAdded);
// Why a competitor the import adds gets no pair; nothing when his strip is
// paired or none is given.
std::optional<QString> reasonUnpaired(const StartListEntry &entry);

// The lines left out, one per line under a heading; for a box.
QString leftOutText(const StartListImport &import);
// The same in one line, for the status bar.
QString importStatus(const StartListImport &import, int pairsAdded);

#endif // STARTLIST_H
