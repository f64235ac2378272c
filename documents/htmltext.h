#ifndef HTMLTEXT_H
#define HTMLTEXT_H

#include <QString>

// A text as HTML text or attribute value: "&", "<", ">", "'" and '"' written
// as entities, everything else as it is.
QString htmlEscaped(const QString &text);

#endif // HTMLTEXT_H
