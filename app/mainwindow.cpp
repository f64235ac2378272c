#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "categoriesdialog.h"
#include "commandline.h"
#include "competitionfile.h"
#include "competitionsettingsdialog.h"
#include "competitorswindow.h"
#include "configfile.h"
#include "czechcount.h"
#include "disaginputdialog.h"
#include "fileio.h"
#include "linehangup.h"
#include "logger.h"
#include "plaintextdialogs.h"
#include "protocol.h"
#include "resultform.h"
#include "settingsdialog.h"
#include "startnumberdialog.h"
#include "station.h"
#include "targetsettingsdialog.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusTipEvent>
#include <QTemporaryFile>

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent), ui(new Ui::MainWindow)
{
    ui->setupUi(this);
    // Before anything can open a box: the form asks questions while it is built.
    qApp->installEventFilter(new PlainTextDialogs(this));
    logger = new Logger;
    Logger::log(QStringLiteral("Settings file: ") + ConfigFile::path(), INFO);
    // The competition first: every part below reads it.
    competitionFile = new CompetitionFile(Competition::instance(), ConfigFile(), this);
    serial = new QSerialPort(this);
    settings = new SettingsDialog(this);
    targetSettings = new TargetSettingsDialog(this);
    competitionSettings = new CompetitionSettingsDialog(this);
    categoriesDialog = new CategoriesDialog(this);
    resultForm = new ResultForm(this);
    competitorsWindow = new CompetitorsWindow(resultForm, this);

    ui->actionConnect->setEnabled(true);
    ui->actionDisconnect->setEnabled(false);
    ui->actionQuit->setEnabled(true);
    ui->actionConfigure->setEnabled(true);

    initActionsConnections();
    // Whoever changed the competition, here or at another station, the
    // competitor on show follows (scoring, a final's series length).
    connect(&Competition::instance(), &Competition::changed, resultForm,
            &ResultForm::refreshCompetitor);
    connect(&Competition::instance(), &Competition::changed, this, &MainWindow::updateWindowTitle);
    updateWindowTitle();
    connect(this, &MainWindow::addShotToInputDialog, resultForm->getDisagInputDialog(),
            &DisagInputDialog::nextShot);
    connect(this, &MainWindow::enableDisagInput, resultForm, &ResultForm::enableDisagButton);
    connect(this, &MainWindow::disableDisagInput, resultForm, &ResultForm::disableDisagButton);
    connect(this, &MainWindow::setStartListFileName, resultForm, &ResultForm::setStartListFileName);
    connect(this, &MainWindow::setResultsFolder, resultForm, &ResultForm::setResultsFolder);
    connect(resultForm, &ResultForm::statusMessage, statusBar(),
            [this](const QString &text) { statusBar()->showMessage(text); });

    setCentralWidget(resultForm);

    receiveBuffer.clear();

    connect(serial, &QSerialPort::errorOccurred, this, &MainWindow::handleError);
    connect(resultForm, &ResultForm::startTimerAndSendFirstMessage, this,
            &MainWindow::beginCommunication);
    connect(resultForm, &ResultForm::stopTimerAndDontSendAnything, this,
            &MainWindow::stopCommunication);
    connect(resultForm->getDisagInputDialog(), &DisagInputDialog::nextTargetShots, this,
            &MainWindow::sendNextTargetShots);
    connect(serial, &QSerialPort::readyRead, this, &MainWindow::readData);

    reportUnwritableWorkingFolder();
}

MainWindow::~MainWindow()
{
    // The port goes first, closed if open; what closing it reports at the end
    // of the run is no news.
    serial->blockSignals(true);
    delete serial;
    delete settings;
    delete categoriesDialog;
    delete competitionSettings;
    delete targetSettings;
    delete competitorsWindow;
    delete resultForm;
    delete competitionFile;
    delete ui;
    delete logger;
}

