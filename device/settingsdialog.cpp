/*
 * Lets the operator choose the serial port and its line parameters, and carries them between the
 * form, currentSettings and config.ini. The constructor fills the boxes, puts the stored values
 * into them and then takes the form over, so settings() has values before the first "Použít".
 * Applying goes the other way: form, currentSettings, config.ini. List items carry their value as
 * item data; an item without data is "Vlastní", and that absence is what makes a box editable.
 * Changes in the form reach currentSettings only when applied.
 */
#include "settingsdialog.h"
#include "ui_settingsdialog.h"

#include "configfile.h"

#include <QFileInfo>
#include <QIntValidator>
#include <QLineEdit>
#include <QSerialPortInfo>

// QT_TRANSLATE_NOOP only marks the text for the translation files; the translation itself happens
// where tr() is called with it.
static const char blankString[] = QT_TRANSLATE_NOOP("SettingsDialog", "neuvedeno");

namespace {

// The English names of the line parameters, as the event log and config.ini
// write them.
struct ParameterName
{
    int value;
    const char *name;
};
using ParameterNames = std::initializer_list<ParameterName>;

// The names are looked up in both directions, by nameOf when storing and by valueNamed when
// loading, so changing a name makes values already stored under the old one unreadable.
const ParameterNames parityNames {
    { QSerialPort::NoParity, "None" },     { QSerialPort::EvenParity, "Even" },
    { QSerialPort::OddParity, "Odd" },     { QSerialPort::MarkParity, "Mark" },
    { QSerialPort::SpaceParity, "Space" },
};
// The names are needed because the enum is not the number of bits: QSerialPort::OneAndHalfStop is
// 3.
const ParameterNames stopBitsNames {
    { QSerialPort::OneStop, "1" },
    { QSerialPort::OneAndHalfStop, "1.5" },
    { QSerialPort::TwoStop, "2" },
};
const ParameterNames flowControlNames {
    { QSerialPort::NoFlowControl, "None" },
    { QSerialPort::HardwareControl, "RTS/CTS" },
    { QSerialPort::SoftwareControl, "XON/XOFF" },
};

// A value missing from the table gives a null string; read back from config.ini, that matches no
// name and leaves the box alone.
QString nameOf(const ParameterNames &names, int value)
{
    for (const ParameterName &entry : names) {
        if (entry.value == value)
            return QLatin1String(entry.name);
    }
    return QString();
}

// The value of a name, or an invalid variant for a name that is none of them.
QVariant valueNamed(const ParameterNames &names, const QString &name)
{
    // The comparison is exact and case-sensitive: "even" does not find "Even".
    for (const ParameterName &entry : names) {
        if (name == QLatin1String(entry.name))
            return entry.value;
    }
    return QVariant();
}

// The keys of config.ini, written at each "Použít".
const QString portKey = QStringLiteral("serialPort");
const QString baudRateKey = QStringLiteral("serialBaudRate");
const QString dataBitsKey = QStringLiteral("serialDataBits");
const QString parityKey = QStringLiteral("serialParity");
const QString stopBitsKey = QStringLiteral("serialStopBits");
const QString flowControlKey = QStringLiteral("serialFlowControl");
const QString localEchoKey = QStringLiteral("serialLocalEcho");

// Chooses the item whose data is the value; a value no item holds (a hand
// edit) leaves the box as it is.
void chooseData(QComboBox *box, const QVariant &value)
{
    // Index -1 stands both for an invalid value and for one that no item holds.
    const int index = value.isValid() ? box->findData(value) : -1;
    if (index >= 0)
        box->setCurrentIndex(index);
}

} // namespace

QString lineParametersLogText(const SettingsDialog::Settings &settings)
{
    // Uses the English names, not the translated labels of the form: 9600 baud, 8 data bits, no
    // parity, one stop bit and no flow control read "9600, 8, None, 1, None".
    return QStringLiteral("%1, %2, %3, %4, %5")
            .arg(settings.baudRate)
            .arg(settings.dataBits)
            .arg(nameOf(parityNames, settings.parity), nameOf(stopBitsNames, settings.stopBits),
                 nameOf(flowControlNames, settings.flowControl));
}

QString identifierText(quint16 identifier)
{
    // Zero means that the system gave no identifier. Others are hexadecimal without prefix or
    // leading zeros: 0x0403 becomes "403".
    return identifier ? QString::number(identifier, 16) : QLatin1String(blankString);
}

