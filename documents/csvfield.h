#ifndef CSVFIELD_H
#define CSVFIELD_H

#include <QString>

// One field of a ";"-separated file written so that a spreadsheet reads it
// back as the same text and never as a formula: a field that begins with "=",
// "+", "-", "@", a tab or a carriage return gets a leading "'", and then a
// field holding ";", a quote or a line break is quoted with the quote doubled.
QString csvField(const QString &text);

#endif // CSVFIELD_H
