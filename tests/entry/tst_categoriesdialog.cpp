/*
 * Drives the categories dialog through its real widgets: a menu action opens it, buttons and cell
 * editors fill the table, and OK, Cancel or Escape ends it. Results are read back from
 * Competition::instance(), the competition's ini file and the log. Each test gets a fresh
 * directory and main window from init(). A test has to call open() before the other helpers, since
 * they work on the dialog pointer it sets, and edit() waits until the cell's editor has closed, so
 * edits can follow one another.
 */
#include "categoriesdialog.h"
#include "competition.h"
#include "logandconfig.h"
#include "mainwindow.h"
#include "modalanswer.h"
#include "workdir.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QtTest>

#include <memory>

// "Kategorie" as the operator uses it from the main window's menu.
class CategoriesDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void federationCategoriesFillTwelveRowsAndOkStoresThem();
    void cancelAndEscapeChangeNothing();
    void rowsAreAddedEditedMovedAndRemoved();
    void tableThatCannotBeStoredIsRefusedWithABox_data();
    void tableThatCannotBeStoredIsRefusedWithABox();
    void openedAgainShowsWhatAnotherStationStored();

private:
    CategoriesDialog *open();
    QTableWidget *table() const;
    QPushButton *button(const char *name) const;
    QPushButton *boxButton(QDialogButtonBox::StandardButton which) const;
    QStringList row(int row) const;
    // Edits a cell in the editor the table gives it, as the operator does.
    void edit(int row, int column, const std::function<void(QWidget *editor)> &change);

    std::unique_ptr<MainWindow> window;
    // Not owned here: the dialog belongs to the window's object tree. open() looks it up again,
    // and it stays valid after Cancel or OK, which merely hide it.
    CategoriesDialog *dialog = nullptr;
};

void CategoriesDialogTest::init()
{
    // Directory and configuration are cleared before the window is made, so it cannot start with
    // what the preceding test left in them.
    enterFreshWorkingDirectory();
    removeConfigFile();
    window = std::make_unique<MainWindow>();
    window->show();
}

void CategoriesDialogTest::cleanup()
{
    window.reset();
}

CategoriesDialog *CategoriesDialogTest::open()
{
    // trigger() returns with the dialog already on show, so it can be looked up by its object name
    // at once. A null result means it was not found, which QVERIFY(open()) turns into a failure.
    window->findChild<QAction *>(QStringLiteral("actionCategories"))->trigger();
    dialog = window->findChild<CategoriesDialog *>(QStringLiteral("categoriesDialog"));
    return dialog;
}

QTableWidget *CategoriesDialogTest::table() const
{
    return dialog->findChild<QTableWidget *>(QStringLiteral("categoriesTable"));
}

QPushButton *CategoriesDialogTest::button(const char *name) const
{
    return dialog->findChild<QPushButton *>(QLatin1String(name));
}

QPushButton *CategoriesDialogTest::boxButton(QDialogButtonBox::StandardButton which) const
{
    return dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(which);
}

QStringList CategoriesDialogTest::row(int row) const
{
    QStringList texts;
    // The columns run: name, lowest age, highest age, sex, rifle shots, pistol shots, title.
    for (int column = 0; column < table()->columnCount(); ++column)
        texts << table()->item(row, column)->text();
    return texts;
}

void CategoriesDialogTest::edit(int row, int column,
                                const std::function<void(QWidget *editor)> &change)
{
    const QModelIndex index = table()->model()->index(row, column);
    // A row just added has its name's editor open already.
    if (!table()->indexWidget(index)) {
        table()->setCurrentIndex(index);
        table()->edit(index);
    }
    QWidget *editor = table()->indexWidget(index);
    QVERIFY(editor);
    change(editor);
    // Enter ends the edit and keeps the value (the delegate closes the
    // editor from the event loop).
    QTest::keyClick(editor, Qt::Key_Return);
    // Waiting here keeps the next edit() from finding an editor that is about to close.
    QTRY_VERIFY(!table()->indexWidget(index));
}

