/*
 * Drives the main window's serial code over a pseudo-terminal: the window opens the slave end, the
 * test writes machine messages into the other end and reads back the answers. Effects are checked
 * in the bytes on the line, the Shot vectors collected from addShotToInputDialog, the status bar
 * and its actions, and the log. init() gives every test a new, unconnected window and an empty
 * record, so a test that needs the line connects it itself. Where a box is expected, its answer is
 * installed before the step that opens it. The last test puts a simulator process in place of the
 * hand-written messages.
 */
#include "logandconfig.h"
#include "mainwindow.h"
#include "modalanswer.h"
#include "protocol.h"
#include "ptypair.h"
#include "serialconnect.h"
#include "simulatorprocess.h"
#include "workdir.h"

#include <QAction>
#include <QComboBox>
#include <QMessageBox>
#include <QSerialPort>
#include <QSignalSpy>
#include <QStatusBar>
#include <QtTest>

#include <ctime>

// Lets the error code travel through the data column of portErrors_data() as a QVariant.
Q_DECLARE_METATYPE(QSerialPort::SerialPortError)

// Watches the message boxes being shown. A second one ends the test at once:
// an error handler that re-enters itself stacks boxes without end, each in
// the event loop of the one before, and the test would never get back.
class SingleBoxGuard : public QObject
{
public:
    // A filter on the application sees the events of its widgets whoever created them, so a box
    // opened anywhere in the program is counted.
    SingleBoxGuard() { qApp->installEventFilter(this); }
    ~SingleBoxGuard() override { qApp->removeEventFilter(this); }
    int boxes = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The count is the last operand and so rises only for a message box being shown: the first
        // makes it 1 and passes, the second makes it 2 and aborts the process.
        if (event->type() == QEvent::Show && qobject_cast<QMessageBox *>(watched) && ++boxes > 1)
            qFatal("a second message box opened over the first");
        // The events are only watched; returning true would keep the box from receiving its own
        // Show event.
        return false;
    }
};

// The main window's link to the scoring machine over a real tty: the window's
// port on the slave end of a pseudo-terminal, the test (or the simulator) on
// the other end.
class SerialLinkTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void connectThroughCustomPathShowsLineInStatusBar();
    void failedConnectShowsErrorAndChangesNothing();
    void disconnectEmitsAndShowsDisconnectedEvenWhenNotConnected();
    void configureOpensTheSerialSettings();
    void writesGoOutExactlyAndAreLoggedOncePerWrite();
    void shotMessageInChunksGivesOneAckAndOneVector();
    void loneStxAndAckChunksAreNotMessageText();
    void nonShotMessageIsAcknowledgedAndDiscarded();
    void shotMessageWithoutWholeGroupEmitsEmptyVector();
    void messageArrivingWhileShotsAreHandledIsNotLeftWaiting();
    void lostDeviceShowsOneCriticalBoxThenDisconnects();
    void portErrors_data();
    void portErrors();
    void exchangeWithSimulator();

private:
    std::unique_ptr<MainWindow> window;
    // One entry per emission of addShotToInputDialog; an emission without shots still adds an
    // empty vector, so the outer size counts handled shot messages.
    std::vector<std::vector<Shot>> received;

    QAction *action(const char *name) const
    {
        return window->findChild<QAction *>(QLatin1String(name));
    }
    QString status() const { return window->statusBar()->currentMessage(); }
    QStringList messagesStartingWith(const QString &start) const
    {
        // The prefix is escaped to be matched literally, and filter() keeps the order of the log.
        return logMessages().filter(QRegularExpression("^" + QRegularExpression::escape(start)));
    }
    // Sends one chunk from the device and waits until the window has read it
    // as a chunk of its own.
    void sendChunk(PtyPair &pty, const QByteArray &chunk)
    {
        // Counted before writing, so that the wait below is for this chunk's own log line. Without
        // the wait, two chunks written in a row could be read as one and the test would no longer
        // cover split messages. A failed check returns from this helper only, not from the calling
        // test.
        const int before = messagesStartingWith("<INFO> Recieved from device: ").size();
        QVERIFY(pty.write(chunk));
        QTRY_COMPARE(messagesStartingWith("<INFO> Recieved from device: ").size(), before + 1);
    }
    // True when no modal widget shows up within the given time; one that does
    // is closed again, so a fault cannot hang the test.
    static bool staysWithoutModal(int ms)
    {
        bool appeared = false;
        QTimer watch;
        // A modal box runs a nested event loop in which timers still fire, so the poll sees the
        // box even while the code that opened it is blocked.
        QObject::connect(&watch, &QTimer::timeout, [&appeared] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                appeared = true;
                // Queued, so the box is closed from the event loop and not from inside this
                // handler.
                QMetaObject::invokeMethod(modal, "close", Qt::QueuedConnection);
            }
        });
        // At 10 ms a wait of 200 ms gives about 20 looks; qWait() runs the event loop the timer
        // needs.
        watch.start(10);
        QTest::qWait(ms);
        return !appeared;
    }
};

