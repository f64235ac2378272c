#ifndef STARTLIST_H
#define STARTLIST_H

#include "shooter.h"

#include <QByteArray>
#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// One competitor line of a start list.
struct StartListEntry
{
    int lineNumber = 0; // in the file, counted from 1
    int startNumber = 0; // 0 when field 3 is no whole number from 1 to 99999
    QString startNumberText; // field 3 trimmed (and capped), to name the line by
    QString name; // the two name fields joined by one blank, cleaned as cleanedName() cleans
    int targetNumber = 0; // 0 when no target strip is assigned yet, or field 9 is no strip number
    QString targetNumberText; // field 9 trimmed (and capped)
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
    int sex = 0;

    bool operator==(const StartListColumns &other) const
    {
        return club == other.club && category == other.category && birthYear == other.birthYear
                && team == other.team && sex == other.sex;
    }
    bool operator!=(const StartListColumns &other) const { return !(*this == other); }
};

// The columns as the competition keeps them, by their keys
// ("startListClubColumn", …, "startListSexColumn"); a missing key is no column.
StartListColumns startListColumnsOf(const QMap<QString, int> &keys);
// The keys of the columns, every one of them written.
QMap<QString, int> startListColumnKeys(const StartListColumns &columns);

// The details of a competitor line from the chosen columns, each trimmed and
// cleaned of control characters; a column the line does not reach is empty.
// The sex is read as sexFromText() reads it: "M", "Z" or none.
CompetitorDetails detailsFromColumns(const QStringList &fields, const StartListColumns &columns);

// What a start list (the registration system's ";"-separated export, one file
// per discipline) holds for the import.
struct StartList
{
    QString competitionName;
    std::optional<QDate> competitionDate; // set when line 5 has a third field
    int discipline = 2; // 0 pistol, 1 rifle, 2 when line 3 names neither
    // The encoding the list was read in, for the log: "UTF-8", "windows-1250"
    // (every line that is not plain ASCII), or the one a byte-order mark names.
    QString encoding;
    // In a list read as UTF-8, the lines that were not and were read as
    // Windows-1250.
    std::vector<int> windows1250Lines;
    std::vector<StartListEntry> entries; // competitor lines in file order
    // Lines from line 9 on that hold text but fewer than nine fields.
    std::vector<int> otherLines;
};

// The start numbers a start list may give: a whole number from 1 to 99999.
constexpr int highestStartNumber = 99999;

// The fields of one line of a start list, by the quoting of semicolon CSV: a
// field that starts with a double quote runs to the next lone double quote and
// may hold ";" and doubled quotes ("a""b" is a"b); text after its closing quote
// belongs to the field too. A quote elsewhere in a field is kept as it is, and
// a line end always ends the line, even inside an unclosed quote.
QStringList startListFields(const QString &line);

// Reads a start list: eight header lines (missing ones read as empty), then one
// competitor per line from line 9; lines with fewer than nine fields are no
// competitors. Lines end with LF or CR LF. Each line is read as its writer
// meant it (decodedLine): UTF-8 when it is valid UTF-8, else Windows-1250, the
// encoding of the Windows programs that export start lists; a byte-order mark
// of UTF-16 or UTF-32 decides for the whole file.
StartList readStartList(const QByteArray &bytes);

// The start list in a file; nothing when the file cannot be read. With
// maxCompetitorLines, only the header and that many lines after it are read
// (a preview of the columns).
std::optional<StartList> readStartListFile(const QString &path, int maxCompetitorLines = -1);

#endif // STARTLIST_H
