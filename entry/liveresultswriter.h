#ifndef LIVERESULTSWRITER_H
#define LIVERESULTSWRITER_H

#include "competitionsettings.h"
#include "fileio.h"
#include "logger.h"
#include "ranking.h"

#include <QFutureWatcher>
#include <QObject>
#include <QStringList>
#include <QThreadPool>

#include <functional>
#include <optional>

class QWidget;

// Keeps the results lists current without holding up the window: a writing
// reads the competition files, ranks and writes the lists on a thread of its
// own. One writing runs at a time; asked again while one runs, it makes
// exactly one more after it, which reads everything stored meanwhile, so the
// last lists written are never stale.
class LiveResultsWriter : public QObject
{
    Q_OBJECT

public:
    // What one writing needs, taken on the window's thread as it starts.
    struct Job
    {
        ShooterEntriesReader read;
        DisciplineScoring scoring;
        CompetitionInfo info;
        std::vector<Category> categories; // each category's course of fire
    };
    // No job when the lists are no longer to be kept current.
    using JobSource = std::function<std::optional<Job>()>;

    // Files that cannot be written are reported in a box on parent.
    LiveResultsWriter(QWidget *parent, JobSource source);
    // Waits for the writing that runs and makes the one still due, so the
    // lists left behind hold everything stored.
    ~LiveResultsWriter() override;

    void write();
    // Waits for the writing that runs and forgets the one due: the caller
    // writes the lists itself at once.
    void finishRunning();

private:
    struct Outcome
    {
        QString failure;
        std::vector<LogLine> log;
    };
    using Watcher = QFutureWatcher<Outcome>;

    static Outcome run(const Job &job);
    void start();
    void finish(Watcher *watcher);
    QString takeOutcome(Watcher *watcher);

    QWidget *m_parent;
    JobSource m_source;
    QThreadPool m_thread;
    Watcher *m_running = nullptr;
    bool m_due = false;
    bool m_reporting = false;
};

#endif // LIVERESULTSWRITER_H
