/*
 * Fills two tabs of inputs from the competition record and hands what was typed back to
 * Competition::change. m_shown links the two directions: showRecord stores there the values the
 * inputs were filled from, and apply passes them to change together with the edited copy.
 * Selections are set by index but read back by the items' data texts, so the order in
 * fillComboBoxes and the numbers behind the settings have to agree.
 */
#include "targetsettingsdialog.h"
#include "ui_targetsettingsdialog.h"

#include "logger.h"

#include <QMessageBox>
#include <QShowEvent>

namespace {

// The target box is not handled here: its index is not the plain target number, so showRecord sets
// the rifle one itself.
void showSettings(const CompetitionSettings &settings, QSpinBox *shotsBox, QComboBox *scoringBox,
                  QComboBox *positionBox)
{
    // A spin box clamps to its range, so a stored count outside it appears as the nearest limit,
    // which apply would then take.
    shotsBox->setValue(settings.shotsPerTarget);
    scoringBox->setCurrentIndex(settings.scoring);
    positionBox->setCurrentIndex(settings.targetOrientation);
}

// Takes one tab's inputs into its record.
void takeSettings(CompetitionSettings &settings, const QComboBox *targetBox,
                  const QSpinBox *shotsBox, const QComboBox *scoringBox,
                  const QComboBox *positionBox)
{
    // The data text is independent of the translated label. With nothing selected, currentData is
    // invalid and the text passed on is empty.
    settings.scoring = scoringFromText(scoringBox->currentData().toString());
    settings.target = targetFromText(targetBox->currentData().toString());
    settings.shotsPerTarget = shotsBox->value();
    // Has to follow the target and shot count above, from which the command is built.
    settings.deviceCommand = makeDeviceCommand(settings.target, settings.shotsPerTarget);
    settings.targetOrientation = targetOrientationFromText(positionBox->currentData().toString());
}

// The applied settings as the log has always named them; the machine gets
// makeDeviceCommand of the current values.
QString appliedCommandText(const CompetitionSettings &settings)
{
    // With 5 shots the part after the target code reads ";RIA=ZR;TEA=ZT;SSC=5;SGE=10;TEM;".
    return QStringLiteral("SCH=") + targetCode(settings.target)
            + QStringLiteral(";RIA=ZR;TEA=ZT;SSC=") + QString::number(settings.shotsPerTarget)
            + QStringLiteral(";SGE=10;TEM;");
}

} // namespace

TargetSettingsDialog::TargetSettingsDialog(QWidget *parent)
    : QDialog(parent), ui(new Ui::TargetSettingsDialog)
{
    ui->setupUi(this);
    // Must come before showRecord, because an index set on an empty combo box selects nothing.
    fillComboBoxes();
    connect(ui->applyButton, &QPushButton::clicked, this, &TargetSettingsDialog::apply);
    showRecord();
}

TargetSettingsDialog::~TargetSettingsDialog()
{
    delete ui;
}

// Reads the record and not the inputs, so values typed but not yet applied do not show up here.
CompetitionSettings TargetSettingsDialog::settingsFor(competitionType discipline)
{
    return Competition::instance().settings(discipline);
}

void TargetSettingsDialog::showEvent(QShowEvent *event)
{
    // Another station may have changed the settings since the dialog was
    // last open; a window restored from the task bar keeps what is typed.
    if (!event->spontaneous())
        showRecord();
    QDialog::showEvent(event);
}

void TargetSettingsDialog::apply()
{
    // Starting from the snapshot keeps fields without an input equal on both sides of the
    // comparison in change.
    CompetitionValues edited = m_shown;
    takeSettings(edited.pistolSettings, ui->pistolTargetTypeBox, ui->pistolShotsPerTargetBox,
                 ui->pistolScoringTypeBox, ui->pistolTargetPositionBox);
    Logger::log(QStringLiteral("PistolSettings changed: ")
                        + appliedCommandText(edited.pistolSettings),
                INFO);
    takeSettings(edited.rifleSettings, ui->rifleTargetTypeBox, ui->rifleShotsPerTargetBox,
                 ui->rifleScoringTypeBox, ui->rifleTargetPositionBox);
    Logger::log(QStringLiteral("RifleSettings changed: ")
                        + appliedCommandText(edited.rifleSettings),
                INFO);
    // An empty text means the values were stored.
    const QString failure = Competition::instance().change(m_shown, edited);
    if (!failure.isEmpty()) {
        QMessageBox::critical(this, tr("Chyba"),
                              tr("Nastavení terče se nepodařilo uložit.\n\n%1\n\nPlatí "
                                 "dosavadní nastavení.")
                                      .arg(failure));
        // m_shown stays as it was, so another press of the button compares against the same
        // starting values.
        return;
    }
    // Read back instead of copied from edited, since the record may also hold values that did not
    // come from this form.
    m_shown = Competition::instance().values();
    hide();
    emit settingsChanged();
}

void TargetSettingsDialog::fillComboBoxes()
{
    // A combo box selects the first item added to it, so this single item needs no selection in
    // showRecord.
    ui->pistolTargetTypeBox->addItem(tr("Jeden terč"), QStringLiteral("AirPistolSingle"));
    ui->rifleTargetTypeBox->addItem(tr("Jeden terč"), QStringLiteral("AirRifleSingle"));
    // Item 1, which showRecord selects for target number 2 (2 - 1); a new item must keep that
    // offset.
    ui->rifleTargetTypeBox->addItem(tr("Pásek - 5 terčů"), QStringLiteral("AirRifleFive"));
    ui->rifleTargetTypeBox->addItem(tr("Pásek - 10 terčů"), QStringLiteral("AirRifleTen"));
    for (QComboBox *box : { ui->pistolScoringTypeBox, ui->rifleScoringTypeBox }) {
        box->addItem(tr("Celé body"), QStringLiteral("wholePoints"));
        box->addItem(tr("Desetiny"), QStringLiteral("decimalPoints"));
    }
    // showSettings uses the orientation's number as the index, so "upsidedown", the third item,
    // must have the number 2.
    for (QComboBox *box : { ui->pistolTargetPositionBox, ui->rifleTargetPositionBox }) {
        box->addItem(tr("Správně"), QStringLiteral("correct"));
        box->addItem(tr("90° ve směru"), QStringLiteral("ninetyDegClockwise"));
        box->addItem(tr("Vzhůru nohama"), QStringLiteral("upsidedown"));
        box->addItem(tr("90° proti směru"), QStringLiteral("ninetyDegCounterClockwise"));
    }
}

// Replaces whatever was typed with the values in force and makes them the new base for apply.
void TargetSettingsDialog::showRecord()
{
    m_shown = Competition::instance().values();
    showSettings(m_shown.pistolSettings, ui->pistolShotsPerTargetBox, ui->pistolScoringTypeBox,
                 ui->pistolTargetPositionBox);
    // The rifle box has no pistol target, so its index is the target number less one;
    // a pistol target in the file leaves the box without a selection.
    ui->rifleTargetTypeBox->setCurrentIndex(m_shown.rifleSettings.target - 1);
    showSettings(m_shown.rifleSettings, ui->rifleShotsPerTargetBox, ui->rifleScoringTypeBox,
                 ui->rifleTargetPositionBox);
}
