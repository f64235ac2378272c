// A start list from the registration system, in whatever encoding it came: the
// reader, then every competitor the import writes as a shooters line, read back
// by the file store's reader with the same start number, name and discipline.
// Whatever the bytes, the text read from them loses nothing: valid UTF-8 is
// read as such, anything else as Windows-1250, and every field read encodes
// back to bytes of the file.

#include "fuzzsupport.h"

#include "formats.h"
#include "startlist.h"

#include <QTextCodec>

namespace {

bool isValidUtf8(const QByteArray &bytes)
{
    QTextCodec::ConverterState state;
    QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
    return state.invalidChars == 0 && state.remainingChars == 0;
}

void checkEncoding(const QByteArray &bytes, const StartList &list)
{
    // A byte-order mark chooses its own encoding.
    if (QTextCodec::codecForUtfText(bytes, nullptr))
        return;
    const bool utf8 = isValidUtf8(bytes);
    QTextCodec *expected =
            utf8 ? QTextCodec::codecForLocale() : QTextCodec::codecForName("Windows-1250");
    fuzzCheck(list.encoding == QString::fromLatin1(expected->name()),
              "valid UTF-8 is read as today, anything else as Windows-1250", list.encoding);
    // Lines are read in text mode, which drops every carriage return.
    QByteArray lines = bytes;
    lines.replace('\r', QByteArray());
    for (const StartListEntry &entry : list.entries) {
        for (const QString &field : entry.fields) {
            fuzzCheck(lines.contains(expected->fromUnicode(field)),
                      "every field read is text of the file", field);
        }
    }
}

} // namespace

int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = inputBytes(data, size);
    const StartList list = readStartList(bytes);
    checkEncoding(bytes, list);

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
