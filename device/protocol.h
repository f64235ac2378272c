#ifndef PROTOCOL_H
#define PROTOCOL_H

#include "shot.h"

#include <QByteArray>
#include <QChar>
#include <QString>

#include <vector>

// The serial protocol of the scoring machine, as plain functions: what the main
// window's link slots delegate to, so it can be checked without a port.

// Control bytes on the line.
constexpr char StxByte = 0x02; // sent alone by the machine; not message text
constexpr char EnqByte = 0x05; // sent alone before every command frame
constexpr char AckByte = 0x06; // acknowledges a complete message; alone it is no text
constexpr char CrByte = 0x0d; // ends every command frame and every message

// The checksum character of a text: all character codes XORed as 8-bit values,
// lifted by 32 when the result would be a control character.
QChar checksumCharacter(const QString &text);

// A command for the machine as it goes on the line: the payload, its checksum
// character and CR, as ASCII bytes on every system.
QByteArray commandFrame(const QString &payload);

// Bytes of the line as text, the way they are logged and assembled: UTF-8 up to
// the first NUL byte.
QString lineText(const QByteArray &bytes);

// Line text as the log shows it: every control character by its ASCII name in
// angle brackets ("<ENQ>", "<ACK>", "<CR>"), so a device line reads as what went
// over the line and stays one line of the log.
QString deviceLogText(const QString &text);

// Adds one received chunk to the message being assembled and tells whether the
// message is now complete, which is when the chunk itself ends with CR. A chunk
// that is exactly STX or exactly ACK is not message text and is left out, and
// so are STX and ACK characters in front of a message's first text.
bool appendChunk(QString &message, const QString &chunk);

// A complete message carries shots when its second character is "C".
bool isShotMessage(const QString &message);

// The shots of a shot message whose checksum character and CR are removed:
// five fields per shot after the head (value, distance in 1/100 mm, direction in
// degrees, mark, an unread field); a last group of fewer than four fields is
// ignored. Positions are millimetres, written with four significant digits; a
// distance or direction that is no finite number counts as 0.
std::vector<Shot> decodeShots(const QString &body);

// The machine's mark of a shot: "G" accepted, "U" rejected, anything else flagged.
ShotStatus statusOfMark(const QString &mark);

// The DEBUG log line that reports a decoded shot message.
QString shotsLogText(const QString &body, const std::vector<Shot> &shots);

#endif // PROTOCOL_H
