/*
 * Imports a start list into the shooters and targets files. importStartList() reads the list
 * first, then importLocked() takes the competition lock, reads both files, has every line checked
 * in memory and only then lets writePlan() append. The checks fill two things side by side: the
 * ImportPlan with the text for the files and the log, and the StartListImport with the counts and
 * Czech descriptions that importSummary() and importStatus() show. The operator can cancel until
 * the write begins; what was added is logged only after the write succeeded.
 */
#include "startlistimport.h"

#include "appendfile.h"
#include "competitionlock.h"
#include "formats.h"
#include "logger.h"
#include "textlimits.h"

#include <QBuffer>
#include <QFile>

#include <algorithm>
#include <functional>

namespace {

// How many lines of each kind a box names; the log holds every one.
const int linesShown = 20;
// How often the checks look whether the operator cancelled.
const int entriesPerStep = 1024;

// The steps of the progress, in thousandths.
const int listReadProgress = 300;
// Reading the list ends at 300 and reading the two files at 400; the checks move from 400 to 900,
// and the write has the rest.
const int filesReadProgress = 400;
const int checkedProgress = 900;

QString describedEntry(const StartListEntry &entry)
{
    // The text of the field is shown, not the number, because the number is 0 for a field such as
    // "12a". Both texts go into one arg() call, so a "%2" typed into the field is not taken for
    // the place of the name.
    return entry.name.isEmpty()
            ? QStringLiteral("startovní číslo „%1“").arg(entry.startNumberText)
            : QStringLiteral("startovní číslo „%1“, %2").arg(entry.startNumberText, entry.name);
}

QString withName(int startNumber, const QString &name)
{
    return name.isEmpty() ? QString::number(startNumber)
                          : QStringLiteral("%1 (%2)").arg(QString::number(startNumber), name);
}

void setProgress(StartListImportControl *control, int thousandths)
{
    // The control may be null: the import then reports no progress and cannot be cancelled.
    if (control)
        control->setProgress(thousandths);
}

bool cancelled(const StartListImportControl *control)
{
    return control && control->isCancelled();
}

// Reads a whole file as the store reads it, line by line; nothing when it
// cannot be opened. 'size' gets its length in bytes.
bool readFileLines(const QString &path, const std::function<void(const QString &)> &take,
                   qint64 *size = nullptr)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.readAll();
    // The size is that of the raw bytes, before the Text mode of the buffer turns CR LF into LF.
    // writePlan() cuts the file back to this length, and a length of the converted text would cut
    // into lines stored earlier.
    if (size)
        *size = bytes.size();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly | QIODevice::Text);
    readTextLines(buffer, [&take](const QString &line) {
        take(line);
        return true;
    });
    return true;
}

// What the shooters and targets files hold, read once under the lock.
struct StoredCompetition
{
    std::set<int> startNumbers;
    std::map<int, QString> names; // of the first line of each start number
    std::map<int, int> pairs; // target number -> start number of its first pair
    qint64 shootersSize = 0;
};

bool readStored(const StartListImportJob &job, StoredCompetition &stored)
{
    // The result tells only whether the shooters file could be opened. A targets file that cannot
    // be opened adds no pairs and does not stop the import.
    const bool shooters = readFileLines(
            job.shootersPath,
            [&stored](const QString &line) {
                if (const std::optional<ShooterFields> fields = decodeShooterLine(line)) {
                    stored.startNumbers.insert(fields->startNumber);
                    // emplace() leaves an existing key alone, so the name of the first line with a
                    // start number stays. The pairs below follow the same rule.
                    stored.names.emplace(fields->startNumber, fields->name);
                }
            },
            &stored.shootersSize);
    readFileLines(job.targetsPath, [&stored](const QString &line) {
        if (const std::optional<NumberPair> pair = decodeTargetLine(line))
            stored.pairs.emplace(pair->targetNumber, pair->startNumber);
    });
    // Added after the file, so for a target number in both the pair from the file stays.
    for (const auto &[target, start] : job.knownPairs)
        stored.pairs.emplace(target, start);
    return shooters;
}

