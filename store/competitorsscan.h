#ifndef COMPETITORSSCAN_H
#define COMPETITORSSCAN_H

#include "filestamp.h"
#include "shooterentry.h"
#include "shotssummary.h"

#include <QElapsedTimer>
#include <QHash>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

// One competitor of the shooters file, by the line the lookup takes, with his
// match shots summed up.
struct ScannedCompetitor
{
    ShooterEntry entry; // without shots
    ShotsSummary shots;
};

// Whether two lines show the same competitor: all but where they stand in the file.
bool sameCompetitor(const ShooterEntry &a, const ShooterEntry &b);

// The lines of a shooters file as competitors without shots, in file order;
// nothing when the file cannot be opened.
std::optional<std::vector<ShooterEntry>> readShooterLines(const QString &path);

// Follows the competitors of a competition and their match shots as other
// stations and this one change them: each look compares the size and time of
// the shooters file and of every results file with the last look and reads
// only what changed. Not thread-bound: a look may run on any one thread at a
// time.
class CompetitorsScan
{
public:
    using ResultsPath = std::function<QString(int startNumber)>;

    CompetitorsScan(QString shootersPath, ResultsPath resultsPath);

    // Looks at the files now; true when a competitor or his shots changed
    // since the last look (the first look always changes).
    bool look();
    const std::vector<ScannedCompetitor> &competitors() const { return m_competitors; }
    // Files read by the last look, for the curious (tests, benchmarks).
    int filesRead() const { return m_filesRead; }

private:
    bool lookAtShootersFile();
    bool lookAtResultsFiles();

    QString m_shootersPath;
    ResultsPath m_resultsPath;
    QElapsedTimer m_clock;
    bool m_looked = false;
    WatchedFile m_shootersFile;
    struct ResultsFile
    {
        int startNumber = 0;
        QString path;
        WatchedFile watched;
        ShotsSummary shots;
    };

    std::vector<ScannedCompetitor> m_competitors;
    QHash<int, ResultsFile> m_resultsFiles; // by start number
    int m_filesRead = 0;
};

#endif // COMPETITORSSCAN_H
