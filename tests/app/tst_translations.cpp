/*
 * Checks the Czech texts Qt supplies for standard buttons, the file dialog and the calendar, and
 * the titles of the main window's dialogs. initTestCase() installs the translations on the
 * application once, before any widget is built; the tests then create widgets and read their texts
 * without showing them.
 */
#include "mainwindow.h"
#include "translations.h"
#include "workdir.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

// Qt's own texts are Czech whatever the system's language (the tests run
// under the C locale).
class TranslationsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void standardButtonsAreCzech_data();
    void standardButtonsAreCzech();
    void fileDialogIsCzech();
    void calendarIsCzech();
    void everyDialogHasACzechTitle();
};

void TranslationsTest::initTestCase()
{
    // A failure here makes Qt Test skip the other tests, which could not pass without the
    // translations.
    QVERIFY(installCzechQtTranslations(*qApp));
}

void TranslationsTest::standardButtonsAreCzech_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("text");
    // The ampersand marks the shortcut letter and is part of what text() returns.
    QTest::newRow("yes") << int(QMessageBox::Yes) << "&Ano";
    QTest::newRow("no") << int(QMessageBox::No) << "&Ne";
    QTest::newRow("cancel") << int(QMessageBox::Cancel) << "Zrušit";
    QTest::newRow("save") << int(QMessageBox::Save) << "Uložit";
    QTest::newRow("discard") << int(QMessageBox::Discard) << "Zahodit";
    QTest::newRow("ok") << int(QMessageBox::Ok) << "OK";
}

void TranslationsTest::standardButtonsAreCzech()
{
    QFETCH(int, button);
    QFETCH(QString, text);
    QMessageBox box;
    box.setStandardButtons(QMessageBox::StandardButton(button));
    QCOMPARE(box.button(QMessageBox::StandardButton(button))->text(), text);

    // Both classes give the same numeric value to the same standard button, so one int column
    // serves the two.
    QDialogButtonBox buttons { QDialogButtonBox::StandardButton(button) };
    QCOMPARE(buttons.button(QDialogButtonBox::StandardButton(button))->text(), text);
}

void TranslationsTest::fileDialogIsCzech()
{
    QFileDialog dialog;
    // A native dialog has no Qt child widgets, so the lookups below would find nothing.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QCOMPARE(dialog.findChild<QLabel *>("fileNameLabel")->text(), QString("Název &souboru:"));
    QCOMPARE(dialog.findChild<QLabel *>("lookInLabel")->text(), QString("Hledat v:"));
    QCOMPARE(dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->text(),
             QString("Zrušit"));
}

void TranslationsTest::calendarIsCzech()
{
    QCalendarWidget calendar;
    // The month name comes from the widget's locale and not from a translated string, so this
    // covers the locale as well: month 12 reads prosinec.
    calendar.setSelectedDate(QDate(2026, 12, 15));
    QCOMPARE(calendar.findChild<QToolButton *>("qt_calendar_monthbutton")->text(),
             QString("prosinec"));
}

void TranslationsTest::everyDialogHasACzechTitle()
{
    enterFreshWorkingDirectory();
    removeConfigFile();
    MainWindow window;
    // The maps are compared whole, so a dialog that is added, renamed or left untitled fails the
    // test too.
    QMap<QString, QString> titles;
    for (QDialog *dialog : window.findChildren<QDialog *>())
        titles.insert(dialog->objectName(), dialog->windowTitle());
    const QMap<QString, QString> expected {
        { "categoriesDialog", "Kategorie" },
        { "CompetitionSettingsDialog", "Nastavení soutěže" },
        { "DisagInputDialog", "Rány terče" },
        { "NoTargetNumberDialog", "Nepřiřazené číslo terče" },
        { "SettingsDialog", "Nastavení sériového portu" },
        { "StartNumberDialog", "Zapsat startovní čísla" },
        { "TargetSettingsDialog", "Nastavení terče" },
    };
    QCOMPARE(titles, expected);
}

QTEST_MAIN(TranslationsTest)
#include "tst_translations.moc"