void SerialLinkTest::init()
{
    enterFreshWorkingDirectory();
    removeConfigFile();
    // The old window goes first: make_unique alone would build the new one while the previous
    // test's window still existed.
    window.reset();
    window = std::make_unique<MainWindow>();
    received.clear();
    // Connected before any test connects its own receiver, so a message is already recorded when
    // later receivers run.
    connect(window.get(), &MainWindow::addShotToInputDialog, this,
            [this](const std::vector<Shot> &shots) { received.push_back(shots); });
}

void SerialLinkTest::connectThroughCustomPathShowsLineInStatusBar()
{
    PtyPair pty;
    QVERIFY(pty.isOpen());
    QSignalSpy enabled(window.get(), &MainWindow::enableDisagInput);
    QVERIFY(connectThroughCustomPort(*window, pty.slavePath()));
    // The status bar describes the line in Czech, while the log checked further down uses English
    // words for the same parameters.
    QCOMPARE(status(), "Připojeno k " + pty.slavePath() + " : 9600, 8, Žádná, 1, Žádné");
    QCOMPARE(enabled.count(), 1);
    QVERIFY(!action("actionConnect")->isEnabled());
    QVERIFY(action("actionDisconnect")->isEnabled());
    QVERIFY(!action("actionConfigure")->isEnabled());
    auto port = window->findChild<QSerialPort *>();
    QVERIFY(port->isOpen());
    QCOMPARE(port->baudRate(), 9600);

    QSignalSpy disabled(window.get(), &MainWindow::disableDisagInput);
    action("actionDisconnect")->trigger();
    QVERIFY(!port->isOpen());
    QCOMPARE(disabled.count(), 1);
    QCOMPARE(status(), QString("Odpojeno"));
    QVERIFY(action("actionConnect")->isEnabled());
    QVERIFY(!action("actionDisconnect")->isEnabled());
    QVERIFY(action("actionConfigure")->isEnabled());
    QCOMPARE(messagesStartingWith("<INFO> Connected to "),
             QStringList("<INFO> Connected to " + pty.slavePath() + ": 9600, 8, None, 1, None"));
    QCOMPARE(messagesStartingWith("<INFO> Disconnected from "),
             QStringList("<INFO> Disconnected from " + pty.slavePath()));

    // The line can be taken again.
    QVERIFY(connectThroughCustomPort(*window, pty.slavePath()));
}

void SerialLinkTest::failedConnectShowsErrorAndChangesNothing()
{
    QSignalSpy enabled(window.get(), &MainWindow::enableDisagInput);
    QString title, text;
    // The box blocks inside the connect call, so its answer must be ready beforehand; title and
    // text are filled while it is open.
    answerNextMessageBox(QString(), &title, &text);
    QVERIFY(!connectThroughCustomPort(*window, "/dev/no-such-scoring-machine"));
    // The box names the port, says what to check and ends with the system's text.
    const QString systemText = window->findChild<QSerialPort *>()->errorString();
    // With an empty system text the endsWith() check below would pass on the bare heading.
    QVERIFY(!systemText.isEmpty());
    QCOMPARE(title, QString("Chyba"));
    QVERIFY2(text.startsWith("Port /dev/no-such-scoring-machine se nepodařilo otevřít.\n\n"),
             qPrintable(text));
    QVERIFY(text.contains("kabel a USB adaptér"));
    QVERIFY(text.contains("simulátor"));
    QVERIFY(text.endsWith("\n\nChyba systému: " + systemText));
    QCOMPARE(
            messagesStartingWith("<INFO> Connecting to "),
            QStringList("<INFO> Connecting to /dev/no-such-scoring-machine failed: " + systemText));
    QCOMPARE(status(), QString("Chyba propojení"));
    QCOMPARE(enabled.count(), 0);
    QVERIFY(action("actionConnect")->isEnabled());
    QVERIFY(!action("actionDisconnect")->isEnabled());
    QVERIFY(action("actionConfigure")->isEnabled());
}

