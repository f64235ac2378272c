/*
 * Checks that text containing markup reaches the operator literally, by provoking real boxes and
 * forms with a name set in bold tags and reading the format of the labels that show it. A box test
 * hooks the next modal widget first and only then provokes it, because a blocking box gives
 * control back only once it is closed; the hook notes what it saw in a SeenLabels on the test's
 * stack and rejects the box. The form test reads the labels without opening their dialogs. The
 * last test pins the exception, the About Qt box, and that the box after it is plain again.
 */
#include "exporter.h"
#include "mainwindow.h"
#include "modalanswer.h"
#include "serialconnect.h"
#include "startnumberdialog.h"
#include "workdir.h"

#include <QAction>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QtTest>

namespace {

// How the labels of the next modal box that show 'marked' are formatted, and
// whether one of them shows it.
struct SeenLabels
{
    bool found = false;
    // Gets one entry per matching label, so comparing it with a one-element list also proves that
    // exactly one label shows the text.
    QList<Qt::TextFormat> formats;
};

void watchNextBox(const QString &marked, SeenLabels *seen)
{
    // The callback runs after this function has returned: marked is copied into it, but seen is a
    // bare pointer, so the caller's object has to outlive the box.
    answerNextModal([marked, seen](QWidget *modal) {
        for (QLabel *label : modal->findChildren<QLabel *>()) {
            if (label->text().contains(marked)) {
                seen->found = true;
                seen->formats << label->textFormat();
            }
        }
        // Rejecting ends the box's own event loop, so the blocked call that opened it can return
        // to the test.
        if (auto dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
    });
}

void writeFile(const QString &path, const QString &content)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content.toUtf8());
}

} // namespace

// A name or a path the operator typed is shown as typed in every box, from
// whichever room of the program opens the box.
class PlainTextDialogsTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void boxesShowTheirTextAsTyped_data();
    void boxesShowTheirTextAsTyped();
    void labelsOfTheFormsShowNamesAsTyped();
    void aboutQtKeepsItsRichText();
};

enum class Path { PortNotOpened, StripPairedBefore, SheetNotWritten, InputLabel, ProgressLabel };
// Lets Path be stored in a QVariant, which the data column and QFETCH need.
Q_DECLARE_METATYPE(Path)

void PlainTextDialogsTest::init()
{
    enterFreshWorkingDirectory();
    removeConfigFile();
}

void PlainTextDialogsTest::boxesShowTheirTextAsTyped_data()
{
    QTest::addColumn<Path>("path");
    QTest::addColumn<QString>("marked");

    // The slash inside the closing tag turns the part before it into a folder that no test here
    // creates, so opening the port fails.
    QTest::newRow("port that cannot be opened")
            << Path::PortNotOpened << QDir::currentPath() + "/<b>disag</b>";
    QTest::newRow("strip paired with a competitor before")
            << Path::StripPairedBefore << "<b>Novák</b>";
    // No slash in the folder's name: Windows shows the path with backslashes.
    QTest::newRow("sheet that cannot be written") << Path::SheetNotWritten << "<i>pdf<i>";
    QTest::newRow("question of an input dialog") << Path::InputLabel << "<b>Novák</b>";
    QTest::newRow("label of a progress dialog") << Path::ProgressLabel << "<b>Novák</b>";
}

void PlainTextDialogsTest::boxesShowTheirTextAsTyped()
{
    QFETCH(Path, path);
    QFETCH(QString, marked);
    // The files are in place before the window is built. Competitor 12 has the marked name and
    // already holds strip 7, so pairing 7 with number 13 below makes the program name him.
    writeFile("shooters.csv", "12,<b>Novák</b>,0,\n");
    writeFile("targets.csv", "12,7,\n");
    writeFile("12.CSV", "12,9,0,0,9.5,0,0,0,0,0,\r\n");
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    SeenLabels seen;
    watchNextBox(marked, &seen);
    switch (path) {
    case Path::PortNotOpened:
        QVERIFY(!connectThroughCustomPort(window, marked));
        break;
    case Path::StripPairedBefore: {
        window.findChild<QAction *>("actionWriteNumberPairs")->trigger();
        auto pairs = window.findChild<StartNumberDialog *>();
        auto startNumber = pairs->findChild<QLineEdit *>("startNrEdit");
        auto targetNumber = pairs->findChild<QLineEdit *>("targetNrEdit");
        startNumber->setText("13");
        targetNumber->setText("7");
        // Both fields are filled before Return is sent to the strip field, so the pair is complete
        // when the key is handled.
        targetNumber->setFocus();
        QTest::keyClick(targetNumber, Qt::Key_Return);
        break;
    }
    case Path::SheetNotWritten: {
        Shooter shooter;
        shooter.setStartNumber(12);
        shooter.setName("Alpha");
        shooter.addShot("9.5", 0, 0, false);
        // The folder is missing, so the sheet cannot be written there.
        writeAllSheets(&window, QDir::currentPath() + "/" + marked + "/", { shooter }, 1);
        break;
    }
    case Path::InputLabel:
        // QInputDialog leaves its label on Qt::AutoText, which would render the tags as bold; the
        // row passes only if the format is changed from outside this call.
        QInputDialog::getText(&window, "Jméno", marked);
        break;
    case Path::ProgressLabel: {
        // exec() opens the dialog at once, without any progress being reported; the hook's
        // reject() ends it.
        QProgressDialog progress(marked, "Zrušit", 0, 10, &window);
        progress.exec();
        break;
    }
    }
    QTRY_VERIFY(seen.found);
    QCOMPARE(seen.formats, QList<Qt::TextFormat> { Qt::PlainText });
}

