#include "shotsmodel.h"

#include "logger.h"

static constexpr int SeriesLength = 10;
static constexpr int SumColumn = SeriesLength;
static constexpr int MinimumRows = 6;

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
    return shotText(index.row() * SeriesLength + index.column() + 1);
}

QVariant ShotsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    if (section == SumColumn)
        return QString(QChar(0x03A3));
    return QString::number(section + 1);
}

void ShotsModel::setShooter(const Shooter &newShooter)
{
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
    emit dataChanged(index(0, 0), index(newRows - 1, SumColumn), {});
}

// A missing shot ("00.0") and, under whole-point scoring, a miss ("0") are empty.
QVariant ShotsModel::shotText(int number) const
{
    const QString value = shooter.shotValue(number);
    const QString text = shooter.scoring() == 1 ? value : QString::number(wholePoints(value));
    if (text == QLatin1String("00.0") || text == QLatin1String("0"))
        return QVariant();
    return text;
}

QVariant ShotsModel::seriesSum(int row) const
{
    const bool decimal = shooter.scoring() == 1;
    float sum = 0;
    for (int number = row * SeriesLength + 1; number <= (row + 1) * SeriesLength; ++number) {
        const QString value = shooter.shotValue(number);
        sum += decimal ? value.toFloat() : wholePoints(value);
    }
    if (sum == 0)
        return QVariant();
    return QString::number(sum, 'f', 1);
}