// A competitor's texts cut to their limits; the parts cut, for the box and
// the log.
struct CappedTexts
{
    QStringList described; // Czech, for the box
    QStringList logged; // English, for the log
};

void capText(QString &text, int limit, const QString &described, const QString &logged,
             CappedTexts &capped)
{
    // The length counts code points, not QChars, so a character stored as a surrogate pair counts
    // once. A text within its limit is left alone and reported nowhere; for a longer one,
    // 'described' must hold a %1 for the limit.
    if (codePointCount(text) <= limit)
        return;
    text = cappedText(text, limit);
    capped.described << described.arg(limit);
    capped.logged << logged;
}

CappedTexts capDetails(CompetitorDetails &details)
{
    // The sex has no limit here, as it is read as "M", "Z" or nothing.
    CappedTexts capped;
    capText(details.club, maxDetailLength, QStringLiteral("oddíl zkrácen na %1 znaků"),
            QStringLiteral("club"), capped);
    capText(details.category, maxDetailLength, QStringLiteral("kategorie zkrácena na %1 znaků"),
            QStringLiteral("category"), capped);
    capText(details.birthYear, maxDetailLength, QStringLiteral("ročník zkrácen na %1 znaků"),
            QStringLiteral("year of birth"), capped);
    capText(details.team, maxDetailLength, QStringLiteral("družstvo zkráceno na %1 znaků"),
            QStringLiteral("team"), capped);
    return capped;
}

// One log line tied to a line of the list, so the warnings read in file order.
struct LineWarning
{
    int lineNumber;
    QString message;
};

// What the checks made of the list: the lines to append and what to say.
struct ImportPlan
{
    // The complete text to append to each file, gathered first so that each file is written with a
    // single append and a cancelled check leaves both files untouched.
    QString shooterLines;
    QString pairLines;
    QStringList added; // the log line of each competitor added
    std::vector<LineWarning> warnings;
};

