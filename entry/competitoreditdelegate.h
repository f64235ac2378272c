#ifndef COMPETITOREDITDELEGATE_H
#define COMPETITOREDITDELEGATE_H

#include <QStyledItemDelegate>

// Edits a name or a detail of a competitor in a line whose tooltip says the
// limit of its column. A text over the limit is not taken: Enter shows the
// limit and keeps the editor open, so the operator can shorten the text;
// leaving the editor otherwise (Tab, a click elsewhere) shows the limit and
// leaves the cell as it was. Escape drops the edit as everywhere.
class CompetitorEditDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    // The column's limit as a tooltip under the editor, when its text is over
    // it; whether it was.
    bool showLimitIfOver(QWidget *editor) const;
};

#endif // COMPETITOREDITDELEGATE_H
