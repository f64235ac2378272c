#include "disaginputdialog.h"
#include "ui_disaginputdialog.h"

#include "dialogplacement.h"
#include "logger.h"
#include "shottotals.h"
#include "stripslots.h"

#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

static void colourField(QLineEdit *edit, ShotStatus status)
{
    QPalette palette = edit->palette();
    palette.setBrush(QPalette::All, QPalette::Base, QBrush(fieldColor(status), Qt::SolidPattern));
    edit->setPalette(palette);
}

DisagInputDialog::DisagInputDialog(QWidget *parent)
    : QDialog(parent), ui(new Ui::DisagInputDialog), stripShots(emptyStrip())
{
    ui->setupUi(this);
    lineEdits = { ui->textEdit,   ui->textEdit_2, ui->textEdit_3, ui->textEdit_4, ui->textEdit_5,
                  ui->textEdit_6, ui->textEdit_7, ui->textEdit_8, ui->textEdit_9, ui->textEdit_10 };

    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &DisagInputDialog::collectResults);
    connect(this, &QDialog::finished, this, &DisagInputDialog::stopSending);
    connect(ui->nextTargetShotsButton, &QPushButton::pressed, this,
            &DisagInputDialog::changeShotsInNextTarget);
    // Enter confirms the strip whatever button was clicked last: only OK takes
    // Enter (a field passes it on to the dialog's default button).
    ui->buttonBox->button(QDialogButtonBox::Cancel)->setAutoDefault(false);
    ui->nextTargetShotsButton->setAutoDefault(false);
}

DisagInputDialog::~DisagInputDialog()
{
    delete ui;
}

void DisagInputDialog::setShooter(const Shooter &newShooter, Stage stage)
{
    // The form reloads the competitor on show after every correction and
    // settings change, also while his strip is being read: the series goes on
    // where it stands, or the next shot would overwrite one not yet saved.
    const bool sameStrip = newShooter.startNumber() == shooter.startNumber()
            && newShooter.targetNumber() == shooter.targetNumber();
    shooter = newShooter;
    nextTargetIndex = shooter.nextTargetIndex(stage);
    showHeader();
    // Shots shown for another competitor or strip must never be written under
    // this one (the dialog stays open when the line is disconnected and the
    // next competitor is looked up).
    if (!sameStrip) {
        stripShots = emptyStrip();
        clearDialog();
    }
}

void DisagInputDialog::placeBeside(const QWidget &window, const QRect &keepVisible)
{
    noteOperatorMove();
    // The dialog's frame is not known before it is first shown; it gets the
    // same decoration as the main window.
    const QSize frame = size() + window.frameGeometry().size() - window.size();
    placedAt = operatorPosition ? *operatorPosition
                                : inputDialogPosition(window.frameGeometry(), keepVisible, frame,
                                                      window.screen()->availableGeometry());
    move(*placedAt);
}

void DisagInputDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    QPushButton *ok = ui->buttonBox->button(QDialogButtonBox::Ok);
    ok->setDefault(true);
    ok->setFocus(Qt::OtherFocusReason);
}

void DisagInputDialog::hideEvent(QHideEvent *event)
{
    noteOperatorMove();
    QDialog::hideEvent(event);
}

// A dialog that is not where it was placed has been moved by the operator;
// it goes back there for the rest of the run.
void DisagInputDialog::noteOperatorMove()
{
    if (placedAt && pos() != *placedAt)
        operatorPosition = pos();
}

void DisagInputDialog::showSlot(int field)
{
    lineEdits[field]->setText(stripShots[field].value);
    colourField(lineEdits[field], stripShots[field].status);
}

