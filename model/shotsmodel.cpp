/*
 * Presents one competitor's match shots as a table of ten shots per row, with the row's sum in an
 * extra last column. Cell texts are not stored but worked out from the competitor whenever a view
 * asks. setShooter() takes over a copy and makes attached views reload, so later changes to the
 * caller's object show only after another call.
 */
#include "shotsmodel.h"

#include "logger.h"
#include "shottotals.h"

static constexpr int SeriesLength = 10;
static constexpr int SumColumn = SeriesLength;
static constexpr int MinimumRows = 6;

// A started series takes a full row: 60 shots need 6 rows, 61 need 7. Fewer shots still give
// MinimumRows rows.
static int rowsFor(const Shooter &shooter)
{
    const int shots = static_cast<int>(shooter.shots().size());
    const int rows = shots / SeriesLength + (shots % SeriesLength != 0 ? 1 : 0);
    return qMax(MinimumRows, rows);
}

ShotsModel::ShotsModel(QObject *parent) : QAbstractTableModel(parent) { }

int ShotsModel::rowCount(const QModelIndex &) const
{
    return rowsFor(shooter);
}

int ShotsModel::columnCount(const QModelIndex &) const
{
    return SumColumn + 1;
}

QVariant ShotsModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (index.column() == SumColumn)
        return seriesSum(index.row());
    // Shot numbers start at 1, so row 2, column 3 is shot 2 * 10 + 3 + 1 = 24.
    return shotText(index.row() * SeriesLength + index.column() + 1);
}

QVariant ShotsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    // U+03A3 is the Greek capital sigma.
    if (section == SumColumn)
        return QString(QChar(0x03A3));
    return QString::number(section + 1);
}

void ShotsModel::setShooter(const Shooter &newShooter)
{
    // The old count has to be taken before the assignment, since afterwards only the new
    // competitor's rows can be counted. Neither count falls below MinimumRows, so the row ranges
    // announced below are never empty.
    const int oldRows = rowsFor(shooter);
    Logger::log(QStringLiteral("OldRows") + QString::number(oldRows), DEBUG);
    shooter = newShooter;
    const int newRows = rowsFor(shooter);
    Logger::log(QStringLiteral("NewRows") + QString::number(newRows), DEBUG);

    // Every row is removed and inserted again, even when the counts match, so
    // attached views rebuild the whole table.
    beginRemoveRows(QModelIndex(), 0, oldRows - 1);
    endRemoveRows();
    beginInsertRows(QModelIndex(), 0, newRows - 1);
    endInsertRows();
    // An empty role list tells views that all roles may have changed.
    emit dataChanged(index(0, 0), index(newRows - 1, SumColumn), {});
}

// A missing shot ("00.0") is an empty cell; a miss shows "0" (whole points)
// or "0.0" (tenths).
QVariant ShotsModel::shotText(int number) const
{
    const QString value = shooter.shotValue(number);
    if (value == QLatin1String("00.0"))
        return QVariant();
    return shooter.scoring() == 1 ? value : QString::number(wholePoints(value));
}

// The sum of a row's shots, exact in tenths; a row without shots has none.
QVariant ShotsModel::seriesSum(int row) const
{
    // shots() returns a new vector on each call, so one copy is kept and both iterators below come
    // from it.
    const std::vector<Shot> shots = shooter.shots();
    const int first = row * SeriesLength;
    if (first >= int(shots.size()))
        return QVariant();
    // The end is exclusive and stops at the last shot: with 23 shots, row 2 adds indexes 20 to 22.
    const int last = qMin(first + SeriesLength, int(shots.size()));
    const std::vector<Shot> series(shots.begin() + first, shots.begin() + last);
    return tenthsText(totalTenths(series, shooter.scoring()), shooter.scoring());
}
