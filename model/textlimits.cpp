/*
 * Counts and cuts QString text by code points, an unpaired surrogate counting as one.
 */
#include "textlimits.h"

int codePointCount(const QString &text)
{
    int count = 0;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        ++count;
    }
    return count;
}

QString cappedText(const QString &text, int limit)
{
    int count = 0;
    for (int i = 0; i < text.size(); ++i) {
        // Tested before i moves on, so the cut falls in front of a whole pair.
        if (count == limit)
            return text.left(i);
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        ++count;
    }
    return text;
}
