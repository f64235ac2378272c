/*
 * Turns the text of the protocol into values and back, without any input or output of its own.
 * Requests are parsed into a target code and shot counts; shots are made from a position on the
 * target or read from a replay list, then joined into a message and closed with checksum and CR.
 * Shot values are kept as text, just as they are sent. Random functions draw from the caller's
 * generator.
 */
#include "shotmessages.h"

#include "protocol.h"

#include <QRandomGenerator>
#include <QStringList>

#include <cmath>

// For example, "SCH=LG10;SSC=1;" gives code LG10 and one shot. Other fields are skipped, and a
// number that cannot be read becomes 0. A payload that does not begin with SCH= returns the
// request with its initial values.
StripRequest parseConfiguration(const QString &payload)
{
    StripRequest request;
    if (!payload.startsWith(QLatin1String("SCH=")))
        return request;
    for (const QString &field : payload.split(QLatin1Char(';'))) {
        if (field.startsWith(QLatin1String("SCH=")))
            request.targetCode = field.mid(4);
        else if (field.startsWith(QLatin1String("SSC=")))
            request.shotsPerTarget = field.mid(4).toInt();
    }
    return request;
}

// Zero stands for no valid request: another command, a missing semicolon, or a count that is
// negative or not a number. In "SNS=5;" the size is 6, so one character is taken from position 4.
int parseNextTargetShots(const QString &payload)
{
    if (!payload.startsWith(QLatin1String("SNS=")) || !payload.endsWith(QLatin1Char(';')))
        return 0;
    return qMax(0, payload.mid(4, payload.size() - 5).toInt());
}

// An unknown code returns false and leaves the kind unchanged.
bool targetKindOfCode(const QString &code, TargetKind *kind)
{
    if (code == QLatin1String("LP")) {
        *kind = TargetKind::Pistol;
        return true;
    }
    if (code == QLatin1String("LGES") || code == QLatin1String("LG5")
        || code == QLatin1String("LG10")) {
        *kind = TargetKind::Rifle;
        return true;
    }
    return false;
}

// Codes not listed here, unknown ones included, count as one target.
int targetsOnStrip(const QString &code)
{
    if (code == QLatin1String("LG5"))
        return 5;
    if (code == QLatin1String("LG10"))
        return 10;
    return 1;
}

// Ring widths in mm. Ring 10's radius plus the pellet's radius (2.25 mm) is one
// ring width on both faces, so a hit at distance d scores 11 - d / width.
static double ringWidth(TargetKind kind)
{
    return kind == TargetKind::Pistol ? 8.0 : 2.5;
}

QString scoreAt(TargetKind kind, double distance)
{
    // A hair of tolerance keeps a hit exactly on a tenth's boundary in the
    // higher tenth despite binary fractions.
    const int tenths = qMin(109, int(std::floor(110 - 10 * distance / ringWidth(kind) + 1e-9)));
    // The centre would give 110 tenths and is capped at 10.9. A rifle hit at 2.5 mm gives 100, so
    // 10.0; anything below 10 tenths is a miss.
    return tenths < 10 ? QStringLiteral("0.0") : QString::number(tenths / 10.0, 'f', 1);
}

// Positions are in mm from the centre, x to the right and y up. A rifle hit at x 3, y 4 lies 5 mm
// out: distance "500.0", angle "36.87", value "9.0".
SimulatedShot shotAt(TargetKind kind, double x, double y, const QString &mark)
{
    // The line carries the distance in 1/100 mm; the score follows from the
    // distance as sent, so the two always agree.
    const double hundredths = std::round(std::hypot(x, y) * 1000) / 10;
    // With x as the first argument the angle starts at the top and grows clockwise. A hit straight
    // to the left gives -90, which becomes 270.
    double degrees = std::atan2(x, y) * 180 / M_PI;
    if (degrees < 0)
        degrees += 360;
    SimulatedShot shot;
    shot.value = scoreAt(kind, hundredths / 100);
    shot.distance = QString::number(hundredths, 'f', 1);
    shot.angle = QString::number(degrees, 'f', 2);
    shot.mark = mark;
    return shot;
}

