#include "competitorsfeed.h"

#include "fileio.h"

#include <QtConcurrent>

namespace {

// Often enough that a strip stored at another station shows while its
// competitor is still at the line; seldom enough that looking at thousands of
// files costs nothing the office would notice.
constexpr int pollIntervalMs = 1500;
// A strip stores its shots, an import its competitors, one by one: the files
// are looked at once they are all written.
constexpr int writtenDelayMs = 100;

} // namespace

struct CompetitorsFeed::State
{
    State(const QString &shootersPath, const QString &resultsFolder,
          CompetitorsScan::ResultsPath resultsPath)
        : shootersPath(shootersPath),
          resultsFolder(resultsFolder),
          scan(shootersPath, std::move(resultsPath))
    {
    }

    const QString shootersPath;
    const QString resultsFolder;
    CompetitorsScan scan;
    std::vector<CompetitorRow> rows;
};

CompetitorsFeed::CompetitorsFeed(const fileIO *store, QObject *parent)
    : QObject(parent), m_store(store)
{
    m_thread.setMaxThreadCount(1);
    // Counted from the end of a look: a slow network folder is not asked again
    // and again without a pause.
    m_pollTimer.setSingleShot(true);
    m_pollTimer.setInterval(pollIntervalMs);
    m_writtenTimer.setSingleShot(true);
    m_writtenTimer.setInterval(writtenDelayMs);
    connect(&m_pollTimer, &QTimer::timeout, this, &CompetitorsFeed::lookNow);
    connect(&m_writtenTimer, &QTimer::timeout, this, &CompetitorsFeed::lookNow);
}

CompetitorsFeed::~CompetitorsFeed()
{
    if (m_running)
        m_running->waitForFinished();
}

void CompetitorsFeed::start()
{
    m_following = true;
    lookNow();
}

void CompetitorsFeed::stop()
{
    m_following = false;
    m_pollTimer.stop();
    m_writtenTimer.stop();
    m_due = false;
}

void CompetitorsFeed::lookNow()
{
    if (m_running) {
        m_due = true;
        return;
    }
    m_due = false;
    m_pollTimer.stop();
    const bool handOver = m_handOverDue;
    m_handOverDue = false;
    m_running = new Watcher(this);
    connect(m_running, &Watcher::finished, this, &CompetitorsFeed::finish);
    m_running->setFuture(
            QtConcurrent::run(&m_thread, &CompetitorsFeed::look, currentState(), handOver));
}

void CompetitorsFeed::filesWritten()
{
    if (!m_following)
        return;
    if (m_running)
        m_runningIsStale = true;
    m_writtenTimer.start();
}

CompetitorsFeed::Outcome CompetitorsFeed::look(std::shared_ptr<State> state, bool handOver)
{
    Outcome outcome { state, std::nullopt };
    if (state->scan.look()) {
        state->rows = competitorRows(state->scan.competitors(), state->rows);
        handOver = true;
    }
    if (handOver)
        outcome.rows = state->rows;
    return outcome;
}

std::shared_ptr<CompetitorsFeed::State> CompetitorsFeed::currentState()
{
    const QString shootersPath = m_store->shootersFilePath();
    const QString resultsFolder = m_store->getResultsFolder();
    // Another folder chosen meanwhile: its competitors are read anew.
    if (!m_state || m_state->shootersPath != shootersPath
        || m_state->resultsFolder != resultsFolder)
        m_state = std::make_shared<State>(shootersPath, resultsFolder, m_store->resultsFilePath());
    return m_state;
}

void CompetitorsFeed::finish()
{
    Watcher *watcher = m_running;
    m_running = nullptr;
    watcher->deleteLater();
    const Outcome outcome = watcher->result();
    const bool stale = m_runningIsStale;
    m_runningIsStale = false;
    if (outcome.rows && outcome.state == m_state) {
        // Read before this station's own write: the look after it hands the
        // rows over, whether they change again or not.
        if (stale)
            m_handOverDue = true;
        else
            emit competitorsRead(*outcome.rows);
    }
    if (m_due)
        lookNow();
    else if (m_following)
        m_pollTimer.start();
}
