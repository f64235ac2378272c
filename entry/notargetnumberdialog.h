#ifndef NOTARGETNUMBERDIALOG_H
#define NOTARGETNUMBERDIALOG_H

#include <QDialog>

QT_BEGIN_NAMESPACE
namespace Ui {
class NoTargetNumberDialog;
}
QT_END_NAMESPACE

class keyEventReciever;

// Asks for the start number of a target number that has no pair yet, and
// then has the result form look the target number up again.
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

private slots:
    void setNumberPair();
    void notNumberDialog();

private:
    Ui::NoTargetNumberDialog *ui = nullptr;
    keyEventReciever *enterFilter = nullptr;
};

#endif // NOTARGETNUMBERDIALOG_H
