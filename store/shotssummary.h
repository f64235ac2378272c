#ifndef SHOTSSUMMARY_H
#define SHOTSSUMMARY_H

#include <QByteArray>
#include <QString>

#include <optional>

// The match shots of a results file as the competitors window shows them: how
// many, and their sum under either scoring.
struct ShotsSummary
{
    int count = 0;
    int tenths = 0; // every value in tenths ("9.7" counts 97)
    int wholeTenths = 0; // every value in whole points, in tenths ("9.7" counts 90)

    // The sum under a scoring (0 whole points, 1 tenths), in tenths.
    int totalTenths(int scoring) const { return scoring == 1 ? tenths : wholeTenths; }

    bool operator==(const ShotsSummary &other) const
    {
        return count == other.count && tenths == other.tenths && wholeTenths == other.wholeTenths;
    }
    bool operator!=(const ShotsSummary &other) const { return !(*this == other); }
};

// The shots of the competitor's lines in the bytes of a results file, counted
// as the readers of his record count them: a line of ten fields or more whose
// first field is his start number, its value from field 5 or else field 2.
// Only numbers are read, and they are ASCII in every encoding the files are
// written in, so the bytes need no decoding; a UTF-8 byte-order mark is passed
// over.
ShotsSummary summarizeResults(const QByteArray &bytes, int startNumber);

// The same for a file; nothing when it cannot be opened.
std::optional<ShotsSummary> readShotsSummary(const QString &path, int startNumber);

#endif // SHOTSSUMMARY_H
