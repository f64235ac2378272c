#include "targetsettingsdialog.h"
#include "ui_targetsettingsdialog.h"

#include "configfile.h"
#include "logger.h"

int targetFromText(const QString &text)
{
    if (text == QLatin1String("AirPistolSingle") || text == QLatin1String("0"))
        return 0;
    if (text == QLatin1String("AirRifleSingle") || text == QLatin1String("1"))
        return 1;
    if (text == QLatin1String("AirRifleFive") || text == QLatin1String("2"))
        return 2;
    return 3;
}

int scoringFromText(const QString &text)
{
    return text == QLatin1String("decimalPoints") || text == QLatin1String("1") ? 1 : 0;
}

int targetOrientationFromText(const QString &text)
{
    if (text == QLatin1String("ninetyDegClockwise") || text == QLatin1String("1"))
        return 1;
    if (text == QLatin1String("ninetyDegCounterClockwise") || text == QLatin1String("3"))
        return 3;
    if (text == QLatin1String("upsidedown") || text == QLatin1String("2"))
        return 2;
    return 0;
}

int shotsPerTargetFromText(const QString &text)
{
    return qMax(1, text.toInt());
}

static QString targetCode(int target)
{
    switch (target) {
    case 0:
        return QStringLiteral("LP");
    case 1:
        return QStringLiteral("LGES");
    case 2:
        return QStringLiteral("LG5");
    case 3:
        return QStringLiteral("LG10");
    default:
        return QString();
    }
}

QString makeDeviceCommand(int target, int shotsPerTarget)
{
    return QStringLiteral("SCH=") + targetCode(target) + QStringLiteral(";TEA=ZT;SSC=")
            + QString::number(shotsPerTarget) + QStringLiteral(";SGE=10;TEM;RIA=ZR;");
}

namespace {

struct StoredDefaults
{
    const char *scoring;
    const char *target;
    const char *shotsPerTarget;
};

CompetitionSettings readSettings(const QSettings &config, competitionType discipline,
                                 const QString &prefix, const StoredDefaults &defaults)
{
    auto text = [&config, &prefix](const char *key, const char *defaultValue) {
        return config.value(prefix + QLatin1String(key), QString::fromLatin1(defaultValue))
                .toString();
    };
    CompetitionSettings settings;
    const QString innerTenKey = prefix + QLatin1String("InnerTen");
    settings.innerTen = config.value(innerTenKey, defaultInnerTen(discipline)).toString();
    // Kept as written, so the file keeps what the operator typed.
    if (!isTenValue(settings.innerTen)) {
        Logger::log(QStringLiteral("%1 \"%2\" is no ten value: inner tens count from %3")
                            .arg(innerTenKey, settings.innerTen, defaultInnerTen(discipline)),
                    WARNING);
    }
    settings.scoring = scoringFromText(text("Scoring", defaults.scoring));
    settings.target = targetFromText(text("Target", defaults.target));
    settings.shotsPerTarget =
            shotsPerTargetFromText(text("ShotsPerTarget", defaults.shotsPerTarget));
    settings.deviceCommand = makeDeviceCommand(settings.target, settings.shotsPerTarget);
    settings.targetOrientation = targetOrientationFromText(text("TargetOrientation", "correct"));
    return settings;
}

void writeSettings(QSettings &config, const QString &prefix, const CompetitionSettings &settings)
{
    config.setValue(prefix + QLatin1String("InnerTen"), settings.innerTen);
    config.setValue(prefix + QLatin1String("Scoring"), settings.scoring);
    config.setValue(prefix + QLatin1String("Target"), settings.target);
    config.setValue(prefix + QLatin1String("ShotsPerTarget"),
                    QString::number(settings.shotsPerTarget));
    config.setValue(prefix + QLatin1String("TargetOrientation"), settings.targetOrientation);
}

void showSettings(const CompetitionSettings &settings, QSpinBox *shotsBox, QComboBox *scoringBox,
                  QComboBox *positionBox)
{
    shotsBox->setValue(settings.shotsPerTarget);
    scoringBox->setCurrentIndex(settings.scoring);
    positionBox->setCurrentIndex(settings.targetOrientation);
}

// Takes one tab's inputs into its record. The command stored here only goes to
// the log; the machine always gets makeDeviceCommand of the current values.
void takeSettings(CompetitionSettings &settings, const QComboBox *targetBox,
                  const QSpinBox *shotsBox, const QComboBox *scoringBox,
                  const QComboBox *positionBox)
{
    settings.scoring = scoringFromText(scoringBox->currentData().toString());
    settings.target = targetFromText(targetBox->currentData().toString());
    settings.shotsPerTarget = shotsBox->value();
    settings.deviceCommand = QStringLiteral("SCH=") + targetCode(settings.target)
            + QStringLiteral(";RIA=ZR;TEA=ZT;SSC=") + QString::number(settings.shotsPerTarget)
            + QStringLiteral(";SGE=10;TEM;");
    settings.targetOrientation = targetOrientationFromText(positionBox->currentData().toString());
}

} // namespace