void CategoriesDialogTest::federationCategoriesFillTwelveRowsAndOkStoresThem()
{
    QVERIFY(open());
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Kategorie"));
    QCOMPARE(table()->rowCount(), 0);
    QCOMPARE(button("cssCategoriesButton")->text(), QStringLiteral("Kategorie ČSS"));
    QCOMPARE(boxButton(QDialogButtonBox::Cancel)->text(), QStringLiteral("Zrušit"));

    button("cssCategoriesButton")->click();
    QCOMPARE(table()->rowCount(), 12);
    // A dash stands for an open age limit and the empty last cell for no title.
    QCOMPARE(row(0), QStringList({ "mladší žáci", "–", "12", "M", "60", "60", "" }));
    QCOMPARE(row(1), QStringList({ "mladší žačky", "–", "12", "Ž", "60", "60", "" }));
    QCOMPARE(row(6), QStringList({ "starší dorostenci", "17", "18", "M", "60", "60", "" }));
    QCOMPARE(row(11), QStringList({ "ženy", "21", "–", "Ž", "60", "60", "" }));
    // Nothing is stored before OK.
    QVERIFY(Competition::instance().categories().empty());

    boxButton(QDialogButtonBox::Ok)->click();
    QVERIFY(dialog->isHidden());
    QCOMPARE(Competition::instance().categories(), federationCategories());
    const QStringList lines = competitionIniLines();
    QVERIFY(lines.contains(QStringLiteral("size=12")));
    QVERIFY(lines.contains(QStringLiteral("12\\name=ženy")));
    // The file keeps the sex as plain Z where the table shows Ž, and entries are counted from 1,
    // so the twelfth is 12.
    QVERIFY(lines.contains(QStringLiteral("12\\sex=Z")));
    QVERIFY(logMessages().contains(QStringLiteral("<INFO> Categories changed: 12 categories")));
}

void CategoriesDialogTest::cancelAndEscapeChangeNothing()
{
    const QStringList stored = competitionIniLines();
    QVERIFY(open());
    button("cssCategoriesButton")->click();
    boxButton(QDialogButtonBox::Cancel)->click();
    QVERIFY(dialog->isHidden());
    QVERIFY(Competition::instance().categories().empty());

    open();
    // Rows left behind by Cancel must not come back: the reopened table is filled from the stored
    // categories, which are still none.
    QCOMPARE(table()->rowCount(), 0);
    button("cssCategoriesButton")->click();
    QTest::keyClick(dialog, Qt::Key_Escape);
    QVERIFY(dialog->isHidden());
    QVERIFY(Competition::instance().categories().empty());
    QCOMPARE(competitionIniLines(), stored);
}

