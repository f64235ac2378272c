#include "plaintextdialogs.h"

#include <QEvent>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>

namespace {

const char richTextProperty[] = "marksel_richTextDialogs";

bool isStandardDialog(const QWidget *window)
{
    return qobject_cast<const QMessageBox *>(window) || qobject_cast<const QInputDialog *>(window)
            || qobject_cast<const QProgressDialog *>(window);
}

bool mayShowRichText(const QWidget *dialog)
{
    const QWidget *parent = dialog->parentWidget();
    return parent && parent->property(richTextProperty).toBool();
}

} // namespace

PlainTextDialogs::PlainTextDialogs(QObject *parent) : QObject(parent) { }

void PlainTextDialogs::allowRichText(QWidget *parent)
{
    parent->setProperty(richTextProperty, true);
}

bool PlainTextDialogs::eventFilter(QObject *watched, QEvent *event)
{
    // Every label of a dialog is polished before the dialog is first laid out
    // and shown, and a label added later before it is shown; the format holds
    // for every text set afterwards.
    if (event->type() == QEvent::Polish) {
        if (auto label = qobject_cast<QLabel *>(watched)) {
            const QWidget *dialog = label->window();
            if (dialog != label && isStandardDialog(dialog) && !mayShowRichText(dialog))
                label->setTextFormat(Qt::PlainText);
        }
    }
    return QObject::eventFilter(watched, event);
}
