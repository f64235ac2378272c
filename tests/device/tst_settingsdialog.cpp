/*
 * Works the serial port form through its widgets and compares the places where a setting lives:
 * the boxes, the record returned by settings(), and the serial lines of config.ini. Changing a box
 * alters only what is shown; the apply button carries the values into the record and the file, and
 * a dialog built afterwards takes them from the file. init() starts every test with a fresh
 * directory, no config file and a new dialog, while restart() plays the next run of the program.
 * Tests that type into a box show the dialog first.
 */
#include "logandconfig.h"
#include "settingsdialog.h"
#include "workdir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSerialPortInfo>
#include <QtTest>

// Qt Test runs a function once per row of its _data() companion, with init() and cleanup() around
// each row, so rows share neither a dialog nor a config file.
class SettingsDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void formHasItsTitleAndSize();
    void parameterLists_data();
    void parameterLists();
    void defaultsWithoutChange();
    void customPortShowsNotAvailableAndTakesTypedPath();
    void typedPathSurvivesEnter();
    void customBaudRateIsTypedAndValidated_data();
    void customBaudRateIsTypedAndValidated();
    void choosingAListedRateEndsCustomEditing();
    void closingWithoutApplyKeepsTheRecord();
    void logTextOfTheLineStaysEnglish();
    void identifiersAreShownInHexadecimal_data();
    void identifiersAreShownInHexadecimal();
    void portIsOfferedAtTheNextStart_data();
    void portIsOfferedAtTheNextStart();
    void lineParametersAreOfferedAtTheNextStart_data();
    void lineParametersAreOfferedAtTheNextStart();
    void onlyApplyStoresTheSettings();
    void handEditedValuesFallBackToDefaults();

private:
    // Owned by the test: created in init(), replaced by restart() and deleted in cleanup(). Widget
    // pointers taken from it are dangling after restart() and have to be looked up again.
    SettingsDialog *dialog = nullptr;

    template<typename T>
    T *child(const char *name) const
    {
        // Gives null unless both the type and the object name match. The tests use the result
        // directly, so the names in them must follow the form's.
        return dialog->findChild<T *>(QLatin1String(name));
    }
    QComboBox *box(const char *name) const { return child<QComboBox>(name); }
    void apply() { child<QPushButton>("applyButton")->click(); }
    void chooseCustomPort()
    {
        QComboBox *ports = box("serialPortInfoListBox");
        // The custom entry is the last one however many ports the machine has: with two ports the
        // count is 3 and the index 2.
        ports->setCurrentIndex(ports->count() - 1);
    }
    // The dialog of the next run of the program, from config.ini as it is.
    void restart()
    {
        // Nothing is applied on the way, so the new dialog knows only what an earlier apply() or
        // writeConfigFile() put into the file.
        delete dialog;
        dialog = new SettingsDialog;
    }
    QStringList serialConfigLines() const
    {
        // Limits the comparison to this dialog's keys; other lines of the file do not matter here.
        return configLines().filter(QRegularExpression("^serial"));
    }
};

void SettingsDialogTest::init()
{
    enterFreshWorkingDirectory();
    removeConfigFile();
    dialog = new SettingsDialog;
}

void SettingsDialogTest::cleanup()
{
    delete dialog;
}

void SettingsDialogTest::formHasItsTitleAndSize()
{
    QCOMPARE(dialog->windowTitle(), QString("Nastavení sériového portu"));
    QCOMPARE(dialog->size(), QSize(327, 326));
    QCOMPARE(child<QPushButton>("applyButton")->text(), QString("Použít"));
    QCOMPARE(child<QGroupBox>("parametersBox")->title(), QString("Nastavit parametry"));
    QCOMPARE(child<QGroupBox>("selectBox")->title(), QString("Vyberte sériový port"));
    QCOMPARE(child<QGroupBox>("additionalOptionsGroupBox")->title(), QString("Další volby"));
    QCOMPARE(child<QLabel>("baudRateLabel")->text(), QString("Rychlost (Bd):"));
    QCOMPARE(child<QLabel>("dataBitsLabel")->text(), QString("Datové bity:"));
    QCOMPARE(child<QLabel>("parityLabel")->text(), QString("Parita:"));
    QCOMPARE(child<QLabel>("stopBitsLabel")->text(), QString("Stop bity:"));
    QCOMPARE(child<QLabel>("flowControlLabel")->text(), QString("Řízení toku:"));
    QCOMPARE(child<QCheckBox>("localEchoCheckBox")->text(), QString("Místní echo"));
    // No English text is left on the form.
    for (QLabel *label : dialog->findChildren<QLabel *>()) {
        // The search is case-sensitive and tells e from é, so the Czech Sériové does not match
        // Serial. The label's text is printed when the check fails.
        QVERIFY2(!QRegularExpression("Description|Manufacturer|Serial|Location|ID:")
                          .match(label->text())
                          .hasMatch(),
                 qPrintable(label->text()));
    }
}

