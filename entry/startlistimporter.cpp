/*
 * Runs one start list import on a pool thread while the window's thread watches it through a
 * QFutureWatcher. start() creates the control shared with the worker, the watcher and a hidden
 * progress dialog, which a timer later updates by polling the control. Both ways an import ends,
 * the watcher's finished signal and cancelAndWait(), go through takeOutcome(), which clears that
 * state so that the next start() is accepted. The question about large files stands apart: start()
 * does not ask it.
 */
#include "startlistimporter.h"

#include "logger.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QWidget>
#include <QtConcurrent>

#include <limits>

namespace {

// A quick import shows no dialog at all.
constexpr int showDelayMs = 300;
constexpr int followIntervalMs = 50;

} // namespace

StartListImporter::StartListImporter(QWidget *window) : QObject(window), m_window(window)
{
    m_thread.setMaxThreadCount(1);
    m_followTimer.setInterval(followIntervalMs);
    connect(&m_followTimer, &QTimer::timeout, this, &StartListImporter::followProgress);
}

StartListImporter::~StartListImporter()
{
    cancelAndWait();
}

bool StartListImporter::start(const StartListImportJob &job)
{
    // The watcher doubles as the running flag. It stays set until takeOutcome(), so an import
    // whose work is done but not yet collected still counts as running.
    if (m_watcher)
        return false;
    // A new control for each import, so an earlier cancel cannot stop this one. The worker holds
    // its own reference, which keeps the control alive after m_control is reset.
    m_control = std::make_shared<StartListImportControl>();
    m_watcher = new QFutureWatcher<std::shared_ptr<Outcome>>(this);
    // Connected before setFuture(), so the end of a very short import is not missed. takeOutcome()
    // runs before the signal goes out, so a receiver of finished() may already start another
    // import.
    connect(m_watcher, &QFutureWatcherBase::finished, this,
            [this] { emit finished(takeOutcome()); });
    // The lambda captures copies and not this object, so the worker touches none of its members.
    m_watcher->setFuture(QtConcurrent::run(&m_thread, [job, control = m_control] {
        auto outcome = std::make_shared<Outcome>();
        outcome->import = importStartList(job, control.get());
        for (const NumberPair &pair : outcome->import.pairsStored)
            insertNumberPair(outcome->pairs, pair.startNumber, pair.targetNumber);
        return outcome;
    }));

    m_dialog = new QProgressDialog(
            tr("Importuje se startovní listina %1…")
                    .arg(QDir::toNativeSeparators(QFileInfo(job.startListPath).fileName())),
            tr("Zrušit"), 0, StartListImportControl::progressRange, m_window);
    m_dialog->setWindowTitle(tr("Import startovní listiny"));
    m_dialog->setWindowModality(Qt::WindowModal);
    // Otherwise reaching the maximum would hide or reset the dialog while the import still runs.
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    // Shown when this object decides, not by the dialog's own estimate.
    m_dialog->setMinimumDuration(std::numeric_limits<int>::max());
    connect(m_dialog, &QProgressDialog::canceled, this, &StartListImporter::cancelRequested);
    // With the dialog as context, the pending call is dropped once the dialog is deleted.
    QTimer::singleShot(showDelayMs, m_dialog, [this] { showProgress(); });
    return true;
}

std::shared_ptr<StartListImporter::Outcome> StartListImporter::cancelAndWait()
{
    if (!m_watcher)
        return nullptr;
    // The result is not needed: when the write has already begun, takeOutcome() simply waits until
    // it completes.
    m_control->cancel();
    return takeOutcome();
}

void StartListImporter::showProgress()
{
    if (!m_watcher || !m_dialog)
        return;
    m_dialog->show();
    m_followTimer.start();
    followProgress();
}

// The last thing each caller does: setValue() of a modal dialog runs the event
// loop, in which the import may end and this object let go of its dialog.
void StartListImporter::followProgress()
{
    if (!m_dialog || !m_control)
        return;
    if (m_control->isWriting())
        m_dialog->setLabelText(tr("Zapisuje se do souborů závodu, import už nelze zrušit…"));
    m_dialog->setValue(m_control->progress());
}

// The dialog hides itself on Cancel, Escape or Enter; a write that has begun
// keeps it up until the import ends.
void StartListImporter::cancelRequested()
{
    if (!m_control || !m_dialog)
        return;
    // A successful cancel clears nothing here: the worker still has to return, and its outcome
    // arrives through finished() as usual.
    if (m_control->cancel()) {
        Logger::log(QStringLiteral("Start list import cancelled by the operator"), INFO);
        return;
    }
    m_dialog->show();
    followProgress();
}

// Needs a watcher. Called from its finished signal, the wait returns at once; from cancelAndWait()
// it blocks the window's thread until the worker returns.
std::shared_ptr<StartListImporter::Outcome> StartListImporter::takeOutcome()
{
    m_watcher->waitForFinished();
    std::shared_ptr<Outcome> outcome = m_watcher->result();
    // Drops a finished signal still to come, so an outcome handed out by cancelAndWait() is not
    // announced a second time.
    m_watcher->disconnect(this);
    // Not deleted directly, because this may be running inside the watcher's own signal.
    m_watcher->deleteLater();
    m_watcher = nullptr;
    m_control.reset();
    m_followTimer.stop();
    if (m_dialog) {
        m_dialog->disconnect(this);
        m_dialog->hide();
        // Deferred as well: the import may end in the event loop that the dialog's setValue()
        // runs.
        m_dialog->deleteLater();
    }
    return outcome;
}

bool confirmLargeStartList(QWidget *parent, const QString &fileName)
{
    const qint64 size = QFileInfo(fileName).size();
    // A file of exactly the limit passes, and so does a missing one, whose size Qt gives as 0.
    if (size <= largeStartListBytes)
        return true;
    const QLocale czech(QLocale::Czech);
    QMessageBox box(QMessageBox::Question, QObject::tr("Import startovní listiny"),
                    QObject::tr("Soubor %1 má %2 bajtů, víc než %3. Tak velkou startovní "
                                "listinu registrační systémy nevytvářejí: může jít o jiný nebo "
                                "poškozený soubor.\n\nPřesto ho importovat?")
                            .arg(QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath()),
                                 czech.toString(size), czech.toString(largeStartListBytes)),
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.button(QMessageBox::Yes)->setText(QObject::tr("Ano"));
    box.button(QMessageBox::No)->setText(QObject::tr("Ne"));
    // Return and Escape import nothing: a file this large takes a deliberate click.
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    if (box.exec() == QMessageBox::Yes)
        return true;
    Logger::log(QStringLiteral("Start list %1 of %2 bytes not imported: the operator declined")
                        .arg(fileName)
                        .arg(size),
                INFO);
    return false;
}
