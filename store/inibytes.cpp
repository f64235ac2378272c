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

// What a value reads as, to tell whether it came back as written.
QString valueText(const QVariant &value)
{
    return value.type() == QVariant::StringList ? value.toStringList().join(QChar(QChar::LineFeed))
                                                : value.toString();
}

bool sameKeys(const QVariantMap &written, const QVariantMap &read)
{
    if (written.keys() != read.keys())
        return false;
    for (auto key = written.cbegin(); key != written.cend(); ++key) {
        if (valueText(key.value()) != valueText(read.value(key.key())))
            return false;
    }
    return true;
}

// The keys as QSettings writes them, in UTF-8 or, without it, with every
// letter beyond ASCII escaped.
std::optional<QByteArray> writtenBytes(const QVariantMap &keys, bool utf8)
{
    const QTemporaryDir folder;
    if (!folder.isValid())
        return std::nullopt;
    const QString path = folder.filePath(iniName);
    {
        QSettings settings(path, QSettings::IniFormat);
        if (utf8)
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
    // QSettings ends lines with CR LF on Windows: the competition's file has
    // the same bytes whichever system wrote it.
    return file.readAll().replace("\r\n", "\n");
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
    // Only bytes that read back as the keys count: QSettings may report a
    // temporary file cut short by a full disk as written, and such bytes must
    // never replace a file.
    const auto readsBack = [&keys](const std::optional<QByteArray> &bytes) {
        if (!bytes)
            return false;
        const std::optional<IniKeys> back = iniKeysFromBytes(*bytes);
        return back && sameKeys(keys, back->keys);
    };
    // QSettings writes UTF-8 a character unit at a time and so drops what
    // lies beyond 16 bits (an emoji in a name); its escapes keep it.
    std::optional<QByteArray> bytes = writtenBytes(keys, true);
    if (!bytes)
        return std::nullopt;
    if (readsBack(bytes))
        return bytes;
    bytes = writtenBytes(keys, false);
    return readsBack(bytes) ? bytes : std::nullopt;
}
