#ifndef TEXTLIMITS_H
#define TEXTLIMITS_H

#include <QString>

// The longest texts a competitor keeps: longer ones come from a broken export
// or a paste gone wrong, and would slow every window and list of the office.
// Counted in Unicode code points, as the operator counts letters.
constexpr int maxNameLength = 100;
constexpr int maxDetailLength = 60;

// The number of Unicode code points of a text (a surrogate pair is one).
int codePointCount(const QString &text);

// The text cut to at most 'limit' code points, never inside a surrogate pair.
QString cappedText(const QString &text, int limit);

#endif // TEXTLIMITS_H
