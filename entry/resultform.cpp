#include "resultform.h"

#include "competition.h"
#include "ui_resultform.h"

#include "disaginputdialog.h"
#include "exporter.h"
#include "fileio.h"
#include "finalgroups.h"
#include "keyeventreciever.h"
#include "liveresultswriter.h"
#include "logger.h"
#include "notargetnumberdialog.h"
#include "resultslistexport.h"
#include "startlistcolumnsdialog.h"
#include "startlistimporter.h"
#include "shotsmodel.h"
#include "shottotals.h"
#include "startnumberdialog.h"
#include "stripdigitrouter.h"
#include "targetsettingsdialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>

#include <algorithm>

namespace {

// The final mode must be seen at a glance: the strip field's frame and the
// label share this colour.
const QString finalModeColour = QStringLiteral("#c62828");

// How long after a stored strip or a correction the kept-current lists follow.
constexpr int liveResultsDelayMs = 200;

} // namespace

DisciplineScoring ResultForm::currentScoring()
{
    return { TargetSettingsDialog::settingsFor(pistol).scoring,
             TargetSettingsDialog::settingsFor(rifle).scoring };
}

std::vector<Category> ResultForm::currentCategories()
{
    return Competition::instance().categories();
}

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
    startListImporter = new StartListImporter(this);
    liveResultsWriter = new LiveResultsWriter(this, [this] {
        const CompetitionInfo info = competitionInfo();
        // Switched off meanwhile: nothing more is written.
        return info.liveResults ? std::optional(
                       LiveResultsWriter::Job { fileStore->shooterEntriesReader(), currentScoring(),
                                                info, currentCategories() })
                                : std::nullopt;
    });

    installEventFilter(enterFilter);
    new StripDigitRouter(ui->targetNrEdit, this);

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
    connect(this, &ResultForm::numberPairStored, startNumberDialog, &StartNumberDialog::pairStored);
    connect(this, &ResultForm::numberPairStored, noTargetNrDialog,
            &NoTargetNumberDialog::pairStored);
    connect(this, &ResultForm::setShooter, this, &ResultForm::setCompetitor);
    connect(this, &ResultForm::startReading, this, &ResultForm::placeInputDialog);
    connect(this, &ResultForm::startReading, disagInputDialog, &QWidget::show);
    connect(this, &ResultForm::startReading, disagInputDialog, &DisagInputDialog::clearDialog);
    connect(this, &ResultForm::startReading, this, &ResultForm::startAsking);

    connect(enterFilter, &keyEventReciever::enterPressed, this, &ResultForm::setCompetitor);
    connect(disagInputDialog, &DisagInputDialog::stopTimer, this, &ResultForm::stopAsking);
    // The mode decides the file a confirmed strip goes to.
    connect(disagInputDialog, &DisagInputDialog::toWrite, fileStore,
            [this](Shooter competitor, std::vector<Shot> shots) {
                fileStore->writeShotVector(competitor, shots, stage);
            });
    connect(disagInputDialog, &DisagInputDialog::toWrite, this, &ResultForm::updateLiveResults);
    connect(fileStore, &fileIO::shouldRefresh, this, &ResultForm::refreshCompetitor);
    connect(fileStore, &fileIO::errorMessage, this, &ResultForm::showFileError);
    connect(startListImporter, &StartListImporter::finished, this, &ResultForm::startListImported);
    connect(startNumberDialog, &StartNumberDialog::addNumberPair, this, &ResultForm::addNumberPair);
    connect(fileStore, &fileIO::addNumbersPair, this, &ResultForm::addNumberPair);
    connect(noTargetNrDialog, &NoTargetNumberDialog::addNumberPair, this,
            &ResultForm::addNumberPairOfUnpairedTarget);
    connect(noTargetNrDialog, &NoTargetNumberDialog::setShooter, this, &ResultForm::setCompetitor);
    connect(ui->shotsTable, &QWidget::customContextMenuRequested, this,
            &ResultForm::customMenuRequested);
    connect(ui->finalModeCheckBox, &QCheckBox::clicked, this, &ResultForm::setFinalMode);
    connect(deleteRowAction, &QAction::triggered, this, &ResultForm::deleteRow);
    connect(deleteShotAction, &QAction::triggered, this, &ResultForm::deleteShot);
    connect(insertShotAction, &QAction::triggered, this, &ResultForm::insertShot);
    // Whatever a correction asked or answered, the next strip number is typed
    // into the strip field.
    for (QAction *correction : contextMenu->actions())
        connect(correction, &QAction::triggered, this, &ResultForm::focusStripField);

    disagInputDisabled = true;
    showStage();

    loadStoredPairs();
}

