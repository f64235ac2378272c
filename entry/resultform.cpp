#include "resultform.h"
#include "ui_resultform.h"

#include "disaginputdialog.h"
#include "exporter.h"
#include "fileio.h"
#include "keyeventreciever.h"
#include "notargetnumberdialog.h"
#include "shotediting.h"
#include "shotsmodel.h"
#include "shottotals.h"
#include "startnumberdialog.h"
#include "targetsettingsdialog.h"

#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>

ResultForm::ResultForm(QWidget *parent) : QWidget(parent), ui(new Ui::ResultForm)
{
    ui->setupUi(this);

    shotsModel = new ShotsModel;
    enterFilter = new keyEventReciever(this);
    shooter = new Shooter;
    disagInputDialog = new DisagInputDialog(this);
    fileStore = new fileIO(this);
    startNumberDialog = new StartNumberDialog(this);
    noTargetNrDialog = new NoTargetNumberDialog(this);

    installEventFilter(enterFilter);

    ui->shotsTable->setModel(shotsModel);
    ui->shotsTable->resizeColumnsToContents();
    ui->shotsTable->resizeRowsToContents();
    ui->shotsTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    ui->shotsTable->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    ui->shotsTable->setContextMenuPolicy(Qt::CustomContextMenu);

    contextMenu = new QMenu(this);
    deleteRowAction = new QAction(tr("Smazat položku"), this);
    deleteShotAction = new QAction(tr("Smazat ránu"), this);
    insertShotAction = new QAction(tr("Vložit ránu"), this);
    contextMenu->addAction(deleteRowAction);
    contextMenu->addAction(deleteShotAction);
    contextMenu->addAction(insertShotAction);

    connect(this, &ResultForm::notNumber, this, &ResultForm::notNumberDialog);
    connect(this, &ResultForm::noTargetNumber, this, &ResultForm::noTargetNumberDialog);
    connect(this, &ResultForm::targetNrAlreadyExists, this,
            &ResultForm::targetNrAlreadyExistsDialog);
    connect(this, &ResultForm::numberPairFromFileNeeded, fileStore, &fileIO::loadNumberPairs);
    connect(this, &ResultForm::writeNumberPair, fileStore, &fileIO::writeNumberPair);
    connect(this, &ResultForm::setShooter, this, &ResultForm::setCompetitor);
    connect(this, &ResultForm::startReading, this, &ResultForm::placeInputDialog);
    connect(this, &ResultForm::startReading, disagInputDialog, &QWidget::show);
    connect(this, &ResultForm::startReading, disagInputDialog, &DisagInputDialog::clearDialog);
    connect(this, &ResultForm::startReading, this, &ResultForm::startAsking);
    connect(this, &ResultForm::rewriteShooterFile, fileStore, &fileIO::rewriteShooter);

    connect(enterFilter, &keyEventReciever::enterPressed, this, &ResultForm::setCompetitor);
    connect(disagInputDialog, &DisagInputDialog::stopTimer, this, &ResultForm::stopAsking);
    connect(disagInputDialog, &DisagInputDialog::toWrite, fileStore, &fileIO::writeShotVector);
    connect(fileStore, &fileIO::shouldRefresh, this, &ResultForm::refreshCompetitor);
    connect(fileStore, &fileIO::errorMessage, this, &ResultForm::showFileError);
    connect(startNumberDialog, &StartNumberDialog::addNumberPair, this, &ResultForm::addNumberPair);
    connect(fileStore, &fileIO::addNumbersPair, this, &ResultForm::addNumberPair);
    connect(noTargetNrDialog, &NoTargetNumberDialog::addNumberPair, this,
            &ResultForm::addNumberPair);
    connect(noTargetNrDialog, &NoTargetNumberDialog::setShooter, this, &ResultForm::setCompetitor);
    connect(ui->shotsTable, &QWidget::customContextMenuRequested, this,
            &ResultForm::customMenuRequested);
    connect(deleteRowAction, &QAction::triggered, this, &ResultForm::deleteRow);
    connect(deleteShotAction, &QAction::triggered, this, &ResultForm::deleteShot);
    connect(insertShotAction, &QAction::triggered, this, &ResultForm::insertShot);

    disagInputDisabled = true;

    emit numberPairFromFileNeeded();
}

ResultForm::~ResultForm()
{
    delete ui;
    delete enterFilter;
    delete shooter;
    delete fileStore;
    delete shotsModel;
    delete disagInputDialog;
    delete startNumberDialog;
    delete noTargetNrDialog;
    delete deleteRowAction;
    delete deleteShotAction;
    delete insertShotAction;
    delete contextMenu;
}

