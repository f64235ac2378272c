#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "logger.h"

#include <QFileDialog>
#include <QMessageBox>

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent), ui(new Ui::MainWindow)
{
    ui->setupUi(this);
    logger = new Logger;

    ui->actionConnect->setEnabled(true);
    ui->actionDisconnect->setEnabled(false);
    ui->actionQuit->setEnabled(true);
    ui->actionConfigure->setEnabled(true);

    initActionsConnections();

    receiveBuffer.clear();
}

MainWindow::~MainWindow()
{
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