void DisagInputDialog::nextShot(std::vector<Shot> shots)
{
    for (auto next = shots.cbegin(); next != shots.cend(); ++next) {
        const Shot &shot = *next;
        if (nextField >= stripSize) {
            refuseSurplus(std::vector<Shot>(next, shots.cend()));
            return;
        }
        if (isHidden()) {
            // The operator cancelled this strip: what the machine still sends
            // must not fill the hidden fields and confirm itself at the tenth.
            Logger::log(QStringLiteral("Shot received while no strip is open, not taken: ")
                                + shot.value + QLatin1Char(';') + shot.xPos + QLatin1Char(';')
                                + shot.yPos,
                        WARNING);
            continue;
        }
        const int field = nextField;
        stripShots[field] = slotFromMachine(shot);
        showSlot(field);
        ++nextField;
        if (field == stripSize - 1) {
            // The tenth shot confirms the series as OK would, unless a shot
            // the machine rejected still waits for its value: confirming now
            // would drop it before the operator could type it. Either way the
            // series is full: a further shot is reported as surplus rather
            // than slipped into the hidden, emptied dialog where the next
            // strip would wipe it out unseen.
            if (!awaitsTypedValue(stripShots, fieldTexts()))
                emit ui->buttonBox->accepted();
            nextField = stripSize;
        }
    }
}

void DisagInputDialog::refuseSurplus(const std::vector<Shot> &surplus)
{
    QStringList values;
    for (const Shot &shot : surplus) {
        values << shot.value;
        Logger::log(QStringLiteral("Surplus shot refused: ") + shot.value + QLatin1Char(';')
                            + shot.xPos + QLatin1Char(';') + shot.yPos,
                    WARNING);
    }
    QMessageBox::critical(
            this, tr("Chyba"),
            tr("V sérii bylo více ran. Nepřijaté rány: %1").arg(values.join(QStringLiteral(", "))),
            QMessageBox::Ok);
}

QStringList DisagInputDialog::fieldTexts() const
{
    QStringList texts;
    for (QLineEdit *edit : lineEdits)
        texts << edit->text();
    return texts;
}

void DisagInputDialog::collectResults()
{
    const std::vector<Shot> before = stripShots;
    const std::vector<bool> typed = takeFieldTexts(stripShots, fieldTexts());

    const int invalid = normalizeStrip(stripShots, typed, shooter.scoring());
    if (invalid >= 0) {
        show();
        Logger::log(QStringLiteral("Shot number %1 invalid: value: ").arg(invalid + 1)
                            + stripShots[invalid].value,
                    WARNING);
        QMessageBox::critical(this, tr("Chyba"),
                              tr("Rána číslo %1 není platná - zkontrolujte ji.").arg(invalid + 1),
                              QMessageBox::Ok);
        // The value to correct is ready for typing; Enter still means OK.
        lineEdits[invalid]->setFocus(Qt::OtherFocusReason);
        lineEdits[invalid]->selectAll();
        return;
    }

    logCorrections(before, typed);
    emit toWrite(shooter, stripShots);
    stripShots = emptyStrip();
    clearDialog();
}

void DisagInputDialog::logCorrections(const std::vector<Shot> &before,
                                      const std::vector<bool> &typed) const
{
    for (int i = 0; i < stripSize; ++i) {
        if (!typed[i] || before[i].value.isEmpty() || before[i].value == stripShots[i].value)
            continue;
        Logger::log(QStringLiteral("Correction of start number %1, target %2: shot %3 of the "
                                   "series changed from %4 to %5")
                            .arg(shooter.startNumber())
                            .arg(shooter.targetNumber())
                            .arg(i + 1)
                            .arg(before[i].value,
                                 stripShots[i].value.isEmpty() ? QStringLiteral("nothing")
                                                               : stripShots[i].value),
                    INFO);
    }
}

