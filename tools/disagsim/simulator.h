#ifndef SIMULATOR_H
#define SIMULATOR_H

#include "shotmessages.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QString>

#include <csignal>
#include <deque>
#include <vector>

struct SimulatorOptions
{
    int shotsPerMessage = 1;
    bool splitMessages = false; // cut every message into random chunks
    bool loneStx = false; // send a lone STX before every message
    bool ackEnq = false; // answer every ENQ with a lone ACK
    int chunkPauseMs = 20; // between two writes, so the program reads them apart
    int shotPauseMs = 300; // between two shot messages, as the machine measures
    int ackTimeoutMs = 3000; // report a message that waits this long for its ACK
    bool replay = false; // send replayShots instead of random shots
    std::vector<SimulatedShot> replayShots;
    quint32 seed = 1;
};

// The simulated scoring machine on the master end of a pseudo-terminal. It
// reads ENQ, ACK and command frames, answers every frame with a message,
// sends the shots of a strip after a configuration command and one more target
// after "SNS=n;", and waits for the ACK of each message before the next one.
// Lines typed on its standard input drive it by hand: "strip [CODE [SHOTS]]"
// reads a strip as if one were fed, "target SHOTS" one more target.
// Everything it sees and does is reported, one line each.
class Simulator
{
public:
    Simulator(int master, const SimulatorOptions &options, void (*report)(const QString &));

    // Serves the line until 'stop' becomes non-zero (set from a signal handler).
    void run(const volatile std::sig_atomic_t &stop);

private:
    // What waits to go on the line: a lone control byte, or a message (an
    // answer to a command or shots) that waits for its ACK.
    enum class Item { ControlByte, Answer, Shots };
    struct Outgoing
    {
        Item item;
        QByteArray bytes;
        int pauseMs; // quiet time on the line before it starts
    };

    void receive(const QByteArray &bytes);
    void handleConsoleLine(const QString &line);
    void handleFrame(const QByteArray &frame);
    void startStrip(const StripRequest &request);
    void queueTarget(int targetNumber, int shotCount);
    void queueShots(int targetNumber, const std::vector<SimulatedShot> &shots);
    void sendDue();
    int pollTimeout() const;
    bool writeAll(const QByteArray &bytes);

    const int master;
    const SimulatorOptions options;
    void (*const report)(const QString &);
    QRandomGenerator random;
    QElapsedTimer clock;

    QByteArray frameBuffer;
    bool sawEnq = false;
    TargetKind kind = TargetKind::Pistol;
    bool configured = false;
    int nextTargetNumber = 1;
    int nextShotNumber = 1;

    std::deque<Outgoing> queue;
    std::deque<QByteArray> chunks; // the rest of the item being written
    bool sendingMessage = false;
    QByteArray messageInFlight;
    int messageChunkCount = 0;
    bool awaitingAck = false;
    bool reportedLateAck = false;
    qint64 ackWaitSince = 0;
    qint64 lineFreeSince = 0;
    qint64 nextWriteAt = 0;
};

#endif // SIMULATOR_H
