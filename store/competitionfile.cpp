/*
 * Keeps the competition record and one shared ini file in step, in both directions. The
 * constructor makes the file when it is missing, reads it, and only then becomes the record's
 * store and starts the watcher and the timer. Both of these call look, which reads the file again
 * when its stamp differs from m_stamp. Changes made at this station come in through store, which
 * merges them into the file's present keys under the lock. read and store both note the stamp and
 * the bytes, so a station does not take its own write for somebody else's change.
 */
#include "competitionfile.h"

#include "competitionkeys.h"
#include "competitionlock.h"
#include "inibytes.h"
#include "logger.h"
#include "replacefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace {

constexpr int lookIntervalMs = 1000;

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// The keys whose values differ between two versions of the file, for the log.
QStringList differentKeys(const QVariantMap &before, const QVariantMap &after)
{
    QStringList keys = before.keys() + after.keys();
    keys.removeDuplicates();
    QStringList different;
    for (const QString &key : keys) {
        // Compared as text, since a value read from the file is a string while a new one may be a
        // number or a flag: "3" and 3 are no difference. Presence is compared as well, because a
        // missing key and an empty value give the same text.
        if (before.value(key).toString() != after.value(key).toString()
            || before.contains(key) != after.contains(key))
            different << key;
    }
    return different;
}

// The file's keys pass through a temporary file (see inibytes.h).
QString noTemporaryFile()
{
    Logger::log(QStringLiteral("No temporary file can be written in %1: the competition file is "
                               "left as it was")
                        .arg(shown(QDir::tempPath())),
                ERROR);
    return QStringLiteral("Do dočasné složky %1 nelze zapsat, a proto nelze změnit ani soubor "
                          "závodu. Zkontrolujte místo na disku.")
            .arg(shown(QDir::tempPath()));
}

} // namespace

QString CompetitionFile::fileName()
{
    return QStringLiteral("soutez.ini");
}

// The path is made absolute once, so a later change of the working directory does not lead to
// another file.
CompetitionFile::CompetitionFile(Competition &record, const QSettings &stationSettings,
                                 QObject *parent)
    : QObject(parent), m_record(record), m_path(QDir::current().absoluteFilePath(fileName()))
{
    Logger::log(QStringLiteral("Competition file: ") + shown(m_path), INFO);
    if (!QFileInfo::exists(m_path))
        createFrom(stationSettings);
    read(true);
    m_record.setStore(this);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &CompetitionFile::look);
    connect(&m_lookTimer, &QTimer::timeout, this, &CompetitionFile::look);
    m_lookTimer.start(lookIntervalMs);
}

CompetitionFile::~CompetitionFile()
{
    // Another store may have taken this one's place in the meantime, and that one must stay set.
    if (m_record.store() == this)
        m_record.setStore(nullptr);
}

// Hands the values to the record itself only when no file comes out of it. Otherwise the
// constructor's read takes them from the file, whether this station or another made it; that read
// leaves the record alone while the file is missing.
void CompetitionFile::createFrom(const QSettings &stationSettings)
{
    const QString source = shown(stationSettings.fileName());
    const CompetitionValues values =
            competitionValuesFromKeys(competitionKeysOf(stationSettings), source);
    const CompetitionLock lock;
    if (!lock.isLocked()) {
        Logger::log(QStringLiteral("Competition file %1 not created: the lock is held by %2; "
                                   "the settings of %3 hold until the file is there")
                            .arg(shown(m_path), lock.holder(), source),
                    WARNING);
        m_record.takeValues(values);
        return;
    }
    // Another station may have made it while this one waited for the lock.
    if (QFileInfo::exists(m_path))
        return;
    const std::optional<QByteArray> bytes = iniBytesFromKeys(competitionKeys(values));
    if (!bytes || !replaceFile(m_path, *bytes)) {
        Logger::log(QStringLiteral("Competition file %1 could not be written: the settings of "
                                   "%2 hold for this run")
                            .arg(shown(m_path), source),
                    ERROR);
        m_record.takeValues(values);
        return;
    }
    Logger::log(QStringLiteral("Competition file created from ") + source, INFO);
}

CompetitionFile::Stamp CompetitionFile::stampNow() const
{
    // A new QFileInfo each time, since one that is kept answers from its cache. A missing file
    // gives the same stamp again and again, so look stays quiet until the file appears.
    const QFileInfo info(m_path);
    return Stamp { info.exists(), info.exists() ? info.size() : -1,
                   info.exists() ? info.lastModified() : QDateTime() };
}

void CompetitionFile::watch()
{
    // A file replaced whole is a new file: the watch of the old one has gone.
    if (!m_watcher.files().contains(m_path) && QFileInfo::exists(m_path))
        m_watcher.addPath(m_path);
}

void CompetitionFile::look()
{
    // Done before the stamp is compared, so that a watch that was lost or could not be set is
    // tried again at each tick, even when nothing changed.
    watch();
    if (stampNow() == m_stamp)
        return;
    read(false);
}

