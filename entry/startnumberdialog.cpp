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
    delete ui;
}

void StartNumberDialog::setNumberPair()
{
    const std::optional<NumberPair> pair =
            numberPairFromTexts(ui->startNrEdit->text(), ui->targetNrEdit->text());
    if (pair)
        emit addNumberPair(pair->startNumber, pair->targetNumber, false);
    else
        emit notNumber();
    ui->startNrEdit->clear();
    ui->targetNrEdit->clear();
    ui->startNrEdit->setFocus(Qt::OtherFocusReason);
}

void StartNumberDialog::notNumberDialog()
{
    QMessageBox::critical(this, tr("Chyba"), tr("Zadaná hodnota není číslo."), QMessageBox::Ok);
}
