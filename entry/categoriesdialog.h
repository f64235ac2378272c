#ifndef CATEGORIESDIALOG_H
#define CATEGORIESDIALOG_H

#include "competition.h"

#include <QDialog>

#include <vector>

QT_BEGIN_NAMESPACE
namespace Ui {
class CategoriesDialog;
}
QT_END_NAMESPACE

// "Kategorie": edits the competition's table of categories, one row each
// with its age range, sex and the match's shots in each discipline. Each time
// it is shown it shows the table in force; OK stores the edited table, at
// once, in the competition file; Zrušit (or Escape) changes nothing.
class CategoriesDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CategoriesDialog(QWidget *parent = nullptr);
    ~CategoriesDialog() override;

    // The table as the operator has it now.
    std::vector<Category> categories() const;

public slots:
    // Stores the table and closes the dialog; a table that cannot be stored,
    // or that the operator must mend first, keeps the dialog open after a box
    // says why.
    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void addCategory();
    void removeCategory();
    void moveUp();
    void moveDown();
    // Replaces the table with the federation's age groups.
    void fillFederationCategories();

private:
    void showCategories(const std::vector<Category> &categories, int selectedRow = -1);
    void setRow(int row, const Category &category);
    void moveSelected(int step);
    int selectedRow() const;

    Ui::CategoriesDialog *ui = nullptr;
    // The competition as the table was filled from it.
    CompetitionValues m_shown;
};

#endif // CATEGORIESDIALOG_H
