/*
 * Plays the device end of a serial line on a non-blocking master descriptor. write(), read() and
 * readExactly() never block for long: they take small steps and process Qt events in between, so a
 * program in the same thread can answer. A master of -1 stands for a failed openpty() or a closed
 * device, and the public methods check for it before using the descriptor.
 */
#include "ptypair.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

PtyPair::PtyPair()
{
    char name[256] = {};
    termios raw;
    cfmakeraw(&raw);
    if (openpty(&master, &slave, name, &raw, nullptr) != 0) {
        // Both descriptors at -1 make isOpen() false and leave the destructor nothing to close.
        master = slave = -1;
        return;
    }
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    path = QString::fromLocal8Bit(name);
}

PtyPair::~PtyPair()
{
    closeMaster();
    if (slave >= 0)
        ::close(slave);
}

bool PtyPair::isOpen() const
{
    return master >= 0;
}

QString PtyPair::slavePath() const
{
    return path;
}

bool PtyPair::write(const QByteArray &bytes)
{
    qint64 done = 0;
    QElapsedTimer clock;
    clock.start();
    // The master is checked on each round because events processed below may close it. Five
    // seconds is the limit for the whole array, not for one write.
    while (master >= 0 && done < bytes.size() && clock.elapsed() < 5000) {
        const ssize_t written = ::write(master, bytes.constData() + done, bytes.size() - done);
        if (written > 0) {
            // A write may take only part of the bytes; the next round goes on from here.
            done += written;
        } else if (written < 0 && errno != EAGAIN && errno != EINTR) {
            return false;
        } else {
            // The line is full: let the program read before going on.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
    }
    // False after a timeout or a closed master, even if some bytes went out.
    return done == bytes.size();
}

// Waits up to waitMs for bytes on the master end, running the event loop
// meanwhile, and appends what is there, at most maxBytes, to 'received'. True
// when bytes came.
static bool readAvailable(int master, QByteArray &received, qint64 waitMs, int maxBytes = 4096)
{
    QElapsedTimer clock;
    clock.start();
    // The body runs at least once, so bytes already waiting are found even when waitMs is 0.
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        pollfd descriptor { master, POLLIN, 0 };
        if (::poll(&descriptor, 1, 5) > 0 && (descriptor.revents & POLLIN)) {
            char bytes[4096];
            const ssize_t count = ::read(master, bytes, qMin<size_t>(maxBytes, sizeof bytes));
            if (count > 0) {
                received.append(bytes, int(count));
                return true;
            }
        }
    } while (clock.elapsed() < waitMs);
    return false;
}

QByteArray PtyPair::read(int timeoutMs, int quietMs)
{
    QByteArray received;
    if (master < 0)
        return received;
    QElapsedTimer clock;
    clock.start();
    if (!readAvailable(master, received, timeoutMs))
        return received;
    // Each batch that arrives starts a new quiet wait. With the defaults, bytes at 500 ms followed
    // by silence end the call at about 600 ms.
    while (clock.elapsed() < timeoutMs && readAvailable(master, received, quietMs)) { }
    return received;
}

QByteArray PtyPair::readExactly(int count, int timeoutMs)
{
    QByteArray received;
    QElapsedTimer clock;
    clock.start();
    // Asking only for the bytes still wanted leaves the rest in the line for the next read.
    while (master >= 0 && received.size() < count && clock.elapsed() < timeoutMs)
        readAvailable(master, received, timeoutMs - clock.elapsed(), count - received.size());
    return received;
}

void PtyPair::closeMaster()
{
    if (master >= 0)
        ::close(master);
    // Forgetting the number keeps a second call, or the destructor, from closing a descriptor that
    // was since reused.
    master = -1;
}
