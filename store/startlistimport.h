#ifndef STARTLISTIMPORT_H
#define STARTLISTIMPORT_H

#include "categories.h"
#include "numberpair.h"
#include "startlist.h"

#include <QDate>
#include <QString>

#include <atomic>
#include <map>
#include <optional>
#include <set>
#include <vector>

// A start list larger than this is no registration export the office knows
// (those are a few hundred kilobytes at most): the operator is asked first.
constexpr qint64 largeStartListBytes = 10000000;

// A line of the start list named for the operator, with what became of it.
struct LeftOutLine
{
    int lineNumber = 0;
    QString description;
};

// What one import did.
struct StartListImport
{
    enum class Result {
        Imported, // read and written (possibly with nobody new to write)
        Missing, // the file does not exist: nothing imported
        Unreadable, // the file could not be read: nothing imported
        Cancelled, // the operator cancelled before the write: nothing imported
        LockRefused, // the competition lock could not be taken: nothing imported
        WriteFailed, // a file could not be written: see added
    };
    Result result = Result::Missing;
    // Taken over by the caller when the list was read and not cancelled.
    QString competitionName;
    std::optional<QDate> competitionDate;
    int found = 0; // competitor lines
    int added = 0; // competitors written to the shooters file
    int categoriesAssigned = 0; // of them, given a category by their year of birth and sex
    std::vector<NumberPair> pairsStored; // new pairs written to the targets file
    // When the pairs could not be written and the competitors could not be
    // taken back either: the pairs the operator must make by hand.
    std::vector<NumberPair> pairsNotStored;
    std::vector<LeftOutLine> leftOut; // in file order
    // Competitors added without their strip: field 9 held no strip number.
    std::vector<LeftOutLine> unpaired;
    // Competitors added without their strip: it was paired with another one.
    std::vector<LeftOutLine> pairedBefore;
    // Texts cut to their limit, with the competitor named.
    std::vector<LeftOutLine> shortened;
    // Lines of a UTF-8 list read as Windows-1250.
    std::vector<int> windows1250Lines;
    QString failedFile; // Unreadable, WriteFailed: the file that could not be read or written
    QString reason; // LockRefused, WriteFailed: why, for the operator

    bool wasRead() const { return result != Result::Missing && result != Result::Unreadable; }
};

// What the import needs, taken on the window's thread as it starts.
struct StartListImportJob
{
    QString startListPath;
    QString shootersPath;
    QString targetsPath;
    StartListColumns columns;
    // Target number -> start number: pairs the station knows besides the
    // targets file; a strip among them is refused like one paired in the file.
    std::map<int, int> knownPairs;
    // The competition's categories: a competitor with a year of birth and no
    // category gets the first that fits him (categoryToAssign), his age
    // counted in the year of the date the list gives, else in this year.
    std::vector<Category> categories;
    int competitionYear = 0;
};

// Shared by an import running on a worker and the window that shows its
// progress: Cancel stops it until its write begins, never after.
class StartListImportControl
{
public:
    // From the window: false when the write has begun; the import then
    // completes.
    bool cancel();
    // From the import, just before it writes: false when it was cancelled.
    bool beginWriting();
    bool isCancelled() const { return m_state.load() == Cancelled; }
    bool isWriting() const { return m_state.load() == Writing; }

    // How far the import is, in thousandths.
    static constexpr int progressRange = 1000;
    void setProgress(int thousandths) { m_progress.store(thousandths); }
    int progress() const { return m_progress.load(); }

private:
    enum State { Running, Cancelled, Writing };
    std::atomic<int> m_state { Running };
    std::atomic<int> m_progress { 0 };
};

// Imports the start list in one pass: reads the list, then under one hold of
// the competition lock reads the shooters and targets files once, decides
// every line in memory (giving a category where the job's table says one
// fits) and appends the new competitors in one write and then
// their pairs in one write, so a failure leaves nothing half written. When
// the pairs cannot be written the competitors' lines are taken back, so that
// importing again brings both. Logs what it does; safe on any thread (it
// touches no widget and no settings: the caller takes over the competition's
// name and date).
StartListImport importStartList(const StartListImportJob &job,
                                StartListImportControl *control = nullptr);

// Why the import leaves a competitor line out, for the operator; nothing when
// it is added. 'stored' holds the start numbers of the shooters file, 'listed'
// the line of each start number added from the list so far.
std::optional<QString> reasonLeftOut(const StartListEntry &entry, const std::set<int> &stored,
                                     const std::map<int, int> &listed);
// Why a competitor the import adds gets no pair; nothing when his strip is
// paired or none is given.
std::optional<QString> reasonUnpaired(const StartListEntry &entry);

// The operator's text of an import that read its file: how many competitors and
// pairs were added (and how many of them were given a category), and every line left out, unpaired,
// shortened or read as Windows-1250.
QString importSummary(const StartListImport &import);
// The lines left out, under a heading; for a box.
QString leftOutText(const StartListImport &import);
// The same in one line, for the status bar.
QString importStatus(const StartListImport &import);

#endif // STARTLISTIMPORT_H
