#ifndef SHOTSMODEL_H
#define SHOTSMODEL_H

#include "shooter.h"

#include <QAbstractTableModel>

// The match layout: ten shots per row; rows and columns count from 0, shot
// numbers from 1.
constexpr int shotsPerRow = 10;

// The shot number of a match table cell, or 0 for a cell that holds no shot
// of its own: the sum column and a point outside every cell (row or column -1).
int shotNumberOfCell(int row, int column);

// A competitor's shots of one stage as a read-only table, the sum of each row
// in the last column. The match is shown in ten-shot series: shot n in row
// (n - 1) / 10, column (n - 1) % 10. The final is shown as it is shot and as
// its sheet groups it: a row for each of its two series, then a row for each
// pair of single shots, always in tenths.
class ShotsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit ShotsModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // finalSeriesLength (3 or 5) matters for the final only.
    void setShooter(const Shooter &shooter, Stage stage = Stage::Match, int finalSeriesLength = 5);

    // The shot number (from 1) a cell holds by the layout, also beyond the
    // last shot; 0 for the sum column and for a point outside every cell.
    int shotNumberAt(int row, int column) const;
    // The number of the first shot of a row and how many shots the row holds
    // by the layout.
    int rowFirstShot(int row) const;
    int rowLength(int row) const;

private:
    int rowsNeeded() const;
    int sumColumn() const;
    int shownScoring() const;
    QVariant shotText(int number) const;
    QVariant rowSum(int row) const;

    Shooter shooter;
    Stage stage = Stage::Match;
    int seriesLength = 5;
};

#endif // SHOTSMODEL_H
