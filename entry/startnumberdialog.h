#ifndef STARTNUMBERDIALOG_H
#define STARTNUMBERDIALOG_H

#include <QDialog>

QT_BEGIN_NAMESPACE
namespace Ui {
class StartNumberDialog;
}
QT_END_NAMESPACE

class keyEventReciever;

// Takes number pairs typed in advance, one after the other: each Enter
// announces the pair and empties the fields for the next one.
class StartNumberDialog : public QDialog
{
    Q_OBJECT

public:
    explicit StartNumberDialog(QWidget *parent = nullptr);
    ~StartNumberDialog() override;

signals:
    void addNumberPair(int startNr, int targetNr, bool stored);
    void notNumber();

private slots:
    void setNumberPair();
    void notNumberDialog();

private:
    Ui::StartNumberDialog *ui = nullptr;
    keyEventReciever *enterFilter = nullptr;
};

#endif // STARTNUMBERDIALOG_H
