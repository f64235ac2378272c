// Times the work the program does for one 10-shot message from the scoring
// machine, and sets it beside the time the message takes on the line at 9600
// baud (10 bits per byte). Target: the processing takes below 0.1 % of the
// line time.
//
// "decoding" is the shot decoding alone (what MainWindow::parseShots does).
// "whole read" is the main window's readData for the whole message arriving in
// one read over a pseudo-terminal: reading the port, the log lines, the ACK
// and the decoding, up to the emission of the shots. The input dialog's own
// work on them is not counted (it is disconnected here).

#include "mainwindow.h"
#include "protocol.h"
#include "ptypair.h"
#include "serialconnect.h"
#include "workdir.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSerialPort>

#include <algorithm>
#include <cstdio>
#include <poll.h>
#include <vector>

namespace {

QByteArray tenShotMessage()
{
    QString text = QStringLiteral("SC1");
    for (int shot = 1; shot <= 10; ++shot)
        text += QStringLiteral(";10.%1;%2.4;%3.57;G;%4")
                        .arg(shot % 10)
                        .arg(100 + 37 * shot)
                        .arg(35 * shot)
                        .arg(shot);
    return (text + checksumCharacter(text) + QChar(CrByte)).toLatin1();
}

struct Figures
{
    double best;
    double median;
};

Figures figures(std::vector<double> microseconds)
{
    std::sort(microseconds.begin(), microseconds.end());
    return { microseconds.front(), microseconds[microseconds.size() / 2] };
}

void print(const char *what, const Figures &time, double lineMicroseconds)
{
    std::printf("%-12s best %8.1f us, median %8.1f us = %.4f %% of the line time\n", what,
                time.best, time.median, 100.0 * time.median / lineMicroseconds);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QPA_PLATFORMTHEME", "");
    QApplication application(argc, argv);
    enterFreshWorkingDirectory();

    const QByteArray message = tenShotMessage();
    const QString body = lineText(message).chopped(2);
    const double lineMicroseconds = message.size() * 10 * 1e6 / 9600;
    std::printf("10-shot message: %d bytes, %.0f us on the line at 9600 baud\n", message.size(),
                lineMicroseconds);

    const int rounds = 2000;
    std::vector<double> decoding;
    QElapsedTimer clock;
    for (int round = 0; round < rounds; ++round) {
        clock.start();
        const std::vector<Shot> shots = decodeShots(body);
        decoding.push_back(clock.nsecsElapsed() / 1000.0);
        if (shots.size() != 10)
            return 1;
    }
    print("decoding", figures(decoding), lineMicroseconds);

    PtyPair pty;
    MainWindow window;
    if (!connectThroughCustomPort(window, pty.slavePath())) {
        std::fprintf(stderr, "cannot connect to %s\n", qPrintable(pty.slavePath()));
        return 1;
    }
    QObject::disconnect(&window, &MainWindow::addShotToInputDialog, nullptr, nullptr);
    auto port = window.findChild<QSerialPort *>();
    std::vector<double> wholeRead;
    for (int round = 0; round < rounds; ++round) {
        pty.write(message);
        // Let the whole message reach the port before the clock starts.
        pollfd line { int(port->handle()), POLLIN, 0 };
        ::poll(&line, 1, 1000);
        clock.start();
        port->waitForReadyRead(1000); // runs readData for what is there
        wholeRead.push_back(clock.nsecsElapsed() / 1000.0);
        if (pty.readExactly(1, 1000) != QByteArray(1, AckByte)) {
            std::fprintf(stderr, "no ACK for message %d\n", round);
            return 1;
        }
    }
    print("whole read", figures(wholeRead), lineMicroseconds);
    return 0;
}
