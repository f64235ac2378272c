/*
 * One poll loop plays the scoring machine: bytes read from the master descriptor are gathered into
 * frames, and frames and console lines become entries of one outgoing queue. sendDue() splits the
 * front entry into chunks, writes at most one chunk per pass, and after a message holds the queue
 * until receive() sees the ACK. pollTimeout() mirrors the conditions of sendDue(), so the two must
 * change together or the loop wakes at the wrong time. startStrip() has to succeed once before
 * single targets are accepted, because it sets the target kind and the numbering.
 */
#include "simulator.h"

#include "protocol.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <unistd.h>

Simulator::Simulator(int master, const SimulatorOptions &options, void (*report)(const QString &))
    : master(master), options(options), report(report), random(options.seed)
{
    clock.start();
}

// The stop flag is tested once per pass, and pollTimeout() never exceeds 200 ms, so a request is
// noticed soon even on a quiet line. A poll interrupted by a signal returns -1, which skips the
// descriptors and leads back to the test.
void Simulator::run(const volatile std::sig_atomic_t &stop)
{
    bool consoleOpen = true;
    QByteArray consoleBuffer;
    while (!stop) {
        sendDue();
        pollfd descriptors[2] = { { master, POLLIN, 0 }, { STDIN_FILENO, POLLIN, 0 } };
        // Once standard input has ended it is left out of the poll; it would stay ready for ever
        // and turn the loop into a busy one.
        if (::poll(descriptors, consoleOpen ? 2 : 1, pollTimeout()) > 0) {
            char bytes[4096];
            if (descriptors[0].revents & POLLIN) {
                const ssize_t count = ::read(master, bytes, sizeof bytes);
                if (count > 0)
                    receive(QByteArray(bytes, int(count)));
            }
            // Any event counts here, not just POLLIN, because a hang-up must also lead to the read
            // that returns 0 and closes the console.
            if (consoleOpen && descriptors[1].revents) {
                const ssize_t count = ::read(STDIN_FILENO, bytes, sizeof bytes);
                consoleOpen = count > 0;
                // A failed read returns -1, which must not reach append() as a length.
                consoleBuffer.append(bytes, int(qMax<ssize_t>(0, count)));
                // One read may bring several lines or only part of one; the part after the last
                // newline stays in the buffer for the next read.
                for (int end; (end = consoleBuffer.indexOf('\n')) >= 0;) {
                    handleConsoleLine(QString::fromLocal8Bit(consoleBuffer.left(end)).trimmed());
                    consoleBuffer.remove(0, end + 1);
                }
            }
        }
        // The delay is reported once per message, and nothing is sent again: the queue stays
        // blocked until the ACK comes.
        if (awaitingAck && !reportedLateAck
            && clock.elapsed() - ackWaitSince >= options.ackTimeoutMs) {
            report(QStringLiteral("no ACK after %1 ms for %2, still waiting")
                           .arg(options.ackTimeoutMs)
                           .arg(printable(messageInFlight)));
            reportedLateAck = true;
        }
    }
}

// "strip LG10 5" reads ten targets of five shots. A shot count that is not a number becomes 0,
// which startStrip() refuses. "target" before the first strip ends in the help text, since no
// target kind or numbering has been set by a strip yet.
void Simulator::handleConsoleLine(const QString &line)
{
    const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return;
    if (words.first() == QLatin1String("strip") && words.size() <= 3) {
        // As if the operator fed a strip without Marksel asking for it.
        StripRequest request;
        request.targetCode = words.value(1, QStringLiteral("LG10"));
        request.shotsPerTarget = words.value(2, QStringLiteral("1")).toInt();
        startStrip(request);
    } else if (words.first() == QLatin1String("target") && words.size() == 2
               && words.at(1).toInt() > 0 && configured) {
        queueTarget(nextTargetNumber++, words.at(1).toInt());
    } else {
        report(QStringLiteral("commands: \"strip [CODE [SHOTS]]\" reads a strip (default LG10 1), "
                              "\"target SHOTS\" reads one more target of the strip"));
    }
}

// Pending chunks wait for nextWriteAt, a queued item also for its own pause, and a message waiting
// for its ACK leaves the full 200 ms. With the line free since 1000 and a pause of 300, a call at
// 1250 gives 50 ms.
int Simulator::pollTimeout() const
{
    // Short enough to notice a stop request and to report a late ACK.
    qint64 timeout = 200;
    const qint64 now = clock.elapsed();
    if (!chunks.empty())
        timeout = nextWriteAt - now;
    else if (!awaitingAck && !queue.empty())
        timeout = qMax(nextWriteAt, lineFreeSince + queue.front().pauseMs) - now;
    // An overdue write gives a negative difference, which poll() would take as a wait without end,
    // so it is raised to 0.
    return int(qBound<qint64>(0, timeout, 200));
}

