/*
 * Reads two typed numbers, offers them as a pair through addNumberPair and judges by storedPair
 * whether they were kept. Enter leads to setNumberPair, which parses the texts, emits the pair and
 * then compares. pairStored must run before that emit returns, or a kept pair is treated as
 * refused.
 */
#include "startnumberdialog.h"
#include "ui_startnumberdialog.h"

#include "keyeventreciever.h"
#include "numberpairs.h"

#include <QMessageBox>

StartNumberDialog::StartNumberDialog(QWidget *parent)
    : QDialog(parent), ui(new Ui::StartNumberDialog)
{
    ui->setupUi(this);

    enterFilter = new keyEventReciever(this);
    installEventFilter(enterFilter);

    connect(enterFilter, &keyEventReciever::enterPressed, this, &StartNumberDialog::setNumberPair);
    connect(this, &StartNumberDialog::notNumber, this, &StartNumberDialog::notNumberDialog);
    connect(ui->okButton, &QPushButton::pressed, this, &QWidget::hide);
}

StartNumberDialog::~StartNumberDialog()
{
    // The ui object is not a QObject child of the dialog, so it needs its own delete.
    delete ui;
}

void StartNumberDialog::setNumberPair()
{
    if (focusWidget() == ui->startNrEdit) {
        ui->targetNrEdit->setFocus(Qt::OtherFocusReason);
        return;
    }
    ui->confirmationLabel->clear();
    const std::optional<NumberPair> pair =
            numberPairFromTexts(ui->startNrEdit->text(), ui->targetNrEdit->text());
    if (!pair) {
        emit notNumber();
        return;
    }
    // Without the reset, retyping the pair stored last would look confirmed even when refused.
    storedPair.reset();
    emit addNumberPair(pair->startNumber, pair->targetNumber, false);
    // An empty storedPair never equals a filled pair, so no answer counts as a refusal.
    if (!(storedPair == pair)) {
        ui->targetNrEdit->setFocus(Qt::OtherFocusReason);
        ui->targetNrEdit->selectAll();
        return;
    }
    ui->confirmationLabel->setText(
            tr("Uloženo: %1 → %2").arg(pair->startNumber).arg(pair->targetNumber));
    ui->startNrEdit->clear();
    ui->targetNrEdit->clear();
    ui->startNrEdit->setFocus(Qt::OtherFocusReason);
}

void StartNumberDialog::pairStored(int startNumber, int targetNumber)
{
    storedPair = NumberPair { startNumber, targetNumber };
}

void StartNumberDialog::notNumberDialog()
{
    QMessageBox::critical(this, tr("Chyba"), tr("Zadaná hodnota není číslo."), QMessageBox::Ok);
}