SettingsDialog::SettingsDialog(QWidget *parent)
    : QDialog(parent),
      ui(new Ui::SettingsDialog),
      intValidator(new QIntValidator(0, 40000000, this))
{
    ui->setupUi(this);

    ui->baudRateBox->setInsertPolicy(QComboBox::NoInsert);
    // A typed device path stays typed: Enter must not turn it into an item
    // without data, which would count as "Vlastní" again and clear the path.
    ui->serialPortInfoListBox->setInsertPolicy(QComboBox::NoInsert);

    // The signals are connected before the boxes are filled, because the first item added to an
    // empty box becomes current and its signal fills the port labels and sets whether the box is
    // editable.
    connect(ui->applyButton, &QPushButton::clicked, this, &SettingsDialog::apply);
    connect(ui->serialPortInfoListBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SettingsDialog::showPortInfo);
    connect(ui->baudRateBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SettingsDialog::checkCustomBaudRatePolicy);
    connect(ui->serialPortInfoListBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SettingsDialog::checkCustomDevicePathPolicy);

    // The order matters: stored values can be chosen only among items that exist, and
    // currentSettings must be taken after they are chosen.
    fillParameterBoxes();
    fillPortBox();
    loadStoredSettings();
    takeSettingsFromForm();
}

SettingsDialog::~SettingsDialog()
{
    // The form object is no QObject child and has to be deleted here; the validator has the dialog
    // as its parent and goes with it.
    delete ui;
}

SettingsDialog::Settings SettingsDialog::settings() const
{
    // Returns a copy, so a caller holding one does not see later changes.
    return currentSettings;
}

void SettingsDialog::showPortInfo(int idx)
{
    // The index is -1 when the box has no current item, as after it is cleared.
    if (idx == -1)
        return;
    const QStringList list = ui->serialPortInfoListBox->itemData(idx).toStringList();
    // The list can be shorter than seven entries: "Vlastní" has none and a port not found has just
    // its name. The missing ones show as not given. The indexes follow the order in which
    // fillPortBox builds the list.
    const auto entry = [&list](int index) {
        return index < list.count() ? list.at(index) : tr(blankString);
    };
    ui->descriptionLabel->setText(tr("Popis: %1").arg(entry(1)));
    ui->manufacturerLabel->setText(tr("Výrobce: %1").arg(entry(2)));
    ui->serialNumberLabel->setText(tr("Sériové číslo: %1").arg(entry(3)));
    ui->locationLabel->setText(tr("Umístění: %1").arg(entry(4)));
    ui->vidLabel->setText(tr("Identifikátor prodejce: %1").arg(entry(5)));
    ui->pidLabel->setText(tr("Identifikátor výrobku: %1").arg(entry(6)));
}

void SettingsDialog::apply()
{
    // The form must be taken over first, since storeSettings writes currentSettings and does not
    // look at the form. The dialog is only hidden, so it can be shown again with its state.
    takeSettingsFromForm();
    storeSettings();
    hide();
}

void SettingsDialog::checkCustomBaudRatePolicy(int idx)
{
    // "Vlastní" is recognised by having no data, not by its text, which is translated.
    const bool isCustomBaudRate = !ui->baudRateBox->itemData(idx).isValid();
    ui->baudRateBox->setEditable(isCustomBaudRate);
    if (isCustomBaudRate) {
        // On becoming editable the box puts the item's own label into the edit field; it is
        // cleared so that the operator starts with an empty one.
        ui->baudRateBox->clearEditText();
        // The line edit exists only while the box is editable and is made anew each time, so the
        // validator has to be set again here, after setEditable.
        ui->baudRateBox->lineEdit()->setValidator(intValidator);
    }
}

void SettingsDialog::checkCustomDevicePathPolicy(int idx)
{
    // Works like the baud rate policy, but without a validator, as a path may be any text.
    // Choosing "Vlastní" clears the field, so code that fills in a path must do it after changing
    // the index.
    const bool isCustomPath = !ui->serialPortInfoListBox->itemData(idx).isValid();
    ui->serialPortInfoListBox->setEditable(isCustomPath);
    if (isCustomPath)
        ui->serialPortInfoListBox->clearEditText();
}

