#include "notargetnumberdialog.h"
#include "ui_notargetnumberdialog.h"

#include "keyeventreciever.h"
#include "numberpairs.h"

#include <QMessageBox>

NoTargetNumberDialog::NoTargetNumberDialog(QWidget *parent)
    : QDialog(parent), ui(new Ui::NoTargetNumberDialog)
{
    ui->setupUi(this);
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

    enterFilter = new keyEventReciever(this);
    installEventFilter(enterFilter);

    connect(this, &NoTargetNumberDialog::notNumber, this, &NoTargetNumberDialog::notNumberDialog);
    connect(enterFilter, &keyEventReciever::enterPressed, this, &QWidget::hide);
    connect(enterFilter, &keyEventReciever::enterPressed, this,
            &NoTargetNumberDialog::setNumberPair);
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &NoTargetNumberDialog::setNumberPair);
}

NoTargetNumberDialog::~NoTargetNumberDialog()
{
    delete ui;
}

void NoTargetNumberDialog::clearFields()
{
    ui->targetNrEdit->clear();
    ui->startNrEdit->clear();
}

void NoTargetNumberDialog::setTargetNumber(int targetNumber)
{
    ui->targetNrEdit->setText(QString::number(targetNumber));
    ui->startNrEdit->setFocus(Qt::OtherFocusReason);
}

void NoTargetNumberDialog::setNumberPair()
{
    const std::optional<NumberPair> pair =
            numberPairFromTexts(ui->startNrEdit->text(), ui->targetNrEdit->text());
    if (!pair) {
        emit notNumber();
        return;
    }
    // A pair the form refused, or whose new competitor the operator did not
    // add, leads to no lookup.
    storedPair.reset();
    emit addNumberPair(pair->startNumber, pair->targetNumber, false);
    if (storedPair == pair)
        emit setShooter();
}

void NoTargetNumberDialog::pairStored(int startNumber, int targetNumber)
{
    storedPair = NumberPair { startNumber, targetNumber };
}

void NoTargetNumberDialog::notNumberDialog()
{
    QMessageBox::critical(this, tr("Chyba"), tr("Zadaná hodnota není číslo."), QMessageBox::Ok);
    // Enter hid the dialog before the pair was read: bring it back with the
    // operator's input so he can correct it.
    show();
}
