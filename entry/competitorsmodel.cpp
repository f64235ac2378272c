#include "competitorsmodel.h"

#include <QStringList>

#include <map>

QString searchFolded(const QString &text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing)
            folded += c;
    }
    return folded.toCaseFolded();
}

CompetitorsModel::CompetitorsModel(Writer writer, QObject *parent)
    : QAbstractTableModel(parent), m_writer(std::move(writer))
{
}

void CompetitorsModel::setCompetitors(const std::vector<ShooterEntry> &entries,
                                      const NumberPairs &pairs, const DisciplineScoring &scoring)
{
    std::map<int, QStringList> targets;
    for (const auto &[target, start] : pairs)
        targets[start] << QString::number(target);

    std::vector<Row> rows;
    rows.reserve(entries.size());
    for (const ShooterEntry &entry : competitorPerStartNumber(entries)) {
        const int startNumber = entry.shooter.startNumber();
        Row row;
        row.shooter = entry.shooter;
        row.knownDiscipline = entry.knownDiscipline;
        row.disciplineText = !entry.knownDiscipline   ? QStringLiteral("?")
                : entry.shooter.discipline() == rifle ? QStringLiteral("VzPu")
                                                      : QStringLiteral("VzPi");
        row.targets = targets[startNumber].join(QStringLiteral(", "));
        const std::vector<Shot> shots = entry.shooter.shots();
        const int shotScoring = scoring.of(entry.shooter.discipline());
        row.shotCount = int(shots.size());
        for (const Shot &shot : shots)
            row.totalTenths += scoreTenths(shot.value, shotScoring);
        row.totalText = row.shotCount > 0 ? tenthsText(row.totalTenths, shotScoring) : QString();
        updateSearchKey(row);
        rows.push_back(std::move(row));
    }
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int CompetitorsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int CompetitorsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString CompetitorsModel::text(const Row &row, int column)
{
    const CompetitorDetails details = row.shooter.details();
    switch (column) {
    case StartNumber:
        return QString::number(row.shooter.startNumber());
    case Name:
        return row.shooter.name();
    case Discipline:
        return row.disciplineText;
    case Club:
        return details.club;
    case Category:
        return details.category;
    case BirthYear:
        return details.birthYear;
    case Team:
        return details.team;
    case Targets:
        return row.targets;
    case Shots:
        return QString::number(row.shotCount);
    case Total:
        return row.totalText;
    }
    return QString();
}

QVariant CompetitorsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_rows.size()))
        return QVariant();
    const Row &row = m_rows[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return text(row, index.column());
    case SortRole:
        switch (index.column()) {
        case StartNumber:
            return row.shooter.startNumber();
        case Shots:
            return row.shotCount;
        case Total:
            return row.shotCount > 0 ? row.totalTenths : -1;
        default:
            return text(row, index.column());
        }
    case SearchRole:
        return row.searchKey;
    case StartNumberRole:
        return row.shooter.startNumber();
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
    if (!index.isValid() || !m_rows[index.row()].knownDiscipline)
        return flags;
    switch (index.column()) {
    case Name:
    case Club:
    case Category:
    case BirthYear:
    case Team:
        return flags | Qt::ItemIsEditable;
    default:
        return flags;
    }
}

bool CompetitorsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    Row &row = m_rows[index.row()];
    const QString cleaned = cleanedName(value.toString());
    if (cleaned == text(row, index.column()))
        return false;
    Shooter changed = row.shooter;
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
    if (!m_writer(changed))
        return false;
    row.shooter = changed;
    updateSearchKey(row);
    emit dataChanged(index, index, { Qt::DisplayRole, Qt::EditRole, SortRole, SearchRole });
    return true;
}

void CompetitorsModel::updateSearchKey(Row &row)
{
    const CompetitorDetails details = row.shooter.details();
    row.searchKey = searchFolded(QString::number(row.shooter.startNumber()) + QLatin1Char('\n')
                                 + row.shooter.name() + QLatin1Char('\n') + details.club
                                 + QLatin1Char('\n') + details.team);
}
