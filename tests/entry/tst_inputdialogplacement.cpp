/*
 * Checks the place of the strip input dialog in two ways. The first test passes plain rectangles
 * to the placement function and compares exact coordinates. The second opens a real main window,
 * connects it through a pseudo terminal and looks up target 7 again and again, closing or moving
 * the dialog in between. It is the same dialog object throughout, hidden and shown again, so its
 * position can be followed from one lookup to the next.
 */
#include "competitionfiles.h"
#include "dialogplacement.h"
#include "mainwindow.h"
#include "ptypair.h"
#include "serialconnect.h"
#include "workdir.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QtTest>

#include <memory>

// The strip input dialog opens where it hides neither the competitor nor
// the table's header, and where the operator moved it during the run.
class InputDialogPlacementTest : public QObject
{
    Q_OBJECT

private slots:
    void placement_data();
    void placement();
    void dialogLeavesCompetitorInSightAndStaysWhereMoved();

private:
    void typeTargetNumber(MainWindow &window, const QString &text);
};

void InputDialogPlacementTest::placement_data()
{
    QTest::addColumn<QRect>("window");
    // In screen coordinates like the window, so it is shifted along with a window that does not
    // start at 0.
    QTest::addColumn<QRect>("keepVisible");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QPoint>("position");

    const QRect top(0, 30, 800, 200); // bottom 229
    // The gap to the window is 8 pixels: 800 + 8 = 808, and 808 + 566 still fits into 1920.
    QTest::newRow("room on the right")
            << QRect(0, 0, 800, 600) << top << QRect(0, 0, 1920, 1080) << QPoint(808, 0);
    // On the right the dialog would end at 1374, beyond 1000. Below, it starts at 600 + 8 and ends
    // at 828.
    QTest::newRow("room below") << QRect(0, 0, 800, 600) << top << QRect(0, 0, 1000, 1000)
                                << QPoint(0, 608);
    // Right and below are both too small, so the dialog ends 8 pixels before the window: 1000 - 8
    // - 566 = 426.
    QTest::newRow("room on the left only") << QRect(1000, 0, 900, 600) << top.translated(1000, 0)
                                           << QRect(0, 0, 1920, 700) << QPoint(426, 0);
    // With no room outside, the dialog sits at the bottom, 768 - 220 = 548. QRect::center() gives
    // 682 for this width, and 682 - 283 = 399.
    QTest::newRow("full screen: low, centred")
            << QRect(0, 0, 1366, 768) << top << QRect(0, 0, 1366, 768) << QPoint(399, 548);
    // The bottom position would be 400 - 220 = 180 and cover the header, which ends at 229. The
    // dialog starts 8 pixels below it instead and runs past the screen's edge.
    QTest::newRow("low screen: still below the header")
            << QRect(0, 0, 800, 400) << top << QRect(0, 0, 800, 400) << QPoint(116, 238);
    QTest::newRow("second monitor") << QRect(1920, 0, 1280, 1024) << top.translated(1920, 0)
                                    << QRect(1920, 0, 1280, 1024) << QPoint(2276, 804);
}

void InputDialogPlacementTest::placement()
{
    QFETCH(QRect, window);
    QFETCH(QRect, keepVisible);
    QFETCH(QRect, screen);
    QFETCH(QPoint, position);
    const QSize dialog(566, 220);
    QCOMPARE(inputDialogPosition(window, keepVisible, dialog, screen), position);
    // Leaving the screen is accepted only when the dialog had to go below the area kept visible.
    QVERIFY(screen.contains(QRect(position, dialog)) || position.y() > keepVisible.bottom());
    QVERIFY(!QRect(position, dialog).intersects(keepVisible));
}

void InputDialogPlacementTest::typeTargetNumber(MainWindow &window, const QString &text)
{
    auto edit = window.findChild<QLineEdit *>("targetNrEdit");
    edit->clear();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

static QRect globalRect(const QWidget *widget)
{
    // Child widgets have positions relative to their parent, while a dialog's frame is in screen
    // coordinates; both must be in the same system to be compared.
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

void InputDialogPlacementTest::dialogLeavesCompetitorInSightAndStaysWhereMoved()
{
    enterFreshWorkingDirectory();
    removeConfigFile();
    writeCompetitionFile("shooters.csv", "12,Alpha Beta,0,\n");
    writeCompetitionFile("targets.csv", "12,7,\n");
    MainWindow window;
    window.show();
    // Positions and frame sizes are dependable only once the window is on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    PtyPair pty;
    QVERIFY(pty.isOpen());
    QVERIFY(connectThroughCustomPort(window, pty.slavePath()));

    typeTargetNumber(window, "7");
    auto dialog = window.findChild<QDialog *>("DisagInputDialog");
    QVERIFY(dialog->isVisible());
    const QRect dialogFrame = dialog->frameGeometry();
    for (const char *name : { "targetNrEdit", "targetNrLabel", "nameLabel", "totalLabel" }) {
        QWidget *shown = window.findChild<QWidget *>(name);
        QVERIFY2(!dialogFrame.intersects(globalRect(shown)), name);
    }
    // Only the header has to stay free; the rows below it may be covered.
    QVERIFY(!dialogFrame.intersects(
            globalRect(window.findChild<QTableView *>("shotsTable")->horizontalHeader())));
    QVERIFY(window.screen()->availableGeometry().contains(dialogFrame));

    // Cancelled and read again, it opens where it was placed.
    dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
    QVERIFY(dialog->isHidden());
    typeTargetNumber(window, "7");
    QCOMPARE(dialog->frameGeometry(), dialogFrame);

    // The operator moves it; it comes back there for every strip, also
    // after it closed and when it is still open for the next lookup.
    const QPoint moved = dialogFrame.topLeft() - QPoint(20, 150);
    dialog->move(moved);
    dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
    typeTargetNumber(window, "7");
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->pos(), moved);
    const QPoint movedAgain = moved + QPoint(10, 10);
    dialog->move(movedAgain);
    typeTargetNumber(window, "7");
    QCOMPARE(dialog->pos(), movedAgain);
}

QTEST_MAIN(InputDialogPlacementTest)
#include "tst_inputdialogplacement.moc"
