/*
 * Turns the bytes of a start list into a StartList. readStartList() has decodedLines() cut the
 * bytes into text lines and settle the encoding, then takes the name, discipline and date from the
 * header and an entry from each line with enough fields. Entries keep their fields, so that
 * detailsFromColumns() can apply the operator's choice of columns later. Line and column numbers
 * count from 1, while the lists behind them are indexed from 0.
 */
#include "startlist.h"

#include "categories.h"
#include "textlimits.h"
#include "textline.h"

#include <QFile>
#include <QTextCodec>

#include <limits>

namespace {

const QChar separator = QLatin1Char(';');
const QChar quote = QLatin1Char('"');
const int headerLines = 8;
const int competitorFields = 9;

// startListColumnsOf() and startListColumnKeys() share these keys; with a changed key, a column
// kept under the old one reads as not used.
const QString clubColumnKey = QStringLiteral("startListClubColumn");
const QString categoryColumnKey = QStringLiteral("startListCategoryColumn");
const QString birthYearColumnKey = QStringLiteral("startListBirthYearColumn");
const QString teamColumnKey = QStringLiteral("startListTeamColumn");
const QString sexColumnKey = QStringLiteral("startListSexColumn");

int disciplineOf(const QString &line)
{
    // The first match decides, so a line that holds both "pi" and "pu" gives 0.
    if (line.contains(QLatin1String("pi"), Qt::CaseInsensitive))
        return 0;
    if (line.contains(QLatin1String("pu"), Qt::CaseInsensitive))
        return 1;
    return 2;
}

// The whole number from 1 to highest in the field, else 0. A strip number has
// no upper bound, but one below 1 can never be looked up, so a pair with it
// would only stand in the targets file.
int numberFrom1(const QString &field, int highest = std::numeric_limits<int>::max())
{
    bool isNumber = false;
    const int number = field.toInt(&isNumber);
    return isNumber && number >= 1 && number <= highest ? number : 0;
}

bool isAscii(const QByteArray &bytes)
{
    for (const char c : bytes) {
        // The cast is needed because char may be signed, and bytes from 0x80 up would then compare
        // as negative.
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

// The lines of the file as text, each decided on its own: one stray byte
// garbles nothing beyond its line. Fills the encoding of the list.
QStringList decodedLines(const QByteArray &bytes, StartList &list)
{
    QStringList lines;
    // A byte-order mark settles the encoding of the whole list, so no line is tried on its own and
    // windows1250Lines stays empty.
    if (QTextCodec *marked = QTextCodec::codecForUtfText(bytes, nullptr)) {
        list.encoding = QString::fromLatin1(marked->name());
        QString text = marked->toUnicode(bytes);
        // A mark left in the text would become part of the competition name.
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        lines = text.split(QLatin1Char('\n'));
        // The split leaves an empty piece behind the last line end, which is no line of the file.
        if (text.endsWith(QLatin1Char('\n')))
            lines.removeLast();
        for (QString &line : lines) {
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
        }
        return lines;
    }
    QList<QByteArray> raw = bytes.split('\n');
    // Empty input also splits into one empty piece, so it has to go for a list of no lines.
    if (bytes.isEmpty() || bytes.endsWith('\n'))
        raw.removeLast();
    std::vector<int> windows1250;
    bool utf8Text = false; // a line with letters beyond ASCII, valid as UTF-8
    for (int i = 0; i < raw.size(); ++i) {
        QByteArray &line = raw[i];
        if (line.endsWith('\r'))
            line.chop(1);
        LineEncoding encoding = LineEncoding::Utf8;
        lines << decodedLine(line, &encoding);
        // The number is noted as the operator counts lines, from 1.
        if (encoding == LineEncoding::Windows1250)
            windows1250.push_back(i + 1);
        else if (!utf8Text && !isAscii(line))
            utf8Text = true;
    }
    // A list of a Windows program is Windows-1250 throughout; its lines are
    // named only when the rest of the list shows that its writer meant UTF-8.
    if (!windows1250.empty() && !utf8Text) {
        list.encoding = QString::fromLatin1(QTextCodec::codecForName("Windows-1250")->name());
    } else {
        list.encoding = QStringLiteral("UTF-8");
        list.windows1250Lines = std::move(windows1250);
    }
    return lines;
}

} // namespace

QStringList startListFields(const QString &line)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    const int size = line.size();
    for (int i = 0; i < size; ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            // Inside quotes a separator is plain text: "a;b";c gives the fields a;b and c. Of a
            // doubled quote one is kept, and ++i passes over the other so that it does not close
            // the field.
            if (c != quote)
                field += c;
            else if (i + 1 < size && line.at(i + 1) == quote)
                field += line.at(++i);
            else
                quoted = false;
        } else if (c == separator) {
            fields << field;
            field.clear();
        } else if (c == quote && field.isEmpty() && (i == 0 || line.at(i - 1) == separator)) {
            quoted = true;
        } else {
            field += c;
        }
    }
    // The last field has no separator behind it. An empty line thus gives one empty field, never
    // an empty list, and readStartList() relies on that when it takes field 0.
    fields << field;
    return fields;
}