void CompetitionFile::read(bool opening)
{
    // Taken before the content is read: a write that lands during the read then shows as a new
    // stamp at the next look. Taken afterwards, it would cover that write and the older content
    // would stay.
    m_stamp = stampNow();
    if (!m_stamp.exists) {
        if (m_present)
            Logger::log(QStringLiteral("Competition file %1 has gone: this station keeps its "
                                       "settings, and its next change writes the file anew")
                                .arg(shown(m_path)),
                        WARNING);
        m_present = false;
        return;
    }
    m_present = true;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) {
        // Logged when the file turns from readable to unreadable, not again while that lasts; the
        // opening read logs in either case.
        if (m_readable || opening)
            Logger::log(QStringLiteral("Competition file %1 cannot be read (%2): %3")
                                .arg(shown(m_path), file.errorString(),
                                     opening ? QStringLiteral("the defaults hold")
                                             : QStringLiteral("this station keeps its "
                                                              "settings")),
                        WARNING);
        m_readable = false;
        if (opening)
            m_record.takeValues(CompetitionValues::defaults());
        return;
    }
    const QByteArray bytes = file.readAll();
    m_readable = true;
    watch();
    // Opening must go on even so: m_bytes starts empty, and an empty file would pass for one
    // already read, leaving the record without its values.
    if (!opening && bytes == m_bytes)
        return;
    const std::optional<IniKeys> keys = iniKeysFromBytes(bytes);
    if (!keys) {
        Logger::log(QStringLiteral("Competition file %1 not read: no temporary file can be "
                                   "written")
                            .arg(shown(m_path)),
                    WARNING);
        return;
    }
    // Noted only once the keys are out, or the next read of the same bytes would stop above as if
    // they had reached the record.
    m_bytes = bytes;
    if (!keys->complete)
        Logger::log(QStringLiteral("Competition file %1 holds lines that cannot be read: the "
                                   "rest is used")
                            .arg(shown(m_path)),
                    WARNING);
    if (keys->keys.isEmpty())
        Logger::log(QStringLiteral("Competition file %1 holds no settings: the defaults hold")
                            .arg(shown(m_path)),
                    WARNING);
    m_record.takeValues(competitionValuesFromKeys(keys->keys, shown(m_path)));
}

// Returns the values the file now holds, which may include changes of other stations besides
// 'after'. On failure it returns nothing, sets 'reason' for the operator and leaves m_bytes and
// m_stamp as they were.
std::optional<CompetitionValues> CompetitionFile::store(const CompetitionValues &before,
                                                        const CompetitionValues &after,
                                                        QString &reason)
{
    const CompetitionLock lock;
    if (!lock.isLocked()) {
        reason = lock.refusal();
        return std::nullopt;
    }
    // The file as it is now, under the lock: another station may have changed
    // it since this one read it. A file that is gone is made anew from what
    // this station holds.
    QVariantMap stored = competitionKeys(m_record.values());
    if (QFileInfo::exists(m_path)) {
        QFile file(m_path);
        if (!file.open(QIODevice::ReadOnly)) {
            Logger::log(QStringLiteral("Competition file %1 cannot be read, nothing changed in "
                                       "it: %2")
                                .arg(shown(m_path), file.errorString()),
                        ERROR);
            reason = QStringLiteral("Soubor závodu %1 nelze přečíst, a proto do něj nelze nic "
                                    "zapsat (%2).")
                             .arg(shown(m_path), file.errorString());
            return std::nullopt;
        }
        const std::optional<IniKeys> keys = iniKeysFromBytes(file.readAll());
        // Ends here instead of going on with the record's own keys, which would write over what
        // other stations have stored.
        if (!keys) {
            reason = noTemporaryFile();
            return std::nullopt;
        }
        stored = keys->keys;
    }
    // Only what differs between 'before' and 'after' goes in: if another station has set teamSize
    // to 4 while this one still holds 3 and changes the name, the file gets the new name and keeps
    // the 4.
    const QVariantMap changed = changedCompetitionKeys(stored, before, after);
    const std::optional<QByteArray> bytes = iniBytesFromKeys(changed);
    if (!bytes) {
        reason = noTemporaryFile();
        return std::nullopt;
    }
    if (!replaceFile(m_path, *bytes)) {
        Logger::log(QStringLiteral("Competition file %1 could not be written, it is left as it "
                                   "was")
                            .arg(shown(m_path)),
                    ERROR);
        reason = QStringLiteral("Soubor závodu %1 se nepodařilo zapsat. Zkontrolujte místo na "
                                "disku a že složka závodu existuje.")
                         .arg(shown(m_path));
        return std::nullopt;
    }
    Logger::log(
            QStringLiteral("Competition file %1 changed: %2")
                    .arg(shown(m_path), differentKeys(stored, changed).join(QStringLiteral(", "))),
            INFO);
    // Noted as already read: look finds the stamp unchanged, and should it differ after all, read
    // stops at the equal bytes.
    m_bytes = *bytes;
    m_stamp = stampNow();
    m_present = true;
    m_readable = true;
    watch();
    // What the other stations will read from it.
    const std::optional<IniKeys> written = iniKeysFromBytes(*bytes);
    // The file is already replaced here, so a failed reading back must not be reported as a failed
    // change; the merged keys serve instead.
    return competitionValuesFromKeys(written ? written->keys : changed, shown(m_path));
}
