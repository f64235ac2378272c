#include "fuzzsupport.h"

#include "formats.h"

#include <QBuffer>
#include <QTextCodec>

#include <cstdio>
#include <cstdlib>

int LLVMFuzzerInitialize(int *, char ***)
{
    // The start list reader still takes valid UTF-8 in the local 8-bit
    // encoding; pin it to UTF-8, so that a run does not depend on the locale of
    // the shell that started it.
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    return 0;
}

void fuzzCheck(bool holds, const char *property, const QString &detail)
{
    if (holds)
        return;
    std::fprintf(stderr, "Property broken: %s\n%s\n", property, qUtf8Printable(detail));
    std::abort();
}

QByteArray inputBytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), static_cast<int>(size));
}

void forEachFileLine(const QByteArray &bytes, const std::function<void(const QString &)> &take)
{
    QByteArray content = bytes;
    QBuffer buffer(&content);
    // Opened as the file store opens its files.
    buffer.open(QIODevice::ReadOnly);
    readTextLines(buffer, [&](const QString &line) {
        take(line);
        return true;
    });
}

bool encodableInUtf8(const QString &text)
{
    // Not QTextCodec::canEncode: it takes a high surrogate at the very end for
    // the start of a pair still to come.
    return QString::fromUtf8(text.toUtf8()) == text;
}
