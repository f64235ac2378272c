#ifndef COMPETITORSWINDOW_H
#define COMPETITORSWINDOW_H

#include <QWidget>

#include <vector>

QT_BEGIN_NAMESPACE
namespace Ui {
class CompetitorsWindow;
}
QT_END_NAMESPACE

class CompetitorsFeed;
class CompetitorsFilter;
class CompetitorsModel;
class ResultForm;
struct CompetitorRow;

// "Závodníci": every competitor of the shooters file with his strips, shots
// and total, sorted and filtered as the operator likes. Not modal; while it is
// open it follows every change of the competition, this station's and other
// stations'. Edits are written to the shooters file at once; a row activated
// (double-click, Enter) shows its competitor in the form. "Určit kategorie"
// gives everyone without a category the first of the competition's that fits.
class CompetitorsWindow : public QWidget
{
    Q_OBJECT

public:
    explicit CompetitorsWindow(ResultForm *form, QWidget *parent = nullptr);
    ~CompetitorsWindow() override;

public slots:
    // Looks at the files now instead of at the next regular look.
    void lookAtFiles();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void showCompetitors(const std::vector<CompetitorRow> &rows);
    void showCompetitor(const QModelIndex &index);
    void assignCategories();

    Ui::CompetitorsWindow *ui = nullptr;
    ResultForm *form = nullptr;
    CompetitorsModel *model = nullptr;
    CompetitorsFilter *filter = nullptr;
    CompetitorsFeed *feed = nullptr;
};

#endif // COMPETITORSWINDOW_H