void SettingsDialogTest::parameterLists_data()
{
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("current");

    // An item is written as its text, an equals sign and its data. The custom rate has no data, so
    // nothing follows the sign.
    QTest::newRow("baud rate") << "baudRateBox"
                               << QStringList { "9600=9600", "19200=19200", "38400=38400",
                                                "115200=115200", "Vlastní=" }
                               << 0;
    QTest::newRow("data bits") << "dataBitsBox" << QStringList { "5=5", "6=6", "7=7", "8=8" } << 3;
    // The data are QSerialPort values, which do not follow the order of the list: mark parity, 5,
    // stands before space parity, 4. Code that used the index for the value would set the wrong
    // parity.
    QTest::newRow("parity") << "parityBox"
                            << QStringList { "Žádná=0", "Sudá=2", "Lichá=3", "Jedničková=5",
                                             "Nulová=4" }
                            << 0;
    // Here too index and value differ: one and a half stop bits is the second item but has the
    // value 3.
    QTest::newRow("stop bits") << "stopBitsBox" << QStringList { "1=1", "1,5=3", "2=2" } << 0;
    QTest::newRow("flow control") << "flowControlBox"
                                  << QStringList { "Žádné=0", "RTS/CTS=1", "XON/XOFF=2" } << 0;
}

void SettingsDialogTest::parameterLists()
{
    QFETCH(QString, boxName);
    QFETCH(QStringList, items);
    QFETCH(int, current);
    QComboBox *list = box(qPrintable(boxName));
    QStringList actual;
    for (int i = 0; i < list->count(); ++i) {
        const QVariant data = list->itemData(i);
        // isValid() tells an item without data from one whose data is 0, such as no parity;
        // toInt() would give 0 for both.
        actual << list->itemText(i) + "=" + (data.isValid() ? QString::number(data.toInt()) : "");
    }
    QCOMPARE(actual, items);
    QCOMPARE(list->currentIndex(), current);
}

void SettingsDialogTest::defaultsWithoutChange()
{
    const QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
    QComboBox *portList = box("serialPortInfoListBox");
    // The list depends on the machine the test runs on, hence the comparison with the ports found
    // there plus the custom entry. With no port connected the count is 1.
    QCOMPARE(portList->count(), ports.size() + 1);
    QCOMPARE(portList->itemText(portList->count() - 1), QString("Vlastní"));

    const SettingsDialog::Settings settings = dialog->settings();
    // The first listed port; with none listed, "Vlastní" with nothing typed.
    QCOMPARE(settings.portName, ports.isEmpty() ? QString() : ports.first().portName());
    QCOMPARE(settings.baudRate, 9600);
    QCOMPARE(settings.baudRateText, QString("9600"));
    QCOMPARE(settings.dataBits, QSerialPort::Data8);
    QCOMPARE(settings.dataBitsText, QString("8"));
    QCOMPARE(settings.parity, QSerialPort::NoParity);
    QCOMPARE(settings.parityText, QString("Žádná"));
    QCOMPARE(settings.stopBits, QSerialPort::OneStop);
    QCOMPARE(settings.stopBitsText, QString("1"));
    QCOMPARE(settings.flowControl, QSerialPort::NoFlowControl);
    QCOMPARE(settings.flowControlText, QString("Žádné"));
    QVERIFY(settings.localEcho);
    // The rate can be typed only after the custom item is chosen, not from the start.
    QVERIFY(!box("baudRateBox")->isEditable());
}

