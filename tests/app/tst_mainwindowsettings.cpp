#include "competition.h"
#include "competitionsettingsdialog.h"
#include "logandconfig.h"
#include "mainwindow.h"
#include "targetsettingsdialog.h"
#include "workdir.h"

#include <QAction>
#include <QLineEdit>
#include <QtTest>

class MainWindowSettingsTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void firstRunWritesTheSettingsDefaults();
    void storedNamesAreWrittenBackAsNumbersAndUnknownKeysStay();
    void dialogsAreCreatedBeforeAndDestroyedInSettingsOrder();
    void targetSettingsActionShowsTheDialog();
    void competitionSettingsActionRefreshesThenShows();
};

void MainWindowSettingsTest::init()
{
    enterFreshWorkingDirectory();
    removeConfigFile();
}

void MainWindowSettingsTest::firstRunWritesTheSettingsDefaults()
{
    {
        MainWindow window;
    }
    const QStringList expected {
        "pistolInnerTen=10.4",
        "pistolScoring=0",
        "pistolTarget=0",
        "pistolShotsPerTarget=2",
        "pistolTargetOrientation=0",
        "rifleInnerTen=10.2",
        "rifleScoring=1",
        "rifleTarget=3",
        "rifleShotsPerTarget=1",
        "rifleTargetOrientation=0",
        "longPDFName=false",
        "competitionName=",
        "competitionDate=" + QDate::currentDate().toString(Qt::ISODate),
        "threeShotsFinal=false",
    };
    QCOMPARE(linesMissingFromConfig(expected), QStringList());
}

void MainWindowSettingsTest::storedNamesAreWrittenBackAsNumbersAndUnknownKeysStay()
{
    writeConfigFile("[General]\n"
                    "pistolScoring=decimalPoints\n"
                    "rifleTarget=AirRifleFive\n"
                    "rifleTargetOrientation=upsidedown\n"
                    "operatorNote=keep me\n");
    {
        MainWindow window;
        QCOMPARE(TargetSettingsDialog::settingsFor(pistol).scoring, 1);
        QCOMPARE(TargetSettingsDialog::settingsFor(rifle).target, 2);
    }
    QCOMPARE(linesMissingFromConfig({ "pistolScoring=1", "rifleTarget=2",
                                      "rifleTargetOrientation=2", "operatorNote=keep me" }),
             QStringList());
}

void MainWindowSettingsTest::dialogsAreCreatedBeforeAndDestroyedInSettingsOrder()
{
    QStringList destroyed;
    {
        MainWindow window;
        QObject *target = window.findChild<TargetSettingsDialog *>();
        QObject *competition = window.findChild<CompetitionSettingsDialog *>();
        QVERIFY(target && competition);
        const QObjectList children = window.children();
        QVERIFY(children.indexOf(target) < children.indexOf(competition));
        connect(target, &QObject::destroyed, this, [&destroyed] { destroyed << "target"; });
        connect(competition, &QObject::destroyed, this,
                [&destroyed] { destroyed << "competition"; });
    }
    QCOMPARE(destroyed, QStringList({ "competition", "target" }));
}

void MainWindowSettingsTest::targetSettingsActionShowsTheDialog()
{
    MainWindow window;
    auto dialog = window.findChild<TargetSettingsDialog *>();
    QVERIFY(dialog->isHidden());
    window.findChild<QAction *>(QStringLiteral("actionTargetSettings"))->trigger();
    QVERIFY(dialog->isVisible());
    QVERIFY(!dialog->isModal());
}

void MainWindowSettingsTest::competitionSettingsActionRefreshesThenShows()
{
    MainWindow window;
    auto dialog = window.findChild<CompetitionSettingsDialog *>();
    auto nameEdit = dialog->findChild<QLineEdit *>(QStringLiteral("nameEdit"));
    nameEdit->setText(QStringLiteral("typed, not applied"));
    Competition::instance().change([](CompetitionValues &values) {
        values.info.competitionName = QStringLiteral("Imported from the start list");
    });
    QVERIFY(dialog->isHidden());
    window.findChild<QAction *>(QStringLiteral("actionSettings"))->trigger();
    QVERIFY(dialog->isVisible());
    QVERIFY(!dialog->isModal());
    QCOMPARE(nameEdit->text(), QStringLiteral("Imported from the start list"));
}

QTEST_MAIN(MainWindowSettingsTest)
#include "tst_mainwindowsettings.moc"