// Decides every competitor line against the files as read and the lines
// before it; false when the operator cancelled meanwhile.
bool planImport(const StartList &list, const StartListImportJob &job,
                const StoredCompetition &stored, StartListImportControl *control,
                StartListImport &import, ImportPlan &plan)
{
    // These three maps hold what the list itself has claimed so far. They are kept apart from the
    // stored data because the messages differ: a start number repeated in the list is reported
    // with its earlier line.
    std::map<int, int> listed; // start number -> its line
    std::map<int, QString> listedNames; // start number -> name
    std::map<int, int> listedPairs; // target number -> start number, from the list
    // Ages count in the competition's year, which the list knows best.
    const int year = list.competitionDate && list.competitionDate->isValid()
            ? list.competitionDate->year()
            : job.competitionYear;
    // These lines go in ahead of the competitor lines, so leftOut is out of file order until it is
    // sorted at the end.
    for (const int line : list.otherLines)
        import.leftOut.push_back(
                { line, QStringLiteral("není řádek závodníka (méně než 9 polí)") });

    const int entries = int(list.entries.size());
    for (int i = 0; i < entries; ++i) {
        if (i % entriesPerStep == 0) {
            if (cancelled(control))
                return false;
            // Multiplied before it is divided, since the integer quotient alone would stay 0. At
            // entry 2048 of 4096 the progress is 400 + 500 * 2048 / 4096 = 650.
            setProgress(control,
                        filesReadProgress
                                + (checkedProgress - filesReadProgress) * i / std::max(entries, 1));
        }
        // A copy, because the name may be cut while the list stays as it was read.
        StartListEntry entry = list.entries[i];
        CappedTexts capped;
        capText(entry.name, maxNameLength, QStringLiteral("jméno zkráceno na %1 znaků"),
                QStringLiteral("name"), capped);
        // A line left out ends here, and the note that its name was cut goes with it: 'capped' has
        // not reached the result yet.
        if (const std::optional<QString> why = reasonLeftOut(entry, stored.startNumbers, listed)) {
            import.leftOut.push_back({ entry.lineNumber, *why });
            continue;
        }
        listed.emplace(entry.startNumber, entry.lineNumber);
        listedNames.emplace(entry.startNumber, entry.name);
        CompetitorDetails details = detailsFromColumns(entry.fields, job.columns);
        // The limits come before the choice of category, so that the name from the category table,
        // set afterwards, is not cut by them.
        const CappedTexts cappedDetails = capDetails(details);
        // The table's name as it stands, never cut: it chooses the course of fire.
        const Category *fitting = categoryToAssign(job.categories, details, year);
        if (fitting) {
            details.category = fitting->name;
            ++import.categoriesAssigned;
        }
        // The name and the details share one entry, so a line with several cut texts is reported
        // once.
        capped.described += cappedDetails.described;
        capped.logged += cappedDetails.logged;
        if (!capped.described.isEmpty()) {
            import.shortened.push_back({ entry.lineNumber,
                                         describedEntry(entry) + QStringLiteral(" – ")
                                                 + capped.described.join(QStringLiteral(", ")) });
            plan.warnings.push_back(
                    { entry.lineNumber,
                      QStringLiteral("Start list line %1: %2 of start number %3 (%4) cut to "
                                     "its limit")
                              .arg(QString::number(entry.lineNumber),
                                   capped.logged.join(QStringLiteral(", ")),
                                   QString::number(entry.startNumber), entry.name) });
        }

        plan.shooterLines += shooterLine(entry.startNumber, entry.name, list.discipline,
                                         entry.targetNumber, details);
        // One arg() call: a "%3" typed into a name must stay in the name.
        plan.added << QStringLiteral("Shooter added: start number %1, name %2, discipline %3")
                              .arg(QString::number(entry.startNumber), entry.name,
                                   QString::number(list.discipline));
        // A second log line for the same competitor, so plan.added can hold more lines than
        // import.added counts.
        if (fitting)
            plan.added << QStringLiteral("Category %1 given to start number %2 by the year of "
                                         "birth %3")
                                  .arg(fitting->name, QString::number(entry.startNumber),
                                       details.birthYear);
        ++import.added;

        // A wrong target number costs the competitor only the pair: the line for the shooters file
        // is already in the plan.
        if (const std::optional<QString> why = reasonUnpaired(entry)) {
            import.unpaired.push_back({ entry.lineNumber, *why });
            plan.warnings.push_back(
                    { entry.lineNumber,
                      QStringLiteral("Start list line %1 imported without a pair: %2")
                              .arg(entry.lineNumber)
                              .arg(*why) });
        }
        // Without a strip number there is no pair to look up or store.
        if (entry.targetNumber == 0)
            continue;
        // A strip belongs to one competitor: the first pair of it stays, as the
        // targets file and the result form keep it.
        std::optional<int> owner;
        QString ownerName;
        // Pairs from before the import are asked first, then those of earlier lines of the list. A
        // stored pair can name a start number that has no line in the shooters file; the owner is
        // then shown by number alone.
        if (const auto pair = stored.pairs.find(entry.targetNumber); pair != stored.pairs.end()) {
            owner = pair->second;
            const auto name = stored.names.find(pair->second);
            ownerName = name != stored.names.end() ? name->second : QString();
        } else if (const auto earlier = listedPairs.find(entry.targetNumber);
                   earlier != listedPairs.end()) {
            owner = earlier->second;
            // The name is there: a pair enters listedPairs only after its line has put the name
            // into listedNames, so the brackets add no empty entry.
            ownerName = listedNames[earlier->second];
        }
        // Three cases. A free strip is paired. A strip that already belongs to this start number
        // needs nothing, neither a line nor a message. A strip of another competitor is reported
        // and no pair is stored. With strip 5 paired to number 12 in the targets file, number 12
        // passes in silence and number 14 is reported.
        if (!owner) {
            listedPairs.emplace(entry.targetNumber, entry.startNumber);
            import.pairsStored.push_back({ entry.startNumber, entry.targetNumber });
            plan.pairLines += targetLine(entry.startNumber, entry.targetNumber);
        } else if (*owner != entry.startNumber) {
            import.pairedBefore.push_back(
                    { entry.lineNumber,
                      describedEntry(entry)
                              + QStringLiteral(" – Toto číslo terče (%1) již bylo přiřazeno "
                                               "závodníkovi %2, závodník je přidán bez něj.")
                                        .arg(QString::number(entry.targetNumber),
                                             withName(*owner, ownerName)) });
            plan.warnings.push_back(
                    { entry.lineNumber,
                      QStringLiteral("Start list line %1: target %2 is paired with start number "
                                     "%3 already, start number %4 added without it")
                              .arg(entry.lineNumber)
                              .arg(entry.targetNumber)
                              .arg(*owner)
                              .arg(entry.startNumber) });
        }
    }
    // Done after the loop, when leftOut holds both the short lines and the refused competitors.
    // These warnings land behind the others, and the sort below brings them into file order.
    for (const LeftOutLine &line : import.leftOut)
        plan.warnings.push_back({ line.lineNumber,
                                  QStringLiteral("Start list line %1 not imported: %2")
                                          .arg(line.lineNumber)
                                          .arg(line.description) });
    std::sort(
            import.leftOut.begin(), import.leftOut.end(),
            [](const LeftOutLine &a, const LeftOutLine &b) { return a.lineNumber < b.lineNumber; });
    // Stable, because one line can have several warnings, and they should stay in the order they
    // were found: cut texts before the trouble with the target. leftOut has at most one entry for
    // a line, so a plain sort does for it.
    std::stable_sort(
            plan.warnings.begin(), plan.warnings.end(),
            [](const LineWarning &a, const LineWarning &b) { return a.lineNumber < b.lineNumber; });
    return true;
}

