#ifndef TEXTLINE_H
#define TEXTLINE_H

#include <QByteArray>
#include <QString>

// How the bytes of one line of a text file were read.
enum class LineEncoding { Utf8, Windows1250 };

// One line of a file as its writer meant it: UTF-8 when the bytes are valid
// UTF-8 (plain ASCII among them), else Windows-1250, the encoding of the Czech
// Windows programs that write start lists and of files kept by older versions.
// Decided per line, so one stray byte garbles nothing beyond its own line.
// A UTF-8 byte-order mark at the start is dropped.
QString decodedLine(const QByteArray &bytes, LineEncoding *encoding = nullptr);

#endif // TEXTLINE_H
