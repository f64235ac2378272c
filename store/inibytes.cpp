#include "inibytes.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

namespace {

const QString iniName = QStringLiteral("settings.ini");

void useUtf8(QSettings &settings)
{
    settings.setIniCodec("UTF-8");
}

} // namespace

std::optional<IniKeys> iniKeysFromBytes(const QByteArray &bytes)
{
    const QTemporaryDir folder;
    if (!folder.isValid())
        return std::nullopt;
    const QString path = folder.filePath(iniName);
    {
        QFile file(path);
        const QByteArray bom("\xEF\xBB\xBF");
        const QByteArray content = bytes.startsWith(bom) ? bytes.mid(bom.size()) : bytes;
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()
            || !file.flush())
            return std::nullopt;
    }
    QSettings settings(path, QSettings::IniFormat);
    useUtf8(settings);
    IniKeys read;
    for (const QString &key : settings.allKeys())
        read.keys.insert(key, settings.value(key));
    read.complete = settings.status() == QSettings::NoError;
    return read;
}

std::optional<QByteArray> iniBytesFromKeys(const QVariantMap &keys)
{
    const QTemporaryDir folder;
    if (!folder.isValid())
        return std::nullopt;
    const QString path = folder.filePath(iniName);
    {
        QSettings settings(path, QSettings::IniFormat);
        useUtf8(settings);
        for (auto key = keys.cbegin(); key != keys.cend(); ++key)
            settings.setValue(key.key(), key.value());
        settings.sync();
        if (settings.status() != QSettings::NoError)
            return std::nullopt;
    }
    QFile file(path);
    if (keys.isEmpty())
        return QByteArray();
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}