// Appends the plan's lines, competitors first; a failure leaves the files as
// they were, except when the competitors cannot be taken back.
void writePlan(const StartListImportJob &job, const StoredCompetition &stored,
               const ImportPlan &plan, StartListImport &import)
{
    // The result is set to a failure in advance, so each early return below reports one; only the
    // end of the method turns it into Imported.
    const QString diskAdvice = QStringLiteral("Zkontrolujte soubor a místo na disku.");
    import.result = StartListImport::Result::WriteFailed;
    import.reason = diskAdvice;
    // A plan without competitors writes nothing and still counts as imported.
    if (!plan.shooterLines.isEmpty()
        && !appendToFile(job.shootersPath, plan.shooterLines.toUtf8())) {
        import.failedFile = job.shootersPath;
        Logger::log(QStringLiteral("Start list not imported: %1 could not be written, nothing "
                                   "imported")
                            .arg(job.shootersPath),
                    ERROR);
        import.added = 0;
        import.pairsStored.clear();
        return;
    }
    // The competitors are in their file by now. If the pairs fail, the shooters file is cut back
    // to its old length; if that fails too, the competitors stay without their pairs.
    if (!plan.pairLines.isEmpty() && !appendToFile(job.targetsPath, plan.pairLines.toUtf8())) {
        import.failedFile = job.targetsPath;
        // Held under the same lock since the file was read: no other line
        // came after it, so the file is given back exactly as it was.
        if (QFile::resize(job.shootersPath, stored.shootersSize)) {
            Logger::log(QStringLiteral("Start list not imported: %1 could not be written, the "
                                       "competitors written to %2 taken back, nothing imported")
                                .arg(job.targetsPath, job.shootersPath),
                        ERROR);
            import.added = 0;
        } else {
            // import.added keeps its count here, which is how importStatus() learns that
            // competitors did get in. The pairs move to pairsNotStored, and pairsStored is cleared
            // after both branches, as a vector that was moved from has no promised content.
            Logger::log(QStringLiteral("Start list imported without its pairs: %1 could not be "
                                       "written and the %2 competitors written to %3 could not be "
                                       "taken back")
                                .arg(job.targetsPath)
                                .arg(import.added)
                                .arg(job.shootersPath),
                        ERROR);
            import.pairsNotStored = std::move(import.pairsStored);
        }
        import.pairsStored.clear();
        return;
    }
    import.result = StartListImport::Result::Imported;
    import.reason.clear();
}

