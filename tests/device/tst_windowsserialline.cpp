#include "logandconfig.h"
#include "mainwindow.h"
#include "workdir.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSerialPortInfo>
#include <QtTest>

// The serial line of the Windows build, against the scoring-machine simulator
// on the port COM1 (scripts/windows/wine-serial.sh maps Wine's COM1 to the
// simulator's pseudo-terminal and reads what the simulator received). The
// operator's road: COM1 as Windows lists it, picked in the port list, opened,
// and a strip looked up, whose configuration request goes out on the line.
class WindowsSerialLineTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void portIsListedAsWindowsNamesIt();
    void stripConfigurationGoesOutOnThePort();
};

static const QString port = QStringLiteral("COM1");

static void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), qint64(content.size()));
}

void WindowsSerialLineTest::init()
{
    enterFreshWorkingDirectory();
    removeConfigFile();
    writeFile(QStringLiteral("shooters.csv"), "12,Alpha Beta,0,\n");
    writeFile(QStringLiteral("targets.csv"), "12,7,\n");
}

void WindowsSerialLineTest::portIsListedAsWindowsNamesIt()
{
    QStringList names;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
        names << info.portName();
    QVERIFY2(names.contains(port), qPrintable(names.join(QLatin1Char(' '))));

    MainWindow window;
    auto ports = window.findChild<QComboBox *>(QStringLiteral("serialPortInfoListBox"));
    QVERIFY(ports);
    QVERIFY(ports->findText(port) >= 0);
}

void WindowsSerialLineTest::stripConfigurationGoesOutOnThePort()
{
    MainWindow window;
    window.show();
    auto ports = window.findChild<QComboBox *>(QStringLiteral("serialPortInfoListBox"));
    QVERIFY(ports);
    ports->setCurrentIndex(ports->findText(port));
    QCOMPARE(ports->currentText(), port);
    ports->window()->findChild<QPushButton *>(QStringLiteral("applyButton"))->click();
    window.findChild<QAction *>(QStringLiteral("actionConnect"))->trigger();
    QVERIFY(window.findChild<QAction *>(QStringLiteral("actionDisconnect"))->isEnabled());
    QVERIFY(!logMessages().filter(QStringLiteral("<INFO> Connected to COM1")).isEmpty());

    auto strip = window.findChild<QLineEdit *>(QStringLiteral("targetNrEdit"));
    QTest::keyClicks(strip, QStringLiteral("7"));
    QTest::keyClick(strip, Qt::Key_Return);
    // The bytes go out from the event loop; the simulator reports them.
    QTest::qWait(2000);
    const auto form = window.findChild<QWidget *>(QStringLiteral("ResultForm"));
    QCOMPARE(form->findChild<QLabel *>(QStringLiteral("nameLabel"))->text(),
             QStringLiteral("Alpha Beta"));
}

QTEST_MAIN(WindowsSerialLineTest)
#include "tst_windowsserialline.moc"
