#include "configfile.h"
#include "logandconfig.h"
#include "mainwindow.h"
#include "settingsdialog.h"
#include "workdir.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

// The variable naming the user's settings folder.
#ifdef Q_OS_WIN
static const char userFolderVariable[] = "APPDATA";
#else
static const char userFolderVariable[] = "XDG_CONFIG_HOME";
#endif

// Where config.ini lives: beside the executable when its folder takes files,
// else in the user's configuration folder. The executable's folder is given to
// the real choice, so that a folder nobody can write into (a path under a
// plain file: even root cannot create anything there) stands for /usr/bin.
class ConfigLocationTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void folderTakesSettings_data();
    void folderTakesSettings();
    void settingsAreKeptAcrossRunsWhereverTheyLive_data();
    void settingsAreKeptAcrossRunsWhereverTheyLive();

private:
    QString workFolder;
    QByteArray savedUserFolder;
};

void ConfigLocationTest::init()
{
    workFolder = enterFreshWorkingDirectory();
    savedUserFolder = qgetenv(userFolderVariable);
}

void ConfigLocationTest::cleanup()
{
    ConfigFile::choosePathFor(QCoreApplication::applicationDirPath());
    if (savedUserFolder.isNull())
        qunsetenv(userFolderVariable);
    else
        qputenv(userFolderVariable, savedUserFolder);
}

void ConfigLocationTest::folderTakesSettings_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("takesSettings");
    QTest::newRow("writable folder") << "." << true;
    QTest::newRow("missing folder") << "missing" << false;
    QTest::newRow("under a plain file") << "plain.txt/bin" << false;
    QTest::newRow("a plain file") << "plain.txt" << false;
#ifdef Q_OS_WIN
    // Program Files takes no file of a user, even when an administrator could
    // write there (and under Wine, where everybody can).
    const QString programFiles = QDir::fromNativeSeparators(qEnvironmentVariable("ProgramFiles"));
    QVERIFY(!programFiles.isEmpty());
    QVERIFY(QDir().mkpath(programFiles + QStringLiteral("/Marksel")));
    QTest::newRow("Program Files") << programFiles << false;
    QTest::newRow("installed program") << programFiles + QStringLiteral("/Marksel") << false;
    QTest::newRow("installed program, other case")
            << programFiles.toUpper() + QStringLiteral("/MARKSEL") << false;
#else
    QTest::newRow("system bin") << "/usr/bin" << false;
    QTest::newRow("system tree") << "/usr" << false;
#endif
    QTest::newRow("named like a system folder, elsewhere") << "elsewhere/Program Files/usr" << true;
}

void ConfigLocationTest::folderTakesSettings()
{
    QFETCH(QString, folder);
    QFETCH(bool, takesSettings);
    QFile plain(QStringLiteral("plain.txt"));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    QVERIFY(QDir().mkpath(QStringLiteral("elsewhere/Program Files/usr")));
    QCOMPARE(::folderTakesSettings(folder), takesSettings);
}

void ConfigLocationTest::settingsAreKeptAcrossRunsWhereverTheyLive_data()
{
    QTest::addColumn<QString>("executableFolder");
    QTest::addColumn<QString>("expectedFile");
    QTest::newRow("writable: beside the executable") << "program"
                                                     << "program/config.ini";
    QTest::newRow("not writable: user folder") << "plain.txt/bin"
                                               << "home-config/Marksel/config.ini";
}

void ConfigLocationTest::settingsAreKeptAcrossRunsWhereverTheyLive()
{
    QFETCH(QString, executableFolder);
    QFETCH(QString, expectedFile);
    QVERIFY(QDir().mkpath(QStringLiteral("program")));
    QFile plain(QStringLiteral("plain.txt"));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    qputenv(userFolderVariable, QFile::encodeName(workFolder + QStringLiteral("/home-config")));
    const QString expected = workFolder + QLatin1Char('/') + expectedFile;

    QCOMPARE(ConfigFile::choosePathFor(workFolder + QLatin1Char('/') + executableFolder), expected);
    QCOMPARE(ConfigFile::path(), expected);
    // The station's own setting, its serial port, chosen in its dialog.
    {
        MainWindow window;
        auto dialog = window.findChild<SettingsDialog *>();
        auto ports = dialog->findChild<QComboBox *>(QStringLiteral("serialPortInfoListBox"));
        ports->setCurrentIndex(ports->count() - 1);
        ports->setEditText(QStringLiteral("/dev/ttyZIMA"));
        dialog->findChild<QPushButton *>(QStringLiteral("applyButton"))->click();
    }
    QVERIFY(QFile::exists(expected));
    QCOMPARE(logMessages().at(2), QStringLiteral("<INFO> Settings file: ") + expected);
    {
        MainWindow window;
        QCOMPARE(window.findChild<SettingsDialog *>()->settings().portName,
                 QStringLiteral("/dev/ttyZIMA"));
    }
    // Only the chosen file was written.
    for (const char *file : { "program/config.ini", "home-config/Marksel/config.ini" })
        QCOMPARE(QFile::exists(QString::fromUtf8(file)), expectedFile == QLatin1String(file));
}

QTEST_MAIN(ConfigLocationTest)
#include "tst_configlocation.moc"