void SettingsDialogTest::customPortShowsNotAvailableAndTakesTypedPath()
{
    chooseCustomPort();
    QComboBox *ports = box("serialPortInfoListBox");
    QVERIFY(ports->isEditable());
    QCOMPARE(ports->currentText(), QString());
    QCOMPARE(child<QLabel>("descriptionLabel")->text(), QString("Popis: neuvedeno"));
    QCOMPARE(child<QLabel>("manufacturerLabel")->text(), QString("Výrobce: neuvedeno"));
    QCOMPARE(child<QLabel>("serialNumberLabel")->text(), QString("Sériové číslo: neuvedeno"));
    QCOMPARE(child<QLabel>("locationLabel")->text(), QString("Umístění: neuvedeno"));
    QCOMPARE(child<QLabel>("vidLabel")->text(), QString("Identifikátor prodejce: neuvedeno"));
    QCOMPARE(child<QLabel>("pidLabel")->text(), QString("Identifikátor výrobku: neuvedeno"));

    dialog->show();
    // lineEdit() exists only while the combo box is editable, so the custom entry must be chosen
    // before typing.
    QTest::keyClicks(ports->lineEdit(), "/dev/pts/7");
    apply();
    QCOMPARE(dialog->settings().portName, QString("/dev/pts/7"));
    // Applying also closes the dialog.
    QVERIFY(!dialog->isVisible());
}

void SettingsDialogTest::typedPathSurvivesEnter()
{
    dialog->show();
    chooseCustomPort();
    QComboBox *ports = box("serialPortInfoListBox");
    const int count = ports->count();
    QTest::keyClicks(ports->lineEdit(), "/tmp/disag");
    QTest::keyClick(ports->lineEdit(), Qt::Key_Return);
    // An editable combo box by default adds the typed text as a new item on Return. That would
    // shift the custom entry from its last place, on which chooseCustomPort() relies.
    QCOMPARE(ports->count(), count);
    QCOMPARE(ports->currentText(), QString("/tmp/disag"));
    apply();
    QCOMPARE(dialog->settings().portName, QString("/tmp/disag"));
}

void SettingsDialogTest::customBaudRateIsTypedAndValidated_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("baudRate");

    QTest::newRow("typical") << "57600" << 57600;
    // The letters are dropped key by key and the digits kept, so 5a76b00 ends as 57600.
    QTest::newRow("letters are refused") << "5a76b00" << 57600;
    QTest::newRow("nothing typed gives 0") << "" << 0;
    QTest::newRow("upper limit") << "40000000" << 40000000;
}

void SettingsDialogTest::customBaudRateIsTypedAndValidated()
{
    QFETCH(QString, typed);
    QFETCH(int, baudRate);
    dialog->show();
    QComboBox *rates = box("baudRateBox");
    // Index 4 is the custom item, after the four listed rates.
    rates->setCurrentIndex(4);
    QVERIFY(rates->isEditable());
    QCOMPARE(rates->currentText(), QString());
    QTest::keyClicks(rates->lineEdit(), typed);
    QTest::keyClick(rates->lineEdit(), Qt::Key_Return);
    // Return must not have added the typed rate to the list.
    QCOMPARE(rates->count(), 5);
    apply();
    QCOMPARE(dialog->settings().baudRate, baudRate);
    // The text is made from the number, not copied from the field: with nothing typed it is 0 and
    // not empty.
    QCOMPARE(dialog->settings().baudRateText, QString::number(baudRate));
}

void SettingsDialogTest::choosingAListedRateEndsCustomEditing()
{
    QComboBox *rates = box("baudRateBox");
    // Passing through the custom item first makes the box editable, so the next line has something
    // to undo.
    rates->setCurrentIndex(4);
    rates->setCurrentIndex(3);
    QVERIFY(!rates->isEditable());
    apply();
    QCOMPARE(dialog->settings().baudRate, 115200);
    QCOMPARE(dialog->settings().baudRateText, QString("115200"));
}

void SettingsDialogTest::closingWithoutApplyKeepsTheRecord()
{
    dialog->show();
    // The indexes chosen here are even parity, one and a half stop bits, XON/XOFF and five data
    // bits, each different from its default, so a value taken too early would be noticed.
    box("parityBox")->setCurrentIndex(1);
    box("stopBitsBox")->setCurrentIndex(1);
    box("flowControlBox")->setCurrentIndex(2);
    box("dataBitsBox")->setCurrentIndex(0);
    child<QCheckBox>("localEchoCheckBox")->setChecked(false);
    // Closing only hides the form. The object and its record live on, and settings() can still be
    // read.
    dialog->close();
    QCOMPARE(dialog->settings().parity, QSerialPort::NoParity);
    QVERIFY(dialog->settings().localEcho);

    // The boxes keep what was chosen; "Použít" takes it.
    dialog->show();
    apply();
    const SettingsDialog::Settings settings = dialog->settings();
    QCOMPARE(settings.parity, QSerialPort::EvenParity);
    QCOMPARE(settings.parityText, QString("Sudá"));
    QCOMPARE(settings.stopBits, QSerialPort::OneAndHalfStop);
    QCOMPARE(settings.stopBitsText, QString("1,5"));
    QCOMPARE(settings.flowControl, QSerialPort::SoftwareControl);
    QCOMPARE(settings.flowControlText, QString("XON/XOFF"));
    QCOMPARE(settings.dataBits, QSerialPort::Data5);
    QCOMPARE(settings.dataBitsText, QString("5"));
    QVERIFY(!settings.localEcho);
}

