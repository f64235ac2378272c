#include "childnamed.h"
#include "competitionsettings.h"
#include "competitionsettingsdialog.h"
#include "configfile.h"
#include "logandconfig.h"
#include "logger.h"
#include "workdir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

class CompetitionSettingsDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void infoIsEmptyBeforeTheDialogLoadsIt();
    void init();
    void cleanup();
    void firstStartShowsDefaultsAndWritesThem();
    void storedValuesLoadAndAreWrittenBack();
    void appliedValuesSurviveARestart();
    void unreadableDateLoadsInvalidAndIsWrittenEmpty();
    void applyTakesTheInputsLogsAndHides();
    void closingWithoutApplyKeepsTheInfo();
    void refreshShowsNameAndDateSetElsewhere();
    void formShowsCzechTextsAndItems();

private:
    std::unique_ptr<Logger> logger;
};

void CompetitionSettingsDialogTest::infoIsEmptyBeforeTheDialogLoadsIt()
{
    const CompetitionInfo info = competitionInfo();
    QVERIFY(info.competitionName.isEmpty());
    QVERIFY(info.competitionDate.isNull());
    QVERIFY(!info.longPDFName);
    QVERIFY(!info.threeShotsFinal);
    QVERIFY(!info.liveResults);
}

void CompetitionSettingsDialogTest::init()
{
    enterFreshWorkingDirectory();
    removeConfigFile();
    logger = std::make_unique<Logger>();
}

void CompetitionSettingsDialogTest::cleanup()
{
    logger.reset();
}

void CompetitionSettingsDialogTest::firstStartShowsDefaultsAndWritesThem()
{
    const QDate today = QDate::currentDate();
    {
        CompetitionSettingsDialog dialog;
        const CompetitionInfo info = competitionInfo();
        QVERIFY(info.competitionName.isEmpty());
        QCOMPARE(info.competitionDate, today);
        QVERIFY(!info.longPDFName);
        QVERIFY(!info.threeShotsFinal);
        QCOMPARE(childNamed<QDateEdit>(dialog, "dateEdit")->date(), today);
        QVERIFY(childNamed<QLineEdit>(dialog, "nameEdit")->text().isEmpty());
        QCOMPARE(childNamed<QComboBox>(dialog, "PDFNameBox")->currentText(),
                 QStringLiteral("Krátký"));
        QCOMPARE(childNamed<QComboBox>(dialog, "finalSeriesBox")->currentText(),
                 QStringLiteral("Pět ran"));
        QVERIFY(!info.liveResults);
        QVERIFY(!childNamed<QCheckBox>(dialog, "liveResultsCheckBox")->isChecked());
    }
    QCOMPARE(sortedConfigLines(),
             QStringList({ "[General]", "competitionDate=" + today.toString(Qt::ISODate),
                           "competitionName=", "liveResults=false", "longPDFName=false",
                           "teamSize=3", "threeShotsFinal=false" }));
}

void CompetitionSettingsDialogTest::storedValuesLoadAndAreWrittenBack()
{
    writeConfigFile("[General]\n"
                    "competitionDate=2019-06-15\n"
                    "competitionName=Grand Prix\n"
                    "liveResults=true\n"
                    "longPDFName=true\n"
                    "pistolTarget=AirPistolSingle\n"
                    "teamSize=4\n"
                    "threeShotsFinal=true\n");
    {
        CompetitionSettingsDialog dialog;
        const CompetitionInfo info = competitionInfo();
        QCOMPARE(info.competitionName, QStringLiteral("Grand Prix"));
        QCOMPARE(info.competitionDate, QDate(2019, 6, 15));
        QVERIFY(info.longPDFName);
        QVERIFY(info.threeShotsFinal);
        QCOMPARE(info.teamSize, 4);
        QCOMPARE(childNamed<QDateEdit>(dialog, "dateEdit")->date(), QDate(2019, 6, 15));
        QCOMPARE(childNamed<QLineEdit>(dialog, "nameEdit")->text(), QStringLiteral("Grand Prix"));
        QCOMPARE(childNamed<QComboBox>(dialog, "PDFNameBox")->currentText(),
                 QStringLiteral("Dlouhý"));
        QCOMPARE(childNamed<QComboBox>(dialog, "finalSeriesBox")->currentText(),
                 QStringLiteral("Tři rány"));
        QVERIFY(info.liveResults);
        QVERIFY(childNamed<QCheckBox>(dialog, "liveResultsCheckBox")->isChecked());
    }
    QCOMPARE(sortedConfigLines(),
             QStringList({ "[General]", "competitionDate=2019-06-15", "competitionName=Grand Prix",
                           "liveResults=true", "longPDFName=true", "pistolTarget=AirPistolSingle",
                           "teamSize=4", "threeShotsFinal=true" }));
}

