#ifndef INIBYTES_H
#define INIBYTES_H

#include <QByteArray>
#include <QVariantMap>

#include <optional>

// The keys of an INI file as QSettings reads and writes it (sections become
// key prefixes, "[General]" none; arrays are "group/N/field" and
// "group/size"), in UTF-8, to and from the file's bytes. QSettings reads only
// files, so the bytes pass through a private temporary file: the caller
// decides when and how the real file is read and replaced.

struct IniKeys
{
    QVariantMap keys;
    // False when some line could not be read; the keys hold the rest.
    bool complete = true;
};

// Nothing when no temporary file can be written. A UTF-8 byte order mark
// (written by some editors) is skipped.
std::optional<IniKeys> iniKeysFromBytes(const QByteArray &bytes);
// In UTF-8, so that a person can read and edit the file; a text UTF-8 would
// not carry through QSettings makes the whole file ASCII with escapes, which
// reads back the same. Nothing when no temporary file can be written, or
// what was written does not read back as the keys (a file cut short).
std::optional<QByteArray> iniBytesFromKeys(const QVariantMap &keys);

#endif // INIBYTES_H