TargetSettingsDialog::TargetSettingsDialog(QWidget *parent)
    : QDialog(parent), ui(new Ui::TargetSettingsDialog)
{
    ui->setupUi(this);
    fillComboBoxes();
    connect(ui->applyButton, &QPushButton::clicked, this, &TargetSettingsDialog::apply);
    loadSettings();
}

TargetSettingsDialog::~TargetSettingsDialog()
{
    saveSettings();
    delete ui;
}

CompetitionSettings TargetSettingsDialog::settingsFor(competitionType discipline)
{
    return disciplineSettings(discipline);
}

void TargetSettingsDialog::apply()
{
    CompetitionSettings pistolSettings = disciplineSettings(pistol);
    takeSettings(pistolSettings, ui->pistolTargetTypeBox, ui->pistolShotsPerTargetBox,
                 ui->pistolScoringTypeBox, ui->pistolTargetPositionBox);
    setDisciplineSettings(pistol, pistolSettings);
    Logger::log(QStringLiteral("PistolSettings changed: ") + pistolSettings.deviceCommand, INFO);
    CompetitionSettings rifleSettings = disciplineSettings(rifle);
    takeSettings(rifleSettings, ui->rifleTargetTypeBox, ui->rifleShotsPerTargetBox,
                 ui->rifleScoringTypeBox, ui->rifleTargetPositionBox);
    setDisciplineSettings(rifle, rifleSettings);
    Logger::log(QStringLiteral("RifleSettings changed: ") + rifleSettings.deviceCommand, INFO);
    hide();
    emit settingsChanged();
}

void TargetSettingsDialog::fillComboBoxes()
{
    ui->pistolTargetTypeBox->addItem(tr("Jeden terč"), QStringLiteral("AirPistolSingle"));
    ui->rifleTargetTypeBox->addItem(tr("Jeden terč"), QStringLiteral("AirRifleSingle"));
    ui->rifleTargetTypeBox->addItem(tr("Pásek - 5 terčů"), QStringLiteral("AirRifleFive"));
    ui->rifleTargetTypeBox->addItem(tr("Pásek - 10 terčů"), QStringLiteral("AirRifleTen"));
    for (QComboBox *box : { ui->pistolScoringTypeBox, ui->rifleScoringTypeBox }) {
        box->addItem(tr("Celé body"), QStringLiteral("wholePoints"));
        box->addItem(tr("Desetiny"), QStringLiteral("decimalPoints"));
    }
    for (QComboBox *box : { ui->pistolTargetPositionBox, ui->rifleTargetPositionBox }) {
        box->addItem(tr("Správně"), QStringLiteral("correct"));
        box->addItem(tr("90° ve směru"), QStringLiteral("ninetyDegClockwise"));
        box->addItem(tr("Vzhůru nohama"), QStringLiteral("upsidedown"));
        box->addItem(tr("90° proti směru"), QStringLiteral("ninetyDegCounterClockwise"));
    }
}

void TargetSettingsDialog::loadSettings()
{
    const ConfigFile config;
    const CompetitionSettings pistolSettings = readSettings(
            config, pistol, QStringLiteral("pistol"), { "wholePoints", "AirPistolSingle", "2" });
    setDisciplineSettings(pistol, pistolSettings);
    showSettings(pistolSettings, ui->pistolShotsPerTargetBox, ui->pistolScoringTypeBox,
                 ui->pistolTargetPositionBox);
    const CompetitionSettings rifleSettings = readSettings(config, rifle, QStringLiteral("rifle"),
                                                           { "decimalPoints", "AirRifleTen", "1" });
    setDisciplineSettings(rifle, rifleSettings);
    // The rifle box has no pistol target, so its index is the target number less one;
    // a pistol target in the file leaves the box without a selection.
    ui->rifleTargetTypeBox->setCurrentIndex(rifleSettings.target - 1);
    showSettings(rifleSettings, ui->rifleShotsPerTargetBox, ui->rifleScoringTypeBox,
                 ui->rifleTargetPositionBox);
}

void TargetSettingsDialog::saveSettings() const
{
    ConfigFile config;
    writeSettings(config, QStringLiteral("pistol"), disciplineSettings(pistol));
    writeSettings(config, QStringLiteral("rifle"), disciplineSettings(rifle));
}
