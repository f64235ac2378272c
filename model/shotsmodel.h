#ifndef SHOTSMODEL_H
#define SHOTSMODEL_H

#include "shooter.h"

#include <QAbstractTableModel>

// A competitor's match shots as a read-only table of ten-shot series: shot n in
// row (n - 1) / 10, column (n - 1) % 10, the series sum in column 10.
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

    void setShooter(const Shooter &shooter);

private:
    QVariant shotText(int number) const;
    QVariant seriesSum(int row) const;

    Shooter shooter;
};

#endif // SHOTSMODEL_H
