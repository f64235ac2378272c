/*
 * Fills the serial port form, reacts to its choices and copies it into one settings record. The
 * constructor fills the boxes with the slots already connected and then takes the defaults into
 * the record; after that only apply() does so. Listed items carry their value as item data while
 * the custom entries carry none, and that absence is what makes a box editable. settings() hands
 * out the record, not the live form, and lineParametersLogText turns such a record into one line
 * of text.
 */
#include "settingsdialog.h"
#include "ui_settingsdialog.h"

#include <QIntValidator>
#include <QLineEdit>
#include <QMap>
#include <QSerialPortInfo>

static const char blankString[] = QT_TRANSLATE_NOOP("SettingsDialog", "neuvedeno");

// The names come from the enum values, not from the record's text fields, which hold the dialog's
// wording. A value missing from a map leaves its place empty.
QString lineParametersLogText(const SettingsDialog::Settings &settings)
{
    static const QMap<int, QString> parities {
        { QSerialPort::NoParity, QStringLiteral("None") },
        { QSerialPort::EvenParity, QStringLiteral("Even") },
        { QSerialPort::OddParity, QStringLiteral("Odd") },
        { QSerialPort::MarkParity, QStringLiteral("Mark") },
        { QSerialPort::SpaceParity, QStringLiteral("Space") },
    };
    static const QMap<int, QString> stopBits {
        { QSerialPort::OneStop, QStringLiteral("1") },
        { QSerialPort::OneAndHalfStop, QStringLiteral("1.5") },
        { QSerialPort::TwoStop, QStringLiteral("2") },
    };
    static const QMap<int, QString> flowControls {
        { QSerialPort::NoFlowControl, QStringLiteral("None") },
        { QSerialPort::HardwareControl, QStringLiteral("RTS/CTS") },
        { QSerialPort::SoftwareControl, QStringLiteral("XON/XOFF") },
    };
    // Each single arg() fills the lowest marker left, and the last call fills %3 to %5 together.
    // 19200 baud, 7 bits, even parity, two stop bits and hardware control give "19200, 7, Even, 2,
    // RTS/CTS".
    return QStringLiteral("%1, %2, %3, %4, %5")
            .arg(settings.baudRate)
            .arg(settings.dataBits)
            .arg(parities.value(settings.parity), stopBits.value(settings.stopBits),
                 flowControls.value(settings.flowControl));
}

QString identifierText(quint16 identifier)
{
    // Qt reports a missing identifier as 0. An identifier of 0x0403 becomes "403".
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

    // Connected before the boxes are filled: the first item added to an empty box moves its index
    // from -1 to 0, and that signal fills the port labels and decides whether the box can be
    // edited. Filling first would leave the labels as setupUi made them.
    connect(ui->applyButton, &QPushButton::clicked, this, &SettingsDialog::apply);
    connect(ui->serialPortInfoListBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SettingsDialog::showPortInfo);
    connect(ui->baudRateBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SettingsDialog::checkCustomBaudRatePolicy);
    connect(ui->serialPortInfoListBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SettingsDialog::checkCustomDevicePathPolicy);

    fillParameterBoxes();
    fillPortBox();
    // Comes last, so that settings() returns the defaults before anything has been applied.
    takeSettingsFromForm();
}

SettingsDialog::~SettingsDialog()
{
    delete ui;
}

SettingsDialog::Settings SettingsDialog::settings() const
{
    return currentSettings;
}

void SettingsDialog::showPortInfo(int idx)
{
    if (idx == -1)
        return;
    // The list has the order fillPortBox gave it, with the port name at 0. The custom entry has no
    // data and yields an empty list, so every label falls back to the blank text.
    const QStringList list = ui->serialPortInfoListBox->itemData(idx).toStringList();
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
    // Closing the dialog in another way leaves the record as it was, though the boxes keep the new
    // choices.
    takeSettingsFromForm();
    hide();
}

void SettingsDialog::checkCustomBaudRatePolicy(int idx)
{
    // An item without data is the custom entry; an index of -1 has no data either and counts the
    // same.
    const bool isCustomBaudRate = !ui->baudRateBox->itemData(idx).isValid();
    ui->baudRateBox->setEditable(isCustomBaudRate);
    if (isCustomBaudRate) {
        ui->baudRateBox->clearEditText();
        // setEditable(true) creates the line edit and setEditable(false) removes it, so the
        // validator has to be set again each time. It admits whole numbers from 0 to 40000000.
        ui->baudRateBox->lineEdit()->setValidator(intValidator);
    }
}

void SettingsDialog::checkCustomDevicePathPolicy(int idx)
{
    // With no port found the custom entry is the first item, so the box is editable from the
    // start. No validator is set, as a path can be any text.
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
    // Must stay without data and at index 4: checkCustomBaudRatePolicy relies on the first,
    // takeSettingsFromForm on the second.
    ui->baudRateBox->addItem(tr("Vlastní"));

    ui->dataBitsBox->addItem(QStringLiteral("5"), QSerialPort::Data5);
    ui->dataBitsBox->addItem(QStringLiteral("6"), QSerialPort::Data6);
    ui->dataBitsBox->addItem(QStringLiteral("7"), QSerialPort::Data7);
    ui->dataBitsBox->addItem(QStringLiteral("8"), QSerialPort::Data8);
    // Index 3 is 8 bits. The other boxes stay on their first item, which makes the defaults 9600
    // baud, no parity, one stop bit and no flow control.
    ui->dataBitsBox->setCurrentIndex(3);

    ui->parityBox->addItem(tr("Žádná"), QSerialPort::NoParity);
    ui->parityBox->addItem(tr("Sudá"), QSerialPort::EvenParity);
    ui->parityBox->addItem(tr("Lichá"), QSerialPort::OddParity);
    ui->parityBox->addItem(tr("Jedničková"), QSerialPort::MarkParity);
    ui->parityBox->addItem(tr("Nulová"), QSerialPort::SpaceParity);

    ui->stopBitsBox->addItem(QStringLiteral("1"), QSerialPort::OneStop);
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
        // showPortInfo reads these entries by position, so the order must change in both places
        // together.
        const QStringList list { info.portName(),
                                 orNotAvailable(info.description()),
                                 orNotAvailable(info.manufacturer()),
                                 orNotAvailable(info.serialNumber()),
                                 info.systemLocation(),
                                 identifierText(info.vendorIdentifier()),
                                 identifierText(info.productIdentifier()) };
        ui->serialPortInfoListBox->addItem(list.first(), list);
    }
    ui->serialPortInfoListBox->addItem(tr("Vlastní"));
}

void SettingsDialog::takeSettingsFromForm()
{
    currentSettings.portName = ui->serialPortInfoListBox->currentText();

    // The custom entry has no data, so its rate is read from the typed text: "250000" gives
    // 250000, an empty field gives 0.
    if (ui->baudRateBox->currentIndex() == 4)
        currentSettings.baudRate = ui->baudRateBox->currentText().toInt();
    else
        currentSettings.baudRate = ui->baudRateBox->currentData().toInt();
    currentSettings.baudRateText = QString::number(currentSettings.baudRate);

    currentSettings.dataBits =
            static_cast<QSerialPort::DataBits>(ui->dataBitsBox->currentData().toInt());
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