// Reads the list; nothing, after logging, when it cannot be.
std::optional<StartList> readList(const QString &path, StartListImport &import)
{
    // Asked before opening, so that a missing list and one that cannot be read give different
    // results.
    if (!QFile::exists(path)) {
        Logger::log(QStringLiteral("StartListFile doesn't exist"), ERROR);
        import.result = StartListImport::Result::Missing;
        return std::nullopt;
    }
    std::optional<StartList> list = readStartListFile(path);
    if (!list) {
        Logger::log(QStringLiteral("Start list %1 could not be read").arg(path), ERROR);
        import.result = StartListImport::Result::Unreadable;
        import.failedFile = path;
        return std::nullopt;
    }
    Logger::log(QStringLiteral("Started parsing startList"), INFO);
    Logger::log(QStringLiteral("Start list read as %1").arg(list->encoding), INFO);
    for (const int line : list->windows1250Lines)
        Logger::log(QStringLiteral("Start list line %1 read as windows-1250").arg(line), WARNING);
    import.windows1250Lines = list->windows1250Lines;
    import.competitionName = list->competitionName;
    if (codePointCount(import.competitionName) > maxNameLength) {
        import.competitionName = cappedText(import.competitionName, maxNameLength);
        import.shortened.push_back(
                { 1, QStringLiteral("název závodu zkrácen na %1 znaků").arg(maxNameLength) });
        Logger::log(QStringLiteral("Start list line 1: competition name cut to %1 characters")
                            .arg(maxNameLength),
                    WARNING);
    }
    import.competitionDate = list->competitionDate;
    import.found = int(list->entries.size());
    return list;
}

// The checks and the writes under one hold of the lock, against the files as
// they are then. Sets the result; Cancelled when the operator cancelled before
// the write.
void importLocked(const StartListImportJob &job, const StartList &list,
                  StartListImportControl *control, StartListImport &import, ImportPlan &plan)
{
    // Held until this method returns, so the files cannot change under the lock between the
    // reading and the writing. The old file length and the start numbers found rest on that.
    const CompetitionLock lock;
    // Asked before the answer of the lock, so an operator who cancelled while it was being
    // obtained is told of the cancel and not of a refusal.
    if (cancelled(control)) {
        import.result = StartListImport::Result::Cancelled;
        return;
    }
    if (!lock.isLocked()) {
        import.result = StartListImport::Result::LockRefused;
        import.reason = lock.refusal();
        Logger::log(QStringLiteral("Start list not imported: the competition lock was not "
                                   "obtained"),
                    ERROR);
        return;
    }
    StoredCompetition stored;
    const bool shootersRead = readStored(job, stored);
    setProgress(control, filesReadProgress);
    // beginWriting() is the last point where a cancel counts, and it is reached only when the
    // checks ran to the end. Once it succeeds, cancel() returns false. With a null control the
    // write simply follows.
    if (!planImport(list, job, stored, control, import, plan)
        || (control && !control->beginWriting())) {
        import.result = StartListImport::Result::Cancelled;
        return;
    }
    setProgress(control, checkedProgress);
    // Without a shooters file nothing is appended, the pairs included. The plan has already
    // counted its competitors and pairs by then, so the counts are set back below.
    if (shootersRead) {
        writePlan(job, stored, plan, import);
        return;
    }
    // Only the store's constructor and the cleaning create the shooters file.
    import.result = StartListImport::Result::WriteFailed;
    import.failedFile = job.shootersPath;
    import.reason = QStringLiteral("Soubor neexistuje.");
    import.added = 0;
    import.pairsStored.clear();
    Logger::log(QStringLiteral("Start list not imported: %1 does not exist").arg(job.shootersPath),
                ERROR);
}

} // namespace

bool StartListImportControl::cancel()
{
    // A failed exchange puts the actual state into 'expected'. A second cancel therefore finds
    // Cancelled there and also returns true, while after the start of the write it finds Writing
    // and returns false.
    int expected = Running;
    return m_state.compare_exchange_strong(expected, Cancelled) || expected == Cancelled;
}

bool StartListImportControl::beginWriting()
{
    // This and cancel() both start from Running, and the exchange is atomic, so just one of them
    // wins. Neither leads back to Running: a control that has been through a write refuses the
    // next one here, which importLocked() would report as cancelled.
    int expected = Running;
    return m_state.compare_exchange_strong(expected, Writing);
}