bool DisagInputDialog::settleUnsavedShots()
{
    const QStringList texts = fieldTexts();
    const QStringList values = heldValues(texts);
    if (values.isEmpty())
        return true;
    // Only values the operator can see are asked about; any others belong to
    // no strip on show and must not be stored by a reflexive answer.
    if (!isVisible()) {
        discardHeldShots(QStringLiteral("Shot of no open strip discarded"));
        return true;
    }

    QString text = tr("Rány terče %1 (závodník %2) nejsou uloženy: %3")
                           .arg(shooter.targetNumber())
                           .arg(shooter.startNumber())
                           .arg(values.join(QStringLiteral(", ")));
    const QList<int> emptyRed = emptyRejectedFields(stripShots, texts);
    if (!emptyRed.isEmpty()) {
        QStringList numbers;
        for (int number : emptyRed)
            numbers << QString::number(number);
        text += tr("\n\nPrázdná červená pole (%1) se při uložení zahodí.")
                        .arg(numbers.join(QStringLiteral(", ")));
    }
    QMessageBox box(QMessageBox::Question, tr("Neuložené rány"), text,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parentWidget());
    box.button(QMessageBox::Save)->setText(tr("Uložit"));
    box.button(QMessageBox::Discard)->setText(tr("Zahodit"));
    box.button(QMessageBox::Cancel)->setText(tr("Zpět"));
    // A reflexive Return must neither store nor drop anything.
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);

    switch (box.exec()) {
    case QMessageBox::Save:
        // Exactly as OK: an invalid value keeps the dialog and its values.
        emit ui->buttonBox->accepted();
        return heldValues(fieldTexts()).isEmpty();
    case QMessageBox::Discard:
        discardHeldShots(QStringLiteral("Unsaved shot discarded"));
        return true;
    default:
        return false;
    }
}

void DisagInputDialog::reject()
{
    discardHeldShots(QStringLiteral("Cancelled strip, shot dropped"));
    QDialog::reject();
}

void DisagInputDialog::discardHeldShots(const QString &logPrefix)
{
    const QStringList texts = fieldTexts();
    for (int i = 0; i < texts.size(); ++i) {
        if (texts.at(i).isEmpty())
            continue;
        Logger::log(logPrefix
                            + QStringLiteral(": start number %1, target %2, shot %3 of the "
                                             "series: ")
                                      .arg(shooter.startNumber())
                                      .arg(shooter.targetNumber())
                                      .arg(i + 1)
                            + texts.at(i),
                    WARNING);
    }
    stripShots = emptyStrip();
    clearDialog();
}

void DisagInputDialog::clearDialog()
{
    for (QLineEdit *edit : lineEdits) {
        colourField(edit, ShotStatus::Accepted);
        edit->clear();
    }
    nextField = 0;
    // An extra target belongs to the strip it was chosen for.
    if (extraTargetShots) {
        extraTargetShots.reset();
        showHeader();
    }
}

// "Další terč: 7/2", or after "Jiný počet ran" "Terč navíc: 7/2 (3 rány)".
void DisagInputDialog::showHeader()
{
    const QString target = QStringLiteral("%1/%2").arg(shooter.targetNumber()).arg(nextTargetIndex);
    if (extraTargetShots) {
        ui->nextTargetPassiveLabel->setText(tr("Terč navíc:"));
        ui->nextTargetLabel->setText(
                QStringLiteral("%1 (%2)").arg(target, shotCountText(*extraTargetShots)));
    } else {
        ui->nextTargetPassiveLabel->setText(tr("Další terč:"));
        ui->nextTargetLabel->setText(target);
    }
}

void DisagInputDialog::stopSending()
{
    emit stopTimer();
}

void DisagInputDialog::changeShotsInNextTarget()
{
    bool chosen = false;
    const int shots =
            QInputDialog::getInt(this, tr("Kolik ran?"), tr("Kolik ran bude v následujícím terči?"),
                                 1, 1, 5, 1, &chosen);
    // Backing out of the question must not tell the machine anything.
    if (!chosen)
        return;
    Logger::log(QStringLiteral("Changed number of shots in next target: %1").arg(shots), INFO);
    extraTargetShots = shots;
    showHeader();
    emit nextTargetShots(shots);
}
