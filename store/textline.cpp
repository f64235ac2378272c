#include "textline.h"

#include <QTextCodec>

QString decodedLine(const QByteArray &bytes, LineEncoding *encoding)
{
    QTextCodec::ConverterState state;
    const QString utf8 =
            QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
    const bool valid = state.invalidChars == 0 && state.remainingChars == 0;
    if (encoding)
        *encoding = valid ? LineEncoding::Utf8 : LineEncoding::Windows1250;
    // A byte-order mark is no text of the line (Windows programs put one
    // before the first).
    if (valid)
        return utf8.startsWith(QChar(0xFEFF)) ? utf8.mid(1) : utf8;
    // Every Qt build carries Windows-1250.
    return QTextCodec::codecForName("Windows-1250")->toUnicode(bytes);
}
