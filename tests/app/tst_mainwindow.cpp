/*
 * Checks the main window from the outside: its menus and actions, the dialogs the actions open,
 * its shortcuts, its status bar and the log lines its lifetime leaves behind. Each test builds its
 * own MainWindow after init() has entered a fresh working directory and removed the config file,
 * so it sees the defaults. Actions are found by object name through action(). Tests that open a
 * modal dialog arrange its answer before triggering the action, because the trigger returns only
 * after the dialog is closed.
 */
#include "mainwindow.h"
#include "modalanswer.h"
#include "workdir.h"

#include <QAction>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QtTest>

// The object names used here are part of the contract: renaming an action or menu in the window
// breaks these lookups even if nothing visible changes.
class MainWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void menusHoldTheActionsInOrder();
    void actions_data();
    void actions();
    void onlyDisconnectIsDisabledAtStart();
    void cancelledDialogsEmitEmptyStrings();
    void fileDialogsOpenWhereTheCompetitionIs();
    void altAOpensTheAboutBox();
    void ctrlQClosesTheWindow();
    void runWritesStartAndShutdownLines();
    void hoveringMenuEntriesKeepsTheStatusMessage();
};

// Searches the window's children recursively and gives null when the name is unknown. actions()
// checks for that; the other callers use the result directly.
static QAction *action(MainWindow &window, const char *name)
{
    return window.findChild<QAction *>(QLatin1String(name));
}

void MainWindowTest::init()
{
    enterFreshWorkingDirectory();
    removeConfigFile();
}

void MainWindowTest::menusHoldTheActionsInOrder()
{
    MainWindow window;
    QCOMPARE(window.windowTitle(), QStringLiteral("Marksel"));
    // The window has not been shown yet, so this is the size it gives itself, before a window
    // manager can alter it.
    QCOMPARE(window.size(), QSize(640, 480));
    QVERIFY(window.statusBar()->currentMessage().isEmpty());

    // Each menu is flattened to one string, object name, title and entries joined by bars, so a
    // single comparison covers names, order and separators. The help menu, for example, gives
    // "menuHelp|Nápověda|actionAbout,actionAboutQt".
    QStringList menus;
    for (QAction *menuAction : window.menuBar()->actions()) {
        QStringList entries;
        for (QAction *entry : menuAction->menu()->actions())
            entries << (entry->isSeparator() ? QStringLiteral("-") : entry->objectName());
        menus << menuAction->menu()->objectName() + QLatin1Char('|') + menuAction->text()
                        + QLatin1Char('|') + entries.join(QLatin1Char(','));
    }
    // The parentheses around the braced list are needed: the preprocessor does not group by braces
    // and would split the macro's arguments at the commas.
    QCOMPARE(menus,
             QStringList({ "menuCalls|DISAG|actionConnect,actionDisconnect,-,actionQuit",
                           "menuSettings|Nastavení|actionConfigure,actionTargetSettings,"
                           "actionSettings,actionCategories,-,actionSetShootersFile,"
                           "actionSetResultsFolder,-,"
                           "actionCompetitors,actionAddShooter,actionCleanTempFiles,"
                           "actionWriteNumberPairs,-,"
                           "actionFinalMode",
                           "menuExport|Export|actionExportWhole,actionExportAllPDFs,"
                           "actionExportHTMLPage,actionExportResults",
                           "menuHelp|Nápověda|actionAbout,actionAboutQt" }));
}

