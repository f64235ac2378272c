/*
 * Matching and sorting read values the model holds ready, so only the typed text is folded, and
 * once per change.
 */
#include "competitorsfilter.h"

#include "competitorsmodel.h"
#include "names.h"

CompetitorsFilter::CompetitorsFilter(QObject *parent) : QSortFilterProxyModel(parent)
{
    setSortRole(CompetitorsModel::SortRole);
    setDynamicSortFilter(true);
}

void CompetitorsFilter::setSearchText(const QString &text)
{
    // The text must be folded as the row keys are: "Dvořák" typed finds "dvorak" in a key.
    const QString folded = searchFolded(text.trimmed());
    if (folded == m_search)
        return;
    m_search = folded;
    invalidateFilter();
}

bool CompetitorsFilter::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (m_search.isEmpty())
        return true;
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    return index.data(CompetitorsModel::SearchRole).toString().contains(m_search);
}

bool CompetitorsFilter::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const QVariant a = left.data(sortRole());
    const QVariant b = right.data(sortRole());
    // Numbers compare as numbers, so 9 sorts before 10; as texts "10" would come first.
    if (a.type() == QVariant::Int && b.type() == QVariant::Int)
        return a.toInt() < b.toInt();
    return czechLessThan(a.toString(), b.toString());
}