void CompetitionSettingsDialogTest::appliedValuesSurviveARestart()
{
    const QString name = QStringLiteral("Velká cena města Brna, 2. kolo; \"finále\"");
    {
        CompetitionSettingsDialog dialog;
        childNamed<QLineEdit>(dialog, "nameEdit")->setText(name);
        childNamed<QDateEdit>(dialog, "dateEdit")->setDate(QDate(2020, 2, 29));
        childNamed<QComboBox>(dialog, "PDFNameBox")->setCurrentIndex(1);
        dialog.apply();
    }
    setCompetitionName(QString());
    setCompetitionDate(QDate());
    setLongPDFName(false);
    {
        CompetitionSettingsDialog dialog;
        const CompetitionInfo info = competitionInfo();
        QCOMPARE(info.competitionName, name);
        QCOMPARE(info.competitionDate, QDate(2020, 2, 29));
        QVERIFY(info.longPDFName);
        QVERIFY(!info.threeShotsFinal);
        QCOMPARE(childNamed<QLineEdit>(dialog, "nameEdit")->text(), name);
    }
}

void CompetitionSettingsDialogTest::unreadableDateLoadsInvalidAndIsWrittenEmpty()
{
    writeConfigFile("[General]\ncompetitionDate=15.6.2019\n");
    {
        CompetitionSettingsDialog dialog;
        QVERIFY(!competitionInfo().competitionDate.isValid());
        // The date edit keeps a date of its own; applying stores that one.
        const QDate shown = childNamed<QDateEdit>(dialog, "dateEdit")->date();
        QVERIFY(shown.isValid());
        QVERIFY(shown != QDate::currentDate());
    }
    QVERIFY(configLines().contains("competitionDate="));
    {
        CompetitionSettingsDialog dialog;
        QVERIFY(!competitionInfo().competitionDate.isValid());
        dialog.apply();
        QCOMPARE(competitionInfo().competitionDate,
                 childNamed<QDateEdit>(dialog, "dateEdit")->date());
    }
}

void CompetitionSettingsDialogTest::applyTakesTheInputsLogsAndHides()
{
    CompetitionSettingsDialog dialog;
    dialog.show();
    childNamed<QLineEdit>(dialog, "nameEdit")->setText(QStringLiteral("  Memoriál Jana Nováka "));
    childNamed<QDateEdit>(dialog, "dateEdit")->setDate(QDate(2021, 11, 6));
    childNamed<QComboBox>(dialog, "PDFNameBox")->setCurrentIndex(1);
    childNamed<QComboBox>(dialog, "finalSeriesBox")->setCurrentIndex(1);
    childNamed<QCheckBox>(dialog, "liveResultsCheckBox")->setChecked(true);

    QTest::mouseClick(childNamed<QPushButton>(dialog, "applyButton"), Qt::LeftButton);

    QVERIFY(dialog.isHidden());
    const CompetitionInfo info = competitionInfo();
    QCOMPARE(info.competitionName, QStringLiteral("  Memoriál Jana Nováka "));
    QCOMPARE(info.competitionDate, QDate(2021, 11, 6));
    QVERIFY(info.longPDFName);
    QVERIFY(info.threeShotsFinal);
    QVERIFY(info.liveResults);
    QCOMPARE(logMessages().last(),
             QStringLiteral("<INFO> Competition name:   Memoriál Jana Nováka "));

    childNamed<QComboBox>(dialog, "PDFNameBox")->setCurrentIndex(0);
    childNamed<QComboBox>(dialog, "finalSeriesBox")->setCurrentIndex(0);
    childNamed<QCheckBox>(dialog, "liveResultsCheckBox")->setChecked(false);
    dialog.apply();
    QVERIFY(!competitionInfo().longPDFName);
    QVERIFY(!competitionInfo().threeShotsFinal);
    QVERIFY(!competitionInfo().liveResults);
}

