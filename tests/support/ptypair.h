#ifndef PTYPAIR_H
#define PTYPAIR_H

#include <QByteArray>
#include <QString>

// A pseudo-terminal pair that stands in for a serial line in tests. The
// program under test opens slavePath() as its serial port (through the "Vlastní"
// item of the port list); the test plays the device on the master end.
//
// The pair is raw (no echo, no line editing), and the slave end stays open
// here for the pair's whole life, so the master never sees a hang-up before
// the program has opened the port. Closing the master (closeMaster()) is how a
// test pulls the device away: the program's end then hangs up.
//
// read() and readExactly() keep the Qt event loop running while they wait, so
// a QSerialPort in the same thread still writes out what it has queued.
class PtyPair
{
public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair &) = delete;
    PtyPair &operator=(const PtyPair &) = delete;

    // False when openpty() failed; the other members then do nothing.
    bool isOpen() const;

    // The device path to type into the serial settings dialog, e.g. "/dev/pts/3".
    QString slavePath() const;

    // Writes all bytes to the master end (what the device sends); true on success.
    bool write(const QByteArray &bytes);

    // Everything that arrives on the master end (what the program sent) until
    // nothing more comes for quietMs, or until timeoutMs has passed.
    QByteArray read(int timeoutMs = 2000, int quietMs = 100);

    // Exactly 'count' bytes, or fewer when timeoutMs passes first.
    QByteArray readExactly(int count, int timeoutMs = 2000);

    // The device goes away: the master end is closed.
    void closeMaster();

private:
    int master = -1;
    int slave = -1;
    QString path;
};

#endif // PTYPAIR_H