void SettingsDialogTest::logTextOfTheLineStaysEnglish()
{
    // The order is rate, data bits, parity, stop bits, flow control.
    QCOMPARE(lineParametersLogText(dialog->settings()), QString("9600, 8, None, 1, None"));
    box("parityBox")->setCurrentIndex(1);
    box("stopBitsBox")->setCurrentIndex(1);
    box("flowControlBox")->setCurrentIndex(2);
    box("dataBitsBox")->setCurrentIndex(0);
    apply();
    QCOMPARE(dialog->settings().parityText, QString("Sudá"));
    // The log takes its words from the values and not from the box texts: the form shows Sudá and
    // 1,5 where the log has Even and 1.5.
    QCOMPARE(lineParametersLogText(dialog->settings()), QString("9600, 5, Even, 1.5, XON/XOFF"));
}

void SettingsDialogTest::identifiersAreShownInHexadecimal_data()
{
    QTest::addColumn<int>("identifier");
    QTest::addColumn<QString>("text");

    QTest::newRow("no leading zeros") << 0x0403 << "403";
    QTest::newRow("lower case") << 0xABCD << "abcd";
    // Zero counts as no identifier, so it gives the same text as a port without one.
    QTest::newRow("zero is not available") << 0 << "neuvedeno";
}

void SettingsDialogTest::identifiersAreShownInHexadecimal()
{
    QFETCH(int, identifier);
    QFETCH(QString, text);
    // The column is an int for convenience; 0xABCD still fits the unsigned 16 bits, so the cast
    // loses nothing.
    QCOMPARE(identifierText(quint16(identifier)), text);
}

void SettingsDialogTest::portIsOfferedAtTheNextStart_data()
{
    QTest::addColumn<QString>("port");
    QTest::addColumn<bool>("thereAtNextStart");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("editable");

    // "@" stands for the test's working directory.
    QTest::newRow("typed path that is there") << "@/disag" << true << "@/disag" << true;
    QTest::newRow("typed path gone by the next start")
            << "@/disag" << false << "@/disag (nenalezen)" << false;
    // This path lies outside the working directory, so the test never creates it.
    QTest::newRow("port that is not there")
            << "/dev/ttyUSB97" << false << "/dev/ttyUSB97 (nenalezen)" << false;
}

void SettingsDialogTest::portIsOfferedAtTheNextStart()
{
    QFETCH(QString, port);
    QFETCH(bool, thereAtNextStart);
    QFETCH(QString, shown);
    QFETCH(bool, editable);
    // Filled in here and not in the rows, because init() enters the fresh directory only after the
    // rows have been built.
    port.replace('@', QDir::currentPath());
    shown.replace('@', QDir::currentPath());
    // An ordinary file is enough to play the device, since only its presence at the next start
    // matters here.
    QFile device(port);
    if (port.startsWith(QDir::currentPath()))
        QVERIFY(device.open(QIODevice::WriteOnly));

    dialog->show();
    chooseCustomPort();
    QTest::keyClicks(box("serialPortInfoListBox")->lineEdit(), port);
    apply();
    // Removed after applying and before the restart, so the path was there when it was chosen and
    // is gone when the new dialog looks for it.
    if (!thereAtNextStart)
        device.remove();
    restart();

    QComboBox *ports = box("serialPortInfoListBox");
    QCOMPARE(ports->currentText(), shown);
    // A path that is there comes back in the editable custom entry. One that is missing becomes a
    // fixed item with the remark added.
    QCOMPARE(ports->isEditable(), editable);
    // The remark belongs to the display only; the record holds the bare path.
    QCOMPARE(dialog->settings().portName, port);
    // "Vlastní" is still offered after a port that is not found.
    QCOMPARE(ports->itemText(ports->count() - 1), QString("Vlastní"));
    if (!thereAtNextStart)
        QCOMPARE(child<QLabel>("descriptionLabel")->text(), QString("Popis: neuvedeno"));

    // Taken again as it is, the port is kept under its own name.
    apply();
    // Were the shown text stored instead, /dev/ttyUSB97 would go into the file with its remark and
    // gain another at the next start. The second restart below checks that the display stays the
    // same.
    QCOMPARE(serialConfigLines().filter("serialPort="), QStringList { "serialPort=" + port });
    restart();
    QCOMPARE(box("serialPortInfoListBox")->currentText(), shown);
}

