#include "linehangup.h"

#include <QSerialPort>

#ifndef Q_OS_WIN
#include <poll.h>
#endif

bool lineHasHungUp(const QSerialPort &port)
{
#ifdef Q_OS_WIN
    // Windows reports a vanished port (a USB adapter pulled) as a
    // ResourceError of its own.
    Q_UNUSED(port)
    return false;
#else
    pollfd line { port.handle(), 0, 0 };
    return ::poll(&line, 1, 0) > 0 && (line.revents & (POLLHUP | POLLERR));
#endif
}
