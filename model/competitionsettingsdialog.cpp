/*
 * Lets the operator edit the competition's name, date, place and document options. refresh() fills
 * the widgets from the record and keeps the same values in m_shown. apply() copies m_shown, puts
 * the widgets' contents into the copy and hands both to Competition::change, which sees the
 * difference between them as the edit.
 */
#include "competitionsettingsdialog.h"
#include "ui_competitionsettingsdialog.h"

#include "logger.h"

#include <QMessageBox>

CompetitionSettingsDialog::CompetitionSettingsDialog(QWidget *parent)
    : QDialog(parent), ui(new Ui::CompetitionSettingsDialog)
{
    ui->setupUi(this);
    // Each item's index equals its flag, so a stored flag selects its item by index.
    ui->PDFNameBox->addItem(tr("Krátký"), false);
    ui->PDFNameBox->addItem(tr("Dlouhý"), true);
    ui->finalSeriesBox->addItem(tr("Pět ran"), false);
    ui->finalSeriesBox->addItem(tr("Tři rány"), true);
    connect(ui->applyButton, &QPushButton::clicked, this, &CompetitionSettingsDialog::apply);
    // The combo boxes need their items before this call, because refresh() selects them by index.
    refresh();
}

CompetitionSettingsDialog::~CompetitionSettingsDialog()
{
    // The ui object is outside Qt's parent ownership and is deleted by hand; the widgets it points
    // to belong to the dialog.
    delete ui;
}

void CompetitionSettingsDialog::apply()
{
    // Starting from m_shown keeps what this dialog does not edit, such as the categories and
    // target settings, equal on both sides, so it does not count as changed.
    CompetitionValues edited = m_shown;
    CompetitionInfo &info = edited.info;
    info.competitionName = ui->nameEdit->text();
    Logger::log(QStringLiteral("Competition name: ") + ui->nameEdit->text(), INFO);
    info.competitionDate = ui->dateEdit->date();
    info.competitionPlace = ui->placeEdit->text();
    info.longPDFName = ui->PDFNameBox->currentData().toBool();
    info.threeShotsFinal = ui->finalSeriesBox->currentData().toBool();
    info.liveResults = ui->liveResultsCheckBox->isChecked();
    const QString failure = Competition::instance().change(m_shown, edited);
    if (!failure.isEmpty()) {
        QMessageBox::critical(this, tr("Chyba"),
                              tr("Nastavení soutěže se nepodařilo uložit.\n\n%1\n\nPlatí "
                                 "dosavadní nastavení.")
                                      .arg(failure));
        // The dialog stays open with the operator's input, and m_shown is left alone, so another
        // try is compared with the same starting values.
        return;
    }
    m_shown = Competition::instance().values();
    hide();
    emit settingsChanged();
}

void CompetitionSettingsDialog::refresh()
{
    m_shown = Competition::instance().values();
    const CompetitionInfo &info = m_shown.info;
    // A competition without a date (one that could not be read) shows today's,
    // which "Použít" stores as shown.
    ui->dateEdit->setDate(info.competitionDate.isValid() ? info.competitionDate
                                                         : QDate::currentDate());
    ui->nameEdit->setText(info.competitionName);
    ui->placeEdit->setText(info.competitionPlace);
    ui->PDFNameBox->setCurrentIndex(info.longPDFName ? 1 : 0);
    ui->finalSeriesBox->setCurrentIndex(info.threeShotsFinal ? 1 : 0);
    ui->liveResultsCheckBox->setChecked(info.liveResults);
}
