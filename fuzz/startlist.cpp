// A start list from the registration system, in whatever encoding it came: the
// reader, then every competitor the import writes as a shooters line, read back
// by the file store's reader with the same start number, name and discipline.
// Whatever the bytes, the text read from them loses nothing: each line is read
// as UTF-8 when it is valid UTF-8, else as Windows-1250, and only a list that is
// otherwise UTF-8 names its Windows-1250 lines; every field read is text of its
// line, and the fields of a line written back in quotes read back the same.

#include "fuzzsupport.h"

#include "formats.h"
#include "startlist.h"
#include "startlistimport.h"
#include "textline.h"

#include <QTextCodec>

#include <algorithm>

namespace {

// The lines as the file holds them: LF or CR LF ends one.
QList<QByteArray> fileLines(const QByteArray &bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    if (bytes.isEmpty() || bytes.endsWith('\n'))
        lines.removeLast();
    for (QByteArray &line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return lines;
}

QString withoutQuoting(QString text)
{
    return text.remove(QLatin1Char('"')).remove(QLatin1Char(';'));
}

// Every field in double quotes, its quotes doubled: how a spreadsheet writes a
// line back.
QString quotedLine(const QStringList &fields)
{
    QStringList quoted;
    for (QString field : fields)
        quoted << QLatin1Char('"') + field.replace(QLatin1Char('"'), QLatin1String("\"\""))
                        + QLatin1Char('"');
    return quoted.join(QLatin1Char(';'));
}

void checkLines(const QByteArray &bytes, const StartList &list)
{
    // A byte-order mark chooses its own encoding for the whole file.
    if (QTextCodec::codecForUtfText(bytes, nullptr))
        return;
    const QList<QByteArray> lines = fileLines(bytes);
    std::vector<int> windows1250;
    bool utf8Text = false;
    for (int i = 0; i < lines.size(); ++i) {
        LineEncoding encoding = LineEncoding::Utf8;
        decodedLine(lines[i], &encoding);
        if (encoding == LineEncoding::Windows1250)
            windows1250.push_back(i + 1);
        else if (std::any_of(lines[i].cbegin(), lines[i].cend(),
                             [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
            utf8Text = true;
    }
    const bool mixed = !windows1250.empty() && utf8Text;
    fuzzCheck(list.windows1250Lines == (mixed ? windows1250 : std::vector<int>()),
              "the Windows-1250 lines of an otherwise UTF-8 list are named, no others");
    fuzzCheck(list.encoding
                      == (!windows1250.empty() && !utf8Text ? QStringLiteral("windows-1250")
                                                            : QStringLiteral("UTF-8")),
              "a list is UTF-8 unless its only non-ASCII lines are Windows-1250", list.encoding);

    for (const StartListEntry &entry : list.entries) {
        const QString line = decodedLine(lines.at(entry.lineNumber - 1));
        fuzzCheck(startListFields(line) == entry.fields, "the fields are those of the line", line);
        const QString text = withoutQuoting(line);
        for (const QString &field : entry.fields)
            fuzzCheck(text.contains(withoutQuoting(field)), "every field read is text of its line",
                      field);
        fuzzCheck(startListFields(quotedLine(entry.fields)) == entry.fields,
                  "fields written back in quotes read back the same", line);
    }
}

} // namespace

int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = inputBytes(data, size);
    const StartList list = readStartList(bytes);
    checkLines(bytes, list);

    for (const StartListEntry &entry : list.entries) {
        // The import leaves out lines without a name or a usable start number.
        // A name UTF-8 cannot carry is written changed.
        if (reasonLeftOut(entry, {}, {}) || !encodableInUtf8(entry.name))
            continue;
        const QByteArray written =
                shooterLine(entry.startNumber, entry.name, list.discipline, entry.targetNumber)
                        .toUtf8();
        int lines = 0;
        forEachFileLine(written, [&](const QString &line) {
            ++lines;
            const std::optional<ShooterFields> back = decodeShooterLine(line);
            fuzzCheck(back && back->startNumber == entry.startNumber && back->name == entry.name
                              && back->discipline == QString::number(list.discipline),
                      "an imported competitor reads back the same", line);
        });
        fuzzCheck(lines == 1, "an imported competitor is one line", QString::fromUtf8(written));
    }
    return 0;
}