ResultForm::~ResultForm()
{
    // An import that runs ends before the store it reports to goes.
    delete startListImporter;
    // The lists are left holding every strip stored, also one stored just now.
    if (liveResultsDue)
        liveResultsWriter->write();
    delete liveResultsWriter;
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

// A strip paired twice in the targets file keeps its first pair; all such
// strips are named in one box, before the window opens.
void ResultForm::loadStoredPairs()
{
    loadingStoredPairs = true;
    emit numberPairFromFileNeeded();
    loadingStoredPairs = false;
    if (storedPairConflicts.isEmpty())
        return;
    const int shown = 20;
    QStringList lines = storedPairConflicts.mid(0, shown);
    if (storedPairConflicts.size() > shown)
        lines << tr("… a dalších %1").arg(storedPairConflicts.size() - shown);
    storedPairConflicts.clear();
    QMessageBox::warning(nullptr, tr("Chyba"),
                         tr("Soubor terčů přiřazuje některé terče více závodníkům. Platí první "
                            "řádek terče, další jsou vynechány:\n\n%1")
                                 .arg(lines.join(QLatin1Char('\n'))),
                         QMessageBox::Ok);
}

void ResultForm::addNumberPair(int startNumber, int targetNumber, bool stored)
{
    const auto known = numberPairs.find(targetNumber);
    if (known != numberPairs.end() && stored && loadingStoredPairs) {
        if (known->second != startNumber) {
            Logger::log(QStringLiteral("Target %1 paired twice in the targets file: start "
                                       "number %2 kept, %3 left out")
                                .arg(targetNumber)
                                .arg(known->second)
                                .arg(startNumber),
                        WARNING);
            storedPairConflicts << tr("terč %1: závodník %2 (platí), závodník %3")
                                           .arg(targetNumber)
                                           .arg(known->second)
                                           .arg(startNumber);
        }
        return;
    }
    if (known != numberPairs.end()) {
        emit targetNrAlreadyExists(targetNumber);
        return;
    }
    if (!stored) {
        // The targets file decides: another station may have paired the strip
        // meanwhile. A pair the file did not take would be gone at the next start.
        int owner = 0;
        switch (fileStore->writeNumberPair(startNumber, targetNumber, &owner)) {
        case fileIO::PairOutcome::Failed:
            return;
        case fileIO::PairOutcome::PairedBefore:
            insertNumberPair(numberPairs, owner, targetNumber);
            emit targetNrAlreadyExists(targetNumber);
            return;
        case fileIO::PairOutcome::Stored:
            break;
        }
        Logger::log(QStringLiteral("Number pair stored: start number %1, target %2")
                            .arg(startNumber)
                            .arg(targetNumber),
                    INFO);
    }
    insertNumberPair(numberPairs, startNumber, targetNumber);
    emit numberPairStored(startNumber, targetNumber);
}

void ResultForm::addNumberPairOfUnpairedTarget(int startNumber, int targetNumber, bool stored)
{
    if (numberPairs.count(targetNumber) == 0) {
        if (const std::optional<int> owner = fileStore->storedPair(targetNumber))
            insertNumberPair(numberPairs, *owner, targetNumber);
    }
    if (numberPairs.count(targetNumber) != 0) {
        emit targetNrAlreadyExists(targetNumber);
        return;
    }
    // A start number missing from the shooters file gets its competitor first:
    // when the operator backs out of that, the strip stays unpaired.
    Shooter known;
    if (fileStore->findShooter(startNumber, targetNumber, known) == 0 && !addShooter(startNumber))
        return;
    addNumberPair(startNumber, targetNumber, stored);
}

void ResultForm::clearNumberPairs()
{
    numberPairs.clear();
}

// Runs on Enter, and again by signal once a missing pair or competitor has been added. Each run
// reads the entry field anew, so a repeated lookup depends on the number still being there.
void ResultForm::setCompetitor()
{
    const std::optional<int> targetNumber =
            requestedTargetNumber(ui->targetNrEdit->text(), !disagInputDisabled, *shooter);
    if (!targetNumber) {
        emit notNumber();
        ui->targetNrEdit->clear();
        return;
    }
    // The lookup empties the input dialog: shots it still holds are saved,
    // discarded or kept by the operator's choice, never lost unseen.
    if (!disagInputDialog->settleUnsavedShots())
        return;
    showCompetitor(*targetNumber, false);
    // The number stays in the field for a repeated lookup, but selected, so the next one typed
    // replaces it.
    ui->targetNrEdit->selectAll();
}

void ResultForm::showCompetitor(int targetNumber, bool refreshOnly)
{
    // A strip another station paired since the start is found in the file.
    if (numberPairs.count(targetNumber) == 0 && targetNumber >= 1) {
        if (const std::optional<int> owner = fileStore->storedPair(targetNumber))
            insertNumberPair(numberPairs, *owner, targetNumber);
    }
    const auto pair = numberPairs.find(targetNumber);
    if (!refreshOnly) {
        Logger::log(QStringLiteral("Target %1 looked up: %2")
                            .arg(targetNumber)
                            .arg(pair == numberPairs.end()
                                         ? QStringLiteral("no pair")
                                         : QStringLiteral("start number %1").arg(pair->second)),
                    INFO);
    }
    if (pair == numberPairs.end()) {
        if (targetNumber >= 1)
            emit noTargetNumber(targetNumber);
        else if (!refreshOnly)
            emit statusMessage(
                    tr("Číslo terče %1 není platné: terče se číslují od 1.").arg(targetNumber));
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
    // A refresh while the input dialog reads this competitor's strip.
    const bool stripOpen = refreshOnly && disagInputDialog->isVisible()
            && found.startNumber() == shooter->startNumber()
            && targetNumber == shooter->targetNumber();
    displayShooter(found, targetNumber, stripOpen);

    if (!disagInputDisabled && !refreshOnly)
        emit startReading();
}

// Shows a competitor found in the shooters file with the settings of his
// discipline, as the table and the input dialog need them.
void ResultForm::displayShooter(const Shooter &found, int targetNumber, bool keepStripSettings)
{
    *shooter = found;

    ui->targetNrLabel->setText(targetNumber > 0 ? QString::number(targetNumber)
                                                : QStringLiteral("–"));
    ui->nameLabel->setText(shooter->name());

    if (!keepStripSettings)
        settings = TargetSettingsDialog::settingsFor(shooter->discipline());
    shooter->setTargetNumber(targetNumber);
    const bool final = stage == Stage::Final;
    shooter->setScoring(final ? finalScoring : settings.scoring);
    shooter->setShotsPerTarget(final ? finalShotsPerTarget : settings.shotsPerTarget);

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
    ui->nextTargetLabel->setText(QString::number(shooter->nextTargetIndex(stage)));

    ui->totalLabel->setText(final ? finalTotalText(shooter->finalShots())
                                  : totalText(shooter->shots(), shooter->scoring()));
    shotsModel->setShooter(*shooter, stage, finalSeriesLength(competitionInfo().threeShotsFinal));
    disagInputDialog->setShooter(*shooter, stage);
}

void ResultForm::showCompetitorOf(int startNumber)
{
    if (!disagInputDialog->settleUnsavedShots())
        return;
    // His first strip, so that a strip read next goes on from what he has.
    int targetNumber = 0;
    for (const auto &[target, start] : numberPairs) {
        if (start == startNumber) {
            targetNumber = target;
            break;
        }
    }
    Shooter found;
    if (fileStore->findShooter(startNumber, targetNumber, found) != 1)
        return;
    Logger::log(QStringLiteral("Shooter %1 shown from the competitors list").arg(startNumber),
                INFO);
    displayShooter(found, targetNumber);
}

// The strip number, the name and the table's header stay in sight while the
// shots arrive.
void ResultForm::placeInputDialog()
{
    const QHeaderView *header = ui->shotsTable->horizontalHeader();
    const QPoint topLeft = mapToGlobal(QPoint(0, 0));
    // The last pixel row of the header, in screen coordinates: a header 30 high that starts at y =
    // 200 ends at 229. QRect built from two points counts both corners as inside, hence the - 1
    // here and for the width.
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
    // Removes a start number typed for an earlier target before the new target number is filled
    // in.
    noTargetNrDialog->clearFields();
    noTargetNrDialog->setTargetNumber(targetNumber);
    noTargetNrDialog->show();
}

// Goes by the label, not the entry field, where the operator may already be typing the next
// number. An empty label is not a number, so nothing is reloaded while no competitor is on show.
void ResultForm::refreshCompetitor()
{
    bool isNumber = false;
    const int targetNumber = ui->targetNrLabel->text().toInt(&isNumber, 10);
    if (isNumber)
        showCompetitor(targetNumber, true);
}

void ResultForm::targetNrAlreadyExistsDialog(int targetNumber)
{
    const auto pair = numberPairs.find(targetNumber);
    // Stays empty when the pair is not in the map, and the message then names no owner. The
    // competitor's name is added only when findShooter() returns 1; otherwise the start number has
    // to do.
    QString owner;
    if (pair != numberPairs.end()) {
        Shooter found;
        owner = fileStore->findShooter(pair->second, targetNumber, found) == 1
                ? tr(" závodníkovi %1 (%2)").arg(pair->second).arg(found.name())
                : tr(" závodníkovi %1").arg(pair->second);
    }
    QMessageBox::critical(nullptr, tr("Chyba"),
                          tr("Toto číslo terče již bylo přiřazeno%1.").arg(owner), QMessageBox::Ok);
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
    // Sets only the flag; reading begins with the next lookup.
    disagInputDisabled = false;
}

void ResultForm::disableDisagButton()
{
    // From now on lookups start no reading, and an empty entry field no longer stands for the
    // target on show.
    disagInputDisabled = true;
}

void ResultForm::setStartListFileName(QString fileName)
{
    if (fileName.isEmpty())
        return;
    if (startListImporter->isRunning()) {
        emit statusMessage(tr("Import startovní listiny už probíhá, další nelze spustit."));
        return;
    }
    if (!confirmLargeStartList(this, fileName)) {
        emit statusMessage(tr("Startovní listina nebyla importována."));
        return;
    }
    StartListColumns columns;
    if (!StartListColumnsDialog::chooseColumns(this, fileName, columns)) {
        Logger::log(QStringLiteral("Start list import cancelled in the column choice"), INFO);
        return;
    }
    fileStore->setStartListColumns(columns);
    StartListImportJob job = fileStore->startListImportJob(fileName);
    job.knownPairs = numberPairs;
    startListImporter->start(job);
}

void ResultForm::startListImported(const std::shared_ptr<StartListImporter::Outcome> &outcome)
{
    const StartListImport &import = outcome->import;
    // The pairs are in the targets file already: nothing is written again.
    mergeNumberPairs(numberPairs, outcome->pairs);
    fileStore->finishStartListImport(import);
    const QString status = importStatus(import);
    emit statusMessage(status);
    // A list that was not read, or not written, has had its box already.
    if (import.result == StartListImport::Result::Cancelled)
        QMessageBox::information(this, tr("Import startovní listiny"), status);
    else if (import.result == StartListImport::Result::Imported)
        QMessageBox::information(this, tr("Import startovní listiny"), importSummary(import));
}

void ResultForm::finishStartListImportNow()
{
    if (const std::shared_ptr<StartListImporter::Outcome> outcome =
                startListImporter->cancelAndWait()) {
        mergeNumberPairs(numberPairs, outcome->pairs);
        fileStore->finishStartListImport(outcome->import);
        emit statusMessage(importStatus(outcome->import));
    }
}

void ResultForm::setResultsFolder(QString folder)
{
    fileStore->setResultsFolder(folder);
}

void ResultForm::createShooterPDF()
{
    emit statusMessage(exportShooterSheets(this, fileStore->getResultsFolder(), *shooter,
                                           settings.targetOrientation));
}

void ResultForm::createAllPDFs()
{
    emit statusMessage(exportAllSheets(this, fileStore->getResultsFolder(),
                                       [this] { return fileStore->loadShooterEntries(); }));
}

void ResultForm::generateHTMLPage()
{
    emit statusMessage(exportResultsPage(this, [this] { return fileStore->loadShooterEntries(); }));
}

void ResultForm::createResultsLists()
{
    // The export writes the page and the CSV file too: never both at once.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    liveResultsWriter->finishRunning();
    const QString failure = writeResultsListFiles(fileStore->loadShooterEntries(), currentScoring(),
                                                  currentCategories(), competitionInfo());
    QApplication::restoreOverrideCursor();
    emit statusMessage(failure.isEmpty()
                               ? tr("Výsledková listina zapsána do složky %1: %2.")
                                         .arg(QDir::toNativeSeparators(QDir::currentPath()),
                                              resultsListFileNames().join(QStringLiteral(", ")))
                               : tr("Výsledkovou listinu se nepodařilo zapsat celou."));
    reportUnwrittenLists(this, failure);
}

// The lists are written a moment after the table is refreshed: the table is
// painted first (it lays itself out and paints from the event loop), so the
// operator sees the strip stored first. Whatever is stored meanwhile goes
// into the same writing, which runs off the window's thread.
void ResultForm::updateLiveResults()
{
    // A call while a writing is due does not restart the timer: changes at 0, 50 and 150 ms lead
    // to one writing at about 200 ms.
    if (!competitionInfo().liveResults || liveResultsDue)
        return;
    liveResultsDue = true;
    // With this as the context object, the timer does not call into a form that has been destroyed
    // meanwhile.
    QTimer::singleShot(liveResultsDelayMs, this, &ResultForm::writeLiveResults);
}

void ResultForm::writeLiveResults()
{
    liveResultsDue = false;
    liveResultsWriter->write();
}

void ResultForm::customMenuRequested(QPoint position)
{
    contextMenu->popup(ui->shotsTable->viewport()->mapToGlobal(position));
    // popup() returns at once and the chosen action runs later, so the position is kept for it. It
    // stays in viewport coordinates, which indexAt() expects.
    lastMenuPosition = position;
}

int ResultForm::shotNumberUnderMenu() const
{
    const QModelIndex cell = ui->shotsTable->indexAt(lastMenuPosition);
    return shotsModel->shotNumberAt(cell.row(), cell.column());
}

void ResultForm::deleteRow()
{
    const int row = ui->shotsTable->indexAt(lastMenuPosition).row();
    // A row without shots holds nothing to delete.
    if (row < 0)
        return;
    const int first = shotsModel->rowFirstShot(row);
    const int last =
            std::min(first + shotsModel->rowLength(row) - 1, int(shooter->shots(stage).size()));
    if (last < first)
        return;
    QStringList values;
    for (int n = first; n <= last; ++n)
        values << shooter->shotValue(n, stage);
    const QString joined = values.join(QStringLiteral(", "));
    if (QMessageBox::question(this, tr("Smazat položku"),
                              tr("Smazat řádek %1 (rány %2 až %3: %4)?")
                                      .arg(row + 1)
                                      .arg(first)
                                      .arg(last)
                                      .arg(joined),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return;
    correctShots(
            ShotCorrection::deletion(first, last),
            QStringLiteral("shots %1 to %2 deleted, were %3").arg(first).arg(last).arg(joined));
}

// The correction is made to the file as it is now, and only when it still
// holds the shots on show: another station may have stored or corrected shots
// of the same competitor since the table was filled.
void ResultForm::correctShots(const ShotCorrection &correction, const QString &change)
{
    const int startNumber = shooter->startNumber();
    switch (fileStore->correctShots(*shooter, correction, stage)) {
    case fileIO::CorrectionOutcome::Applied:
        Logger::log(QStringLiteral("Correction of start number %1%2: ")
                                    .arg(startNumber)
                                    .arg(stage == Stage::Final ? QStringLiteral(" in the final")
                                                               : QString())
                            + change,
                    INFO);
        updateLiveResults();
        break;
    case fileIO::CorrectionOutcome::FileChanged:
        QMessageBox::warning(this, tr("Chyba"),
                             tr("Výsledky závodníka %1 se mezitím změnily, zobrazuji aktuální "
                                "stav. Opravu zopakujte.")
                                     .arg(startNumber),
                             QMessageBox::Ok);
        break;
    case fileIO::CorrectionOutcome::Failed:
        break;
    }
}

void ResultForm::deleteShot()
{
    const int n = shotNumberUnderMenu();
    const ShotCorrection correction = ShotCorrection::deletion(n, n);
    if (!correctionFits(correction, int(shooter->shots(stage).size()))) {
        QMessageBox::warning(this, tr("Chyba"), tr("Rána nebyla smazána"), QMessageBox::Ok);
        return;
    }
    correctShots(
            correction,
            QStringLiteral("shot %1 deleted, was %2").arg(n).arg(shooter->shotValue(n, stage)));
}

void ResultForm::insertShot()
{
    const int n = shotNumberUnderMenu();
    const QString question = tr("Vložte hodnotu rány, kterou chcete vložit");
    QString refused;
    QString value;
    do {
        bool answered = false;
        // A value asked for again says why the last one was not taken.
        value = QInputDialog::getText(
                this, tr("Hodnota vložené rány"),
                refused.isNull() ? question : refused + QStringLiteral("\n\n") + question,
                QLineEdit::Normal, QString(), &answered);
        // Cancel backs out of the insertion without any change.
        if (!answered)
            return;
        refused = tr("„%1“ není platná hodnota rány: platí 1.0 až 10.9, nebo 0.0 pro ránu "
                     "mimo terč.")
                          .arg(value);
        normalizeTypedShotValue(value, shooter->scoring());
    } while (!isValidShotValue(value));

    const ShotCorrection correction = ShotCorrection::insertion(n, value);
    if (!correctionFits(correction, int(shooter->shots(stage).size()))) {
        QMessageBox::warning(this, tr("Chyba"), tr("Rána nebyla přidána"), QMessageBox::Ok);
        return;
    }
    correctShots(correction, QStringLiteral("shot %1 inserted, %2").arg(n).arg(value));
}

void ResultForm::focusStripField()
{
    ui->targetNrEdit->setFocus(Qt::OtherFocusReason);
    ui->targetNrEdit->selectAll();
}

void ResultForm::cleanNumberPairs()
{
    clearNumberPairs();
}

void ResultForm::cleanCurrentShooter()
{
    shooter->clearShots();
    shooter->clearFinalShots();
    shooter->setName(QString());
    shooter->setStartNumber(0);
    shooter->setTargetNumber(-1);
    ui->nameLabel->clear();
    ui->targetNrLabel->clear();
    ui->categoryLabel->clear();
    ui->nextTargetLabel->clear();
    ui->totalLabel->clear();
    // The table shows the emptied record, not the shots of the competitor gone.
    shotsModel->setShooter(*shooter, stage, finalSeriesLength(competitionInfo().threeShotsFinal));
}

// Returns true only when a new competitor has been written. False covers a cancelled question, a
// start number already on file and a failed write.
bool ResultForm::addShooter()
{
    bool answered = false;
    const int startNumber = QInputDialog::getInt(this, tr("Startovní číslo"),
                                                 tr("Vložte startovní číslo závodníka"), 0, 1,
                                                 100000, 1, &answered);
    if (!answered)
        return false;
    Shooter existing;
    // No target number is known yet, so the start number fills that place; only the result counts
    // here.
    if (fileStore->findShooter(startNumber, startNumber, existing) == 1)
        return false;
    return addShooter(startNumber);
}

bool ResultForm::addShooter(int nr)
{
    // A line whose discipline the start list could not tell keeps its name and
    // details: only the discipline is asked.
    const std::optional<Shooter> known = fileStore->shooterOfUnknownDiscipline(nr);
    // Backing out of either question abandons the whole addition.
    bool answered = false;
    const QString discipline = QInputDialog::getItem(
            this, tr("Závodníkova disciplína"),
            known ? tr("Jakou disciplínu střílí závodník %1 (%2)?").arg(nr).arg(known->name())
                  : tr("Jakou disciplínu tento neznámý závodník střílí?"),
            { QStringLiteral("VzPi"), QStringLiteral("VzPu") }, 0, false, &answered);
    if (!answered)
        return false;

    Shooter added = known.value_or(Shooter());
    if (!known) {
        const QString name = QInputDialog::getText(this, tr("Závodníkovo jméno"),
                                                   tr("Jak se tento závodník jmenuje?"),
                                                   QLineEdit::Normal, QString(), &answered);
        if (!answered)
            return false;
        added.setName(cleanedName(name));
    }
    added.setDiscipline(discipline == QLatin1String("VzPu") ? rifle : pistol);
    added.setStartNumber(nr);
    added.setTargetNumber(0);
    if (!fileStore->writeShooter(added))
        return false;
    emit statusMessage(tr("Závodník %1 %2 přidán.").arg(nr).arg(added.name()));
    return true;
}

void ResultForm::showFileError(const QString &text)
{
    QMessageBox::critical(nullptr, tr("Chyba"), text, QMessageBox::Ok);
}

void ResultForm::setFinalMode(bool on)
{
    const Stage wanted = on ? Stage::Final : Stage::Match;
    // Values held in the input dialog were read for the mode they were read
    // in: they are saved there, discarded or kept before the mode changes.
    if (wanted != stage && disagInputDialog->settleUnsavedShots()) {
        stage = wanted;
        Logger::log(on ? QStringLiteral("Final mode on") : QStringLiteral("Final mode off"), INFO);
        showStage();
        // The competitor on show is shown afresh with the shots of the mode;
        // without one the table still takes the layout of the mode.
        if (shooter->startNumber() == 0)
            shotsModel->setShooter(*shooter, stage,
                                   finalSeriesLength(competitionInfo().threeShotsFinal));
        refreshCompetitor();
        // A strip being read is read afresh, from an empty dialog, with the
        // targets of the new mode.
        if (disagInputDialog->isVisible() && !disagInputDisabled)
            emit startReading();
    }
    ui->finalModeCheckBox->setChecked(stage == Stage::Final);
    emit finalModeChanged(stage == Stage::Final);
}

void ResultForm::showStage()
{
    const bool final = stage == Stage::Final;
    ui->finalModeLabel->setVisible(final);
    ui->targetNrEdit->setStyleSheet(
            final ? QStringLiteral("QLineEdit { border: 3px solid %1; }").arg(finalModeColour)
                  : QString());
    ui->finalModeLabel->setStyleSheet(QStringLiteral("color: %1;").arg(finalModeColour));
}