StartList readStartList(const QByteArray &bytes)
{
    StartList list;
    const QStringList lines = decodedLines(bytes, list);
    const auto header = [&lines](int line) {
        return line <= lines.size() ? lines.at(line - 1) : QString();
    };

    list.competitionName = cleanedName(startListFields(header(1)).at(0));
    list.discipline = disciplineOf(header(3));
    const QStringList dateLine = startListFields(header(5));
    // A third field that is no such date still sets competitionDate, to an invalid QDate, so a
    // reader has to ask isValid() too.
    if (dateLine.size() >= 3)
        list.competitionDate = QDate::fromString(dateLine.at(2), QStringLiteral("d.M.yyyy"));

    for (int lineNumber = headerLines + 1; lineNumber <= lines.size(); ++lineNumber) {
        const QString &line = lines.at(lineNumber - 1);
        const QStringList fields = startListFields(line);
        if (fields.size() < competitorFields) {
            // An empty line or one of bare separators loses nothing.
            if (!cleanedName(line).remove(separator).trimmed().isEmpty())
                list.otherLines.push_back(lineNumber);
            continue;
        }
        StartListEntry entry;
        entry.lineNumber = lineNumber;
        // The texts that only name the line stay short whatever the field holds.
        entry.startNumberText = cappedText(cleanedName(fields.at(2)), maxDetailLength);
        entry.startNumber = numberFrom1(entry.startNumberText, highestStartNumber);
        entry.name = cleanedName(fields.at(3) + QLatin1Char(' ') + fields.at(4));
        entry.targetNumberText = cappedText(cleanedName(fields.at(8)), maxDetailLength);
        // 0 stands for an empty field as well as for a wrong one; targetNumberText is kept beside
        // it to tell them apart.
        entry.targetNumber = numberFrom1(entry.targetNumberText);
        entry.fields = fields;
        list.entries.push_back(std::move(entry));
    }
    return list;
}

std::optional<StartList> readStartListFile(const QString &path, int maxCompetitorLines)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes;
    if (maxCompetitorLines < 0) {
        bytes = file.readAll();
    } else {
        // The header comes on top of the limit: with 5 competitor lines at most 13 lines are read.
        for (int line = 0; line < headerLines + maxCompetitorLines && !file.atEnd(); ++line)
            bytes += file.readLine();
    }
    // A failed read just returns fewer bytes or none, so the error state has to be asked before
    // the bytes count as the list.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return readStartList(bytes);
}

CompetitorDetails detailsFromColumns(const QStringList &fields, const StartListColumns &columns)
{
    // Column 0, which stands for no column, and a column past the end of the line both give an
    // empty text.
    const auto field = [&fields](int column) {
        return column >= 1 && column <= fields.size() ? cleanedName(fields.at(column - 1))
                                                      : QString();
    };
    CompetitorDetails details { field(columns.club), field(columns.category),
                                field(columns.birthYear), field(columns.team) };
    details.sex = sexFromText(field(columns.sex));
    return details;
}

StartListColumns startListColumnsOf(const QMap<QString, int> &keys)
{
    // value() gives 0 for a missing key, which is the number for a column not used.
    return StartListColumns { keys.value(clubColumnKey), keys.value(categoryColumnKey),
                              keys.value(birthYearColumnKey), keys.value(teamColumnKey),
                              keys.value(sexColumnKey) };
}

QMap<QString, int> startListColumnKeys(const StartListColumns &columns)
{
    return { { clubColumnKey, columns.club },
             { categoryColumnKey, columns.category },
             { birthYearColumnKey, columns.birthYear },
             { teamColumnKey, columns.team },
             { sexColumnKey, columns.sex } };
}