void SerialLinkTest::disconnectEmitsAndShowsDisconnectedEvenWhenNotConnected()
{
    QSignalSpy disabled(window.get(), &MainWindow::disableDisagInput);
    action("actionDisconnect")->trigger();
    QCOMPARE(disabled.count(), 1);
    QCOMPARE(status(), QString("Odpojeno"));
    QVERIFY(action("actionConnect")->isEnabled());
}

void SerialLinkTest::configureOpensTheSerialSettings()
{
    // The dialog is reached through one of its widgets: window() on the combo box gives the dialog
    // it sits on.
    auto ports = window->findChild<QComboBox *>("serialPortInfoListBox");
    QVERIFY(ports);
    QVERIFY(!ports->window()->isVisible());
    action("actionConfigure")->trigger();
    QVERIFY(ports->window()->isVisible());
    // Being non-modal, the dialog lets trigger() return at once, so no answer has to be installed
    // for it.
    QVERIFY(!ports->window()->isModal());
    QCOMPARE(ports->window()->windowTitle(), QString("Nastavení sériového portu"));
}

void SerialLinkTest::writesGoOutExactlyAndAreLoggedOncePerWrite()
{
    PtyPair pty;
    QVERIFY(connectThroughCustomPort(*window, pty.slavePath()));
    // The frame is the payload, one checksum character and CR. The six characters of SNS=1;
    // combine by exclusive or to 0x79, the y expected below.
    const QByteArray frame = commandFrame("SNS=1;");
    // Called by name through the meta-object system, so writeData has to stay a slot or invokable
    // taking a QByteArray; otherwise invokeMethod() returns false.
    QVERIFY(QMetaObject::invokeMethod(window.get(), "writeData", Q_ARG(QByteArray, "\x05")));
    QVERIFY(QMetaObject::invokeMethod(window.get(), "writeData", Q_ARG(QByteArray, frame)));
    // The hex escape ends at S, which is no hex digit: this is the byte 05 followed by the frame,
    // both writes in order.
    QCOMPARE(pty.read(), QByteArray("\x05SNS=1;y\r"));
    // Bytes after a NUL are sent but not logged.
    QVERIFY(QMetaObject::invokeMethod(window.get(), "writeData",
                                      Q_ARG(QByteArray, QByteArray("ab\0cd", 5))));
    // The length is given because construction from the literal alone would stop at the NUL after
    // two bytes.
    QCOMPARE(pty.read(), QByteArray("ab\0cd", 5));
    QCOMPARE(messagesStartingWith("<INFO> Sent to device: "),
             QStringList({ "<INFO> Sent to device: <ENQ>", "<INFO> Sent to device: SNS=1;y<CR>",
                           "<INFO> Sent to device: ab" }));
}

