#ifndef OTHERCOMPUTER_H
#define OTHERCOMPUTER_H

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Another computer on the test's folder, joined to it as a network share joins
// its clients: a process started in mount and UTS namespaces of its own
// (unshare, as root) with a host name, machine id and boot id of its own, whose
// file locks are shared with no other process (a preload library grants them
// at once), and which can be made to see the folder full or read-only, or to
// be refused the creation of a file.
class OtherComputer
{
public:
    explicit OtherComputer(const QString &hostName);
    // Ends the process, if it still runs.
    ~OtherComputer();
    OtherComputer(const OtherComputer &) = delete;
    OtherComputer &operator=(const OtherComputer &) = delete;

    // Why no other computer can be made on this machine; empty when it can.
    static QString unavailableReason();

    // Shell commands run in its namespaces before the program starts, with the
    // folder in "$FOLDER": mounts over it.
    void setPreparation(const QString &commands) { m_preparation = commands; }
    // The first 'times' exclusive creates of a file of that name are refused
    // with EACCES; every one with times -1.
    void refuseCreating(const QString &fileName, int times);

    // Starts the program with its working directory in the folder.
    bool start(const QString &folder, const QString &program, const QStringList &arguments);
    QProcess &process() { return m_process; }
    // The next line it writes to its standard output, without the line end;
    // empty when none comes within the time.
    QString readLine(int timeoutMs = 20000);
    void kill();

private:
    QString m_hostName;
    QString m_preparation;
    QTemporaryDir m_ids;
    QProcess m_process;
};

#endif // OTHERCOMPUTER_H
