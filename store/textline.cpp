#include "textline.h"

#include <QTextCodec>

#include <algorithm>

QString decodedLine(const QByteArray &bytes, LineEncoding *encoding)
{
    if (encoding)
        *encoding = LineEncoding::Utf8;
    // Most lines are plain ASCII: valid UTF-8, without a byte-order mark, and
    // read many thousand times when every results file is read.
    if (std::all_of(bytes.cbegin(), bytes.cend(), [](char byte) { return uchar(byte) < 0x80; }))
        return QString::fromLatin1(bytes.constData(), bytes.size()); // NUL bytes too
    static QTextCodec *const utf8Codec = QTextCodec::codecForName("UTF-8");
    QTextCodec::ConverterState state;
    const QString utf8 = utf8Codec->toUnicode(bytes.constData(), bytes.size(), &state);
    const bool valid = state.invalidChars == 0 && state.remainingChars == 0;
    // A byte-order mark is no text of the line (Windows programs put one
    // before the first).
    if (valid)
        return utf8.startsWith(QChar(0xFEFF)) ? utf8.mid(1) : utf8;
    if (encoding)
        *encoding = LineEncoding::Windows1250;
    // Every Qt build carries Windows-1250.
    static QTextCodec *const windows1250 = QTextCodec::codecForName("Windows-1250");
    return windows1250->toUnicode(bytes);
}
