/*
 * Runs the simulator as a child process over its three standard streams: the device path comes
 * from standard output, type() feeds standard input, and report() collects standard error. The
 * constructor blocks until the path line arrives or five seconds pass.
 */
#include "simulatorprocess.h"

#include <QCoreApplication>
#include <QElapsedTimer>

SimulatorProcess::SimulatorProcess(const QStringList &arguments)
{
    process.start(executablePath(), arguments);
    if (!process.waitForStarted(5000)) {
        qWarning("SimulatorProcess: cannot start %s", qPrintable(executablePath()));
        return;
    }
    QElapsedTimer clock;
    clock.start();
    while (!process.canReadLine() && clock.elapsed() < 5000)
        process.waitForReadyRead(100);
    // After a timeout there is no line to read, so the path stays empty.
    path = QString::fromLocal8Bit(process.readLine()).trimmed();
    if (path.isEmpty())
        qWarning("SimulatorProcess: no device path: %s", qPrintable(report()));
}

SimulatorProcess::~SimulatorProcess()
{
    // On Unix this sends SIGTERM, which the simulator handles by removing its link before it
    // exits. Killing it is the last resort.
    process.terminate();
    if (!process.waitForFinished(5000))
        process.kill();
    process.waitForFinished(1000);
}

QString SimulatorProcess::devicePath() const
{
    return path;
}

void SimulatorProcess::type(const QString &line)
{
    process.write((line + QLatin1Char('\n')).toLocal8Bit());
    process.waitForBytesWritten(1000);
}

QString SimulatorProcess::report()
{
    // Reading empties the process's buffer, so the text is kept in a member.
    reported += QString::fromLocal8Bit(process.readAllStandardError());
    return reported;
}

bool SimulatorProcess::waitForReport(const QString &text, int count, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    // Matches are counted from the start of the run: to wait for a second "<- ACK", pass a count
    // of 2.
    while (report().count(text) < count) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        process.waitForReadyRead(5);
    }
    return true;
}

QString SimulatorProcess::executablePath()
{
    return QStringLiteral(DISAGSIM_PATH);
}