void CompetitionSettingsDialogTest::closingWithoutApplyKeepsTheInfo()
{
    writeConfigFile("[General]\ncompetitionName=Old name\n");
    {
        CompetitionSettingsDialog dialog;
        dialog.show();
        childNamed<QLineEdit>(dialog, "nameEdit")->setText(QStringLiteral("New name"));
        childNamed<QComboBox>(dialog, "PDFNameBox")->setCurrentIndex(1);
        dialog.reject();
        QCOMPARE(competitionInfo().competitionName, QStringLiteral("Old name"));
        QVERIFY(!competitionInfo().longPDFName);

        // Reopening refreshes name and date but leaves the boxes as the operator left them.
        dialog.refresh();
        dialog.show();
        QCOMPARE(childNamed<QLineEdit>(dialog, "nameEdit")->text(), QStringLiteral("Old name"));
        QCOMPARE(childNamed<QComboBox>(dialog, "PDFNameBox")->currentIndex(), 1);
    }
    QVERIFY(configLines().contains("competitionName=Old name"));
    QVERIFY(configLines().contains("longPDFName=false"));
}

void CompetitionSettingsDialogTest::refreshShowsNameAndDateSetElsewhere()
{
    {
        CompetitionSettingsDialog dialog;
        setCompetitionName(QStringLiteral("Imported"));
        setCompetitionDate(QDate(2022, 3, 19));
        QVERIFY(childNamed<QLineEdit>(dialog, "nameEdit")->text().isEmpty());
        dialog.refresh();
        QCOMPARE(childNamed<QLineEdit>(dialog, "nameEdit")->text(), QStringLiteral("Imported"));
        QCOMPARE(childNamed<QDateEdit>(dialog, "dateEdit")->date(), QDate(2022, 3, 19));
    }
    // Saved at the end whatever changed them.
    QVERIFY(configLines().contains("competitionName=Imported"));
    QVERIFY(configLines().contains("competitionDate=2022-03-19"));
}

void CompetitionSettingsDialogTest::formShowsCzechTextsAndItems()
{
    CompetitionSettingsDialog dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("CompetitionSettingsDialog"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Nastavení soutěže"));
    QCOMPARE(dialog.size(), QSize(333, 291));
    auto box = childNamed<QGroupBox>(dialog, "competitionBox");
    QCOMPARE(box->title(), QStringLiteral("Informace o soutěži"));
    const QList<QPair<const char *, QString>> labels = {
        { "dateLabel", "Datum konání soutěže" },
        { "nameLabel", "Název soutěže" },
        { "PDFNameLabel", "Název PDF souborů" },
        { "finalSeriesLabel", "Finálové série" },
    };
    for (const auto &label : labels) {
        auto widget = childNamed<QLabel>(dialog, label.first);
        QVERIFY2(widget, label.first);
        QCOMPARE(widget->text(), label.second);
        QCOMPARE(widget->parentWidget(), box);
    }
    for (const char *input :
         { "dateEdit", "nameEdit", "PDFNameBox", "finalSeriesBox", "liveResultsCheckBox" })
        QCOMPARE(childNamed<QWidget>(dialog, input)->parentWidget(), box);
    QCOMPARE(childNamed<QCheckBox>(dialog, "liveResultsCheckBox")->text(),
             QStringLiteral("Průběžné výsledky"));
    QCOMPARE(childNamed<QPushButton>(dialog, "applyButton")->text(), QStringLiteral("Použít"));

    const QList<QPair<const char *, QStringList>> boxes = {
        { "PDFNameBox", { "Krátký=false", "Dlouhý=true" } },
        { "finalSeriesBox", { "Pět ran=false", "Tři rány=true" } },
    };
    for (const auto &entry : boxes) {
        auto combo = childNamed<QComboBox>(dialog, entry.first);
        QStringList items;
        for (int i = 0; i < combo->count(); ++i) {
            const QVariant data = combo->itemData(i, Qt::UserRole);
            QCOMPARE(data.type(), QVariant::Bool);
            items << combo->itemText(i) + '=' + data.toString();
        }
        QCOMPARE(items, entry.second);
    }
}

QTEST_MAIN(CompetitionSettingsDialogTest)
#include "tst_competitionsettingsdialog.moc"
