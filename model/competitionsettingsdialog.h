#ifndef COMPETITIONSETTINGSDIALOG_H
#define COMPETITIONSETTINGSDIALOG_H

#include <QDialog>

QT_BEGIN_NAMESPACE
namespace Ui {
class CompetitionSettingsDialog;
}
QT_END_NAMESPACE

// Edits the process-wide competition information: loads it from config.ini
// when created, takes the operator's values on "Použít" and saves it when
// destroyed, whatever changed it in between.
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
    void apply();
    void refresh();

private:
    Ui::CompetitionSettingsDialog *ui = nullptr;
};

#endif // COMPETITIONSETTINGSDIALOG_H
