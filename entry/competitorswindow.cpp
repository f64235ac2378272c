/*
 * Joins the feed, the model and the filter to one table. The feed hands over rows, showCompetitors
 * puts them into the model, and the table shows the model through the filter. Edits go the other
 * way, from the model to the store, whose signals bring the next look. Strips and scoring come
 * from ResultForm, not from the feed, so they are set on show and again with every handover.
 */
#include "competitorswindow.h"
#include "ui_competitorswindow.h"

#include "competition.h"
#include "competitoreditdelegate.h"
#include "competitorsfeed.h"
#include "competitorsfilter.h"
#include "competitorsmodel.h"
#include "fileio.h"
#include "resultform.h"

#include <QHeaderView>
#include <QMessageBox>

CompetitorsWindow::CompetitorsWindow(ResultForm *form, QWidget *parent)
    : QWidget(parent, Qt::Window), ui(new Ui::CompetitorsWindow), form(form)
{
    ui->setupUi(this);
    fileIO *store = form->getFileIO();
    model = new CompetitorsModel(
            [store](const Shooter &changed) { return store->updateShooter(changed); }, this);
    filter = new CompetitorsFilter(this);
    filter->setSourceModel(model);
    feed = new CompetitorsFeed(store, this);
    ui->competitorsTable->setModel(filter);
    ui->competitorsTable->setItemDelegate(new CompetitorEditDelegate(ui->competitorsTable));
    ui->competitorsTable->sortByColumn(CompetitorsModel::StartNumber, Qt::AscendingOrder);
    ui->competitorsTable->horizontalHeader()->setSectionResizeMode(CompetitorsModel::Name,
                                                                   QHeaderView::Stretch);
    // Widths from the first rows: measuring a thousand would take longer than
    // reading them.
    ui->competitorsTable->horizontalHeader()->setResizeContentsPrecision(50);

    connect(ui->competitorsFilter, &QLineEdit::textChanged, filter,
            &CompetitorsFilter::setSearchText);
    connect(ui->competitorsTable, &QTableView::activated, this, &CompetitorsWindow::showCompetitor);
    connect(ui->assignCategoriesButton, &QPushButton::clicked, this,
            &CompetitorsWindow::assignCategories);
    connect(feed, &CompetitorsFeed::competitorsRead, this, &CompetitorsWindow::showCompetitors);
    // These stay connected while the window is hidden, as a feed that is not following ignores
    // them. Several signals in quick succession restart one short timer and lead to one look.
    connect(store, &fileIO::shootersChanged, feed, &CompetitorsFeed::filesWritten);
    connect(store, &fileIO::shouldRefresh, feed, &CompetitorsFeed::filesWritten);
    connect(form, &ResultForm::numberPairStored, this,
            [this] { model->setPairs(this->form->pairs()); });
}

CompetitorsWindow::~CompetitorsWindow()
{
    delete ui;
}

void CompetitorsWindow::lookAtFiles()
{
    // Works on a hidden window too, but then it is a single look: only start() makes the feed
    // repeat it.
    feed->lookNow();
}

void CompetitorsWindow::showEvent(QShowEvent *event)
{
    // Needed here too: a look that finds nothing changed hands no rows over, and those kept from
    // before would show old strips and scoring.
    model->setScoring(ResultForm::currentScoring());
    model->setPairs(form->pairs());
    feed->start();
    QWidget::showEvent(event);
}

// A closed window looks at nothing; shown again, it reads what changed meanwhile.
void CompetitorsWindow::hideEvent(QHideEvent *event)
{
    feed->stop();
    QWidget::hideEvent(event);
}

void CompetitorsWindow::showCompetitors(const std::vector<CompetitorRow> &rows)
{
    const int shown = model->rowCount();
    model->setCompetitors(rows);
    model->setPairs(form->pairs());
    model->setScoring(ResultForm::currentScoring());
    // Columns are measured only when the number of rows changed, so a new shot leaves widths set
    // by the operator alone.
    if (model->rowCount() != shown)
        ui->competitorsTable->resizeColumnsToContents();
}

void CompetitorsWindow::showCompetitor(const QModelIndex &index)
{
    // The index belongs to the filter, which passes the role on to the model, so no mapping is
    // needed.
    if (index.isValid())
        form->showCompetitorOf(index.data(CompetitorsModel::StartNumberRole).toInt());
}

void CompetitorsWindow::assignCategories()
{
    const QString title = tr("Určit kategorie");
    const std::vector<Category> categories = Competition::instance().categories();
    if (categories.empty()) {
        QMessageBox::information(this, title,
                                 tr("Soutěž nemá kategorie – nastavte je v Nastavení → "
                                    "Kategorie."));
        return;
    }
    // The model is not touched here; the new categories reach the table with a later look.
    const CategoryAssignments assignments =
            form->getFileIO()->assignCategories(categories, Competition::instance().year());
    // A failure has had its box already.
    if (assignments.result == CategoryAssignments::Result::Done)
        QMessageBox::information(this, title, categoryAssignmentsText(assignments));
}
