#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "competitionsettingsdialog.h"
#include "disaginputdialog.h"
#include "fileio.h"
#include "logger.h"
#include "resultform.h"
#include "startnumberdialog.h"
#include "targetsettingsdialog.h"

#include <QFileDialog>
#include <QMessageBox>

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent), ui(new Ui::MainWindow)
{
    ui->setupUi(this);
    logger = new Logger;
    targetSettings = new TargetSettingsDialog(this);
    competitionSettings = new CompetitionSettingsDialog(this);
    resultForm = new ResultForm(this);

    ui->actionConnect->setEnabled(true);
    ui->actionDisconnect->setEnabled(false);
    ui->actionQuit->setEnabled(true);
    ui->actionConfigure->setEnabled(true);

    initActionsConnections();
    connect(targetSettings, &TargetSettingsDialog::settingsChanged, resultForm,
            &ResultForm::refreshCompetitor);
    connect(this, &MainWindow::addShotToInputDialog, resultForm->getDisagInputDialog(),
            &DisagInputDialog::nextShot);
    connect(this, &MainWindow::enableDisagInput, resultForm, &ResultForm::enableDisagButton);
    connect(this, &MainWindow::disableDisagInput, resultForm, &ResultForm::disableDisagButton);
    connect(this, &MainWindow::setStartListFileName, resultForm, &ResultForm::setStartListFileName);
    connect(this, &MainWindow::setResultsFolder, resultForm, &ResultForm::setResultsFolder);

    setCentralWidget(resultForm);

    receiveBuffer.clear();
}

MainWindow::~MainWindow()
{
    delete competitionSettings;
    delete targetSettings;
    delete resultForm;
    delete ui;
    delete logger;
}

void MainWindow::initActionsConnections()
{
    connect(ui->actionQuit, &QAction::triggered, this, &MainWindow::close);
    connect(ui->actionAbout, &QAction::triggered, this, &MainWindow::about);
    connect(ui->actionAboutQt, &QAction::triggered, qApp, &QApplication::aboutQt);
    connect(ui->actionSetShootersFile, &QAction::triggered, this,
            &MainWindow::openShootersFileDialog);
    connect(ui->actionSetResultsFolder, &QAction::triggered, this,
            &MainWindow::openResultsFolderDialog);
    connect(ui->actionWriteNumberPairs, &QAction::triggered, resultForm->getStartNumberDialog(),
            &StartNumberDialog::show);
    // Empty the files first, then forget the pairs and the competitor on show.
    connect(ui->actionCleanTempFiles, &QAction::triggered, resultForm->getFileIO(),
            &fileIO::cleanTempFiles);
    connect(ui->actionCleanTempFiles, &QAction::triggered, resultForm,
            &ResultForm::cleanNumberPairs);
    connect(ui->actionCleanTempFiles, &QAction::triggered, resultForm,
            &ResultForm::cleanCurrentShooter);
    connect(ui->actionAddShooter, &QAction::triggered, resultForm,
            qOverload<>(&ResultForm::addShooter));
    connect(ui->actionSettings, &QAction::triggered, competitionSettings,
            &CompetitionSettingsDialog::refresh);
    connect(ui->actionSettings, &QAction::triggered, competitionSettings,
            &CompetitionSettingsDialog::show);
    connect(ui->actionTargetSettings, &QAction::triggered, targetSettings,
            &TargetSettingsDialog::show);
}

void MainWindow::about()
{
    QMessageBox::about(this, tr("O programu Marksel"), tr("<b>Marksel</b> v1.0.2b@200119<br>"));
}

void MainWindow::openShootersFileDialog()
{
    const QString fileName = QFileDialog::getOpenFileName(this, tr("Importovat startovní listinu"),
                                                          QString(), tr("Soubory CSV (*.csv)"));
    emit setStartListFileName(fileName);
}

void MainWindow::openResultsFolderDialog()
{
    const QString folder = QFileDialog::getExistingDirectory(
            this, tr("Otevřít adresář se soubory"), QStringLiteral("/home"),
            QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    emit setResultsFolder(folder);
}