void Simulator::sendDue()
{
    const qint64 now = clock.elapsed();
    // A new item starts only when the last one is completely written and acknowledged. Lone
    // control bytes follow the same rule, so they never land inside a message.
    if (chunks.empty() && !awaitingAck && !queue.empty()
        && now >= qMax(nextWriteAt, lineFreeSince + queue.front().pauseMs)) {
        // This has to be a copy, because pop_front() destroys the queue's element.
        const Outgoing item = queue.front();
        queue.pop_front();
        sendingMessage = item.item != Item::ControlByte;
        if (!sendingMessage) {
            chunks.push_back(item.bytes);
        } else {
            messageInFlight = item.bytes;
            if (options.loneStx)
                chunks.push_back(QByteArray(1, StxByte));
            const QList<QByteArray> pieces = options.splitMessages
                    ? randomChunks(item.bytes, random)
                    : QList<QByteArray> { item.bytes };
            // The lone STX is already in front as a chunk of its own, so the chunk pause separates
            // it from the text. It is not included in messageChunkCount.
            chunks.insert(chunks.end(), pieces.begin(), pieces.end());
            messageChunkCount = pieces.size();
        }
    }
    if (chunks.empty() || now < nextWriteAt)
        return;
    const QByteArray chunk = chunks.front();
    chunks.pop_front();
    if (!writeAll(chunk))
        report(QStringLiteral("could not write %1").arg(printable(chunk)));
    else if (!sendingMessage || chunk == QByteArray(1, StxByte)) // message text holds no STX
        report(QStringLiteral("-> lone %1").arg(printable(chunk)));
    nextWriteAt = now + options.chunkPauseMs;
    if (!chunks.empty())
        return;
    if (sendingMessage) {
        report(QStringLiteral("-> %1 in %2 chunk(s)")
                       .arg(printable(messageInFlight))
                       .arg(messageChunkCount));
        // The wait starts only after the last chunk; an ACK that arrives earlier is reported as
        // unexpected and does not release the message.
        awaitingAck = true;
        reportedLateAck = false;
        ackWaitSince = now;
    } else {
        // A control byte gets no ACK, so the line counts as free at once.
        lineFreeSince = now;
    }
}

// Repeats partial writes until everything is out or about a second has passed. A false result can
// therefore mean that the first bytes did go out.
bool Simulator::writeAll(const QByteArray &bytes)
{
    int done = 0;
    QElapsedTimer waited;
    waited.start();
    while (done < bytes.size() && waited.elapsed() < 1000) {
        const ssize_t written = ::write(master, bytes.constData() + done, bytes.size() - done);
        if (written > 0) {
            done += int(written);
        } else if (written < 0 && errno != EAGAIN && errno != EINTR) {
            return false;
        } else {
            // Nobody reads the line at the moment; wait a little for room.
            pollfd descriptor { master, POLLOUT, 0 };
            ::poll(&descriptor, 1, 50);
        }
    }
    return done == bytes.size();
}

// The frame buffer and sawEnq outlive the call, so a frame may arrive spread over several reads.
// ENQ and ACK are acted on wherever they appear, even within a frame, and are never stored in the
// buffer.
void Simulator::receive(const QByteArray &bytes)
{
    for (const char byte : bytes) {
        if (byte == EnqByte) {
            report(QStringLiteral("<- ENQ"));
            if (!frameBuffer.isEmpty())
                report(QStringLiteral("unfinished frame %1 dropped").arg(printable(frameBuffer)));
            frameBuffer.clear();
            sawEnq = true;
            if (options.ackEnq)
                queue.push_back({ Item::ControlByte, QByteArray(1, AckByte), 0 });
        } else if (byte == AckByte) {
            if (awaitingAck) {
                report(QStringLiteral("<- ACK"));
                awaitingAck = false;
                // The pause before the next shot message counts from this ACK, not from the end of
                // the write.
                lineFreeSince = clock.elapsed();
            } else {
                report(QStringLiteral("<- ACK, but no message was waiting for one"));
            }
        } else {
            frameBuffer += byte;
            if (byte == CrByte) {
                handleFrame(frameBuffer);
                frameBuffer.clear();
            }
        }
    }
}

