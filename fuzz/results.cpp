// A results file as another program may have written it: the file store's line
// reader and line decoder, the shot added to the competitor, and every shot he
// accepts written back as a line that must read back the same.

#include "fuzzsupport.h"

#include "competitionsettings.h"
#include "formats.h"
#include "shooter.h"

#include <QStringList>

namespace {

void checkWrittenBack(const Shot &shot, int startNumber, competitionType discipline)
{
    const QByteArray written = resultLine(startNumber, shot, discipline).toUtf8();
    int lines = 0;
    forEachFileLine(written, [&](const QString &line) {
        ++lines;
        const std::optional<Shot> back = decodeResultLine(line, startNumber);
        fuzzCheck(back && back->value == shot.value && back->xPos == shot.xPos
                          && back->yPos == shot.yPos
                          && back->innerTen == isInnerTen(shot.value, discipline),
                  "a written shot reads back the same",
                  line + QStringLiteral(" from ") + shot.value + QLatin1Char(';') + shot.xPos
                          + QLatin1Char(';') + shot.yPos);
    });
    fuzzCheck(lines == 1, "a written shot is one line", QString::fromUtf8(written));
}

} // namespace

int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QStringList lines;
    forEachFileLine(inputBytes(data, size), [&](const QString &line) { lines << line; });
    if (lines.isEmpty())
        return 0;

    // The file is read for the competitor its first line names: his start
    // number as the program writes it decides which lines are his.
    Shooter shooter;
    shooter.setStartNumber(lines.first().section(QLatin1Char(','), 0, 0).toInt());
    for (const QString &line : lines) {
        const std::optional<Shot> shot = decodeResultLine(line, shooter.startNumber());
        if (!shot)
            continue;
        // The same lines make the match shots and, from the final-series
        // file, the final shots.
        const bool accepted = shooter.addShot(shot->value, shot->xPos, shot->yPos, shot->innerTen);
        fuzzCheck(accepted
                          == shooter.addFinalShot(shot->value, shot->xPos, shot->yPos,
                                                  shot->innerTen),
                  "match and final shots take the same values", shot->value);
        if (!accepted)
            continue;
        const Shot taken = shooter.shots().back();
        const int tenths = valueTenths(taken.value);
        fuzzCheck(tenths >= 0 && tenths <= 109, "an accepted value is a score of 0.0 to 10.9",
                  taken.value);
        checkWrittenBack(taken, shooter.startNumber(), pistol);
        checkWrittenBack(taken, shooter.startNumber(), rifle);
    }
    return 0;
}
