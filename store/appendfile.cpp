#include "appendfile.h"

#include <QFile>

bool appendToFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered))
        return false;
    const qint64 oldSize = file.size();
    QByteArray appended = bytes;
    if (oldSize > 0 && file.seek(oldSize - 1) && file.peek(1) != "\n")
        appended.prepend(bytes.endsWith("\r\n") ? "\r\n" : "\n");
    if (file.write(appended) == appended.size())
        return true;
    file.resize(oldSize);
    return false;
}