void SerialLinkTest::shotMessageInChunksGivesOneAckAndOneVector()
{
    PtyPair pty;
    QVERIFY(connectThroughCustomPort(*window, pty.slavePath()));
    // After SC1; come groups of five fields: value, distance in hundredths of the resulting unit,
    // angle in degrees, a letter that decides the status, and a number.
    const QString body = "SC1;10.4;1000;0;G;1;9.9;1000;90;U;2;8.1;350;180;X;3";
    const QByteArray message = (body + checksumCharacter(body) + "\r").toLatin1();
    // The cuts fall inside numbers: the first chunk is SC1;1, which splits 10.4, and the second
    // ends after the first digit of the 1000 in the second group. Only correct joining gives the
    // right shots.
    const QList<QByteArray> chunks { message.left(5), message.mid(5, 20), message.mid(25) };
    for (int i = 0; i < chunks.size(); ++i) {
        sendChunk(pty, chunks[i]);
        // Only the last chunk carries the CR that ends the message, so nothing may be answered
        // before it.
        if (i < chunks.size() - 1)
            QCOMPARE(pty.read(200), QByteArray());
    }
    QCOMPARE(pty.read(), QByteArray("\x06"));

    QCOMPARE(received.size(), size_t(1));
    const std::vector<Shot> &shots = received.front();
    QCOMPARE(shots.size(), size_t(3));
    QCOMPARE(shots[0].value, QString("10.4"));
    // x is distance / 100 times the sine of the angle, y the same with the cosine: 1000 at 0
    // degrees gives 0 and 10.
    QCOMPARE(shots[0].xPos, QString("0"));
    QCOMPARE(shots[0].yPos, QString("10"));
    QCOMPARE(shots[0].status, Accepted);
    QCOMPARE(shots[1].xPos, QString("10"));
    // At 90 degrees the cosine is not exactly zero in floating point, so 1000 gives x = 10 and y =
    // 6.123e-16. At 180 degrees 350 gives y = -3.5.
    QCOMPARE(shots[1].yPos, QString("6.123e-16"));
    QCOMPARE(shots[1].status, Rejected);
    QCOMPARE(shots[2].yPos, QString("-3.5"));
    QCOMPARE(shots[2].status, Flagged);

    const QStringList log = logMessages();
    QCOMPARE(messagesStartingWith("<INFO> Recieved from device: "),
             QStringList({ "<INFO> Recieved from device: " + QString::fromLatin1(chunks[0]),
                           "<INFO> Recieved from device: " + QString::fromLatin1(chunks[1]),
                           "<INFO> Recieved from device: "
                                   + QString::fromLatin1(chunks[2]).chopped(1) + "<CR>" }));
    // A shot is logged as value, x, y and status number, each followed by a semicolon; the numbers
    // 0, 2 and 1 here are Accepted, Rejected and Flagged.
    QCOMPARE(messagesStartingWith("<DEBUG> "),
             QStringList("<DEBUG> Currently parsing: " + body
                         + " Parsed shots:10.4;0;10;0;9.9;10;6.123e-16;2;8.1;4.286e-16;-3.5;1;"));
    // The ACK goes out before the message is examined.
    const int ack = log.indexOf("<INFO> Sent to device: <ACK>");
    // A log without the ACK gives index -1 and fails here.
    QVERIFY(ack > log.indexOf(QRegularExpression("^<INFO> Recieved from device: .*<CR>$")));
    QVERIFY(ack < log.indexOf(QRegularExpression("^<DEBUG> .*")));
}

void SerialLinkTest::loneStxAndAckChunksAreNotMessageText()
{
    PtyPair pty;
    QVERIFY(connectThroughCustomPort(*window, pty.slavePath()));
    sendChunk(pty, "\x02");
    sendChunk(pty, "SC1;9.7;");
    // The control byte falls between 9.7; and 200. Dropped from the text, it leaves
    // SC1;9.7;200;0;G;1, whose distance 200 at angle 0 gives the y of 2 checked below.
    sendChunk(pty, "\x06");
    sendChunk(pty, "200;0;G;1");
    // The message is whole only after its CR, so there is no ACK yet.
    QCOMPARE(pty.read(200), QByteArray());
    sendChunk(pty, "Z\r");
    QCOMPARE(pty.read(), QByteArray("\x06"));
    QCOMPARE(received.size(), size_t(1));
    QCOMPARE(received.front().size(), size_t(1));
    QCOMPARE(received.front().front().value, QString("9.7"));
    QCOMPARE(received.front().front().yPos, QString("2"));
    // Lone control bytes are left out of the message but still appear in the log.
    QVERIFY(logMessages().contains("<INFO> Recieved from device: <STX>"));
    QVERIFY(logMessages().contains("<INFO> Recieved from device: <ACK>"));

    // Read late, STX arrives together with the message: the shot still counts.
    sendChunk(pty, "\x02SC2;8.0;300;0;G;2x\r");
    QCOMPARE(pty.read(), QByteArray("\x06"));
    QCOMPARE(received.size(), size_t(2));
    QCOMPARE(received.back().size(), size_t(1));
    QCOMPARE(received.back().front().value, QString("8.0"));
}

void SerialLinkTest::nonShotMessageIsAcknowledgedAndDiscarded()
{
    PtyPair pty;
    QVERIFY(connectThroughCustomPort(*window, pty.slavePath()));
    sendChunk(pty, "OK;SNS=1;\x15\r");
    QCOMPARE(pty.read(), QByteArray("\x06"));
    // A message without shots gets its ACK, but leads to no emission and no parsing entry in the
    // log.
    QVERIFY(received.empty());
    QVERIFY(messagesStartingWith("<DEBUG> ").isEmpty());
    // The buffer was emptied: the next message stands on its own.
    sendChunk(pty, "SC1;10.0;0;0;G;1x\r");
    QCOMPARE(pty.read(), QByteArray("\x06"));
    QCOMPARE(received.size(), size_t(1));
    QCOMPARE(received.front().front().value, QString("10.0"));
}

