#ifndef MODALANSWER_H
#define MODALANSWER_H

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

class QWidget;

// Waits (from the event loop) for the next modal widget and hands it to
// 'answer' through a queued call, so nested modal loops cannot dead-lock.
// Returns at once; the answer runs later, while the code under test is
// blocked in the modal widget's exec(). Deleting the returned watch gives up
// waiting: a watch left running would answer a box of a later test.
QPointer<QTimer> answerNextModal(std::function<void(QWidget *modal)> answer, int timeoutMs = 10000);

// Answers the next message box by pressing the button with the given text
// (for example "&Yes" or "OK"; an empty text presses the default button) and
// stores the box's title and text into the given strings when not null.
void answerNextMessageBox(const QString &buttonText = QString(), QString *title = nullptr,
                          QString *text = nullptr);

// The same for a box that ends a long operation: a progress dialog (modal
// too) that shows meanwhile is passed over, and the box is waited for up to
// timeoutMs.
void answerNextMessageBoxAfterProgress(const QString &buttonText = QString(),
                                       QString *title = nullptr, QString *text = nullptr,
                                       int timeoutMs = 30000);

// Rejects the next modal dialog, as the Cancel button or Escape would.
void rejectNextDialog();

// For a question that must not come: the title of a modal widget that opens
// within timeoutMs is added to 'titles' and the widget rejected, so the test
// fails instead of hanging. Wait past timeoutMs before reading 'titles'.
void rejectAnyModal(QStringList *titles, int timeoutMs = 300);

#endif // MODALANSWER_H
