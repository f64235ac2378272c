#ifndef LINEHANGUP_H
#define LINEHANGUP_H

class QSerialPort;

// True when the open port's line has hung up: its other end went away (a
// pseudo-terminal's master closed, a USB adapter pulled). Qt reports such a
// line only as read errors, again and again, never as ResourceError. Always
// false on Windows, where such a port ends in a ResourceError.
bool lineHasHungUp(const QSerialPort &port);

#endif // LINEHANGUP_H
