#ifndef SIMULATORPROCESS_H
#define SIMULATORPROCESS_H

#include <QProcess>
#include <QString>
#include <QStringList>

// The scoring-machine simulator (tools/disagsim) run for a test. The
// constructor starts it with the given options (see "disagsim --help"; for
// example "--replay", file, "--shot-pause", "0") and waits for the device path
// it prints; the destructor stops it. What the simulator reports (one line per
// thing seen or done, e.g. "<- ENQ", "<- frame ...: checksum ok",
// "... BAD checksum ...", "<- ACK") is collected in report().
//
// The waiting functions keep the Qt event loop running, so the program under
// test goes on talking to the simulator meanwhile.
class SimulatorProcess
{
public:
    explicit SimulatorProcess(const QStringList &arguments = QStringList());
    ~SimulatorProcess();
    SimulatorProcess(const SimulatorProcess &) = delete;
    SimulatorProcess &operator=(const SimulatorProcess &) = delete;

    // The path to type into the "Vlastní" port; empty when the start failed.
    QString devicePath() const;

    // Types a command line into the simulator, as the operator would in its
    // terminal (for example "strip LG10 1").
    void type(const QString &line);

    // All report lines so far.
    QString report();

    // Waits until the report holds 'text' 'count' times; false on timeout.
    bool waitForReport(const QString &text, int count = 1, int timeoutMs = 10000);

    static QString executablePath();

private:
    QProcess process;
    QString path;
    QString reported;
};

#endif // SIMULATORPROCESS_H