void ResultForm::addNumberPair(int startNumber, int targetNumber, bool stored)
{
    if (!insertNumberPair(numberPairs, startNumber, targetNumber)) {
        emit targetNrAlreadyExists();
        return;
    }
    if (!stored)
        emit writeNumberPair(startNumber, targetNumber);
}

void ResultForm::clearNumberPairs()
{
    numberPairs.clear();
}

void ResultForm::setCompetitor()
{
    const std::optional<int> targetNumber =
            requestedTargetNumber(ui->targetNrEdit->text(), !disagInputDisabled, *shooter);
    if (!targetNumber) {
        emit notNumber();
        ui->targetNrEdit->clear();
        return;
    }
    showCompetitor(*targetNumber, false);
    ui->targetNrEdit->selectAll();
}

void ResultForm::showCompetitor(int targetNumber, bool refreshOnly)
{
    const auto pair = numberPairs.find(targetNumber);
    if (pair == numberPairs.end()) {
        if (targetNumber >= 1)
            emit noTargetNumber(targetNumber);
        return;
    }
    const int startNumber = pair->second;

    // The lookup fills a scratch record: one that fails may leave it half
    // overwritten, and the record on show must keep matching its shots, or a
    // later correction would rewrite one competitor's file with another's.
    Shooter found;
    switch (fileStore->findShooter(startNumber, targetNumber, found)) {
    case 0:
        if (addShooter(startNumber))
            emit setShooter();
        return;
    case 1:
        break;
    default:
        return;
    }
    *shooter = found;

    ui->targetNrLabel->setText(QString::number(targetNumber));
    ui->nameLabel->setText(shooter->name());

    settings = TargetSettingsDialog::settingsFor(shooter->discipline());
    shooter->setTargetNumber(targetNumber);
    shooter->setStartNumber(startNumber);
    shooter->setScoring(settings.scoring);
    shooter->setShotsPerTarget(settings.shotsPerTarget);

    switch (shooter->discipline()) {
    case pistol:
        ui->categoryLabel->setText(QStringLiteral("VzPi"));
        break;
    case rifle:
        ui->categoryLabel->setText(QStringLiteral("VzPu"));
        break;
    default:
        ui->categoryLabel->clear();
    }
    ui->nextTargetLabel->setText(QString::number(shooter->nextTargetIndex()));

    ui->totalLabel->setText(totalText(shooter->shots(), shooter->scoring(), shooter->discipline()));
    shotsModel->setShooter(*shooter);
    disagInputDialog->setShooter(*shooter);

    if (!disagInputDisabled && !refreshOnly)
        emit startReading();
}

// The strip number, the name and the table's header stay in sight while the
// shots arrive.
void ResultForm::placeInputDialog()
{
    const QHeaderView *header = ui->shotsTable->horizontalHeader();
    const QPoint topLeft = mapToGlobal(QPoint(0, 0));
    const int headerBottom = header->mapToGlobal(QPoint(0, header->height() - 1)).y();
    disagInputDialog->placeBeside(*window(),
                                  QRect(topLeft, QPoint(topLeft.x() + width() - 1, headerBottom)));
}

void ResultForm::notNumberDialog()
{
    QMessageBox::critical(nullptr, tr("Chyba"), tr("Zadaná hodnota není číslo."), QMessageBox::Ok);
}

void ResultForm::noTargetNumberDialog(int targetNumber)
{
    noTargetNrDialog->clearFields();
    noTargetNrDialog->setTargetNumber(targetNumber);
    noTargetNrDialog->show();
}

void ResultForm::refreshCompetitor()
{
    bool isNumber = false;
    const int targetNumber = ui->targetNrLabel->text().toInt(&isNumber, 10);
    if (isNumber)
        showCompetitor(targetNumber, true);
}

void ResultForm::targetNrAlreadyExistsDialog()
{
    QMessageBox::critical(nullptr, tr("Chyba"), tr("Toto číslo terče již bylo přiřazeno."),
                          QMessageBox::Ok);
}

void ResultForm::startAsking()
{
    emit startTimerAndSendFirstMessage();
}

void ResultForm::stopAsking()
{
    emit stopTimerAndDontSendAnything();
}

void ResultForm::enableDisagButton()
{
    disagInputDisabled = false;
}

void ResultForm::disableDisagButton()
{
    disagInputDisabled = true;
}

