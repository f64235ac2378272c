/*
 * Keeps over-long text from being committed by Enter and shows the column's limit as a tooltip.
 * createEditor marks the editor with its column, and showLimitIfOver reads that mark together with
 * the current text; both the key filter and setModelData rely on it.
 */
#include "competitoreditdelegate.h"

#include "competitorsmodel.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolTip>

namespace {

// The column an editor edits, kept on it as it is made.
const char *const columnProperty = "competitorColumn";

} // namespace

QWidget *CompetitorEditDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                              const QModelIndex &index) const
{
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    editor->setProperty(columnProperty, index.column());
    editor->setToolTip(CompetitorsModel::lengthLimitText(index.column()));
    return editor;
}

void CompetitorEditDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                          const QModelIndex &index) const
{
    // The model refuses (and logs) a text over the limit itself.
    QStyledItemDelegate::setModelData(editor, model, index);
    showLimitIfOver(editor);
}

bool CompetitorEditDelegate::eventFilter(QObject *object, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        auto editor = qobject_cast<QWidget *>(object);
        // Returning true swallows the key, so the base filter never sees it and neither commits
        // nor closes the editor; with text within the limit the key goes on to the base as usual.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && editor && showLimitIfOver(editor))
            return true;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

bool CompetitorEditDelegate::showLimitIfOver(QWidget *editor) const
{
    const auto line = qobject_cast<QLineEdit *>(editor);
    // The event filter is given no model index, so the column comes from the property set in
    // createEditor.
    const int column = editor->property(columnProperty).toInt();
    if (!line || CompetitorsModel::fitsLimit(column, line->text()))
        return false;
    QToolTip::showText(editor->mapToGlobal(QPoint(0, editor->height())),
                       CompetitorsModel::lengthLimitText(column), editor);
    return true;
}
