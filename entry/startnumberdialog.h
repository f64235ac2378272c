#ifndef STARTNUMBERDIALOG_H
#define STARTNUMBERDIALOG_H

#include "numberpair.h"

#include <QDialog>

#include <optional>

QT_BEGIN_NAMESPACE
namespace Ui {
class StartNumberDialog;
}
QT_END_NAMESPACE

class keyEventReciever;

// Takes number pairs typed in advance, one after the other: Enter in the
// start-number field moves on to the strip number, Enter there announces the
// pair. A stored pair is confirmed and the fields empty for the next one; a
// refused pair stays in the fields to be corrected.
class StartNumberDialog : public QDialog
{
    Q_OBJECT

public:
    explicit StartNumberDialog(QWidget *parent = nullptr);
    ~StartNumberDialog() override;

signals:
    void addNumberPair(int startNr, int targetNr, bool stored);
    void notNumber();

public slots:
    // The result form kept and stored this pair.
    void pairStored(int startNumber, int targetNumber);

private slots:
    void setNumberPair();
    void notNumberDialog();

private:
    Ui::StartNumberDialog *ui = nullptr;
    keyEventReciever *enterFilter = nullptr;
    std::optional<NumberPair> storedPair;
};

#endif // STARTNUMBERDIALOG_H