void CategoriesDialogTest::rowsAreAddedEditedMovedAndRemoved()
{
    QVERIFY(open());
    button("addButton")->click();
    QCOMPARE(table()->rowCount(), 1);
    // A new row fits anyone: no age limits, both sexes, 60 shots for either weapon. With its name
    // still empty it could not be stored yet.
    QCOMPARE(row(0), QStringList({ "", "–", "–", "obě", "60", "60", "" }));
    edit(0, 0, [](QWidget *editor) {
        qobject_cast<QLineEdit *>(editor)->setText(QStringLiteral("žáci vleže"));
    });
    edit(0, 2, [](QWidget *editor) { qobject_cast<QSpinBox *>(editor)->setValue(14); });
    edit(0, 4, [](QWidget *editor) { qobject_cast<QSpinBox *>(editor)->setValue(30); });
    edit(0, 6, [](QWidget *editor) {
        qobject_cast<QLineEdit *>(editor)->setText(QStringLiteral("vleže"));
    });

    button("addButton")->click();
    edit(1, 0, [](QWidget *editor) {
        qobject_cast<QLineEdit *>(editor)->setText(QStringLiteral("dorost"));
    });
    edit(1, 1, [](QWidget *editor) { qobject_cast<QSpinBox *>(editor)->setValue(15); });
    edit(1, 2, [](QWidget *editor) { qobject_cast<QSpinBox *>(editor)->setValue(18); });
    edit(1, 3, [](QWidget *editor) { qobject_cast<QComboBox *>(editor)->setCurrentText("Ž"); });
    edit(1, 5, [](QWidget *editor) { qobject_cast<QSpinBox *>(editor)->setValue(40); });
    // The shots stay within 1 to 200.
    edit(1, 4, [](QWidget *editor) {
        QCOMPARE(qobject_cast<QSpinBox *>(editor)->maximum(), 200);
        QCOMPARE(qobject_cast<QSpinBox *>(editor)->minimum(), 1);
    });

    button("addButton")->click();
    edit(2, 0, [](QWidget *editor) {
        qobject_cast<QLineEdit *>(editor)->setText(QStringLiteral("zbytek"));
    });

    // The first fitting category is given: order matters.
    table()->selectRow(1);
    // The rows are now pupils, dorost, zbytek. Moving row 1 up gives dorost, pupils, zbytek;
    // moving the new row 1 down gives dorost, zbytek, pupils; removing row 1 then drops zbytek and
    // leaves the two categories compared below.
    button("upButton")->click();
    QCOMPARE(table()->item(0, 0)->text(), QStringLiteral("dorost"));
    table()->selectRow(1);
    button("downButton")->click();
    QCOMPARE(table()->item(2, 0)->text(), QStringLiteral("žáci vleže"));
    table()->selectRow(1);
    button("removeButton")->click();
    QCOMPARE(table()->rowCount(), 2);

    boxButton(QDialogButtonBox::Ok)->click();
    QVERIFY(dialog->isHidden());
    // Fields not set here keep the defaults of Category and must match cells nobody changed, such
    // as the 60 rifle shots of dorost.
    Category dorost;
    dorost.name = QStringLiteral("dorost");
    dorost.minAge = 15;
    dorost.maxAge = 18;
    dorost.sex = QStringLiteral("Z");
    dorost.pistolShots = 40;
    Category pupils;
    pupils.name = QStringLiteral("žáci vleže");
    pupils.maxAge = 14;
    pupils.rifleShots = 30;
    pupils.title = QStringLiteral("vleže");
    QCOMPARE(Competition::instance().categories(), std::vector<Category>({ dorost, pupils }));
}

void CategoriesDialogTest::tableThatCannotBeStoredIsRefusedWithABox_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("text");
    // Rows are counted from 1 in the message: the empty name has index 1 and is reported as row 2.
    QTest::newRow("row without a name")
            << QStringList { "muži", "" } << "Kategorie v řádku 2 nemá název.";
    // Names that differ in case alone count as the same; the message quotes the later one.
    QTest::newRow("one name twice")
            << QStringList { "muži", "Muži" } << "Kategorie „Muži“ je v tabulce dvakrát.";
}

void CategoriesDialogTest::tableThatCannotBeStoredIsRefusedWithABox()
{
    QFETCH(QStringList, names);
    QFETCH(QString, text);
    QVERIFY(open());
    for (int i = 0; i < names.size(); ++i) {
        button("addButton")->click();
        const QString name = names.at(i);
        edit(i, 0, [&name](QWidget *editor) { qobject_cast<QLineEdit *>(editor)->setText(name); });
    }
    QString shown;
    // Arranged before the click, because click() does not return until the box has been answered.
    answerNextMessageBox(QString(), nullptr, &shown);
    boxButton(QDialogButtonBox::Ok)->click();
    QCOMPARE(shown, text);
    QVERIFY(dialog->isVisible());
    QCOMPARE(table()->rowCount(), names.size());
    QVERIFY(Competition::instance().categories().empty());
}

void CategoriesDialogTest::openedAgainShowsWhatAnotherStationStored()
{
    QVERIFY(open());
    boxButton(QDialogButtonBox::Cancel)->click();
    // The file is changed behind the program's back; the next line waits up to two seconds for
    // Competition to take it over.
    writeCompetitionIni("[categories]\nsize=1\n1\\name=dorost\n1\\rifleShots=40\n");
    QTRY_COMPARE_WITH_TIMEOUT(int(Competition::instance().categories().size()), 1, 2000);
    open();
    // Shots for the pistol are missing from the file and show the default 60; the rifle's 40 comes
    // from it.
    QCOMPARE(row(0), QStringList({ "dorost", "–", "–", "obě", "40", "60", "" }));
}

QTEST_MAIN(CategoriesDialogTest)
#include "tst_categoriesdialog.moc"
