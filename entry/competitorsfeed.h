#ifndef COMPETITORSFEED_H
#define COMPETITORSFEED_H

#include "competitorsmodel.h"

#include <QFutureWatcher>
#include <QObject>
#include <QThreadPool>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class fileIO;

// Keeps the competitors window up with the competition files, whoever writes
// them: while it follows them it looks at the files 1.5 s after each look (on
// a network folder the notices of changed files do not come) and soon after
// this station wrote them, on a thread of its own, reading only the files that
// changed. One look runs at a time; asked again meanwhile, it makes one more
// after it.
class CompetitorsFeed : public QObject
{
    Q_OBJECT

public:
    explicit CompetitorsFeed(const fileIO *store, QObject *parent = nullptr);
    // Waits for the look that runs.
    ~CompetitorsFeed() override;

    void start();
    void stop();
    // Looks now, or right after the look that runs.
    void lookNow();
    // This station wrote the files: a look that runs may have read them before,
    // so its competitors are not handed over, and the next look comes soon.
    void filesWritten();

signals:
    // Each time a look found a competitor or his shots changed.
    void competitorsRead(const std::vector<CompetitorRow> &rows);

private:
    // What a look works on; only the one look that runs touches it.
    struct State;
    struct Outcome
    {
        std::shared_ptr<State> state;
        std::optional<std::vector<CompetitorRow>> rows;
    };
    using Watcher = QFutureWatcher<Outcome>;

    static Outcome look(std::shared_ptr<State> state, bool handOver);
    std::shared_ptr<State> currentState();
    void finish();

    const fileIO *m_store;
    std::shared_ptr<State> m_state;
    QThreadPool m_thread;
    QTimer m_pollTimer;
    QTimer m_writtenTimer;
    Watcher *m_running = nullptr;
    bool m_following = false;
    bool m_due = false;
    bool m_runningIsStale = false;
    bool m_handOverDue = false;
};

#endif // COMPETITORSFEED_H