StartListImport importStartList(const StartListImportJob &job, StartListImportControl *control)
{
    StartListImport import;
    // When there is no list, readList() has already set the result and logged the reason, and the
    // log lines below report 0 competitors.
    const std::optional<StartList> list = readList(job.startListPath, import);
    Logger::log(QString::number(import.found)
                        + QStringLiteral(" potential shooters found in startlist"),
                INFO);
    if (list) {
        setProgress(control, listReadProgress);
        ImportPlan plan;
        importLocked(job, *list, control, import, plan);
        if (import.result == StartListImport::Result::Cancelled) {
            // The checks may have stopped halfway with counts and lines filled in. A fresh result
            // drops them and keeps only what was read from the list itself.
            StartListImport nothing;
            nothing.result = StartListImport::Result::Cancelled;
            nothing.competitionName = import.competitionName;
            nothing.competitionDate = import.competitionDate;
            nothing.found = import.found;
            import = nothing;
            Logger::log(QStringLiteral("Start list import cancelled, nothing imported"), INFO);
        } else if (import.result == StartListImport::Result::Imported) {
            // Logged only now, because before the write none of these lines would have been true.
            // Competitors come first, then pairs, then the warnings in file order.
            for (const QString &line : plan.added)
                Logger::log(line, INFO);
            for (const NumberPair &pair : import.pairsStored)
                Logger::log(QStringLiteral("Number pair stored: start number %1, target %2")
                                    .arg(pair.startNumber)
                                    .arg(pair.targetNumber),
                            INFO);
            for (const LineWarning &warning : plan.warnings)
                Logger::log(warning.message, WARNING);
        }
        // Set after a failure or a cancel too, so the progress reaches its end however the import
        // went.
        setProgress(control, StartListImportControl::progressRange);
    }
    Logger::log(QString::number(import.added)
                        + QStringLiteral(" shooters written into shooter file"),
                INFO);
    return import;
}

std::optional<QString> reasonLeftOut(const StartListEntry &entry, const std::set<int> &stored,
                                     const std::map<int, int> &listed)
{
    const QString who = describedEntry(entry);
    // Both name fields empty: a placeholder line of the registration system.
    if (entry.name.isEmpty())
        return who + QStringLiteral(" – chybí jméno");
    // 0 covers every field that is no usable number, such as "12a", "0" or "100000".
    if (entry.startNumber == 0)
        return who
                + QStringLiteral(" – startovní číslo není celé číslo od 1 do %1")
                          .arg(highestStartNumber);
    if (stored.count(entry.startNumber))
        return who + QStringLiteral(" – startovní číslo už je v souboru závodníků");
    const auto earlier = listed.find(entry.startNumber);
    if (earlier != listed.end())
        return who
                + QStringLiteral(" – startovní číslo je v listině už na řádku %1")
                          .arg(earlier->second);
    return std::nullopt;
}

std::optional<QString> reasonUnpaired(const StartListEntry &entry)
{
    // Nothing or 0 is how a list says that no strip is assigned yet.
    bool isNumber = false;
    // targetNumber is 0 for an unassigned strip and for a wrong field alike, so the text is read
    // again. An empty field and "0" give no reason, while "-3" and "A7" do.
    const int number = entry.targetNumberText.toInt(&isNumber);
    if (entry.targetNumber != 0 || entry.targetNumberText.isEmpty() || (isNumber && number == 0))
        return std::nullopt;
    return describedEntry(entry)
            + QStringLiteral(" – „%1“ není číslo terče, závodník je přidán bez terče")
                      .arg(entry.targetNumberText);
}

