/*
 * Escapes a text for HTML in a single pass over its characters, so the "&" of an entity just
 * written is not escaped again.
 */
#include "htmltext.h"

QString htmlEscaped(const QString &text)
{
    QString result;
    // Only a starting size: an entity is longer than its character, and the string grows when
    // needed.
    result.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            result += QStringLiteral("&amp;");
            break;
        case '<':
            result += QStringLiteral("&lt;");
            break;
        case '>':
            result += QStringLiteral("&gt;");
            break;
        case '\'':
            result += QStringLiteral("&#39;");
            break;
        case '"':
            result += QStringLiteral("&quot;");
            break;
        default:
            result += c;
        }
    }
    return result;
}