void PlainTextDialogsTest::labelsOfTheFormsShowNamesAsTyped()
{
    writeFile("shooters.csv", "12,<b>Novák</b>,0,\n");
    writeFile("targets.csv", "12,7,\n");
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The search starts at the central widget because StartNumberDialog, also found under the
    // window, has a targetNrEdit of its own.
    QWidget *form = window.centralWidget();
    auto strip = form->findChild<QLineEdit *>("targetNrEdit");
    strip->setText("7");
    QTest::keyClick(strip, Qt::Key_Return);
    auto name = form->findChild<QLabel *>("nameLabel");
    QCOMPARE(name->text(), QString("<b>Novák</b>"));
    // text() returns the raw string in either format, so the comparison above alone would not
    // notice a label that renders the tags.
    QCOMPARE(name->textFormat(), Qt::PlainText);
    // The other labels that show values from files or from the system, by the
    // window they are on.
    const QStringList shown {
        "MainWindow/targetNrLabel",
        "MainWindow/categoryLabel",
        "MainWindow/nextTargetLabel",
        "MainWindow/totalLabel",
        "MainWindow/nameLabel",
        "DisagInputDialog/nextTargetLabel",
        "StartNumberDialog/confirmationLabel",
        "SettingsDialog/descriptionLabel",
        "SettingsDialog/manufacturerLabel",
        "SettingsDialog/serialNumberLabel",
        "SettingsDialog/locationLabel",
        "SettingsDialog/vidLabel",
        "SettingsDialog/pidLabel",
    };
    QStringList plain;
    for (QLabel *label : window.findChildren<QLabel *>()) {
        // window() is the nearest top-level widget, so a label on a dialog is keyed by the
        // dialog's class, as in SettingsDialog/vidLabel, although the search began at the main
        // window.
        const QString key =
                label->window()->metaObject()->className() + QString("/") + label->objectName();
        if (shown.contains(key) && label->textFormat() == Qt::PlainText)
            plain << key;
    }
    // findChildren() follows the widget tree, so both lists are sorted. A label that is missing or
    // has another format drops out of plain and shows up as a difference.
    plain.sort();
    QStringList expected = shown;
    expected.sort();
    QCOMPARE(plain, expected);
}

void PlainTextDialogsTest::aboutQtKeepsItsRichText()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QList<Qt::TextFormat> formats;
    answerNextModal([&formats](QWidget *modal) {
        for (QLabel *label : modal->findChildren<QLabel *>()) {
            // Only labels holding markup matter here; AutoText and RichText both render it.
            if (label->text().contains("<"))
                formats << label->textFormat();
        }
        static_cast<QDialog *>(modal)->reject();
    });
    window.findChild<QAction *>("actionAboutQt")->trigger();
    // Checked without a retry, which relies on trigger() returning only after the box was
    // answered.
    QVERIFY(!formats.isEmpty());
    QVERIFY(!formats.contains(Qt::PlainText));

    // The next box is plain again.
    SeenLabels seen;
    watchNextBox("<b>x</b>", &seen);
    QMessageBox::information(&window, "Test", "<b>x</b>");
    QTRY_VERIFY(seen.found);
    QCOMPARE(seen.formats, QList<Qt::TextFormat> { Qt::PlainText });
}

QTEST_MAIN(PlainTextDialogsTest)
#include "tst_plaintextdialogs.moc"
