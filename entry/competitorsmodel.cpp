/*
 * Builds the table rows from scanned competitors, merges each new set into the rows on show and
 * writes edits back. competitorRows makes rows without touching the model, and setCompetitors then
 * takes them over. Strips and scoring are kept beside the rows and joined in when a cell is asked
 * for, so either can change without new rows. An edit runs from setData through the writer, and
 * the row is rebuilt only once the writer has succeeded.
 */
#include "competitorsmodel.h"

#include "logger.h"
#include "textlimits.h"

#include <QStringList>

#include <map>

QString searchFolded(const QString &text)
{
    // Form D splits a letter from its accent, "č" into "c" and a combining mark; dropping the
    // marks turns "Dvořák" into "dvorak".
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing)
            folded += c;
    }
    return folded.toCaseFolded();
}

namespace {

QString searchKeyOf(int startNumber, const QString &name, const CompetitorDetails &details)
{
    // The line breaks keep the fields apart: with number 12 and the name Novák, a typed "12n"
    // finds nothing, while "12" and "nov" both do.
    return searchFolded(QString::number(startNumber) + QLatin1Char('\n') + name + QLatin1Char('\n')
                        + details.club + QLatin1Char('\n') + details.team);
}

// The shown texts and the search key are derived from the entry, so comparing the entry and the
// shots is enough.
bool sameRow(const CompetitorRow &a, const CompetitorRow &b)
{
    return sameCompetitor(a.competitor.entry, b.competitor.entry)
            && a.competitor.shots == b.competitor.shots;
}

} // namespace

CompetitorRow competitorRow(const ScannedCompetitor &competitor)
{
    const Shooter &shooter = competitor.entry.shooter;
    // Only this copy is cut. The competitor stored in the row keeps its full texts, and an edit
    // starts from those.
    CompetitorDetails details = shooter.details();
    for (QString *detail : { &details.club, &details.category, &details.birthYear, &details.team })
        *detail = cappedText(*detail, maxDetailLength);
    const QString name = cappedText(shooter.name(), maxNameLength);
    return { competitor, name, details, searchKeyOf(shooter.startNumber(), name, details) };
}

std::vector<CompetitorRow> competitorRows(const std::vector<ScannedCompetitor> &competitors,
                                          const std::vector<CompetitorRow> &earlier)
{
    std::vector<CompetitorRow> rows;
    rows.reserve(competitors.size());
    for (std::size_t i = 0; i < competitors.size(); ++i) {
        // Rows mostly stay where they were: a competitor is added at the end.
        if (i < earlier.size()
            && sameCompetitor(earlier[i].competitor.entry, competitors[i].entry)) {
            // Copying spares the folding. The shots are set anew because only the entries were
            // compared. When a competitor is removed from the middle, those after him move up a
            // place, no longer match and are made from scratch.
            rows.push_back(earlier[i]);
            rows.back().competitor.shots = competitors[i].shots;
        } else {
            rows.push_back(competitorRow(competitors[i]));
        }
    }
    return rows;
}

CompetitorsModel::CompetitorsModel(Writer writer, QObject *parent)
    : QAbstractTableModel(parent), m_writer(std::move(writer))
{
}

void CompetitorsModel::setCompetitors(std::vector<CompetitorRow> rows)
{
    // Rows are merged only if every row on show finds its start number at the same place. From 1,
    // 2, 3 to 1, 2, 3, 4 is a merge; to 1, 3 it is a reset, as is filling an empty table. The size
    // is compared first, or std::equal would read past the end of a shorter list.
    const std::size_t kept = m_rows.size();
    const bool samePlaces = !m_rows.empty() && rows.size() >= kept
            && std::equal(m_rows.begin(), m_rows.end(), rows.begin(),
                          [](const CompetitorRow &a, const CompetitorRow &b) {
                              return a.competitor.entry.shooter.startNumber()
                                      == b.competitor.entry.shooter.startNumber();
                          });
    if (!samePlaces) {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
        return;
    }
    int changedFrom = -1;
    // Neighbouring changed rows are told as one range. The loop runs one step past the last row to
    // close a range that reaches it: with 5 rows of which 1, 2 and 4 changed, it tells 1 to 2 at i
    // = 3 and 4 to 4 at i = 5.
    for (std::size_t i = 0; i <= kept; ++i) {
        const bool changed = i < kept && !sameRow(m_rows[i], rows[i]);
        if (changed) {
            m_rows[i] = std::move(rows[i]);
            if (changedFrom < 0)
                changedFrom = int(i);
        } else if (changedFrom >= 0) {
            emitRowsChanged(changedFrom, int(i) - 1);
            changedFrom = -1;
        }
    }
    // Only rows before kept were moved from above, so the rest are still whole. With 3 rows kept
    // out of 5, places 3 to 4 are announced, and this must happen before m_rows grows.
    if (rows.size() > kept) {
        beginInsertRows(QModelIndex(), int(kept), int(rows.size()) - 1);
        std::move(rows.begin() + kept, rows.end(), std::back_inserter(m_rows));
        endInsertRows();
    }
}

