#ifndef MAINWINDOW_H
#define MAINWINDOW_H

#include "shot.h"

#include <QMainWindow>

#include <vector>

QT_BEGIN_NAMESPACE
namespace Ui {
class MainWindow;
}
QT_END_NAMESPACE

class CompetitionSettingsDialog;
class Logger;
class ResultForm;
class TargetSettingsDialog;

// The frame: owns every long-lived object, offers the menus and wires the
// subsystems together.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

signals:
    void addShotToInputDialog(std::vector<Shot> shots);
    void enableDisagInput();
    void disableDisagInput();
    void setStartListFileName(QString fileName);
    void setResultsFolder(QString folder);

private slots:
    void about();
    void openShootersFileDialog();
    void openResultsFolderDialog();

private:
    void initActionsConnections();

    Ui::MainWindow *ui = nullptr;
    Logger *logger = nullptr;
    TargetSettingsDialog *targetSettings = nullptr;
    CompetitionSettingsDialog *competitionSettings = nullptr;
    ResultForm *resultForm = nullptr;
    QString receiveBuffer;
};

#endif // MAINWINDOW_H