// The frame ends with the checksum character and CR. For "SNS=5;" it has 8 bytes: the first 6 are
// the payload, index 6 is the checksum and index 7 the CR.
void Simulator::handleFrame(const QByteArray &frame)
{
    if (!sawEnq)
        report(QStringLiteral("frame %1 was not preceded by ENQ").arg(printable(frame)));
    // Each frame needs its own ENQ, but a missing one is only reported and the frame is still
    // handled.
    sawEnq = false;
    // A CR alone has no checksum character to compare, so it gets no answer.
    if (frame.size() < 2) {
        report(QStringLiteral("<- empty frame %1").arg(printable(frame)));
        return;
    }
    // Latin-1 turns each byte into exactly one character, so the checksum is calculated over the
    // same values that came in.
    const QString payload = QString::fromLatin1(frame.left(frame.size() - 2));
    const QChar received = QLatin1Char(frame.at(frame.size() - 2));
    const QChar expected = checksumCharacter(payload);
    if (received != expected) {
        report(QStringLiteral("<- frame %1: BAD checksum '%2', expected '%3'")
                       .arg(printable(frame), received, expected));
        // The sender gets its payload back behind "ER;", and the command is not carried out.
        queue.push_back({ Item::Answer, messageBytes(QStringLiteral("ER;") + payload), 0 });
        return;
    }
    report(QStringLiteral("<- frame %1: checksum ok").arg(printable(frame)));
    // The answer is queued before the command runs, so it goes out ahead of the shots the command
    // produces. Unknown commands get "OK;" too, as only the checksum decides.
    queue.push_back({ Item::Answer, messageBytes(QStringLiteral("OK;") + payload), 0 });

    const StripRequest request = parseConfiguration(payload);
    // In a replay, a valid "SNS=n;" after a configuration gets its answer but adds no target.
    const int nextTargetShots = parseNextTargetShots(payload);
    if (!request.targetCode.isEmpty())
        startStrip(request);
    else if (nextTargetShots > 0 && configured && !options.replay)
        queueTarget(nextTargetNumber++, nextTargetShots);
    else if (nextTargetShots > 0 && !configured)
        report(QStringLiteral("SNS before any configuration command: no target to read"));
    else if (nextTargetShots == 0)
        report(QStringLiteral("unknown command %1").arg(payload));
}

// Both checks come before the queue and the counters are touched, so a refused request leaves the
// waiting shots of the current strip in place.
void Simulator::startStrip(const StripRequest &request)
{
    if (!targetKindOfCode(request.targetCode, &kind)) {
        report(QStringLiteral("unknown target code %1: no strip").arg(request.targetCode));
        return;
    }
    if (request.shotsPerTarget < 1) {
        report(QStringLiteral("no shots per target in the configuration: no strip"));
        return;
    }
    // A new strip replaces shot messages that have not started yet.
    queue.erase(std::remove_if(queue.begin(), queue.end(),
                               [](const Outgoing &item) { return item.item == Item::Shots; }),
                queue.end());
    configured = true;
    // Shot numbers run on across the targets of a strip: "LG5" with 2 shots gives targets 1 to 5
    // and shots 1 to 10.
    nextTargetNumber = 1;
    nextShotNumber = 1;
    if (options.replay) {
        report(QStringLiteral("reading a strip: replaying %1 shot(s)")
                       .arg(options.replayShots.size()));
        // The whole replay list goes out as target 1, whatever shot count was requested.
        queueShots(nextTargetNumber++, options.replayShots);
        return;
    }
    const int targets = targetsOnStrip(request.targetCode);
    report(QStringLiteral("reading a strip: %1, %2 target(s) of %3 shot(s)")
                   .arg(request.targetCode)
                   .arg(targets)
                   .arg(request.shotsPerTarget));
    for (int target = 0; target < targets; ++target)
        queueTarget(nextTargetNumber++, request.shotsPerTarget);
}

// The shots are drawn when the target is queued, not when it is sent. The same generator is passed
// to randomChunks(), so both uses share one random sequence.
void Simulator::queueTarget(int targetNumber, int shotCount)
{
    std::vector<SimulatedShot> shots;
    for (int i = 0; i < shotCount; ++i)
        shots.push_back(randomShot(kind, random));
    queueShots(targetNumber, shots);
}

void Simulator::queueShots(int targetNumber, const std::vector<SimulatedShot> &shots)
{
    // A step of 0 would keep the loop below from ever ending, so at least one shot goes into each
    // message.
    const int perMessage = qMax(1, options.shotsPerMessage);
    for (size_t first = 0; first < shots.size(); first += perMessage) {
        const std::vector<SimulatedShot> group(
                shots.begin() + first,
                shots.begin() + qMin(shots.size(), first + size_t(perMessage)));
        const QString text = shotMessageText(targetNumber, nextShotNumber, group);
        // Ten shots at four per message on a new strip make groups of 4, 4 and 2, whose first shot
        // numbers are 1, 5 and 9.
        nextShotNumber += int(group.size());
        queue.push_back({ Item::Shots, messageBytes(text), options.shotPauseMs });
    }
}
