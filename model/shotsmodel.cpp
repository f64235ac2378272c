#include "shotsmodel.h"

#include "finalgroups.h"
#include "logger.h"
#include "shottotals.h"

static constexpr int SeriesLength = shotsPerRow;
static constexpr int MinimumRows = 6;

int shotNumberOfCell(int row, int column)
{
    if (row < 0 || column < 0 || column >= shotsPerRow)
        return 0;
    return row * shotsPerRow + column + 1;
}

ShotsModel::ShotsModel(QObject *parent) : QAbstractTableModel(parent) { }

// The table always shows the rows of a complete match or final, so the
// operator sees where the shots stand.
int ShotsModel::rowsNeeded() const
{
    const int shots = int(shooter.shots(stage).size());
    if (stage == Stage::Final) {
        const int groups = shots == 0 ? 0 : finalGroup(shots - 1, seriesLength) + 1;
        return qMax(finalGroupCount, groups);
    }
    const int rows = shots / SeriesLength + (shots % SeriesLength != 0 ? 1 : 0);
    return qMax(MinimumRows, rows);
}

int ShotsModel::sumColumn() const
{
    return stage == Stage::Final ? seriesLength : SeriesLength;
}

int ShotsModel::shownScoring() const
{
    return stage == Stage::Final ? finalScoring : shooter.scoring();
}

int ShotsModel::rowCount(const QModelIndex &) const
{
    return rowsNeeded();
}

int ShotsModel::columnCount(const QModelIndex &) const
{
    return sumColumn() + 1;
}

int ShotsModel::rowFirstShot(int row) const
{
    if (stage == Stage::Final)
        return finalGroupStart(row, seriesLength) + 1;
    return row * SeriesLength + 1;
}

int ShotsModel::rowLength(int row) const
{
    return stage == Stage::Final ? finalGroupSize(row, seriesLength) : SeriesLength;
}

int ShotsModel::shotNumberAt(int row, int column) const
{
    if (stage == Stage::Match)
        return shotNumberOfCell(row, column);
    if (row < 0 || column < 0 || column >= rowLength(row))
        return 0;
    return rowFirstShot(row) + column;
}

QVariant ShotsModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (index.column() == sumColumn())
        return rowSum(index.row());
    const int number = shotNumberAt(index.row(), index.column());
    return number == 0 ? QVariant() : shotText(number);
}

QVariant ShotsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    if (section == sumColumn())
        return QString(QChar(0x03A3));
    return QString::number(section + 1);
}

void ShotsModel::setShooter(const Shooter &newShooter, Stage newStage, int finalSeriesLength)
{
    const int oldRows = rowsNeeded();
    const int oldColumns = columnCount();
    Logger::log(QStringLiteral("OldRows") + QString::number(oldRows), DEBUG);
    shooter = newShooter;
    stage = newStage;
    seriesLength = finalSeriesLength;
    const int newRows = rowsNeeded();
    Logger::log(QStringLiteral("NewRows") + QString::number(newRows), DEBUG);

    // Switching between the match and the final changes the columns.
    if (columnCount() != oldColumns) {
        beginResetModel();
        endResetModel();
        return;
    }
    // Every row is removed and inserted again, even when the counts match, so
    // attached views rebuild the whole table.
    beginRemoveRows(QModelIndex(), 0, oldRows - 1);
    endRemoveRows();
    beginInsertRows(QModelIndex(), 0, newRows - 1);
    endInsertRows();
    emit dataChanged(index(0, 0), index(newRows - 1, sumColumn()), {});
}

// A missing shot ("00.0") is an empty cell; a miss shows "0" (whole points)
// or "0.0" (tenths).
QVariant ShotsModel::shotText(int number) const
{
    const QString value = shooter.shotValue(number, stage);
    if (value == QLatin1String("00.0"))
        return QVariant();
    return shownScoring() == 1 ? value : QString::number(wholePoints(value));
}

// The sum of a row's shots, exact in tenths; a row without shots has none.
QVariant ShotsModel::rowSum(int row) const
{
    const std::vector<Shot> shots = shooter.shots(stage);
    const int first = rowFirstShot(row) - 1;
    if (first >= int(shots.size()))
        return QVariant();
    const int last = qMin(first + rowLength(row), int(shots.size()));
    const std::vector<Shot> series(shots.begin() + first, shots.begin() + last);
    return tenthsText(totalTenths(series, shownScoring()), shownScoring());
}
