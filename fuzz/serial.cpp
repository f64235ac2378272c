// Bytes from the scoring machine: cut into reads the way the port may deliver
// them, through the steps of the main window's read handler, and each decoded
// shot through the input dialog's value rules.

#include "fuzzsupport.h"

#include "logger.h"
#include "protocol.h"
#include "stripslots.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The input dialog as far as values go: the slots fill in arrival order, the
// tenth shot confirms, and a confirmed series must hold only valid values.
class Strip
{
public:
    explicit Strip(int scoring) : scoring(scoring) { }

    void take(const std::vector<Shot> &shots)
    {
        for (const Shot &shot : shots) {
            if (nextField >= stripSize)
                return; // surplus shots are reported and dropped
            measured[nextField] = shot.value;
            stripShots[nextField] = slotFromMachine(shot);
            fieldColor(stripShots[nextField].status);
            if (++nextField == stripSize && !awaitsTypedValue(stripShots, fieldTexts()))
                confirm();
        }
    }

    // OK, after the operator typed the value the machine measured into every
    // field it left empty for a rejected shot.
    void confirm()
    {
        QStringList texts = fieldTexts();
        for (int i = 0; i < stripSize; ++i) {
            if (stripShots[i].status == Rejected && texts.at(i).isEmpty())
                texts[i] = measured[i];
        }
        const std::vector<bool> typed = takeFieldTexts(stripShots, texts);
        if (normalizeStrip(stripShots, typed, scoring) >= 0)
            return; // the operator is asked to correct the series
        for (const Shot &slot : stripShots) {
            if (slot.value.isEmpty())
                continue;
            const int tenths = valueTenths(slot.value);
            const float number = slot.value.toFloat();
            fuzzCheck(isValidShotValue(slot.value) && tenths >= 0 && tenths <= 109 && number >= 0.0f
                              && number <= 10.9f,
                      "a confirmed value is a score of 0.0 to 10.9", slot.value);
        }
        stripShots = emptyStrip();
        measured = std::vector<QString>(stripSize);
        nextField = 0;
    }

private:
    QStringList fieldTexts() const
    {
        QStringList texts;
        for (const Shot &slot : stripShots)
            texts << slot.value;
        return texts;
    }

    const int scoring; // of the competitor: typed values follow it
    std::vector<Shot> stripShots = emptyStrip();
    std::vector<QString> measured = std::vector<QString>(stripSize);
    int nextField = 0;
};

void checkPosition(const QString &position, const QString &body)
{
    bool converts = false;
    const double number = position.toDouble(&converts);
    fuzzCheck(converts && std::isfinite(number), "a decoded position is a finite number",
              position + QStringLiteral(" from ") + body);
}

} // namespace

int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The first byte says how many of the following bytes are read lengths
    // (its lowest three bits) and the competitor's scoring (the next bit); the
    // lengths are used in turn until the rest of the input is read.
    if (size == 0)
        return 0;
    const size_t cuts = std::min<size_t>(data[0] % 8, size - 1);
    const int scoring = (data[0] >> 3) % 2;
    const uint8_t *lengths = data + 1;
    const QByteArray line = inputBytes(data + 1 + cuts, size - 1 - cuts);

    QString receiveBuffer;
    Strip strip(scoring);
    int position = 0;
    size_t read = 0;
    while (position < line.size()) {
        const int length = cuts == 0 ? line.size() : 1 + lengths[read++ % cuts] % 32;
        const QString chunk = lineText(line.mid(position, length));
        position += length;
        fuzzCheck(!chunk.contains(QChar(0)), "a chunk's text ends before its first NUL", chunk);
        Logger::formatLine(0, QString(), QStringLiteral("Recieved from device: ") + chunk, INFO);
        if (!appendChunk(receiveBuffer, chunk))
            continue;
        const QString message = receiveBuffer;
        receiveBuffer.clear();
        if (!isShotMessage(message))
            continue;
        const QString body = message.chopped(2);
        const std::vector<Shot> shots = decodeShots(body);
        Logger::formatLine(0, QString(), shotsLogText(body, shots), DEBUG);
        for (const Shot &shot : shots) {
            checkPosition(shot.xPos, body);
            checkPosition(shot.yPos, body);
        }
        strip.take(shots);
    }
    strip.confirm();
    return 0;
}