void ResultForm::setStartListFileName(QString fileName)
{
    fileStore->setStartListFileName(fileName);
}

void ResultForm::setResultsFolder(QString folder)
{
    fileStore->setResultsFolder(folder);
}

void ResultForm::createShooterPDF()
{
    exportShooterSheets(this, fileStore->getResultsFolder(), *shooter, settings.targetOrientation);
}

void ResultForm::createAllPDFs()
{
    exportAllSheets(this, fileStore->getResultsFolder(),
                    [this] { return fileStore->loadAllShooters(); });
}

void ResultForm::generateHTMLPage()
{
    exportResultsPage(this, [this] { return fileStore->loadAllShooters(); });
}

void ResultForm::customMenuRequested(QPoint position)
{
    contextMenu->popup(ui->shotsTable->viewport()->mapToGlobal(position));
    lastMenuPosition = position;
}

int ResultForm::shotNumberUnderMenu() const
{
    const QModelIndex cell = ui->shotsTable->indexAt(lastMenuPosition);
    return shotNumberOfCell(cell.row(), cell.column());
}

void ResultForm::deleteRow()
{
    const int row = ui->shotsTable->indexAt(lastMenuPosition).row();
    // From the highest number down, so the numbers still to go do not move.
    for (int n = row * shotsPerRow + shotsPerRow; n >= row * shotsPerRow + 1; --n)
        shooter->deleteShot(n);
    emit rewriteShooterFile(recordForRewrite(*shooter));
}

void ResultForm::deleteShot()
{
    if (!shooter->deleteShot(shotNumberUnderMenu())) {
        QMessageBox::warning(this, tr("Chyba"), tr("Rána nebyla smazána"), QMessageBox::Ok);
        return;
    }
    emit rewriteShooterFile(recordForRewrite(*shooter));
}

void ResultForm::insertShot()
{
    const int n = shotNumberUnderMenu();
    QString value;
    do {
        bool answered = false;
        value = QInputDialog::getText(this, tr("Hodnota vložené rány"),
                                      tr("Vložte hodnotu rány, kterou chcete vložit"),
                                      QLineEdit::Normal, QString(), &answered);
        // Cancel backs out of the insertion without any change.
        if (!answered)
            return;
        normalizeShotValue(value);
    } while (!isValidShotValue(value));

    if (!shooter->insertShot(n, value)) {
        QMessageBox::warning(this, tr("Chyba"), tr("Rána nebyla přidána"), QMessageBox::Ok);
        return;
    }
    emit rewriteShooterFile(recordForRewrite(*shooter));
}

void ResultForm::cleanNumberPairs()
{
    clearNumberPairs();
}

void ResultForm::cleanCurrentShooter()
{
    shooter->clearShots();
    shooter->setName(QString());
    shooter->setStartNumber(0);
    shooter->setTargetNumber(-1);
    ui->nameLabel->clear();
    ui->targetNrLabel->clear();
    ui->categoryLabel->clear();
    ui->nextTargetLabel->clear();
    ui->totalLabel->clear();
    refreshCompetitor();
}

bool ResultForm::addShooter()
{
    bool answered = false;
    const int startNumber = QInputDialog::getInt(this, tr("Startovní číslo"),
                                                 tr("Vložte startovní číslo závodníka"), 0, 1,
                                                 100000, 1, &answered);
    if (!answered)
        return false;
    Shooter existing;
    if (fileStore->findShooter(startNumber, startNumber, existing) == 1)
        return false;
    return addShooter(startNumber);
}

bool ResultForm::addShooter(int nr)
{
    bool disciplineChosen = false;
    const QString discipline = QInputDialog::getItem(
            this, tr("Závodníkova disciplína"),
            tr("Jakou disciplínu tento neznámý závodník střílí?"),
            { QStringLiteral("VzPi"), QStringLiteral("VzPu") }, 0, false, &disciplineChosen);
    const QString name = QInputDialog::getText(this, tr("Závodníkovo jméno"),
                                               tr("Jak se tento závodník jmenuje?"));
    if (!disciplineChosen)
        return false;

    Shooter added;
    added.setDiscipline(discipline == QLatin1String("VzPu") ? rifle : pistol);
    added.setStartNumber(nr);
    added.setTargetNumber(0);
    added.setName(name);
    fileStore->writeShooter(added);
    return true;
}

void ResultForm::showFileError(const QString &text)
{
    QMessageBox::critical(nullptr, tr("Chyba"), text, QMessageBox::Ok);
}
