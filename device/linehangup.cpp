/*
 * Polls the port's descriptor once, without waiting, for hang-up or error only.
 */
#include "linehangup.h"

#include <QSerialPort>

#include <poll.h>

bool lineHasHungUp(const QSerialPort &port)
{
    pollfd line { port.handle(), 0, 0 };
    return ::poll(&line, 1, 0) > 0 && (line.revents & (POLLHUP | POLLERR));
}
