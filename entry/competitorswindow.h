#ifndef COMPETITORSWINDOW_H
#define COMPETITORSWINDOW_H

#include <QWidget>

QT_BEGIN_NAMESPACE
namespace Ui {
class CompetitorsWindow;
}
class QTimer;
QT_END_NAMESPACE

class CompetitorsFilter;
class CompetitorsModel;
class ResultForm;

// "Závodníci": every competitor of the shooters file with his strips, shots
// and total, sorted and filtered as the operator likes. Not modal; it follows
// every change of the competition while it is open. Edits are written to the
// shooters file at once; a row activated (double-click, Enter) shows its
// competitor in the form.
class CompetitorsWindow : public QWidget
{
    Q_OBJECT

public:
    explicit CompetitorsWindow(ResultForm *form, QWidget *parent = nullptr);
    ~CompetitorsWindow() override;

public slots:
    void reload();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void scheduleReload();
    void showCompetitor(const QModelIndex &index);

    Ui::CompetitorsWindow *ui = nullptr;
    ResultForm *form = nullptr;
    CompetitorsModel *model = nullptr;
    CompetitorsFilter *filter = nullptr;
    QTimer *reloadTimer = nullptr;
};

#endif // COMPETITORSWINDOW_H