void CompetitorsModel::setPairs(const NumberPairs &pairs)
{
    // Turns the pairs round, from target to start number into start number to its targets: targets
    // 7 and 9 of start number 12 become "7, 9".
    std::map<int, QStringList> strips;
    for (const auto &[target, start] : pairs)
        strips[start] << QString::number(target);
    QHash<int, QString> targets;
    for (const auto &[start, list] : strips)
        targets.insert(start, list.join(QStringLiteral(", ")));
    // The window sets the pairs again with every handover of rows; equal ones must not make the
    // views refresh the column.
    if (targets == m_targets)
        return;
    m_targets = std::move(targets);
    // An empty table has no last row to name: the range would end at -1.
    if (!m_rows.empty())
        emitRowsChanged(0, int(m_rows.size()) - 1, Targets, Targets);
}

void CompetitorsModel::setScoring(const DisciplineScoring &scoring)
{
    if (scoring.pistolScoring == m_scoring.pistolScoring
        && scoring.rifleScoring == m_scoring.rifleScoring)
        return;
    // The scoring enters only the Total column, both its text and its sort value, so the other
    // columns need no refresh.
    m_scoring = scoring;
    if (!m_rows.empty())
        emitRowsChanged(0, int(m_rows.size()) - 1, Total, Total);
}

void CompetitorsModel::emitRowsChanged(int first, int last, int firstColumn, int lastColumn)
{
    // No roles are listed, which Qt takes as all of them, the sort and search roles included.
    emit dataChanged(index(first, firstColumn), index(last, lastColumn));
}

int CompetitorsModel::lengthLimit(int column)
{
    switch (column) {
    case Name:
        return maxNameLength;
    case Club:
    case Category:
    case BirthYear:
    case Team:
        return maxDetailLength;
    default:
        return 0;
    }
}

QString CompetitorsModel::lengthLimitText(int column)
{
    return QStringLiteral("Nejvýše %1 znaků").arg(lengthLimit(column));
}

bool CompetitorsModel::fitsLimit(int column, const QString &typed)
{
    return codePointCount(cleanedName(typed)) <= lengthLimit(column);
}

int CompetitorsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int CompetitorsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

int CompetitorsModel::scoringOf(const CompetitorRow &row) const
{
    return m_scoring.of(row.competitor.entry.shooter.discipline());
}

QString CompetitorsModel::text(const CompetitorRow &row, int column) const
{
    const ShooterEntry &entry = row.competitor.entry;
    const ShotsSummary &shots = row.competitor.shots;
    switch (column) {
    case StartNumber:
        return QString::number(entry.shooter.startNumber());
    case Name:
        return row.name;
    case Discipline:
        // An unknown discipline has to be tested first, or the row would pass for one of the two
        // known ones.
        return !entry.knownDiscipline                 ? QStringLiteral("?")
                : entry.shooter.discipline() == rifle ? QStringLiteral("VzPu")
                                                      : QStringLiteral("VzPi");
    case Club:
        return row.details.club;
    case Category:
        return row.details.category;
    case BirthYear:
        return row.details.birthYear;
    case Team:
        return row.details.team;
    case Targets:
        return m_targets.value(entry.shooter.startNumber());
    case Shots:
        return QString::number(shots.count);
    case Total:
        return shots.count > 0 ? tenthsText(shots.totalTenths(scoringOf(row)), scoringOf(row))
                               : QString();
    }
    return QString();
}

