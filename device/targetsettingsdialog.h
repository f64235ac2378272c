#ifndef TARGETSETTINGSDIALOG_H
#define TARGETSETTINGSDIALOG_H

#include "competition.h"
#include "shot.h"

#include <QDialog>

QT_BEGIN_NAMESPACE
namespace Ui {
class TargetSettingsDialog;
}
class QComboBox;
class QSpinBox;
QT_END_NAMESPACE

// Edits the competition's pistol and rifle target settings on two tabs and
// hands out copies of them (the competition record holds them). Each time it
// is shown it shows the settings in force; "Nastavit" stores what the
// operator changed, at once, in the competition file.
class TargetSettingsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TargetSettingsDialog(QWidget *parent = nullptr);
    ~TargetSettingsDialog() override;

    static CompetitionSettings settingsFor(competitionType discipline);

public slots:
    // Stores the inputs and hides the dialog; when they cannot be stored the
    // operator is told and the dialog stays as it is.
    void apply();

signals:
    void settingsChanged();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fillComboBoxes();
    void showRecord();

    Ui::TargetSettingsDialog *ui = nullptr;
    // The competition as the inputs were filled from it: only what the
    // operator changed since is stored.
    CompetitionValues m_shown;
};

#endif // TARGETSETTINGSDIALOG_H
