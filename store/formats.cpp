#include "formats.h"

#include "competitionsettings.h"
#include "textline.h"

#include <QIODevice>
#include <QStringList>
#include <QVector>

#include <algorithm>
#include <cstring>

namespace {

const QChar separator = QLatin1Char(',');
const QChar detailSeparator = QLatin1Char(';');
const QChar keySeparator = QLatin1Char('=');

// The keys of the details field, in the order they are written.
const QLatin1String clubKey("oddil");
const QLatin1String categoryKey("kategorie");
const QLatin1String birthYearKey("rocnik");
const QLatin1String teamKey("druzstvo");
const QLatin1String sexKey("pohlavi");

// A key of the details field: lower-case ASCII letters, digits and "_",
// starting with a letter. Keys a later version adds are read by this rule too,
// so a detail added later never turns the field into part of the name.
bool isDetailKey(const QStringRef &key)
{
    if (key.isEmpty() || key.at(0) < QLatin1Char('a') || key.at(0) > QLatin1Char('z'))
        return false;
    return std::all_of(key.begin(), key.end(), [](QChar c) {
        return (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
                || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_');
    });
}

QString encodedDetail(const QString &value)
{
    QString encoded;
    for (const QChar c : value) {
        if (c == QLatin1Char('%') || c == separator || c == detailSeparator || c == keySeparator
            || c.category() == QChar::Other_Control) {
            for (const char byte : QString(c).toUtf8())
                encoded +=
                        QStringLiteral("%%1").arg(uchar(byte), 2, 16, QLatin1Char('0')).toUpper();
        } else {
            encoded += c;
        }
    }
    return encoded;
}

QString detailsField(const CompetitorDetails &details)
{
    QStringList parts;
    const auto add = [&](QLatin1String key, const QString &value) {
        if (!value.isEmpty())
            parts << key + keySeparator + encodedDetail(value);
    };
    add(clubKey, details.club);
    add(categoryKey, details.category);
    add(birthYearKey, details.birthYear);
    add(teamKey, details.team);
    add(sexKey, details.sex);
    for (const auto &[key, value] : details.other)
        parts << key + keySeparator + encodedDetail(value);
    return parts.join(detailSeparator);
}

// The details of a field when the whole field reads as details.
std::optional<CompetitorDetails> decodeDetailsField(const QString &field)
{
    if (field.isEmpty())
        return std::nullopt;
    CompetitorDetails details;
    for (const QString &part : field.split(detailSeparator)) {
        const int at = part.indexOf(keySeparator);
        const QStringRef key = part.leftRef(at);
        if (at < 0 || !isDetailKey(key))
            return std::nullopt;
        const QString value =
                QString::fromUtf8(QByteArray::fromPercentEncoding(part.mid(at + 1).toUtf8()));
        if (key == clubKey)
            details.club = value;
        else if (key == categoryKey)
            details.category = value;
        else if (key == birthYearKey)
            details.birthYear = value;
        else if (key == teamKey)
            details.team = value;
        else if (key == sexKey)
            details.sex = value;
        else
            details.other.emplace_back(key.toString(), value);
    }
    return details;
}

// The details of a shooters line split at its separators: its last field
// counts only on a line of five fields or more, and only when all of it reads
// as details.
std::optional<CompetitorDetails> lineDetails(const QStringList &fields)
{
    return fields.size() >= 5 ? decodeDetailsField(fields.last()) : std::nullopt;
}

// The text of a line without its line end (LF, CR LF, or the CR of a last line
// cut off after it).
QString lineText(const char *begin, const char *end)
{
    if (end > begin && end[-1] == '\r')
        --end;
    return decodedLine(QByteArray::fromRawData(begin, int(end - begin)));
}

} // namespace

QString shooterLine(int startNumber, const QString &name, int discipline, int targetNumber,
                    const CompetitorDetails &details)
{
    QString line = QString::number(startNumber) + separator + name + separator
            + QString::number(discipline) + separator;
    if (targetNumber != 0)
        line += QString::number(targetNumber);
    if (!details.isEmpty())
        line += separator + detailsField(details);
    return line + QLatin1Char('\n');
}

std::optional<ShooterFields> decodeShooterLine(const QString &line)
{
    QStringList fields = line.split(separator);
    if (fields.size() < 3)
        return std::nullopt;
    bool isNumber = false;
    const int startNumber = fields.at(0).toInt(&isNumber);
    if (!isNumber)
        return std::nullopt;
    CompetitorDetails details;
    if (const std::optional<CompetitorDetails> read = lineDetails(fields)) {
        details = *read;
        fields.removeLast();
    }
    if (fields.size() <= 4)
        return ShooterFields { startNumber, cleanedName(fields.at(1)), fields.at(2), details,
                               fields.value(3) };
    const int nameFields = fields.size() - 3;
    return ShooterFields { startNumber, cleanedName(fields.mid(1, nameFields).join(separator)),
                           fields.at(fields.size() - 2), details, fields.last() };
}

std::optional<QString> shooterLineWithCategory(const QString &line, const QString &category)
{
    if (!decodeShooterLine(line))
        return std::nullopt;
    const QString detail = categoryKey + keySeparator + encodedDetail(category);
    QStringList fields = line.split(separator);
    if (!lineDetails(fields)) {
        // A line of three fields gets its empty target field first: a fourth
        // field is always the target.
        return line + (fields.size() == 3 ? QString(2, separator) : QString(separator)) + detail;
    }
    QStringList parts = fields.last().split(detailSeparator);
    const auto keyOf = [](const QString &part) { return part.left(part.indexOf(keySeparator)); };
    const auto present = std::find_if(parts.begin(), parts.end(), [&](const QString &part) {
        return keyOf(part) == categoryKey;
    });
    if (present != parts.end())
        *present = detail;
    else
        parts.insert(keyOf(parts.first()) == clubKey ? 1 : 0, detail);
    fields.last() = parts.join(detailSeparator);
    return fields.join(separator);
}

bool isKnownDiscipline(const QString &field)
{
    return field == QLatin1String("0") || field == QLatin1String("1");
}

void setShooterDiscipline(Shooter &shooter, const QString &field)
{
    const bool isRifle = field == QLatin1String("1");
    shooter.setDiscipline(isRifle ? rifle : pistol);
    shooter.setShotsPerTarget(isRifle ? 1 : 2);
    shooter.setScoring(isRifle ? 1 : 0);
}

QString targetLine(int startNumber, int targetNumber)
{
    return QString::number(startNumber) + separator + QString::number(targetNumber)
            + QStringLiteral(",\n");
}

std::optional<NumberPair> decodeTargetLine(const QString &line)
{
    const QStringList fields = line.split(separator);
    if (fields.size() < 2)
        return std::nullopt;
    bool startOk = false;
    bool targetOk = false;
    const int startNumber = fields.at(0).toInt(&startOk);
    const int targetNumber = fields.at(1).toInt(&targetOk);
    // toInt() returns 0 on failure, so only the flags tell a real 0 from an empty field: "12,,"
    // gives no pair.
    if (!startOk || !targetOk)
        return std::nullopt;
    return NumberPair { startNumber, targetNumber };
}

QString resultLine(int startNumber, const Shot &shot, competitionType discipline)
{
    Shot flagged = shot;
    flagged.innerTen = isInnerTen(shot.value, discipline);
    return storedResultLine(startNumber, flagged);
}

QString storedResultLine(int startNumber, const Shot &shot)
{
    return QString::number(startNumber) + separator + shot.value + separator
            + QStringLiteral("pomocne1,pomocne2,pomocne3,pomocne4,pomocne5,")
            + (shot.innerTen ? QLatin1Char('1') : QLatin1Char('0')) + separator + shot.xPos
            + separator + shot.yPos + QStringLiteral("\r\n");
}

std::optional<Shot> decodeResultLine(const QString &line, int startNumber)
{
    // References into the line: every shot of the competition is read after
    // each strip when the results list is kept current.
    const QVector<QStringRef> fields = line.splitRef(separator);
    if (fields.size() < 10)
        return std::nullopt;
    bool isNumber = false;
    if (fields.at(0).toInt(&isNumber) != startNumber || !isNumber)
        return std::nullopt;
    QString value;
    takeResultValue(fields.at(1), fields.at(4), value);
    return Shot { value, fields.at(8).toString(), fields.at(9).toString(), Accepted,
                  fields.at(7) == QLatin1String("1") };
}

void readTextLines(QIODevice &device, const std::function<bool(const QString &line)> &take)
{
    // Read in large pieces: reading line by line would cost more than the
    // decoding.
    constexpr qint64 pieceSize = 64 * 1024;
    QByteArray pending;
    for (QByteArray piece; !(piece = device.read(pieceSize)).isEmpty();) {
        pending += piece;
        const char *begin = pending.constData();
        const char *const end = begin + pending.size();
        while (const auto *lineEnd =
                       static_cast<const char *>(std::memchr(begin, '\n', end - begin))) {
            if (!take(lineText(begin, lineEnd)))
                return;
            begin = lineEnd + 1;
        }
        pending.remove(0, int(begin - pending.constData()));
    }
    if (!pending.isEmpty())
        take(lineText(pending.constData(), pending.constData() + pending.size()));
}