void SettingsDialog::fillParameterBoxes()
{
    ui->baudRateBox->addItem(QStringLiteral("9600"), QSerialPort::Baud9600);
    ui->baudRateBox->addItem(QStringLiteral("19200"), QSerialPort::Baud19200);
    ui->baudRateBox->addItem(QStringLiteral("38400"), QSerialPort::Baud38400);
    ui->baudRateBox->addItem(QStringLiteral("115200"), QSerialPort::Baud115200);
    // Has no data on purpose, and its position must agree with customBaudRateIndex, which loading
    // and taking over the form rely on.
    ui->baudRateBox->addItem(tr("Vlastní"));

    ui->dataBitsBox->addItem(QStringLiteral("5"), QSerialPort::Data5);
    ui->dataBitsBox->addItem(QStringLiteral("6"), QSerialPort::Data6);
    ui->dataBitsBox->addItem(QStringLiteral("7"), QSerialPort::Data7);
    ui->dataBitsBox->addItem(QStringLiteral("8"), QSerialPort::Data8);
    // A box filled from empty stands on its first item, here 5 bits; index 3 makes 8 the default.
    ui->dataBitsBox->setCurrentIndex(3);

    ui->parityBox->addItem(tr("Žádná"), QSerialPort::NoParity);
    ui->parityBox->addItem(tr("Sudá"), QSerialPort::EvenParity);
    ui->parityBox->addItem(tr("Lichá"), QSerialPort::OddParity);
    ui->parityBox->addItem(tr("Jedničková"), QSerialPort::MarkParity);
    ui->parityBox->addItem(tr("Nulová"), QSerialPort::SpaceParity);

    ui->stopBitsBox->addItem(QStringLiteral("1"), QSerialPort::OneStop);
    // The label has a decimal comma for the operator, while config.ini and the log use "1.5" from
    // stopBitsNames.
    ui->stopBitsBox->addItem(tr("1,5"), QSerialPort::OneAndHalfStop);
    ui->stopBitsBox->addItem(QStringLiteral("2"), QSerialPort::TwoStop);

    ui->flowControlBox->addItem(tr("Žádné"), QSerialPort::NoFlowControl);
    ui->flowControlBox->addItem(tr("RTS/CTS"), QSerialPort::HardwareControl);
    ui->flowControlBox->addItem(tr("XON/XOFF"), QSerialPort::SoftwareControl);
}

void SettingsDialog::fillPortBox()
{
    ui->serialPortInfoListBox->clear();
    const auto orNotAvailable = [](const QString &text) {
        return text.isEmpty() ? tr(blankString) : text;
    };
    const QList<QSerialPortInfo> infos = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : infos) {
        // The positions are fixed: showPortInfo reads entries 1 to 6, choosePort compares 0 and 4,
        // and takeSettingsFromForm takes entry 0 as the port name.
        const QStringList list { info.portName(),
                                 orNotAvailable(info.description()),
                                 orNotAvailable(info.manufacturer()),
                                 orNotAvailable(info.serialNumber()),
                                 info.systemLocation(),
                                 identifierText(info.vendorIdentifier()),
                                 identifierText(info.productIdentifier()) };
        ui->serialPortInfoListBox->addItem(list.first(), list);
    }
    // Must stay the last item: choosePort finds it as count - 1.
    ui->serialPortInfoListBox->addItem(tr("Vlastní"));
}

void SettingsDialog::loadStoredSettings()
{
    // A missing or unreadable entry leaves its box at the default, so a first start without stored
    // values works as well.
    const ConfigFile config;
    choosePort(config.value(portKey).toString());

    bool isNumber = false;
    const int baudRate = config.value(baudRateKey).toInt(&isNumber);
    // A stored 57600 is in no item, so "Vlastní" is chosen and the number typed in; 19200 is found
    // and chosen below. Zero and negative rates are not offered as custom and leave the box as it
    // is.
    if (isNumber && baudRate > 0 && ui->baudRateBox->findData(baudRate) < 0) {
        // The index comes first: its signal makes the box editable and clears the text, which
        // would otherwise wipe out the rate.
        ui->baudRateBox->setCurrentIndex(customBaudRateIndex);
        ui->baudRateBox->setEditText(QString::number(baudRate));
    } else if (isNumber) {
        chooseData(ui->baudRateBox, baudRate);
    }
    const int dataBits = config.value(dataBitsKey).toInt(&isNumber);
    if (isNumber)
        chooseData(ui->dataBitsBox, dataBits);
    chooseData(ui->parityBox, valueNamed(parityNames, config.value(parityKey).toString()));
    chooseData(ui->stopBitsBox, valueNamed(stopBitsNames, config.value(stopBitsKey).toString()));
    chooseData(ui->flowControlBox,
               valueNamed(flowControlNames, config.value(flowControlKey).toString()));
    // The box's present state is the default, so a missing key changes nothing.
    ui->localEchoCheckBox->setChecked(
            config.value(localEchoKey, ui->localEchoCheckBox->isChecked()).toBool());
}

