#ifndef TARGETSETTINGSDIALOG_H
#define TARGETSETTINGSDIALOG_H

#include "competitionsettings.h"
#include "shot.h"

#include <QDialog>

QT_BEGIN_NAMESPACE
namespace Ui {
class TargetSettingsDialog;
}
class QComboBox;
class QSpinBox;
QT_END_NAMESPACE

// The values of config.ini and of the combo boxes' item data come as names
// ("AirRifleTen") or as their numbers ("3"); these turn either into the number.
int targetFromText(const QString &text);
int scoringFromText(const QString &text);
int targetOrientationFromText(const QString &text);
// A number of shots per target as stored; never below 1, which the scoring
// machine and the target counting need.
int shotsPerTargetFromText(const QString &text);

// The configuration command payload that sets the scoring machine up for a
// target type and a number of shots per target.
QString makeDeviceCommand(int target, int shotsPerTarget);

// Keeps the process-wide pistol and rifle target settings: loads them from
// config.ini when created, lets the operator change them on two tabs, saves
// them when destroyed and hands out copies.
class TargetSettingsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TargetSettingsDialog(QWidget *parent = nullptr);
    ~TargetSettingsDialog() override;

    static CompetitionSettings settingsFor(competitionType discipline);

public slots:
    void apply();

signals:
    void settingsChanged();

private:
    void fillComboBoxes();
    void loadSettings();
    void saveSettings() const;

    Ui::TargetSettingsDialog *ui = nullptr;
};

#endif // TARGETSETTINGSDIALOG_H