QVariant CompetitorsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_rows.size()))
        return QVariant();
    const CompetitorRow &row = m_rows[index.row()];
    const ShotsSummary &shots = row.competitor.shots;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return text(row, index.column());
    case Qt::ToolTipRole:
        return flags(index) & Qt::ItemIsEditable ? lengthLimitText(index.column()) : QVariant();
    case SortRole:
        switch (index.column()) {
        case StartNumber:
            return row.competitor.entry.shooter.startNumber();
        case Shots:
            return shots.count;
        case Total:
            // Without shots the total sorts as -1, below a competitor who shot and has 0, though
            // his cell is empty.
            return shots.count > 0 ? shots.totalTenths(scoringOf(row)) : -1;
        default:
            return text(row, index.column());
        }
    case SearchRole:
        return row.searchKey;
    case StartNumberRole:
        return row.competitor.entry.shooter.startNumber();
    case Qt::TextAlignmentRole:
        switch (index.column()) {
        case StartNumber:
        case Shots:
        case Total:
            return int(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return QVariant();
        }
    default:
        return QVariant();
    }
}

QVariant CompetitorsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // The order must be that of the Column enum, as the section number picks the header.
    static const QStringList headers { QStringLiteral("St. č."),     QStringLiteral("Jméno"),
                                       QStringLiteral("Disciplína"), QStringLiteral("Oddíl"),
                                       QStringLiteral("Kategorie"),  QStringLiteral("Ročník"),
                                       QStringLiteral("Družstvo"),   QStringLiteral("Terče"),
                                       QStringLiteral("Ran"),        QStringLiteral("Celkem") };
    return headers.value(section);
}

Qt::ItemFlags CompetitorsModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // The validity test comes first because the row is looked up next. A row of unknown discipline
    // cannot be edited in any column.
    if (!index.isValid() || !m_rows[index.row()].competitor.entry.knownDiscipline
        || lengthLimit(index.column()) == 0)
        return flags;
    return flags | Qt::ItemIsEditable;
}

bool CompetitorsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    CompetitorRow &row = m_rows[index.row()];
    const QString cleaned = cleanedName(value.toString());
    // Compared with the text as shown: an editor closed without a change writes nothing, so a name
    // cut for the table does not replace the longer one in the record.
    if (cleaned == text(row, index.column()))
        return false;
    // The edit is made on a copy, so each return before the writer's success leaves the row as it
    // was.
    Shooter changed = row.competitor.entry.shooter;
    if (!fitsLimit(index.column(), cleaned)) {
        Logger::log(QStringLiteral("Shooter %1: edit of %2 characters not stored, at most %3")
                            .arg(changed.startNumber())
                            .arg(codePointCount(cleaned))
                            .arg(lengthLimit(index.column())),
                    WARNING);
        return false;
    }
    // Taken from the record, not from the cut texts of the row: an edit of the club must not
    // shorten a long team name.
    CompetitorDetails details = changed.details();
    switch (index.column()) {
    case Name:
        // A competitor keeps a name: the sheets and the lists are named by it.
        if (cleaned.isEmpty())
            return false;
        changed.setName(cleaned);
        break;
    case Club:
        details.club = cleaned;
        break;
    case Category:
        details.category = cleaned;
        break;
    case BirthYear:
        details.birthYear = cleaned;
        break;
    case Team:
        details.team = cleaned;
        break;
    }
    changed.setDetails(details);
    // The writer gets the whole changed record. It must not lead back into setCompetitors, since
    // row refers into m_rows and is used again below.
    if (!m_writer(changed))
        return false;
    // Built anew so that the shown texts and the search key follow the edit; the line number, the
    // discipline field and the shots are carried over.
    row = competitorRow({ { changed, row.competitor.entry.disciplineField,
                            row.competitor.entry.knownDiscipline, row.competitor.entry.lineNumber },
                          row.competitor.shots });
    // The filter sorts and filters dynamically, so the edited row may move or drop out of the
    // table at once.
    emit dataChanged(index, index, { Qt::DisplayRole, Qt::EditRole, SortRole, SearchRole });
    return true;
}
