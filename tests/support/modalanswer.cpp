#include "modalanswer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include <memory>

QPointer<QTimer> answerNextModal(std::function<void(QWidget *modal)> answer, int timeoutMs)
{
    auto poll = new QTimer;
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, clock, answer, timeoutMs] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal) {
            if (clock->elapsed() > timeoutMs) {
                qWarning("answerNextModal: no modal widget appeared");
                poll->deleteLater();
                poll->stop();
            }
            return;
        }
        poll->stop();
        poll->deleteLater();
        QPointer<QWidget> target(modal);
        QMetaObject::invokeMethod(
                modal,
                [target, answer] {
                    if (target)
                        answer(target);
                },
                Qt::QueuedConnection);
    });
    poll->start();
    return poll;
}

namespace {

void answerBox(QMessageBox *box, const QString &buttonText, QString *title, QString *text)
{
    if (title)
        *title = box->windowTitle();
    if (text)
        *text = box->text();
    QAbstractButton *button = box->defaultButton();
    if (!buttonText.isEmpty()) {
        for (QAbstractButton *candidate : box->buttons()) {
            if (candidate->text() == buttonText)
                button = candidate;
        }
    }
    if (button)
        button->click();
    else
        box->accept();
}

} // namespace

void answerNextMessageBox(const QString &buttonText, QString *title, QString *text)
{
    answerNextModal([buttonText, title, text](QWidget *modal) {
        auto box = qobject_cast<QMessageBox *>(modal);
        if (!box) {
            qWarning("answerNextMessageBox: the modal widget is a %s",
                     modal->metaObject()->className());
            if (auto dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            return;
        }
        answerBox(box, buttonText, title, text);
    });
}

void answerNextMessageBoxAfterProgress(const QString &buttonText, QString *title, QString *text,
                                       int timeoutMs)
{
    answerNextModal(
            [buttonText, title, text, timeoutMs](QWidget *modal) {
                if (qobject_cast<QProgressDialog *>(modal)) {
                    answerNextMessageBoxAfterProgress(buttonText, title, text, timeoutMs);
                    return;
                }
                if (auto box = qobject_cast<QMessageBox *>(modal))
                    answerBox(box, buttonText, title, text);
                else
                    qWarning("answerNextMessageBoxAfterProgress: the modal widget is a %s",
                             modal->metaObject()->className());
            },
            timeoutMs);
}

void rejectNextDialog()
{
    answerNextModal([](QWidget *modal) {
        if (auto dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
    });
}

void rejectAnyModal(QStringList *titles, int timeoutMs)
{
    answerNextModal(
            [titles](QWidget *modal) {
                *titles << modal->windowTitle();
                if (auto dialog = qobject_cast<QDialog *>(modal))
                    dialog->reject();
                else
                    modal->close();
            },
            timeoutMs);
}