// A normally distributed number (Box-Muller).
static double gaussian(QRandomGenerator &random)
{
    // generateDouble() can return 0 but not 1, so the subtraction keeps zero away from the
    // logarithm.
    const double u = 1.0 - random.generateDouble();
    const double v = random.generateDouble();
    return std::sqrt(-2 * std::log(u)) * std::cos(2 * M_PI * v);
}

SimulatedShot randomShot(TargetKind kind, QRandomGenerator &random)
{
    // Spread per axis in mm: a pistol group averages about 9.5, a rifle group
    // about 10.2; one shot in twenty is a flyer three times as wide.
    double spread = kind == TargetKind::Pistol ? 9.0 : 1.6;
    if (random.bounded(20) == 0)
        spread *= 3;
    // Rolls 0 to 89 give G, 90 to 94 give U and 95 to 99 give D.
    const int roll = random.bounded(100);
    const QString mark = roll < 90 ? QStringLiteral("G")
            : roll < 95            ? QStringLiteral("U")
                                   : QStringLiteral("D");
    return shotAt(kind, spread * gaussian(random), spread * gaussian(random), mark);
}

// Shots are numbered on from the first number. Target 2 with one shot numbered 3 might read
// "SC2;9.0;500.0;36.87;G;3".
QString shotMessageText(int targetNumber, int firstShotNumber,
                        const std::vector<SimulatedShot> &shots)
{
    QString text = QStringLiteral("SC") + QString::number(targetNumber);
    int number = firstShotNumber;
    for (const SimulatedShot &shot : shots) {
        text += QLatin1Char(';') + shot.value + QLatin1Char(';') + shot.distance + QLatin1Char(';')
                + shot.angle + QLatin1Char(';') + shot.mark + QLatin1Char(';')
                + QString::number(number++);
    }
    return text;
}

// The checksum is taken over the text alone, before CR is added. Latin-1 writes one byte per
// character, where UTF-8 would need two above 0x7f.
QByteArray messageBytes(const QString &text)
{
    return (text + checksumCharacter(text) + QChar(CrByte)).toLatin1();
}

// Makes one to four chunks that give the input back when joined. Each cut leaves at least one byte
// for the last chunk: with 10 bytes the first is 1 to 9 long. A single byte stays whole.
QList<QByteArray> randomChunks(const QByteArray &bytes, QRandomGenerator &random)
{
    QList<QByteArray> chunks;
    int start = 0;
    const int pieces = 1 + random.bounded(4);
    for (int piece = 1; piece < pieces && start < bytes.size() - 1; ++piece) {
        const int length = 1 + random.bounded(bytes.size() - 1 - start);
        chunks << bytes.mid(start, length);
        start += length;
    }
    chunks << bytes.mid(start);
    return chunks;
}

// Skipped lines still count, so badLine matches the number an editor shows. Only the number of
// fields is checked, not their content, and a semicolon at the end makes a fifth field. On failure
// the shots read so far stay in the list.
bool parseShotList(const QString &content, std::vector<SimulatedShot> *shots, int *badLine)
{
    shots->clear();
    const QStringList lines = content.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char(';'));
        if (fields.size() != 4) {
            *badLine = i + 1;
            return false;
        }
        shots->push_back({ fields.at(0), fields.at(1), fields.at(2), fields.at(3) });
    }
    return true;
}

QString printable(const QByteArray &bytes)
{
    QString text;
    for (const char byte : bytes) {
        switch (byte) {
        case StxByte:
            text += QStringLiteral("<STX>");
            break;
        case EnqByte:
            text += QStringLiteral("<ENQ>");
            break;
        case AckByte:
            text += QStringLiteral("<ACK>");
            break;
        case CrByte:
            text += QStringLiteral("<CR>");
            break;
        default:
            // Where char is signed, bytes from 0x80 up are negative; the cast makes them print as
            // two hex digits, as in "<0a>" for a line feed.
            if (uchar(byte) < 0x20 || uchar(byte) >= 0x7f)
                text += QStringLiteral("<%1>").arg(uchar(byte), 2, 16, QLatin1Char('0'));
            else
                text += QLatin1Char(byte);
        }
    }
    return text;
}