void SettingsDialog::choosePort(const QString &port)
{
    if (port.isEmpty())
        return;
    QComboBox *ports = ui->serialPortInfoListBox;
    const int custom = ports->count() - 1;
    for (int i = 0; i < custom; ++i) {
        const QStringList info = ports->itemData(i).toStringList();
        // A port may be stored by name or by system location, such as "ttyUSB0" or "/dev/ttyUSB0".
        // value() gives an empty string for a missing entry, which cannot match as port is not
        // empty here.
        if (info.value(0) == port || info.value(4) == port) {
            ports->setCurrentIndex(i);
            return;
        }
    }
    // The system does not list every device (a pseudo-terminal, for one): a
    // path that is there is offered as typed.
    if (QFileInfo::exists(port)) {
        // Text after index, as for the baud rate: choosing the item clears the field.
        ports->setCurrentIndex(custom);
        ports->setEditText(port);
        return;
    }
    // A port that has gone (the adapter is not plugged in yet) is still
    // offered, so that the operator sees what was chosen.
    ports->insertItem(custom, tr("%1 (nenalezen)").arg(port), QStringList { port });
    // The new item took the place of "Vlastní", which moved one down and is still last: with two
    // ports listed, the lost one is at 2 and "Vlastní" at 3.
    ports->setCurrentIndex(custom);
}

void SettingsDialog::storeSettings() const
{
    // Data bits are stored as a number and parity, stop bits and flow control by English name;
    // loadStoredSettings expects the same forms.
    ConfigFile config;
    config.setValue(portKey, currentSettings.portName);
    config.setValue(baudRateKey, currentSettings.baudRate);
    config.setValue(dataBitsKey, int(currentSettings.dataBits));
    config.setValue(parityKey, nameOf(parityNames, currentSettings.parity));
    config.setValue(stopBitsKey, nameOf(stopBitsNames, currentSettings.stopBits));
    config.setValue(flowControlKey, nameOf(flowControlNames, currentSettings.flowControl));
    config.setValue(localEchoKey, currentSettings.localEcho);
}

void SettingsDialog::takeSettingsFromForm()
{
    // A listed port (also one not found) holds its name in its data; "Vlastní"
    // holds the typed path as its text.
    const QVariant port = ui->serialPortInfoListBox->currentData();
    // Taking the name from the data keeps the "(nenalezen)" of a missing port's label out of the
    // settings and config.ini.
    currentSettings.portName = port.isValid() ? port.toStringList().value(0)
                                              : ui->serialPortInfoListBox->currentText();

    // A typed rate has no item data and is read from the text; an empty field gives 0.
    if (ui->baudRateBox->currentIndex() == customBaudRateIndex)
        currentSettings.baudRate = ui->baudRateBox->currentText().toInt();
    else
        currentSettings.baudRate = ui->baudRateBox->currentData().toInt();
    // Made from the number, not the typed text, so "009600" shows as "9600".
    currentSettings.baudRateText = QString::number(currentSettings.baudRate);

    currentSettings.dataBits =
            static_cast<QSerialPort::DataBits>(ui->dataBitsBox->currentData().toInt());
    // The text fields hold the labels as the form shows them, in its language; the log and
    // config.ini go by the enum values instead.
    currentSettings.dataBitsText = ui->dataBitsBox->currentText();

    currentSettings.parity = static_cast<QSerialPort::Parity>(ui->parityBox->currentData().toInt());
    currentSettings.parityText = ui->parityBox->currentText();

    currentSettings.stopBits =
            static_cast<QSerialPort::StopBits>(ui->stopBitsBox->currentData().toInt());
    currentSettings.stopBitsText = ui->stopBitsBox->currentText();

    currentSettings.flowControl =
            static_cast<QSerialPort::FlowControl>(ui->flowControlBox->currentData().toInt());
    currentSettings.flowControlText = ui->flowControlBox->currentText();

    currentSettings.localEcho = ui->localEchoCheckBox->isChecked();
}