namespace {

// The lines under a heading with their count; past linesShown, the rest is
// counted only.
QString section(const QString &heading, const std::vector<LeftOutLine> &lines)
{
    // An empty list would still give a heading with (0), so importSummary() asks before it adds a
    // section.
    QString text = QStringLiteral("%1 (%2):").arg(heading).arg(lines.size());
    const int shown = std::min(int(lines.size()), linesShown);
    for (int i = 0; i < shown; ++i)
        text += QStringLiteral("\nřádek %1: %2").arg(lines[i].lineNumber).arg(lines[i].description);
    // With 25 lines, 20 are shown and the last row counts the other 5.
    if (int(lines.size()) > shown)
        text += QStringLiteral("\n… a dalších %1 (všechny jsou v protokolu)")
                        .arg(int(lines.size()) - shown);
    return text;
}

QString encodingText(const std::vector<int> &lines)
{
    QStringList text;
    // The same limit as in section(), but each row is a sentence of its own, without a heading.
    const int shown = std::min(int(lines.size()), linesShown);
    for (int i = 0; i < shown; ++i)
        text << QStringLiteral("Řádek %1 byl přečten v kódování Windows-1250.").arg(lines[i]);
    if (int(lines.size()) > shown)
        text << QStringLiteral("… a dalších %1 řádků (všechny jsou v protokolu)")
                        .arg(int(lines.size()) - shown);
    return text.join(QLatin1Char('\n'));
}

} // namespace

QString importSummary(const StartListImport &import)
{
    QString text =
            QStringLiteral("Přidáno závodníků: %1\nPřidáno dvojic startovní číslo – terč: %2")
                    .arg(import.added)
                    .arg(import.pairsStored.size());
    if (import.categoriesAssigned > 0)
        text += QStringLiteral("\nKategorie určena: %1").arg(import.categoriesAssigned);
    // Said only when the list gave nothing at all. If its lines were left out, the section below
    // gives the reason for each.
    if (import.added == 0 && import.leftOut.empty())
        text += QStringLiteral("\n\nStartovní listina neobsahuje žádné závodníky.");
    if (!import.leftOut.empty())
        text += QStringLiteral("\n\n") + leftOutText(import);
    if (!import.unpaired.empty())
        text += QStringLiteral("\n\n") + section(QStringLiteral("Bez terče"), import.unpaired);
    if (!import.pairedBefore.empty())
        text += QStringLiteral("\n\n")
                + section(QStringLiteral("Terč přiřazený dříve"), import.pairedBefore);
    if (!import.shortened.empty())
        text += QStringLiteral("\n\n")
                + section(QStringLiteral("Zkrácené texty"), import.shortened);
    if (!import.windows1250Lines.empty())
        text += QStringLiteral("\n\n") + encodingText(import.windows1250Lines);
    return text;
}

QString leftOutText(const StartListImport &import)
{
    return section(QStringLiteral("Vynechané řádky"), import.leftOut);
}

QString importStatus(const StartListImport &import)
{
    switch (import.result) {
    case StartListImport::Result::Missing:
    case StartListImport::Result::Unreadable:
        return QStringLiteral("Startovní listina nebyla načtena");
    case StartListImport::Result::Cancelled:
        return QStringLiteral("Import startovní listiny byl zrušen, nic nebylo importováno.");
    case StartListImport::Result::LockRefused:
        return QStringLiteral("Import startovní listiny: soubory závodu jsou zamčené, nic nebylo "
                              "importováno.");
    case StartListImport::Result::WriteFailed:
        // With 0 added, nothing of the import is in the files. A higher count means that the
        // competitors were written but their pairs failed and could not be taken back with them;
        // that case goes on to the counts below and gets its own ending.
        if (import.added == 0)
            return QStringLiteral("Import startovní listiny: zápis selhal, nic nebylo "
                                  "importováno.");
        break;
    case StartListImport::Result::Imported:
        break;
    }
    // The last three places are filled with an empty text when there is nothing to tell, so the
    // sentence then ends with the count of lines left out. The inserted parts hold only fixed
    // words and numbers, so the chain of arg() calls meets no stray place marker.
    return QStringLiteral("Import startovní listiny: přidáno závodníků %1, dvojic %2, "
                          "vynecháno řádků %3%4%5%6")
            .arg(import.added)
            .arg(import.pairsStored.size())
            .arg(import.leftOut.size())
            .arg(import.unpaired.empty()
                         ? QString()
                         : QStringLiteral(", bez terče %1").arg(import.unpaired.size()))
            .arg(import.pairedBefore.empty() ? QString()
                                             : QStringLiteral(", terč přiřazen dříve %1")
                                                       .arg(import.pairedBefore.size()))
            .arg(import.result == StartListImport::Result::WriteFailed
                         ? QStringLiteral(", dvojice se nepodařilo zapsat")
                         : QString());
}
