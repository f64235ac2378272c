/*
 * Keeps a list of competitors with their shot summaries in step with files that change on disk,
 * reading as little as it can. Each look() first goes through the shooters file, which decides who
 * is in the list, and then through one results file for each of them. Between looks the state lies
 * in m_competitors, the list handed out, and m_resultsFiles, which remembers by start number what
 * was seen and read. A file that exists but cannot be read leaves the old data standing; a missing
 * one counts as empty.
 */
#include "competitorsscan.h"

#include "formats.h"

#include <QFile>
#include <QtConcurrent>

#include <algorithm>

std::optional<std::vector<ShooterEntry>> readShooterLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    std::vector<ShooterEntry> entries;
    int lineNumber = 0;
    readTextLines(file, [&](const QString &line) {
        ++lineNumber;
        if (const std::optional<ShooterFields> fields = decodeShooterLine(line)) {
            ShooterEntry entry {
                {}, fields->discipline, isKnownDiscipline(fields->discipline), lineNumber
            };
            entry.shooter.setName(fields->name);
            entry.shooter.setStartNumber(fields->startNumber);
            entry.shooter.setDetails(fields->details);
            setShooterDiscipline(entry.shooter, fields->discipline);
            entries.push_back(std::move(entry));
        }
        return true;
    });
    return entries;
}

bool sameCompetitor(const ShooterEntry &a, const ShooterEntry &b)
{
    return a.shooter.startNumber() == b.shooter.startNumber()
            && a.shooter.name() == b.shooter.name() && a.shooter.details() == b.shooter.details()
            && a.disciplineField == b.disciplineField && a.knownDiscipline == b.knownDiscipline;
}

CompetitorsScan::CompetitorsScan(QString shootersPath, ResultsPath resultsPath)
    : m_shootersPath(std::move(shootersPath)), m_resultsPath(std::move(resultsPath))
{
    m_clock.start();
}

bool CompetitorsScan::look()
{
    m_filesRead = 0;
    const bool first = !m_looked;
    m_looked = true;
    // Both looks run whatever the first one finds: joined directly by ||, a changed shooters file
    // would skip the results files. The shooters file comes first because it sets up the entries
    // the second look goes through.
    const bool competitorsChanged = lookAtShootersFile();
    const bool shotsChanged = lookAtResultsFiles();
    return first || competitorsChanged || shotsChanged;
}

bool CompetitorsScan::lookAtShootersFile()
{
    const FileStamp now = fileStamp(m_shootersPath);
    if (!mustRead(m_shootersFile, now, m_clock.elapsed()))
        return false;
    ++m_filesRead;
    std::optional<std::vector<ShooterEntry>> lines = readShooterLines(m_shootersPath);
    if (!lines && now.exists) {
        // Kept as shown until the file can be read again (a network folder
        // that is away for a moment).
        m_shootersFile.read = false;
        return false;
    }
    // A missing file arrives here without lines and empties the list.
    std::vector<ShooterEntry> entries =
            competitorPerStartNumber(lines.value_or(std::vector<ShooterEntry> {}));
    // Compared before the loop below moves the entries away. Length and order count too.
    const bool changed =
            !std::equal(entries.begin(), entries.end(), m_competitors.begin(), m_competitors.end(),
                        [](const ShooterEntry &entry, const ScannedCompetitor &known) {
                            return sameCompetitor(entry, known.entry);
                        });

    QHash<int, ResultsFile> resultsFiles;
    resultsFiles.reserve(int(entries.size()));
    std::vector<ScannedCompetitor> competitors;
    competitors.reserve(entries.size());
    for (ShooterEntry &entry : entries) {
        const int startNumber = entry.shooter.startNumber();
        // A known start number keeps its stamp and shots, so its file is not read again just
        // because the shooters file changed; numbers no longer listed drop out. An empty path
        // marks a new number.
        ResultsFile results = m_resultsFiles.value(startNumber);
        if (results.path.isEmpty()) {
            results.startNumber = startNumber;
            results.path = m_resultsPath(startNumber);
        }
        competitors.push_back({ std::move(entry), results.shots });
        resultsFiles.insert(startNumber, std::move(results));
    }
    m_competitors = std::move(competitors);
    m_resultsFiles = std::move(resultsFiles);
    return changed;
}

bool CompetitorsScan::lookAtResultsFiles()
{
    // Every stamp first: the latest file time among them stands for the file
    // server's present time when the files are read.
    std::vector<FileStamp> stamps;
    stamps.reserve(m_competitors.size());
    std::optional<qint64> latest;
    for (const ScannedCompetitor &competitor : m_competitors) {
        stamps.push_back(fileStamp(m_resultsFiles[competitor.entry.shooter.startNumber()].path));
        if (stamps.back().exists)
            latest = std::max(latest.value_or(stamps.back().modifiedMs), stamps.back().modifiedMs);
    }
    const qint64 elapsed = m_clock.elapsed();
    // The pointers stay valid because nothing is inserted into m_resultsFiles from here on:
    // lookAtShootersFile() has put in every number.
    std::vector<ResultsFile *> toRead;
    for (std::size_t i = 0; i < m_competitors.size(); ++i) {
        ResultsFile &results = m_resultsFiles[m_competitors[i].entry.shooter.startNumber()];
        if (!mustRead(results.watched, stamps[i], elapsed, latest))
            continue;
        if (stamps[i].exists)
            toRead.push_back(&results);
        else
            results.shots = {};
    }
    m_filesRead += int(toRead.size());
    // Thousands of files (the first look) are read side by side: the time goes
    // into opening them, on a network folder into waiting for the server.
    const auto read = [](ResultsFile *results) {
        // Each call writes to its own ResultsFile only, so the parallel reads need no lock.
        if (const std::optional<ShotsSummary> shots =
                    readShotsSummary(results->path, results->startNumber)) {
            results->shots = *shots;
        } else {
            // Shown as before, and tried again at the next look (a network
            // folder away for a moment).
            results->watched.read = false;
        }
    };
    if (toRead.size() > 100)
        QtConcurrent::blockingMap(toRead, read);
    else
        std::for_each(toRead.begin(), toRead.end(), read);

    bool changed = false;
    for (ScannedCompetitor &competitor : m_competitors) {
        const ShotsSummary &shots = m_resultsFiles[competitor.entry.shooter.startNumber()].shots;
        // A file whose time changed but whose shots sum up the same is no change.
        if (competitor.shots != shots) {
            competitor.shots = shots;
            changed = true;
        }
    }
    return changed;
}
