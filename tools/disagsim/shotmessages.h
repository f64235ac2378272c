#ifndef SHOTMESSAGES_H
#define SHOTMESSAGES_H

#include <QByteArray>
#include <QList>
#include <QString>

#include <vector>

class QRandomGenerator;

// What the simulated scoring machine says, as plain functions: the shots it
// "measures" and the messages that carry them.

enum class TargetKind { Pistol, Rifle };

// One shot as it goes on the line: the value, the distance from the centre in
// 1/100 mm, the direction in degrees (0 up, 90 right) and the machine's mark.
struct SimulatedShot
{
    QString value;
    QString distance;
    QString angle;
    QString mark;
};

// What a configuration command asks for: the target type by its code ("LP",
// "LGES", "LG5", "LG10") and the shots on each target of the strip.
struct StripRequest
{
    QString targetCode;
    int shotsPerTarget = 0;
};

// The configuration command's fields, or a request with an empty code when the
// payload is not a configuration command ("SCH=...;...;SSC=n;...").
StripRequest parseConfiguration(const QString &payload);

// The shot count of a "SNS=n;" command, or 0 when the payload is not one.
int parseNextTargetShots(const QString &payload);

// Air pistol for "LP", air rifle for the rifle codes; false for unknown codes.
bool targetKindOfCode(const QString &code, TargetKind *kind);

// Paper targets on one strip of the given code: 5 for "LG5", 10 for "LG10", else 1.
int targetsOnStrip(const QString &code);

// The decimal score of a hit whose centre lies 'distance' mm from the target
// centre, by the ring geometry of the faces: ring 10 has a radius of 5.75 mm on
// the pistol face and 0.25 mm on the rifle face, each further ring is 8 mm
// (pistol) or 2.5 mm (rifle) wider, and a 4.5 mm pellet scores the ring it
// touches. In tenths, at most 10.9; a hit touching no ring is "0.0".
QString scoreAt(TargetKind kind, double distance);

// A hit at x, y mm from the centre (y up), with its score from the geometry.
SimulatedShot shotAt(TargetKind kind, double x, double y, const QString &mark);

// A realistic hit for the target type: a good shooter's group around the
// centre with the odd flyer, mostly mark "G", sometimes "U" or "D".
SimulatedShot randomShot(TargetKind kind, QRandomGenerator &random);

// The text of one shot message without checksum and CR: the head "SC" and the
// target number, then per shot value;distance;angle;mark;shot number.
QString shotMessageText(int targetNumber, int firstShotNumber,
                        const std::vector<SimulatedShot> &shots);

// A message as it goes on the line: text, checksum character, CR.
QByteArray messageBytes(const QString &text);

// Cuts a message into 1 to 4 pieces at random places.
QList<QByteArray> randomChunks(const QByteArray &bytes, QRandomGenerator &random);

// A replay file: one shot per line as "value;distance;angle;mark"; blank lines
// and lines starting with "#" are skipped. Returns false and the number of the
// first bad line when a line has not four fields.
bool parseShotList(const QString &content, std::vector<SimulatedShot> *shots, int *badLine);

// Bytes in a report line, with control bytes shown as <ENQ>, <CR>, <1f> ...
QString printable(const QByteArray &bytes);

#endif // SHOTMESSAGES_H
