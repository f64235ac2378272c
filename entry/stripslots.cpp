/*
 * Holds the rules that tie a strip's slots to the texts of the input fields, as functions without
 * state of their own. A machine shot enters through slotFromMachine(). On confirmation
 * takeFieldTexts() must run before normalizeStrip(), which picks the repair for each value by the
 * typed flags it returns.
 */
#include "stripslots.h"

Shot emptySlot()
{
    return Shot { QString(), QStringLiteral("0.0"), QStringLiteral("0.0"), Accepted };
}

std::vector<Shot> emptyStrip()
{
    return std::vector<Shot>(stripSize, emptySlot());
}

Shot slotFromMachine(const Shot &shot)
{
    Shot slot = shot;
    if (slot.status == Rejected)
        slot.value.clear();
    return slot;
}

QColor fieldColor(ShotStatus status)
{
    switch (status) {
    case Accepted:
        return QColor(255, 255, 255);
    case Rejected:
        return QColor(250, 0, 0);
    case Flagged:
        break;
    }
    return QColor(250, 250, 0);
}

std::vector<bool> takeFieldTexts(std::vector<Shot> &strip, const QStringList &texts)
{
    std::vector<bool> typed(strip.size(), false);
    // The strip must hold at least as many slots as are visited here, since its own size is not
    // checked.
    for (int i = 0; i < stripSize && i < texts.size(); ++i) {
        // A rejected slot whose field stays empty counts as unchanged and keeps its Rejected
        // status; a typed value makes it Accepted.
        if (texts.at(i) != strip[i].value) {
            strip[i] = Shot { texts.at(i), QStringLiteral("0.0"), QStringLiteral("0.0"), Accepted };
            typed[i] = true;
        }
    }
    return typed;
}

bool awaitsTypedValue(const std::vector<Shot> &strip, const QStringList &texts)
{
    return !emptyRejectedFields(strip, texts).isEmpty();
}

QList<int> emptyRejectedFields(const std::vector<Shot> &strip, const QStringList &texts)
{
    QList<int> fields;
    for (int i = 0; i < stripSize && i < int(strip.size()) && i < texts.size(); ++i) {
        if (strip[i].status == Rejected && texts.at(i).isEmpty())
            fields << i + 1;
    }
    return fields;
}

int normalizeStrip(std::vector<Shot> &strip, const std::vector<bool> &typed, int scoring)
{
    for (int i = 0; i < static_cast<int>(strip.size()); ++i) {
        if (i < static_cast<int>(typed.size()) && typed[i])
            normalizeTypedShotValue(strip[i].value, scoring);
        else
            normalizeShotValue(strip[i].value);
        // On a return here the slots before this one stay repaired and the later ones are
        // untouched.
        if (!strip[i].value.isEmpty() && !isValidShotValue(strip[i].value))
            return i;
    }
    return -1;
}

QStringList heldValues(const QStringList &texts)
{
    QStringList values;
    for (const QString &text : texts) {
        if (!text.isEmpty())
            values << text;
    }
    return values;
}
