#ifndef NOTARGETNUMBERDIALOG_H
#define NOTARGETNUMBERDIALOG_H

#include "numberpair.h"

#include <QDialog>

#include <optional>

QT_BEGIN_NAMESPACE
namespace Ui {
class NoTargetNumberDialog;
}
QT_END_NAMESPACE

class keyEventReciever;

// Asks for the start number of a target number that has no pair yet, and
// once the result form has stored the pair, has it look the target number up
// again.
class NoTargetNumberDialog : public QDialog
{
    Q_OBJECT

public:
    explicit NoTargetNumberDialog(QWidget *parent = nullptr);
    ~NoTargetNumberDialog() override;

    void clearFields();
    void setTargetNumber(int targetNumber);

signals:
    void addNumberPair(int startNr, int targetNr, bool stored);
    void notNumber();
    void setShooter();

public slots:
    // The result form kept and stored this pair.
    void pairStored(int startNumber, int targetNumber);

private slots:
    void setNumberPair();
    void notNumberDialog();

private:
    Ui::NoTargetNumberDialog *ui = nullptr;
    keyEventReciever *enterFilter = nullptr;
    std::optional<NumberPair> storedPair;
};

#endif // NOTARGETNUMBERDIALOG_H
