#ifndef COMPETITIONFILE_H
#define COMPETITIONFILE_H

#include "competition.h"

#include <QByteArray>
#include <QDateTime>
#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

class QSettings;

// The competition file "soutez.ini" in the working directory (the competition
// folder), shared by every station working there: the store of the
// competition record. Every change is made at once, whole, under the
// competition lock, to the file as it is at that moment. What another station
// writes reaches the record within about a second: the file is watched, and
// also looked at every second (its size and time, which costs nothing),
// since a network folder may send no notice of a change.
class CompetitionFile : public QObject, public CompetitionStore
{
    Q_OBJECT

public:
    // Reads the file into the record and becomes its store. A folder without
    // the file gets one made from the competition keys of the station's
    // settings (config.ini), so a station that worked alone goes on as it was.
    CompetitionFile(Competition &record, const QSettings &stationSettings,
                    QObject *parent = nullptr);
    ~CompetitionFile() override;

    static QString fileName();
    QString path() const { return m_path; }

    std::optional<CompetitionValues> store(const CompetitionValues &before,
                                           const CompetitionValues &after,
                                           QString &reason) override;

private:
    // What the folder tells of the file without reading it.
    struct Stamp
    {
        bool exists = false;
        qint64 size = -1;
        QDateTime modified;
        bool operator==(const Stamp &other) const
        {
            return exists == other.exists && size == other.size && modified == other.modified;
        }
    };

    void createFrom(const QSettings &stationSettings);
    void look();
    void read(bool opening);
    Stamp stampNow() const;
    void watch();

    Competition &m_record;
    QString m_path;
    QFileSystemWatcher m_watcher { this };
    QTimer m_lookTimer { this };
    Stamp m_stamp;
    // The bytes last read or written: a file touched but not changed is no change.
    QByteArray m_bytes;
    // What was last logged, so a lasting fault is logged once.
    bool m_present = false;
    bool m_readable = true;
};

#endif // COMPETITIONFILE_H