void MainWindowTest::actions_data()
{
    // The row name doubles as the object name of the action, which actions() reads back with
    // QTest::currentDataTag(). A typing error in a row name therefore shows up as an action not
    // found.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<bool>("hasIcon");

    // An action without a tooltip of its own shows its text as tooltip.
    QTest::newRow("actionConnect") << "Připojit"
                                   << "Připojení k sériovému portu"
                                   << "Ctrl+O" << true;
    QTest::newRow("actionDisconnect") << "Odpojit"
                                      << "Odpojení od sériového portu"
                                      << "Ctrl+D" << true;
    QTest::newRow("actionQuit") << "Ukončit"
                                << "Ukončit"
                                << "Ctrl+Q" << true;
    QTest::newRow("actionConfigure") << "Nastavení sériového portu"
                                     << "Nastavení sériového portu"
                                     << "Alt+C" << true;
    // An empty shortcut text becomes an empty QKeySequence, so such a row checks that the action
    // has no shortcut.
    QTest::newRow("actionTargetSettings") << "Nastavení terče"
                                          << "Nastavení terče"
                                          << "" << false;
    QTest::newRow("actionSettings") << "Nastavení soutěže"
                                    << "Nastavení soutěže"
                                    << "" << false;
    QTest::newRow("actionCategories") << "Kategorie"
                                      << "Kategorie"
                                      << "" << false;
    QTest::newRow("actionSetShootersFile") << "Import startovní listiny"
                                           << "Import startovní listiny"
                                           << "" << false;
    QTest::newRow("actionSetResultsFolder") << "Nastavit hlavní adresář"
                                            << "Nastavit hlavní adresář"
                                            << "" << false;
    QTest::newRow("actionAddShooter") << "Přidat závodníka"
                                      << "Přidat závodníka"
                                      << "" << false;
    QTest::newRow("actionCleanTempFiles") << "Vyčistit dočasné soubory"
                                          << "Vyčistit dočasné soubory"
                                          << "" << false;
    QTest::newRow("actionWriteNumberPairs") << "Zapsat startovní čísla"
                                            << "Zapsat startovní čísla"
                                            << "Alt+N" << false;
    // Here the tooltip differs from the text: it tells what the mode does to the shots, which the
    // one-word title leaves open.
    QTest::newRow("actionFinalMode") << "Finále"
                                     << "Rány se ukládají do souboru finále"
                                     << "Ctrl+F" << false;
    QTest::newRow("actionExportWhole") << "Vyexportovat PDF aktuálního závodníka"
                                       << "Vyexportovat PDF aktuálního závodníka"
                                       << "Alt+G" << false;
    QTest::newRow("actionExportAllPDFs") << "Vyexportovat všechna PDF"
                                         << "Vyexportovat všechna PDF"
                                         << "" << false;
    QTest::newRow("actionExportHTMLPage") << "Vyexportovat HTML stránku"
                                          << "Vyexportovat HTML stránku"
                                          << "" << false;
    QTest::newRow("actionExportResults") << "Vyexportovat výsledkovou listinu"
                                         << "Vyexportovat výsledkovou listinu"
                                         << "Alt+V" << true;
    QTest::newRow("actionAbout") << "O programu"
                                 << "O programu \"Marksel\""
                                 << "Alt+A" << false;
    QTest::newRow("actionAboutQt") << "O Qt"
                                   << "O Qt"
                                   << "" << false;
}

void MainWindowTest::actions()
{
    QFETCH(QString, text);
    QFETCH(QString, toolTip);
    QFETCH(QString, shortcut);
    QFETCH(bool, hasIcon);

    MainWindow window;
    QAction *found = action(window, QTest::currentDataTag());
    // Stops the row here if the lookup failed, since the lines below dereference the pointer.
    QVERIFY(found);
    QCOMPARE(found->text(), text);
    QCOMPARE(found->toolTip(), toolTip);
    QCOMPARE(found->shortcut(), QKeySequence(shortcut));
    QCOMPARE(!found->icon().isNull(), hasIcon);
    // An icon whose image file cannot be loaded may still be non-null. It then offers no size,
    // value(0) gives an invalid QSize, and the comparison fails.
    if (hasIcon)
        QCOMPARE(found->icon().availableSizes().value(0), QSize(128, 128));
}

void MainWindowTest::onlyDisconnectIsDisabledAtStart()
{
    MainWindow window;
    // The pattern leaves out actions with other names or none, such as separators and the menus'
    // own entries in the menu bar.
    const QList<QAction *> all = window.findChildren<QAction *>(QRegularExpression("^action"));
    // The fixed count also keeps the loop from passing on an empty list. A new action named
    // "action..." has to raise it.
    QCOMPARE(all.size(), 20);
    for (QAction *each : all)
        QCOMPARE(each->isEnabled(), each->objectName() != QLatin1String("actionDisconnect"));
}

void MainWindowTest::cancelledDialogsEmitEmptyStrings()
{
    MainWindow window;
    // Despite their names, both members are signals, so a spy can record them. Each entry is one
    // emission, and at(0).at(0) is the first argument of the first one.
    QSignalSpy fileSpy(&window, &MainWindow::setStartListFileName);
    QSignalSpy folderSpy(&window, &MainWindow::setResultsFolder);

    // Cancelling does not suppress the signal: it is emitted once with an empty string, so
    // receivers must be ready for an empty name.
    rejectNextDialog();
    action(window, "actionSetShootersFile")->trigger();
    QCOMPARE(fileSpy.count(), 1);
    QCOMPARE(fileSpy.at(0).at(0).toString(), QString());

    rejectNextDialog();
    action(window, "actionSetResultsFolder")->trigger();
    QCOMPARE(folderSpy.count(), 1);
    QCOMPARE(folderSpy.at(0).at(0).toString(), QString());
}

