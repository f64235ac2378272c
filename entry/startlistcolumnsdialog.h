#ifndef STARTLISTCOLUMNSDIALOG_H
#define STARTLISTCOLUMNSDIALOG_H

#include "startlist.h"

#include <QDialog>

QT_BEGIN_NAMESPACE
namespace Ui {
class StartListColumnsDialog;
}
class QComboBox;
QT_END_NAMESPACE

// Asks, before a start list is imported, which of its columns hold the
// competitors' club, category, year of birth, team and sex: registration
// systems put them in different places. It shows the first competitor lines
// and offers every column with the first competitor's value, starting from the
// competition's last choice, which "Importovat" keeps in the competition file.
class StartListColumnsDialog : public QDialog
{
    Q_OBJECT

public:
    StartListColumnsDialog(const StartList &list, QWidget *parent = nullptr);
    ~StartListColumnsDialog() override;

    StartListColumns columns() const;

    // Shows the dialog for the list in the file; false when the operator
    // cancels. A file that cannot be read asks nothing: the import reports it.
    // A choice the competition file cannot take is said in a box and still
    // given back.
    static bool chooseColumns(QWidget *parent, const QString &fileName, StartListColumns &columns);

private:
    void fillPreview(const StartList &list);

    Ui::StartListColumnsDialog *ui = nullptr;
};

#endif // STARTLISTCOLUMNSDIALOG_H