void SettingsDialogTest::lineParametersAreOfferedAtTheNextStart_data()
{
    QTest::addColumn<int>("rateIndex");
    QTest::addColumn<QString>("typedRate");
    QTest::addColumn<int>("baudRate");
    QTest::addColumn<bool>("customRate");

    // No rate is typed in this row, so the empty second value is not used.
    QTest::newRow("listed rate") << 3 << QString() << 115200 << false;
    QTest::newRow("typed rate") << 4 << "57600" << 57600 << true;
}

void SettingsDialogTest::lineParametersAreOfferedAtTheNextStart()
{
    QFETCH(int, rateIndex);
    QFETCH(QString, typedRate);
    QFETCH(int, baudRate);
    QFETCH(bool, customRate);
    dialog->show();
    // Must precede the typing: only index 4 makes the box editable and gives it a line edit.
    box("baudRateBox")->setCurrentIndex(rateIndex);
    if (customRate)
        QTest::keyClicks(box("baudRateBox")->lineEdit(), typedRate);
    // None of these choices is the default, so a key that was not stored or not read back falls
    // back visibly.
    box("dataBitsBox")->setCurrentIndex(2);
    box("parityBox")->setCurrentIndex(1);
    box("stopBitsBox")->setCurrentIndex(1);
    box("flowControlBox")->setCurrentIndex(2);
    child<QCheckBox>("localEchoCheckBox")->setChecked(false);
    apply();
    // The file says it in words a person editing it reads.
    QCOMPARE(linesMissingFromConfig({ "serialBaudRate=" + QString::number(baudRate),
                                      "serialDataBits=7", "serialParity=Even", "serialStopBits=1.5",
                                      "serialFlowControl=XON/XOFF", "serialLocalEcho=false" }),
             QStringList());

    restart();
    const SettingsDialog::Settings settings = dialog->settings();
    QCOMPARE(settings.baudRate, baudRate);
    QCOMPARE(settings.baudRateText, QString::number(baudRate));
    // 57600 is not among the listed rates, so it returns through the custom entry with the box
    // editable. 115200 is found in the list and selected there.
    QCOMPARE(box("baudRateBox")->isEditable(), customRate);
    QCOMPARE(box("baudRateBox")->currentText(), QString::number(baudRate));
    QCOMPARE(settings.dataBits, QSerialPort::Data7);
    QCOMPARE(settings.parity, QSerialPort::EvenParity);
    QCOMPARE(settings.parityText, QString("Sudá"));
    QCOMPARE(settings.stopBits, QSerialPort::OneAndHalfStop);
    QCOMPARE(settings.flowControl, QSerialPort::SoftwareControl);
    QVERIFY(!settings.localEcho);
    // The log text is built from restored values alone, so it also shows that they were read back
    // as values and not just as texts.
    QCOMPARE(lineParametersLogText(settings), QString("%1, 7, Even, 1.5, XON/XOFF").arg(baudRate));
}

void SettingsDialogTest::onlyApplyStoresTheSettings()
{
    dialog->show();
    box("parityBox")->setCurrentIndex(2);
    dialog->close();
    restart();
    // No serial key is written at all, neither by closing the form nor by building the two
    // dialogs.
    QCOMPARE(serialConfigLines(), QStringList());
    QCOMPARE(dialog->settings().parity, QSerialPort::NoParity);
}

void SettingsDialogTest::handEditedValuesFallBackToDefaults()
{
    // Values that match nothing known are replaced one by one: fast is no number, 12 is no offered
    // count of data bits, and even differs from Even in its first letter. The 3 is the internal
    // value for one and a half stop bits, but the file has to say 1.5. The echo line is valid and
    // kept.
    writeConfigFile("[General]\nserialBaudRate=fast\nserialDataBits=12\nserialParity=even\n"
                    "serialStopBits=3\nserialFlowControl=\nserialLocalEcho=true\n");
    restart();
    const SettingsDialog::Settings settings = dialog->settings();
    QCOMPARE(lineParametersLogText(settings), QString("9600, 8, None, 1, None"));
    // The fallback rate is selected in the list as well, not only set in the record.
    QCOMPARE(box("baudRateBox")->currentIndex(), 0);
    QVERIFY(settings.localEcho);
}

QTEST_MAIN(SettingsDialogTest)
#include "tst_settingsdialog.moc"
