#ifndef COMPETITIONSETTINGSDIALOG_H
#define COMPETITIONSETTINGSDIALOG_H

#include "competition.h"

#include <QDialog>

QT_BEGIN_NAMESPACE
namespace Ui {
class CompetitionSettingsDialog;
}
QT_END_NAMESPACE

// Edits the competition's information (name, date, place and the options of
// the documents). refresh() shows what the competition holds now; "Použít"
// stores what the operator changed, at once, in the competition file.
class CompetitionSettingsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CompetitionSettingsDialog(QWidget *parent = nullptr);
    ~CompetitionSettingsDialog() override;

signals:
    // The operator applied new values (the final's series length among them).
    void settingsChanged();

public slots:
    // Stores the inputs and hides the dialog; when they cannot be stored the
    // operator is told and the dialog stays as it is.
    void apply();
    void refresh();

private:
    Ui::CompetitionSettingsDialog *ui = nullptr;
    // The competition as the inputs were filled from it: only what the
    // operator changed since is stored.
    CompetitionValues m_shown;
};

#endif // COMPETITIONSETTINGSDIALOG_H
