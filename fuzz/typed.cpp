// A value the operator types: the typing rules, the normalisation and the
// validation. A value that passes is a score of 0.0 to 10.9, and passing it
// through the rules once more leaves it as it is.

#include "fuzzsupport.h"

#include "shot.h"

namespace {

void checkAccepted(const QString &typed, const QString &value, const char *rules)
{
    if (!isValidShotValue(value))
        return;
    const int tenths = valueTenths(value);
    const float number = value.toFloat();
    const QString detail = typed + QStringLiteral(" -> ") + value + QStringLiteral(" by ") + rules;
    fuzzCheck(tenths >= 0 && tenths <= 109 && number >= 0.0f && number <= 10.9f
                      && qRound(number * 10) == tenths,
              "an accepted value is a score of 0.0 to 10.9", detail);
    fuzzCheck(wholePoints(value) == tenths / 10 && (isTenValue(value) == (tenths >= 100)),
              "the whole points of an accepted value are its floor", detail);
    for (int scoring : { 0, 1 }) {
        QString again = value;
        normalizeTypedShotValue(again, scoring);
        fuzzCheck(again == value, "an accepted value stays as it is", detail);
    }
}

// The tenths that sums are made of agree with the numeric value of the text,
// for any text: one that is no value counts 0.
void checkTenths(const QString &text)
{
    const int tenths = valueTenths(text);
    if (tenths == 0)
        return;
    fuzzCheck(qAbs(text.toFloat() * 10 - tenths) < 0.5f, "tenths agree with the number", text);
}

} // namespace

int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The first byte chooses the scoring; the rest is the text of the field.
    if (size == 0)
        return 0;
    const int scoring = data[0] % 2;
    const QString typed =
            QString::fromUtf8(reinterpret_cast<const char *>(data + 1), static_cast<int>(size - 1));

    checkTenths(typed);
    QString value = typed;
    normalizeTypedShotValue(value, scoring);
    checkAccepted(typed, value, scoring == 0 ? "typing, whole points" : "typing, tenths");
    checkTenths(value);

    // Shot insertion in the table and the input dialog repair values with the
    // shorthands alone.
    QString repaired = typed;
    normalizeShotValue(repaired);
    checkAccepted(typed, repaired, "shorthands");
    return 0;
}