// The folder the next file or folder dialog shows, as a canonical path; the
// dialog is then cancelled.
static QString nextDialogFolder(QAction *opening)
{
    QString folder;
    // The lambda runs while trigger() is still waiting in the dialog, so the captured local is
    // alive and already filled in when trigger() returns.
    answerNextModal([&folder](QWidget *modal) {
        auto dialog = qobject_cast<QFileDialog *>(modal);
        QVERIFY(dialog);
        // The canonical path resolves symbolic links, so a temporary directory reached through a
        // link still compares equal to the path the test computes.
        folder = QFileInfo(dialog->directory().absolutePath()).canonicalFilePath();
        dialog->reject();
    });
    opening->trigger();
    return folder;
}

void MainWindowTest::fileDialogsOpenWhereTheCompetitionIs()
{
    const QString workingDirectory = QFileInfo(QDir::currentPath()).canonicalFilePath();
    // The folder has to exist, because canonicalFilePath() returns an empty string for a path that
    // does not.
    QVERIFY(QDir().mkdir("results"));
    MainWindow window;
    QCOMPARE(nextDialogFolder(action(window, "actionSetShootersFile")), workingDirectory);
    // Until a results folder is chosen, the results go to the working directory.
    QCOMPARE(nextDialogFolder(action(window, "actionSetResultsFolder")), workingDirectory);
    // Emitting the signal by hand replaces a choice in the dialog; the next dialog has to open in
    // the folder it carries.
    emit window.setResultsFolder(workingDirectory + "/results");
    QCOMPARE(nextDialogFolder(action(window, "actionSetResultsFolder")),
             workingDirectory + "/results");
}

void MainWindowTest::altAOpensTheAboutBox()
{
    MainWindow window;
    window.show();
    // Shortcuts are matched only in an active window, so the key press has to wait for activation.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QString title;
    QString text;
    // Arranged before the key press, which returns once the box is closed. The title and text are
    // copied out through the pointers for the checks afterwards.
    answerNextMessageBox(QString(), &title, &text);
    QTest::keyClick(&window, Qt::Key_A, Qt::AltModifier);
    QCOMPARE(title, QStringLiteral("O programu Marksel"));
    // The version that "--version" gives.
    QCOMPARE(text, QStringLiteral("Marksel " MARKSEL_VERSION));
}

void MainWindowTest::ctrlQClosesTheWindow()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
    // Checked right after the key press, so the window must close at once and without asking.
    QVERIFY(!window.isVisible());
}

void MainWindowTest::runWritesStartAndShutdownLines()
{
    {
        // No Logger is created here: building and destroying the window has to produce both lines
        // by itself.
        MainWindow window;
    }
    const QList<QByteArray> lines = readFile(QStringLiteral("log.log")).split('\n');
    // First line, last line and the empty piece after the final LF make at least three. Other
    // lines may come between, so the shutdown line is counted from the end, at size() - 2.
    QVERIFY(lines.size() >= 3);
    QVERIFY(lines.first().startsWith("00000 "));
    QVERIFY(lines.first().endsWith(" <INFO> Program started, logging enabled\r"));
    QVERIFY(lines.at(lines.size() - 2).endsWith(" <INFO> Program shut down, logging stopped\r"));
    QVERIFY(lines.last().isEmpty());
}

// Hovering an entry makes Qt send its status tip to the main window, and an empty tip would
// normally clear the status bar. The connection state shown there has to survive this.
void MainWindowTest::hoveringMenuEntriesKeepsTheStatusMessage()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.statusBar()->showMessage(QStringLiteral("Odpojeno"));
    QMenu *menu = window.findChild<QMenu *>(QStringLiteral("menuCalls"));
    menu->popup(window.mapToGlobal(QPoint(0, 0)));
    // The menu must be on screen before an entry is made active, or the hover would not be the one
    // a user causes.
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    menu->setActiveAction(action(window, "actionConnect"));
    QCOMPARE(window.statusBar()->currentMessage(), QStringLiteral("Odpojeno"));
    menu->close();
}

// Widgets need a QApplication, which this macro creates.
QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
