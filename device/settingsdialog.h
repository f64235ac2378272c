#ifndef SETTINGSDIALOG_H
#define SETTINGSDIALOG_H

#include <QDialog>
#include <QSerialPort>

QT_BEGIN_NAMESPACE
namespace Ui {
class SettingsDialog;
}
class QIntValidator;
QT_END_NAMESPACE

// The serial port to the scoring machine and its line parameters. The record
// holds what was chosen at the last "Použít"; each "Použít" also keeps it in
// config.ini, and the next run starts from it (from the defaults when nothing
// was kept). A kept port the system no longer has is still offered, marked as
// not found.
class SettingsDialog : public QDialog
{
    Q_OBJECT

public:
    struct Settings
    {
        QString portName;
        qint32 baudRate;
        QString baudRateText;
        QSerialPort::DataBits dataBits;
        QString dataBitsText;
        QSerialPort::Parity parity;
        QString parityText;
        QSerialPort::StopBits stopBits;
        QString stopBitsText;
        QSerialPort::FlowControl flowControl;
        QString flowControlText;
        bool localEcho;
    };

    explicit SettingsDialog(QWidget *parent = nullptr);
    ~SettingsDialog() override;

    Settings settings() const;

private slots:
    void showPortInfo(int idx);
    void apply();
    void checkCustomBaudRatePolicy(int idx);
    void checkCustomDevicePathPolicy(int idx);

private:
    void fillParameterBoxes();
    void fillPortBox();
    void loadStoredSettings();
    void choosePort(const QString &port);
    void storeSettings() const;
    void takeSettingsFromForm();

    // "Vlastní", the last item of the baud rates, takes a typed rate.
    static constexpr int customBaudRateIndex = 4;

    Ui::SettingsDialog *ui = nullptr;
    Settings currentSettings;
    QIntValidator *intValidator = nullptr;
};

// The line parameters as the event log writes them, in English whatever the
// dialog shows: "9600, 8, None, 1, None".
QString lineParametersLogText(const SettingsDialog::Settings &settings);

// A USB vendor or product identifier as the dialog shows it: lower-case
// hexadecimal without prefix or leading zeros, "neuvedeno" for 0.
QString identifierText(quint16 identifier);

#endif // SETTINGSDIALOG_H
