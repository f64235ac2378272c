#include "protocol.h"

#include <QStringList>

#include <cmath>

QChar checksumCharacter(const QString &text)
{
    uchar sum = 0;
    for (const QChar character : text)
        sum ^= static_cast<uchar>(character.unicode());
    if (sum < 0x20)
        sum += 0x20;
    return QChar(sum);
}

QByteArray commandFrame(const QString &payload)
{
    // The machine speaks ASCII, whatever the system's own 8-bit encoding.
    return (payload + checksumCharacter(payload) + QChar(CrByte)).toLatin1();
}

QString lineText(const QByteArray &bytes)
{
    // A QByteArray is always NUL-terminated, so this stops at the first NUL.
    return QString::fromUtf8(bytes.constData());
}

QString deviceLogText(const QString &text)
{
    static const char *const names[] = { "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL",
                                         "BS",  "HT",  "LF",  "VT",  "FF",  "CR",  "SO",  "SI",
                                         "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB",
                                         "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US" };
    QString logged;
    logged.reserve(text.size() + 8);
    for (const QChar c : text) {
        if (c.unicode() < 0x20)
            logged += QLatin1Char('<') + QLatin1String(names[c.unicode()]) + QLatin1Char('>');
        else if (c.unicode() == 0x7f)
            logged += QLatin1String("<DEL>");
        else
            logged += c;
    }
    return logged;
}

static bool isControlCharacter(QChar character)
{
    return character == QLatin1Char(StxByte) || character == QLatin1Char(AckByte);
}

bool appendChunk(QString &message, const QString &chunk)
{
    int start = 0;
    if (message.isEmpty()) {
        // STX or ACK ahead of a message's text arrives in the same read when
        // the program reads late; taken as text it would hide the "C" of a shot
        // message, and the acknowledged shots would be lost.
        while (start < chunk.size() && isControlCharacter(chunk.at(start)))
            ++start;
    } else if (chunk.size() == 1 && isControlCharacter(chunk.at(0))) {
        start = 1;
    }
    message += chunk.midRef(start);
    return !chunk.isEmpty() && chunk.back() == QChar(CrByte);
}

bool isShotMessage(const QString &message)
{
    return message.size() >= 2 && message.at(1) == QLatin1Char('C');
}

ShotStatus statusOfMark(const QString &mark)
{
    if (mark == QLatin1String("G"))
        return Accepted;
    if (mark == QLatin1String("U"))
        return Rejected;
    return Flagged;
}

// A distance or direction that is no number counts as 0, and so does one out of
// range ("1e39", an endless string of digits, "inf", "nan"): the conversion
// would give an infinite or undefined position, written into the results file
// and plotted on the sheet.
static float fieldNumber(const QString &field)
{
    bool converted = false;
    const float number = field.toFloat(&converted);
    return converted && std::isfinite(number) ? number : 0.0f;
}

namespace {

struct SineCosine
{
    double sine;
    double cosine;
};

// The sine and cosine of an angle in radians, the same on every system to far
// more than the four digits written: the angle is first reduced by multiples of
// pi/2 given in three parts (Cody and Waite, with fdlibm's constants). Near a
// multiple of pi/2 the result is the small remainder itself, which mingw-w64's
// x87 sine and cosine miss in the fourth digit (-6.122e-17 for 270 degrees at
// 0.3333 mm where the exact value rounds to -6.123e-17).
SineCosine sineCosine(double angle)
{
    const double quarters = std::nearbyint(angle / 1.57079632679489661923);
    // Beyond some millions of turns the three parts run out of precision; such
    // an angle says nothing anyway.
    if (!(std::fabs(quarters) < 1e6))
        return { std::sin(angle), std::cos(angle) };
    const double rest = ((angle - quarters * 1.57079632673412561417e+00)
                         - quarters * 6.07710050630396597660e-11)
            - quarters * 2.02226624871116645580e-21;
    const double s = std::sin(rest);
    const double c = std::cos(rest);
    switch (int(std::fmod(quarters, 4.0) + 4) % 4) {
    case 1:
        return { c, -s };
    case 2:
        return { -s, -c };
    case 3:
        return { -c, s };
    default:
        return { s, c };
    }
}

} // namespace

std::vector<Shot> decodeShots(const QString &body)
{
    const QStringList fields = body.split(QLatin1Char(';'));
    const int count = fields.size() / 5;
    std::vector<Shot> shots;
    shots.reserve(count);
    for (int i = 0; i < count; ++i) {
        const int first = 1 + 5 * i;
        const float distance = fieldNumber(fields.at(first + 1));
        const float degrees = fieldNumber(fields.at(first + 2));
        const double angle = (degrees + degrees) * 3.141592653589793 / 360;
        Shot shot;
        shot.value = fields.at(first);
        const SineCosine direction = sineCosine(angle);
        shot.xPos.setNum(direction.sine * distance / 100, 'g', 4);
        shot.yPos.setNum(direction.cosine * distance / 100, 'g', 4);
        shot.status = statusOfMark(fields.at(first + 3));
        shots.push_back(shot);
    }
    return shots;
}

QString shotsLogText(const QString &body, const std::vector<Shot> &shots)
{
    QString text = QStringLiteral("Currently parsing: ") + body + QStringLiteral(" Parsed shots:");
    if (shots.empty())
        text += QStringLiteral(" None");
    for (const Shot &shot : shots) {
        text += shot.value + QLatin1Char(';') + shot.xPos + QLatin1Char(';') + shot.yPos
                + QLatin1Char(';') + QString::number(shot.status) + QLatin1Char(';');
    }
    return text;
}