void SerialLinkTest::shotMessageWithoutWholeGroupEmitsEmptyVector()
{
    PtyPair pty;
    QVERIFY(connectThroughCustomPort(*window, pty.slavePath()));
    sendChunk(pty, "SC1;9.7;100;0x\r");
    QCOMPARE(pty.read(), QByteArray("\x06"));
    // The group stops after the angle, so no shot can be built. The signal is emitted all the
    // same, and its receivers have to cope with an empty vector.
    QCOMPARE(received.size(), size_t(1));
    QVERIFY(received.front().empty());
    // The x, standing in the checksum's place before CR, is cut off before the text is parsed.
    QCOMPARE(messagesStartingWith("<DEBUG> "),
             QStringList("<DEBUG> Currently parsing: SC1;9.7;100;0 Parsed shots: None"));
}

void SerialLinkTest::messageArrivingWhileShotsAreHandledIsNotLeftWaiting()
{
    PtyPair pty;
    QVERIFY(connectThroughCustomPort(*window, pty.slavePath()));
    // A receiver of the shots may open a box and so run an event loop of its
    // own; the machine's next message arrives meanwhile and waits for its ACK.
    bool nextSent = false;
    connect(window.get(), &MainWindow::addShotToInputDialog, this, [&] {
        if (nextSent)
            return;
        // Set before the wait, because the second message can enter this same receiver again while
        // the first call is still inside qWait().
        nextSent = true;
        QVERIFY(pty.write("SC1;9.0;200;0;G;2x\r"));
        // Runs a nested event loop, so the second message reaches the port while the handling of
        // the first has not returned.
        QTest::qWait(300);
    });
    QVERIFY(pty.write("SC1;10.0;0;0;G;1x\r"));
    // Both ACKs must come without a further byte from the machine; a message left in the buffer
    // would yield only one.
    QCOMPARE(pty.readExactly(2, 3000), QByteArray("\x06\x06"));
    QCOMPARE(received.size(), size_t(2));
    QCOMPARE(received.back().front().value, QString("9.0"));
}

void SerialLinkTest::lostDeviceShowsOneCriticalBoxThenDisconnects()
{
    PtyPair pty;
    QVERIFY(connectThroughCustomPort(*window, pty.slavePath()));
    QSignalSpy disabled(window.get(), &MainWindow::disableDisagInput);
    // Installed before the line is cut, so that it sees the first box as well.
    SingleBoxGuard guard;
    QString title, text, statusDuringBox;
    answerNextModal([&](QWidget *modal) {
        auto box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        title = box->windowTitle();
        text = box->text();
        // Read while the box is still open, which shows later whether the disconnect came before
        // or after it.
        statusDuringBox = status();
        box->accept();
    });

    // Closing the master end hangs up the slave, as far as the window can tell the same as a
    // device that went away.
    pty.closeMaster();
    QTRY_COMPARE(title, QString("Kritická chyba"));
    // Not the line's stale error text, but what happened and what to check.
    QVERIFY2(text.startsWith("Zařízení na " + pty.slavePath() + " přestalo odpovídat.\n\n"),
             qPrintable(text));
    QVERIFY(text.contains("kabel a USB adaptér"));
    // The disconnect follows the box.
    QVERIFY(statusDuringBox.startsWith("Připojeno k "));
    QTRY_COMPARE(status(), QString("Odpojeno"));
    QCOMPARE(disabled.count(), 1);
    QVERIFY(action("actionConnect")->isEnabled());
    QVERIFY(!action("actionDisconnect")->isEnabled());
    QVERIFY(!window->findChild<QSerialPort *>()->isOpen());

    // The event loop is idle again, and no other box came.
    const std::clock_t cpuBefore = std::clock();
    QTest::qWait(500);
    const double cpuMs = 1000.0 * double(std::clock() - cpuBefore) / CLOCKS_PER_SEC;
    QVERIFY2(cpuMs < 200, qPrintable(QString::number(cpuMs) + " ms of CPU in 500 ms"));
    // Checked only after the wait, so a late second box or a repeated disconnect would have shown
    // up.
    QCOMPARE(guard.boxes, 1);
    QCOMPARE(disabled.count(), 1);
    QCOMPARE(messagesStartingWith("<INFO> Device on "),
             QStringList("<INFO> Device on " + pty.slavePath() + " lost: the line hung up"));
    QCOMPARE(messagesStartingWith("<INFO> Disconnected from "),
             QStringList("<INFO> Disconnected from " + pty.slavePath()));
}

