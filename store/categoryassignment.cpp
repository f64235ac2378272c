/*
 * Gives missing categories to lines of the shooters file and words the outcome for the operator.
 * assignCategories reads the whole file, passes its bytes through withAssignedCategories and puts
 * the result back, all under one hold of the lock, so a change by another holder of it cannot fall
 * between the read and the write. One CategoryAssignments object travels along: the pass over the
 * lines fills its list and counts, assignCategories sets its result when a step fails, and
 * categoryAssignmentsText reads the counts.
 */
#include "categoryassignment.h"

#include "competitionlock.h"
#include "czechcount.h"
#include "formats.h"
#include "logger.h"
#include "replacefile.h"
#include "textline.h"

#include <QFile>
#include <QList>

#include <set>

QByteArray withAssignedCategories(const QByteArray &shooters,
                                  const std::vector<Category> &categories, int competitionYear,
                                  CategoryAssignments &assignments)
{
    // Start numbers rather than lines, so a competitor with several lines is counted once.
    std::set<int> given;
    std::set<int> without;
    QList<QByteArray> lines = shooters.split('\n');
    for (QByteArray &bytes : lines) {
        // Splitting at the line feed leaves a CRLF line's carriage return on it; it comes off for
        // decoding and goes back on a changed line.
        const bool crlf = bytes.endsWith('\r');
        const QString line = decodedLine(crlf ? bytes.chopped(1) : bytes);
        const std::optional<ShooterFields> fields = decodeShooterLine(line);
        if (!fields || !fields->details.category.trimmed().isEmpty())
            continue;
        const Category *fitting = categoryToAssign(categories, fields->details, competitionYear);
        const std::optional<QString> changed =
                fitting ? shooterLineWithCategory(line, fitting->name) : std::nullopt;
        // No fitting category and a line that cannot be rewritten count alike.
        if (!changed) {
            without.insert(fields->startNumber);
            continue;
        }
        bytes = changed->toUtf8() + (crlf ? QByteArray("\r") : QByteArray());
        given.insert(fields->startNumber);
        assignments.assigned.push_back({ fields->startNumber, fields->name, fitting->name });
    }
    // One filled line is enough: with 7 filled on one line, and 7 and 9 left empty on others, 7
    // counts as assigned and only 9 as without.
    for (const int startNumber : given)
        without.erase(startNumber);
    assignments.competitorsAssigned = int(given.size());
    assignments.competitorsWithout = int(without.size());
    return lines.join('\n');
}

CategoryAssignments assignCategories(const QString &shootersPath,
                                     const std::vector<Category> &categories, int competitionYear)
{
    CategoryAssignments assignments;
    {
        const CompetitionLock lock;
        if (!lock.isLocked()) {
            assignments.result = CategoryAssignments::Result::LockRefused;
            assignments.reason = lock.refusal();
            Logger::log(QStringLiteral("Categories not given: the competition lock was not "
                                       "obtained"),
                        ERROR);
            return assignments;
        }
        QFile file(shootersPath);
        const bool opened = file.open(QIODevice::ReadOnly);
        const QByteArray before = opened ? file.readAll() : QByteArray();
        // readAll returns what it got even when reading breaks off, so the error is checked too: a
        // part taken for the whole would be written back and the rest lost.
        if (!opened || file.error() != QFileDevice::NoError) {
            assignments.result = CategoryAssignments::Result::Unreadable;
            Logger::log(
                    QStringLiteral("Categories not given: %1 could not be read").arg(shootersPath),
                    ERROR);
            return assignments;
        }
        file.close();
        const QByteArray after =
                withAssignedCategories(before, categories, competitionYear, assignments);
        // On a failed write the list and the counts stay filled as if the categories were given,
        // so a caller must look at the result first.
        if (!assignments.assigned.empty() && !replaceFile(shootersPath, after)) {
            assignments.result = CategoryAssignments::Result::WriteFailed;
            Logger::log(QStringLiteral("Categories not given: %1 could not be written, it is "
                                       "left as it was")
                                .arg(shootersPath),
                        ERROR);
            return assignments;
        }
    }
    // Logged after the file is replaced and the lock let go, so the log names only categories that
    // reached the file.
    for (const CategoryAssignment &assigned : assignments.assigned)
        Logger::log(QStringLiteral("Category %1 given to start number %2 (%3)")
                            .arg(assigned.category, QString::number(assigned.startNumber),
                                 assigned.name),
                    INFO);
    Logger::log(QStringLiteral("%1 competitors given a category, %2 left without one")
                        .arg(assignments.competitorsAssigned)
                        .arg(assignments.competitorsWithout),
                INFO);
    return assignments;
}

QString categoryAssignmentsText(const CategoryAssignments &assignments)
{
    QString text;
    if (assignments.competitorsAssigned > 0)
        text = QStringLiteral("Kategorie určena %1.")
                       .arg(czechCountText(
                               assignments.competitorsAssigned, QStringLiteral("závodníkovi"),
                               QStringLiteral("závodníkům"), QStringLiteral("závodníkům")));
    else if (assignments.competitorsWithout == 0)
        text = QStringLiteral("Kategorii nikdo nepotřeboval: všichni závodníci ji už mají.");
    else
        text = QStringLiteral("Kategorie nebyla určena nikomu.");
    if (assignments.competitorsWithout > 0)
        text += QStringLiteral("\n\nBez kategorie zůstává závodníků: %1 (chybí ročník, nebo jim "
                               "žádná kategorie soutěže neodpovídá).")
                        .arg(assignments.competitorsWithout);
    return text;
}
