#include "liveresultswriter.h"

#include "resultslistexport.h"

#include <QWidget>
#include <QtConcurrent>

LiveResultsWriter::LiveResultsWriter(QWidget *parent, JobSource source)
    : QObject(parent), m_parent(parent), m_source(std::move(source))
{
    m_thread.setMaxThreadCount(1);
}

LiveResultsWriter::~LiveResultsWriter()
{
    // No box any more: a file that cannot be written has its log line.
    if (m_running)
        takeOutcome(m_running);
    if (m_due) {
        start();
        if (m_running)
            takeOutcome(m_running);
    }
}

void LiveResultsWriter::write()
{
    if (m_running)
        m_due = true;
    else
        start();
}

void LiveResultsWriter::finishRunning()
{
    m_due = false;
    // The caller's own writing of the same files tells of what fails now.
    if (m_running)
        takeOutcome(m_running);
}

LiveResultsWriter::Outcome LiveResultsWriter::run(const Job &job)
{
    LogCapture capture;
    Outcome outcome;
    outcome.failure = writeLiveResultsFiles(job.read(), job.scoring, job.categories, job.info);
    outcome.log = capture.takeLines();
    return outcome;
}

void LiveResultsWriter::start()
{
    m_due = false;
    const std::optional<Job> job = m_source();
    if (!job)
        return;
    m_running = new Watcher(this);
    Watcher *watcher = m_running;
    connect(watcher, &Watcher::finished, this, [this, watcher] { finish(watcher); });
    watcher->setFuture(QtConcurrent::run(&m_thread, &LiveResultsWriter::run, *job));
}

void LiveResultsWriter::finish(Watcher *watcher)
{
    // A writing whose end was waited for is done with already.
    if (watcher != m_running)
        return;
    const QString failure = takeOutcome(watcher);
    // The next writing starts before the box waits for the operator; while
    // a box is open, later failures have their log lines only.
    if (m_due)
        start();
    if (m_reporting)
        return;
    m_reporting = true;
    reportUnwrittenLists(m_parent, failure);
    m_reporting = false;
}

QString LiveResultsWriter::takeOutcome(Watcher *watcher)
{
    watcher->waitForFinished();
    const Outcome outcome = watcher->result();
    m_running = nullptr;
    watcher->deleteLater();
    Logger::log(outcome.log);
    return outcome.failure;
}