void SerialLinkTest::portErrors_data()
{
    QTest::addColumn<QSerialPort::SerialPortError>("error");
    QTest::addColumn<bool>("lost");

    // ResourceError is the one code here that ends the connection; the others must leave the line
    // open and the operator undisturbed.
    QTest::newRow("resource error") << QSerialPort::ResourceError << true;
    QTest::newRow("parity error") << QSerialPort::ParityError << false;
    QTest::newRow("framing error") << QSerialPort::FramingError << false;
    QTest::newRow("read error on a working line") << QSerialPort::ReadError << false;
    QTest::newRow("write error") << QSerialPort::WriteError << false;
    QTest::newRow("no error") << QSerialPort::NoError << false;
}

void SerialLinkTest::portErrors()
{
    QFETCH(QSerialPort::SerialPortError, error);
    QFETCH(bool, lost);
    PtyPair pty;
    QVERIFY(connectThroughCustomPort(*window, pty.slavePath()));
    const QString connected = status();
    auto port = window->findChild<QSerialPort *>();
    QString title, text;
    // Installed only when a box is due; otherwise the answer would stay pending and could take a
    // box of some later step.
    if (lost)
        answerNextMessageBox(QString(), &title, &text);
    // The signal is emitted by hand while the pseudo-terminal is still alive, so the handler has
    // only the error code to go by. The text therefore speaks of an interrupted connection, not of
    // a device that stopped responding.
    emit port->errorOccurred(error);
    if (lost) {
        QCOMPARE(title, QString("Kritická chyba"));
        QVERIFY2(text.startsWith("Spojení se zařízením na " + pty.slavePath()
                                 + " bylo přerušeno.\n\n"),
                 qPrintable(text));
        QVERIFY(text.contains("\n\nChyba systému: "));
        QCOMPARE(messagesStartingWith("<INFO> Device on ").size(), 1);
        // Compared without a retry: by the time the emission returns, the box has been answered
        // and the port closed.
        QCOMPARE(status(), QString("Odpojeno"));
        QVERIFY(!port->isOpen());
    } else {
        // Gives a box opened from the event loop, and not directly in the handler, time to appear.
        QVERIFY(staysWithoutModal(200));
        QCOMPARE(status(), connected);
        QVERIFY(port->isOpen());
    }
}

void SerialLinkTest::exchangeWithSimulator()
{
    QTemporaryFile shotList;
    QVERIFY(shotList.open());
    shotList.write("10.4;1000;0;G\n9.9;1000;90;U\n8.1;350;180;D\n");
    // Closing flushes the list for the simulator's process; the file itself stays until shotList
    // is destroyed at the end of the test.
    shotList.close();
    // Three shots at two per message make two messages, which is why vectors of 2 and 1 shots are
    // expected below.
    SimulatorProcess simulator({ "--replay", shotList.fileName(), "--split", "--stx", "--ack-enq",
                                 "--shots-per-message", "2", "--shot-pause", "0" });
    QVERIFY(connectThroughCustomPort(*window, simulator.devicePath()));
    const QString payload = "SCH=LP;TEA=ZT;SSC=2;SGE=10;TEM;RIA=ZR;";
    QVERIFY(QMetaObject::invokeMethod(window.get(), "writeData", Q_ARG(QByteArray, "\x05")));
    QVERIFY(QMetaObject::invokeMethod(window.get(), "writeData",
                                      Q_ARG(QByteArray, commandFrame(payload))));
    QVERIFY(simulator.waitForReport("checksum ok"));
    // The answer and two shot messages, each acknowledged.
    QVERIFY(simulator.waitForReport("<- ACK", 3));
    // The window sends its ACK before it examines the message, so the simulator may report the
    // third ACK while the last vector is still to come.
    QTRY_COMPARE(received.size(), size_t(2));
    QCOMPARE(received[0].size(), size_t(2));
    QCOMPARE(received[0][1].yPos, QString("6.123e-16"));
    QCOMPARE(received[1].size(), size_t(1));
    QCOMPARE(received[1][0].status, Flagged);
    QVERIFY(!simulator.report().contains("BAD"));
    QCOMPARE(messagesStartingWith("<INFO> Sent to device: <ACK>").size(), 3);
}

QTEST_MAIN(SerialLinkTest)
#include "tst_seriallink.moc"
