#ifndef COMPETITORSFILTER_H
#define COMPETITORSFILTER_H

#include <QSortFilterProxyModel>

// Sorts the competitors table by any column (numbers as numbers, texts in
// Czech order) and keeps the rows whose start number, name, club or team
// holds the typed text anywhere, ignoring case and accents.
class CompetitorsFilter : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit CompetitorsFilter(QObject *parent = nullptr);

    void setSearchText(const QString &text);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    QString m_search;
};

#endif // COMPETITORSFILTER_H
