// A start list from the registration system: the reader, then every competitor
// the import writes as a shooters line, read back by the file store's reader
// with the same start number, name and discipline.

#include "fuzzsupport.h"

#include "formats.h"
#include "startlist.h"

#include <QBuffer>
#include <QTextStream>

int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes = inputBytes(data, size);
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly | QIODevice::Text);
    QTextStream in(&file);
    const StartList list = readStartList(in);

    for (const StartListEntry &entry : list.entries) {
        // Both name fields empty: a placeholder line the import leaves out.
        // A name the local encoding cannot carry is written changed.
        if (entry.name == QLatin1String(" ") || !locallyEncodable(entry.name))
            continue;
        const QByteArray written =
                shooterLine(entry.startNumber, entry.name, list.discipline, entry.targetNumber)
                        .toLocal8Bit();
        int lines = 0;
        forEachFileLine(written, [&](const QString &line) {
            ++lines;
            const std::optional<ShooterFields> back = decodeShooterLine(line);
            fuzzCheck(back && back->startNumber == QString::number(entry.startNumber)
                              && back->name == entry.name
                              && back->discipline == QString::number(list.discipline),
                      "an imported competitor reads back the same", line);
        });
        fuzzCheck(lines == 1, "an imported competitor is one line",
                  QString::fromLocal8Bit(written));
    }
    return 0;
}
