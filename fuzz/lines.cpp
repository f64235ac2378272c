// Lines of the shooters and the targets file, edited by hand: each decoded as
// the file store decodes it, and what it decodes to written as a line that must
// read back the same.

#include "fuzzsupport.h"

#include "formats.h"
#include "shooter.h"

namespace {

template<typename Check>
void readBack(const QString &written, Check check)
{
    int lines = 0;
    forEachFileLine(written.toUtf8(), [&](const QString &line) {
        ++lines;
        check(line);
    });
    fuzzCheck(lines == 1, "a written record is one line", written);
}

void roundTripShooter(const QString &line)
{
    const std::optional<ShooterFields> fields = decodeShooterLine(line);
    if (!fields)
        return;
    // The competitor as the readers make him: any discipline but "1" is pistol.
    // The program writes his target number last.
    Shooter shooter;
    shooter.setStartNumber(fields->startNumber);
    shooter.setName(fields->name);
    setShooterDiscipline(shooter, fields->discipline);
    const int targetNumber = line.section(QLatin1Char(','), -1).toInt();
    readBack(shooterLine(shooter.startNumber(), shooter.name(), shooter.discipline(), targetNumber),
             [&](const QString &back) {
                 const std::optional<ShooterFields> again = decodeShooterLine(back);
                 fuzzCheck(again && again->startNumber == shooter.startNumber()
                                   && again->name == shooter.name()
                                   && again->discipline == QString::number(shooter.discipline()),
                           "a competitor reads back the same",
                           line + QStringLiteral(" -> ") + back);
                 // The lookup takes only pistol and rifle lines; one it takes
                 // keeps its discipline.
                 fuzzCheck(!isKnownDiscipline(fields->discipline)
                                   || again->discipline == fields->discipline,
                           "a competitor the lookup takes keeps his discipline",
                           line + QStringLiteral(" -> ") + back);
             });
}

void roundTripPair(const QString &line)
{
    const std::optional<NumberPair> pair = decodeTargetLine(line);
    if (!pair)
        return;
    readBack(targetLine(pair->startNumber, pair->targetNumber), [&](const QString &back) {
        const std::optional<NumberPair> again = decodeTargetLine(back);
        fuzzCheck(again && *again == *pair, "a number pair reads back the same",
                  line + QStringLiteral(" -> ") + back);
    });
}

} // namespace

int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    forEachFileLine(inputBytes(data, size), [](const QString &line) {
        roundTripShooter(line);
        roundTripPair(line);
    });
    return 0;
}