bool MainWindow::event(QEvent *event)
{
    // Hovering a menu entry sends an empty status tip, which would wipe the
    // connection message; that message stays until the next one replaces it.
    if (event->type() == QEvent::StatusTip
        && static_cast<QStatusTipEvent *>(event)->tip().isEmpty())
        return true;
    return QMainWindow::event(event);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Values the operator chose to store but that could not be written are
    // named in the failure box; the window stays so he can act on it.
    bool writeFailed = false;
    const QMetaObject::Connection failures = connect(resultForm->getFileIO(), &fileIO::errorMessage,
                                                     this, [&writeFailed] { writeFailed = true; });
    // A start list import stops before its write, or completes the write it began.
    resultForm->finishStartListImportNow();
    const bool settled = resultForm->getDisagInputDialog()->settleUnsavedShots();
    disconnect(failures);
    if (!settled || writeFailed) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void MainWindow::initActionsConnections()
{
    connect(ui->actionConnect, &QAction::triggered, this, &MainWindow::openSerialPort);
    connect(ui->actionDisconnect, &QAction::triggered, this, &MainWindow::closeSerialPort);
    connect(ui->actionQuit, &QAction::triggered, this, &MainWindow::close);
    connect(ui->actionConfigure, &QAction::triggered, settings, &SettingsDialog::show);
    connect(ui->actionAbout, &QAction::triggered, this, &MainWindow::about);
    connect(ui->actionAboutQt, &QAction::triggered, this, &MainWindow::aboutQt);
    connect(ui->actionSetShootersFile, &QAction::triggered, this,
            &MainWindow::openShootersFileDialog);
    connect(ui->actionSetResultsFolder, &QAction::triggered, this,
            &MainWindow::openResultsFolderDialog);
    connect(ui->actionCompetitors, &QAction::triggered, competitorsWindow, [this] {
        competitorsWindow->show();
        competitorsWindow->raise();
        competitorsWindow->activateWindow();
    });
    connect(ui->actionWriteNumberPairs, &QAction::triggered, resultForm->getStartNumberDialog(),
            &StartNumberDialog::show);
    connect(ui->actionCleanTempFiles, &QAction::triggered, this, &MainWindow::cleanTempFiles);
    connect(ui->actionExportWhole, &QAction::triggered, resultForm, &ResultForm::createShooterPDF);
    connect(ui->actionExportAllPDFs, &QAction::triggered, resultForm, &ResultForm::createAllPDFs);
    connect(ui->actionExportHTMLPage, &QAction::triggered, resultForm,
            &ResultForm::generateHTMLPage);
    connect(ui->actionExportResults, &QAction::triggered, resultForm,
            &ResultForm::createResultsLists);
    connect(ui->actionAddShooter, &QAction::triggered, resultForm,
            qOverload<>(&ResultForm::addShooter));
    connect(ui->actionSettings, &QAction::triggered, competitionSettings,
            &CompetitionSettingsDialog::refresh);
    connect(ui->actionSettings, &QAction::triggered, competitionSettings,
            &CompetitionSettingsDialog::show);
    connect(ui->actionTargetSettings, &QAction::triggered, targetSettings,
            &TargetSettingsDialog::show);
    connect(ui->actionCategories, &QAction::triggered, categoriesDialog, [this] {
        categoriesDialog->show();
        categoriesDialog->raise();
        categoriesDialog->activateWindow();
    });
    // The menu entry and the form's checkbox show the one mode of the form.
    connect(ui->actionFinalMode, &QAction::triggered, resultForm, &ResultForm::setFinalMode);
    connect(resultForm, &ResultForm::finalModeChanged, ui->actionFinalMode, &QAction::setChecked);
}

void MainWindow::updateWindowTitle()
{
    QStringList parts { QStringLiteral("Marksel") };
    for (const QString &part : { stationName(), competitionInfo().competitionName.trimmed() }) {
        if (!part.isEmpty())
            parts << part;
    }
    setWindowTitle(parts.join(QStringLiteral(" – ")));
}

// Handles the loss of a device that was in use. Other errors return at once; a failure to open,
// for instance, is reported by openSerialPort from the result of open().
void MainWindow::handleError(QSerialPort::SerialPortError error)
{
    // A ReadError alone is not taken as a loss; lineHasHungUp must confirm it. A ResourceError
    // counts without that check.
    const bool hungUp = error == QSerialPort::ReadError && lineHasHungUp(*serial);
    if (error != QSerialPort::ResourceError && !hungUp)
        return;
    const QString port = settings->settings().portName;
    // Copied before the port is closed, because QIODevice::close() clears the error text.
    const QString systemText = serial->errorString();
    // A lost device keeps reporting its error on every pass of the event loop,
    // also inside the box's own loop: close the port before the box opens, so
    // that this handler is not re-entered and the loop does not spin.
    closePortQuietly();
    QString text;
    // A hung-up line carries a stale error text that would only mislead.
    if (hungUp) {
        Logger::log(QStringLiteral("Device on %1 lost: the line hung up").arg(port), INFO);
        text = tr("Zařízení na %1 přestalo odpovídat.\n\n").arg(port) + connectionAdvice();
    } else {
        Logger::log(QStringLiteral("Device on %1 lost: %2").arg(port, systemText), INFO);
        text = tr("Spojení se zařízením na %1 bylo přerušeno.\n\n").arg(port) + connectionAdvice()
                + tr("\n\nChyba systému: %1").arg(systemText);
    }
    QMessageBox::critical(this, tr("Kritická chyba"), text);
    // The port is already closed here, so this call logs the disconnection and resets the menu,
    // the form and the status bar.
    closeSerialPort();
}

QString MainWindow::connectionAdvice()
{
    return tr("Zkontrolujte, že je zařízení zapnuté, kabel a USB adaptér jsou zapojené a v "
              "nastavení sériového portu je zvolen správný port (při zkoušce bez zařízení, že "
              "simulátor běží).");
}

// Reads the line parameters afresh at each call, so changes made in the dialog while disconnected
// apply to the next connection. When opening fails, the menu entries keep their state and the
// operator can try again at once.
void MainWindow::openSerialPort()
{
    const SettingsDialog::Settings p = settings->settings();
    serial->setPortName(p.portName);
    serial->setBaudRate(p.baudRate);
    serial->setDataBits(p.dataBits);
    serial->setParity(p.parity);
    serial->setStopBits(p.stopBits);
    serial->setFlowControl(p.flowControl);
    if (serial->open(QIODevice::ReadWrite)) {
        ui->actionConnect->setEnabled(false);
        ui->actionDisconnect->setEnabled(true);
        // With the settings entry disabled while connected, the port name read from the settings
        // in closeSerialPort and handleError still belongs to the open line.
        ui->actionConfigure->setEnabled(false);
        emit enableDisagInput();
        Logger::log(QStringLiteral("Connected to %1: %2").arg(p.portName, lineParametersLogText(p)),
                    INFO);
        statusBar()->showMessage(tr("Připojeno k %1 : %2, %3, %4, %5, %6")
                                         .arg(p.portName)
                                         .arg(p.baudRateText)
                                         .arg(p.dataBitsText)
                                         .arg(p.parityText)
                                         .arg(p.stopBitsText)
                                         .arg(p.flowControlText));
    } else {
        const QString systemText = serial->errorString();
        Logger::log(QStringLiteral("Connecting to %1 failed: %2").arg(p.portName, systemText),
                    INFO);
        QMessageBox::critical(this, tr("Chyba"),
                              tr("Port %1 se nepodařilo otevřít.\n\n").arg(p.portName)
                                      + connectionAdvice()
                                      + tr("\n\nChyba systému: %1").arg(systemText));
        statusBar()->showMessage(tr("Chyba propojení"));
    }
}

void MainWindow::closeSerialPort()
{
    // Tests the menu entry and not the port, because handleError has already closed the port when
    // it calls this; the disconnection is logged all the same.
    if (ui->actionDisconnect->isEnabled())
        Logger::log(QStringLiteral("Disconnected from %1").arg(settings->settings().portName),
                    INFO);
    if (serial->isOpen())
        closePortQuietly();
    emit disableDisagInput();
    ui->actionConnect->setEnabled(true);
    ui->actionDisconnect->setEnabled(false);
    ui->actionConfigure->setEnabled(true);
    statusBar()->showMessage(tr("Odpojeno"));
}

// Blocking the port's signals keeps errorOccurred from reaching handleError, which itself calls
// this. The blocker restores the previous state on return.
void MainWindow::closePortQuietly()
{
    // Closing a line that has gone away fails once more; that is no news.
    const QSignalBlocker blocker(serial);
    serial->close();
}

void MainWindow::writeData(const QByteArray &data)
{
    serial->write(data);
    Logger::log(QStringLiteral("Sent to device: ") + deviceLogText(lineText(data)), INFO);
}

void MainWindow::beginCommunication()
{
    sendEnq();
    // The strip is read with the settings the form shows it with.
    writeData(frameMessage(
            makeDeviceCommand(resultForm->currentTarget(), resultForm->currentShotsPerTarget())));
}

void MainWindow::stopCommunication()
{
    // The machine is told nothing when a strip ends; whatever it still sends is
    // received, acknowledged and decoded as usual.
}

void MainWindow::sendNextTargetShots(int shots)
{
    sendEnq();
    // For 10 shots the payload is "SNS=10;" before framing.
    writeData(frameMessage(QStringLiteral("SNS=%1;").arg(shots)));
}

void MainWindow::sendEnq()
{
    // A control byte travels alone, without the frame that commands get; sendAck does the same.
    writeData(QByteArray(1, EnqByte));
}

void MainWindow::sendAck()
{
    writeData(QByteArray(1, AckByte));
}

QByteArray MainWindow::frameMessage(const QString &payload)
{
    return commandFrame(payload);
}

void MainWindow::readData()
{
    // A receiver of the shots may run an event loop of its own (a message
    // box). Bytes arriving meanwhile raise no further readyRead(), so they are
    // read here once it returns; left in the port, their message would wait
    // unacknowledged while the machine waits for its ACK.
    while (serial->isOpen() && serial->bytesAvailable() > 0) {
        const QString chunk = lineText(serial->readAll());
        Logger::log(QStringLiteral("Recieved from device: ") + deviceLogText(chunk), INFO);
        if (!appendChunk(receiveBuffer, chunk))
            continue;
        sendAck();
        const QString message = receiveBuffer;
        receiveBuffer.clear();
        if (!isShotMessage(message))
            continue;
        const QString body = message.chopped(2);
        const std::vector<Shot> shots = parseShots(body);
        Logger::log(shotsLogText(body, shots), DEBUG);
        emit addShotToInputDialog(shots);
    }
}

std::vector<Shot> MainWindow::parseShots(const QString &message)
{
    return decodeShots(message);
}

void MainWindow::about()
{
    QMessageBox::about(this, tr("O programu Marksel"), tr("Marksel %1").arg(programVersion()));
}

void MainWindow::reportUnwritableWorkingFolder()
{
    // The log, the competitors, the pairs and the shots all go into the
    // working directory: the operator must know at once when none can be kept.
    QTemporaryFile probe(QDir::current().filePath(QStringLiteral(".marksel-XXXXXX")));
    if (probe.open() && probe.write("x", 1) == 1 && probe.flush())
        return;
    const QString path = QDir::currentPath();
    const QString folder =
            path.isEmpty() ? tr("(složka už neexistuje)") : QDir::toNativeSeparators(path);
    Logger::log(QStringLiteral("Nothing can be written into the working directory %1: %2")
                        .arg(folder, probe.errorString()),
                ERROR);
    statusBar()->showMessage(tr("Do pracovní složky %1 nelze nic zapsat.").arg(folder));
    QMessageBox::critical(this, tr("Chyba"),
                          tr("Do pracovní složky %1 nelze zapsat žádný soubor: deník, závodníci, "
                             "přiřazení terčů ani rány se neuloží.\n\nUkončete Marksel a spusťte "
                             "jej ve složce, do které lze zapisovat (volba --folder), nebo "
                             "uvolněte místo na disku.\n\nChyba systému: %2")
                                  .arg(folder, probe.errorString()));
}

void MainWindow::aboutQt()
{
    // Qt writes this box's text itself, in rich text: the one box that keeps it.
    QWidget richTextParent(this);
    PlainTextDialogs::allowRichText(&richTextParent);
    QMessageBox::aboutQt(&richTextParent);
}

void MainWindow::cleanTempFiles()
{
    fileIO *store = resultForm->getFileIO();
    if (!confirmCleaning(store->tempFileSizes()))
        return;
    // The files first; only once they are emptied does the form forget the
    // pairs and the competitor on show.
    const std::optional<QStringList> kept = store->cleanTempFiles();
    if (!kept)
        return;
    resultForm->cleanNumberPairs();
    resultForm->cleanCurrentShooter();
    QStringList names;
    for (const QString &copy : *kept)
        names << QFileInfo(copy).fileName();
    statusBar()->showMessage(names.isEmpty()
                                     ? tr("Dočasné soubory vyprázdněny.")
                                     : tr("Dočasné soubory vyprázdněny, předchozí obsah je v %1.")
                                               .arg(names.join(QStringLiteral(", "))));
}

bool MainWindow::confirmCleaning(const std::vector<TempFileSize> &files)
{
    const auto linesText = [](int lines) {
        return czechCountText(lines, tr("řádek"), tr("řádky"), tr("řádků"));
    };
    const TempFileSize &shooters = files.at(0);
    const TempFileSize &targets = files.at(1);
    QMessageBox box(QMessageBox::Question, tr("Vyčistit dočasné soubory"),
                    tr("Vyprázdnit soubor závodníků %1 (%2) a soubor přiřazení terčů %3 (%4)?\n\n"
                       "Zmizí i ručně přidaní závodníci a přiřazená čísla terčů; výsledkové "
                       "soubory zůstanou. Dosavadní obsah se uloží do kopií "
                       "shooters-RRRRMMDD-HHMMSS.csv a targets-RRRRMMDD-HHMMSS.csv "
                       "v pracovní složce %5.")
                            .arg(shooters.path, linesText(shooters.lines), targets.path,
                                 linesText(targets.lines),
                                 QDir::toNativeSeparators(QDir::currentPath())),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.button(QMessageBox::Yes)->setText(tr("Vyprázdnit"));
    box.button(QMessageBox::No)->setText(tr("Ponechat"));
    // Return and Escape keep the files: emptying them takes a deliberate click.
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void MainWindow::openShootersFileDialog()
{
    // Cancelling yields an empty string, which is emitted like a chosen name, so the connected
    // slot receives it too. The folder dialog below behaves the same way.
    const QString fileName =
            QFileDialog::getOpenFileName(this, tr("Importovat startovní listinu"),
                                         QDir::currentPath(), tr("Soubory CSV (*.csv)"));
    emit setStartListFileName(fileName);
}

void MainWindow::openResultsFolderDialog()
{
    // QDir resolves a relative results folder against the working directory, which gives the
    // dialog an absolute place to start.
    const QString folder = QFileDialog::getExistingDirectory(
            this, tr("Otevřít adresář se soubory"),
            QDir(resultForm->getFileIO()->getResultsFolder()).absolutePath(),
            QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    emit setResultsFolder(folder);
}
