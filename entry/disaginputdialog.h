#ifndef DISAGINPUTDIALOG_H
#define DISAGINPUTDIALOG_H

#include "shooter.h"
#include "shot.h"

#include <QDialog>

#include <optional>
#include <vector>

QT_BEGIN_NAMESPACE
namespace Ui {
class DisagInputDialog;
}
QT_END_NAMESPACE

class QLineEdit;

// Collects the shots of one series (at most ten) of the current competitor:
// the machine's shots appear in ten fields coloured by its mark, the operator
// corrects or types values and confirms; the tenth shot confirms by itself.
class DisagInputDialog : public QDialog
{
    Q_OBJECT

public:
    explicit DisagInputDialog(QWidget *parent = nullptr);
    ~DisagInputDialog() override;

    // The stage (match or final) the strips are read for decides the number
    // of the next target shown.
    void setShooter(const Shooter &shooter, Stage stage = Stage::Match);
    // Moves the dialog, before it is shown, beside window where it hides
    // nothing of keepVisible (see inputDialogPosition), or where the operator
    // last moved it during this run.
    void placeBeside(const QWidget &window, const QRect &keepVisible);

    // Called before anything that would empty the dialog (a lookup, a change
    // of mode, quitting). When the open dialog shows values, asks whether to
    // save them under the competitor and strip they were read for (as OK
    // would), discard them (each is logged) or go back, which is the default.
    // True when the caller may go on.
    bool settleUnsavedShots();

public slots:
    // Cancel, Escape or closing the window: the strip is dropped, and each
    // value it held is logged.
    void reject() override;

signals:
    void toWrite(Shooter shooter, std::vector<Shot> shots);
    void stopTimer();
    void nextTargetShots(int shots);

private slots:
    void nextShot(std::vector<Shot> shots);
    void collectResults();
    void clearDialog();
    void stopSending();
    void changeShotsInNextTarget();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    friend class MainWindow;
    friend class ResultForm;

    void showSlot(int field);
    QStringList fieldTexts() const;
    void noteOperatorMove();
    void refuseSurplus(const std::vector<Shot> &surplus);
    void logCorrections(const std::vector<Shot> &before, const std::vector<bool> &typed) const;
    void discardHeldShots(const QString &logPrefix);
    void showHeader();

    Ui::DisagInputDialog *ui = nullptr;
    std::vector<QLineEdit *> lineEdits;
    Shooter shooter;
    int nextTargetIndex = 1;
    int nextField = 0;
    std::vector<Shot> stripShots;
    std::optional<QPoint> placedAt;
    std::optional<QPoint> operatorPosition;
    // The shots of an extra target chosen with "Jiný počet ran" for the strip
    // being read; the header names it until the strip ends.
    std::optional<int> extraTargetShots;
};

#endif // DISAGINPUTDIALOG_H
