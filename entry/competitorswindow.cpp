#include "competitorswindow.h"
#include "ui_competitorswindow.h"

#include "competitorsfilter.h"
#include "competitorsmodel.h"
#include "fileio.h"
#include "resultform.h"

#include <QHeaderView>
#include <QTimer>

namespace {

// A strip stores its shots one by one, an import its competitors one by one:
// the window reads the files once they are all written.
constexpr int reloadDelayMs = 100;

} // namespace

CompetitorsWindow::CompetitorsWindow(ResultForm *form, QWidget *parent)
    : QWidget(parent, Qt::Window), ui(new Ui::CompetitorsWindow), form(form)
{
    ui->setupUi(this);
    fileIO *store = form->getFileIO();
    model = new CompetitorsModel(
            [store](const Shooter &changed) { return store->updateShooter(changed); }, this);
    filter = new CompetitorsFilter(this);
    filter->setSourceModel(model);
    ui->competitorsTable->setModel(filter);
    ui->competitorsTable->sortByColumn(CompetitorsModel::StartNumber, Qt::AscendingOrder);
    ui->competitorsTable->horizontalHeader()->setSectionResizeMode(CompetitorsModel::Name,
                                                                   QHeaderView::Stretch);
    // Widths from the first rows: measuring a thousand would take longer than
    // reading them.
    ui->competitorsTable->horizontalHeader()->setResizeContentsPrecision(50);

    reloadTimer = new QTimer(this);
    reloadTimer->setSingleShot(true);
    reloadTimer->setInterval(reloadDelayMs);

    connect(ui->competitorsFilter, &QLineEdit::textChanged, filter,
            &CompetitorsFilter::setSearchText);
    connect(ui->competitorsTable, &QTableView::activated, this, &CompetitorsWindow::showCompetitor);
    connect(reloadTimer, &QTimer::timeout, this, &CompetitorsWindow::reload);
    connect(store, &fileIO::shootersChanged, this, &CompetitorsWindow::scheduleReload);
    connect(store, &fileIO::shouldRefresh, this, &CompetitorsWindow::scheduleReload);
    connect(form, &ResultForm::numberPairStored, this, &CompetitorsWindow::scheduleReload);
}

CompetitorsWindow::~CompetitorsWindow()
{
    delete ui;
}

void CompetitorsWindow::reload()
{
    reloadTimer->stop();
    model->setCompetitors(form->getFileIO()->loadShooterEntries(), form->pairs(),
                          ResultForm::currentScoring());
    ui->competitorsTable->resizeColumnsToContents();
}

void CompetitorsWindow::showEvent(QShowEvent *event)
{
    reload();
    QWidget::showEvent(event);
}

// A closed window reads nothing; it reads everything again when shown.
void CompetitorsWindow::scheduleReload()
{
    if (isVisible())
        reloadTimer->start();
}

void CompetitorsWindow::showCompetitor(const QModelIndex &index)
{
    if (index.isValid())
        form->showCompetitorOf(index.data(CompetitorsModel::StartNumberRole).toInt());
}
