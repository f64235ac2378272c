#ifndef MAINWINDOW_H
#define MAINWINDOW_H

#include "fileio.h"
#include "shot.h"

#include <QMainWindow>
#include <QSerialPort>

#include <vector>

QT_BEGIN_NAMESPACE
namespace Ui {
class MainWindow;
}
QT_END_NAMESPACE

class CategoriesDialog;
class CompetitionFile;
class CompetitionSettingsDialog;
class Logger;
class CompetitorsWindow;
class ResultForm;
class SettingsDialog;
class TargetSettingsDialog;

// The frame: owns every long-lived object, offers the menus and wires the
// subsystems together.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

protected:
    bool event(QEvent *event) override;
    // Quitting with values in the open input dialog asks about them first.
    void closeEvent(QCloseEvent *event) override;

signals:
    // Emitted once for each shot message received, after its ACK was queued.
    void addShotToInputDialog(std::vector<Shot> shots);
    // Follows a successful open; its counterpart is emitted on each call of closeSerialPort.
    void enableDisagInput();
    void disableDisagInput();
    void setStartListFileName(QString fileName);
    void setResultsFolder(QString folder);

private slots:
    void handleError(QSerialPort::SerialPortError error);
    void openSerialPort();
    void closeSerialPort();
    void writeData(const QByteArray &data);
    void beginCommunication();
    void stopCommunication();
    void sendNextTargetShots(int shots);
    void readData();
    void about();
    void aboutQt();
    void openShootersFileDialog();
    void openResultsFolderDialog();
    // "Vyčistit dočasné soubory": asks, then empties the shooters and targets
    // files (keeping copies) and lets the form forget what they held.
    void cleanTempFiles();

private:
    void initActionsConnections();
    // "Marksel – A – Memoriál J. Nováka": the station and the competition.
    void updateWindowTitle();
    // At start, a box (and the status bar) when the working directory takes no file.
    void reportUnwritableWorkingFolder();
    bool confirmCleaning(const std::vector<TempFileSize> &files);
    void closePortQuietly();
    static QString connectionAdvice();
    void sendEnq();
    void sendAck();
    QByteArray frameMessage(const QString &payload);
    static std::vector<Shot> parseShots(const QString &message);

    Ui::MainWindow *ui = nullptr;
    Logger *logger = nullptr;
    CompetitionFile *competitionFile = nullptr;
    QSerialPort *serial = nullptr;
    SettingsDialog *settings = nullptr;
    TargetSettingsDialog *targetSettings = nullptr;
    CompetitionSettingsDialog *competitionSettings = nullptr;
    CategoriesDialog *categoriesDialog = nullptr;
    ResultForm *resultForm = nullptr;
    CompetitorsWindow *competitorsWindow = nullptr;
    // Text of the message still being received; empty between messages.
    QString receiveBuffer;
};

#endif // MAINWINDOW_H
