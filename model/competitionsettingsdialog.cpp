#include "competitionsettingsdialog.h"
#include "ui_competitionsettingsdialog.h"

#include "competitionsettings.h"
#include "configfile.h"
#include "logger.h"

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

    const ConfigFile config;
    setLongPDFName(config.value(QStringLiteral("longPDFName"), false).toBool());
    setCompetitionName(config.value(QStringLiteral("competitionName"), QString()).toString());
    const QString date = config.value(QStringLiteral("competitionDate"),
                                      QDate::currentDate().toString(Qt::ISODate))
                                 .toString();
    setCompetitionDate(QDate::fromString(date, Qt::ISODate));
    setThreeShotsFinal(config.value(QStringLiteral("threeShotsFinal"), false).toBool());
    setLiveResults(config.value(QStringLiteral("liveResults"), false).toBool());
    setTeamSize(config.value(QStringLiteral("teamSize"), 3).toInt());

    const CompetitionInfo info = competitionInfo();
    ui->dateEdit->setDate(info.competitionDate);
    ui->nameEdit->setText(info.competitionName);
    ui->PDFNameBox->setCurrentIndex(info.longPDFName ? 1 : 0);
    ui->finalSeriesBox->setCurrentIndex(info.threeShotsFinal ? 1 : 0);
    ui->liveResultsCheckBox->setChecked(info.liveResults);
}

CompetitionSettingsDialog::~CompetitionSettingsDialog()
{
    const CompetitionInfo info = competitionInfo();
    {
        ConfigFile config;
        config.setValue(QStringLiteral("competitionName"), info.competitionName);
        config.setValue(QStringLiteral("competitionDate"),
                        info.competitionDate.toString(Qt::ISODate));
        config.setValue(QStringLiteral("longPDFName"), info.longPDFName);
        config.setValue(QStringLiteral("threeShotsFinal"), info.threeShotsFinal);
        config.setValue(QStringLiteral("liveResults"), info.liveResults);
        config.setValue(QStringLiteral("teamSize"), info.teamSize);
    }
    delete ui;
}

void CompetitionSettingsDialog::apply()
{
    setCompetitionName(ui->nameEdit->text());
    Logger::log(QStringLiteral("Competition name: ") + ui->nameEdit->text(), INFO);
    setCompetitionDate(ui->dateEdit->date());
    setLongPDFName(ui->PDFNameBox->currentData().toBool());
    setThreeShotsFinal(ui->finalSeriesBox->currentData().toBool());
    setLiveResults(ui->liveResultsCheckBox->isChecked());
    hide();
    emit settingsChanged();
}

void CompetitionSettingsDialog::refresh()
{
    const CompetitionInfo info = competitionInfo();
    ui->dateEdit->setDate(info.competitionDate);
    ui->nameEdit->setText(info.competitionName);
}
