#ifndef STARTLISTIMPORTER_H
#define STARTLISTIMPORTER_H

#include "numberpairs.h"
#include "startlistimport.h"

#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>

#include <memory>

class QProgressDialog;
class QWidget;

// Runs a start list import (importStartList) on a thread of its own, so the
// window goes on answering. Once the import takes longer than a moment, a
// progress dialog modal to the window shows how far it is; its Cancel (or
// Escape, or Enter) stops the import before its write begins, never after:
// a write that has begun completes. One import runs at a time.
class StartListImporter : public QObject
{
    Q_OBJECT

public:
    // What an import did, with the pairs it stored arranged for the form's
    // pairs off the window's thread: for a large list that would take the
    // window longer than a frame.
    struct Outcome
    {
        StartListImport import;
        NumberPairs pairs;
    };

    explicit StartListImporter(QWidget *window);
    // Cancels an import that runs and waits for it, so no file is left half
    // written; what it did is in the log.
    ~StartListImporter() override;

    bool isRunning() const { return m_watcher != nullptr; }
    // Starts the import; false, with nothing started, while another one runs.
    bool start(const StartListImportJob &job);
    // Cancels the import that runs and waits for it: its outcome, without
    // finished() being emitted; none when no import runs.
    std::shared_ptr<Outcome> cancelAndWait();

signals:
    void finished(const std::shared_ptr<StartListImporter::Outcome> &outcome);

private:
    void showProgress();
    void followProgress();
    void cancelRequested();
    std::shared_ptr<Outcome> takeOutcome();

    QWidget *m_window;
    QThreadPool m_thread;
    QFutureWatcher<std::shared_ptr<Outcome>> *m_watcher = nullptr;
    std::shared_ptr<StartListImportControl> m_control;
    QPointer<QProgressDialog> m_dialog;
    QTimer m_followTimer;
};

// Asks before a start list larger than largeStartListBytes is imported; Ne
// (the default, also for Enter and Escape) imports nothing. True for a file
// of the usual size, without asking.
bool confirmLargeStartList(QWidget *parent, const QString &fileName);

#endif // STARTLISTIMPORTER_H
