/*
 * Adds up a competitor's shots straight from the bytes of a results file. summarizeResults() walks
 * the bytes line by line and hands each line to addLine() as a view without copying; addLine()
 * splits it, compares the start number and adds a valid value to the summary. The views point into
 * the byte array, which must outlive the loop.
 */
#include "shotssummary.h"

#include "formats.h"
#include "shot.h"

#include <QFile>
#include <QLatin1String>

#include <array>
#include <cstring>

namespace {

constexpr int resultFields = 10;

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\n';
}

// A whole decimal number with blanks around it and an optional "+", as a
// number field is read elsewhere; -1 for anything else.
int fieldNumber(QLatin1String field)
{
    const char *at = field.begin();
    const char *end = field.end();
    while (at != end && isBlank(*at))
        ++at;
    while (end != at && isBlank(end[-1]))
        --end;
    if (at != end && *at == '+')
        ++at;
    // An empty field, a blank one and a bare "+" are no numbers.
    if (at == end)
        return -1;
    qint64 number = 0;
    for (; at != end; ++at) {
        // The size is checked before the next digit is taken, so the largest result is 999999999,
        // which fits an int.
        if (*at < '0' || *at > '9' || number > 99999999)
            return -1;
        number = number * 10 + (*at - '0');
    }
    return int(number);
}

void addLine(QLatin1String line, int startNumber, ShotsSummary &summary, QString &value)
{
    std::array<QLatin1String, resultFields> fields;
    const char *fieldStart = line.begin();
    int field = 0;
    // The end of the line closes a field just as a comma does. The scan stops after the tenth
    // field, so a longer line is not read to its end.
    for (const char *at = line.begin(); field < resultFields; ++at) {
        if (at == line.end() || *at == ',') {
            fields[field++] = QLatin1String(fieldStart, at);
            if (at == line.end())
                break;
            fieldStart = at + 1;
        }
    }
    if (field < resultFields || fieldNumber(fields[0]) != startNumber)
        return;
    takeResultValue(fields[1], fields[4], value);
    if (!isValidShotValue(value))
        return;
    const int tenths = valueTenths(value);
    ++summary.count;
    summary.tenths += tenths;
    // Cuts the tenths off each shot, not off the sum: two shots of 9.7 give 180 here and 194 in
    // tenths.
    summary.wholeTenths += tenths - tenths % 10;
}

} // namespace

ShotsSummary summarizeResults(const QByteArray &bytes, int startNumber)
{
    ShotsSummary summary;
    const char *at = bytes.constData();
    const char *const end = at + bytes.size();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        at += 3;
    // One buffer for every value: a file holds thousands of lines.
    QString value;
    value.reserve(8);
    while (at < end) {
        const char *lineEnd = static_cast<const char *>(std::memchr(at, '\n', size_t(end - at)));
        const char *next = lineEnd ? lineEnd + 1 : end;
        // The last line may lack its line end.
        if (!lineEnd)
            lineEnd = end;
        if (lineEnd != at && lineEnd[-1] == '\r')
            --lineEnd;
        addLine(QLatin1String(at, lineEnd), startNumber, summary, value);
        at = next;
    }
    return summary;
}

std::optional<ShotsSummary> readShotsSummary(const QString &path, int startNumber)
{
    QFile file(path);
    // Unbuffered: the whole file is read in one go.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return std::nullopt;
    return summarizeResults(file.readAll(), startNumber);
}
