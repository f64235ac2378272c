/*
 * Lets the operator say which columns of a start list hold the club, category, birth year, team
 * and sex. chooseColumns reads the first lines of the file and runs the dialog, whose constructor
 * fills the preview table and then the five boxes, each preset from the competition's stored
 * choice. On acceptance the chosen numbers go to the caller first and then to the competition.
 * Columns count from 1, and 0 means not used.
 */
#include "startlistcolumnsdialog.h"
#include "ui_startlistcolumnsdialog.h"

#include "competition.h"
#include "logger.h"
#include "textlimits.h"

#include <QHeaderView>
#include <QMessageBox>

#include <algorithm>

namespace {

// Enough lines to recognise the columns by their values.
constexpr int previewLines = 8;

// Each entry carries its column number as data, so the choice never depends on the label. The
// first line of the list sets how many columns are offered; an empty one leaves only 0.
void fillColumnBox(QComboBox *box, const QStringList &firstLine, int chosen)
{
    box->addItem(QStringLiteral("nepoužít"), 0);
    for (int column = 1; column <= firstLine.size(); ++column) {
        const QString value = cappedText(firstLine.at(column - 1).trimmed(), maxDetailLength);
        box->addItem(value.isEmpty() ? QStringLiteral("Sloupec %1").arg(column)
                                     : QStringLiteral("Sloupec %1 – %2").arg(column).arg(value),
                     column);
    }
    // findData gives -1 for a stored column this file lacks, say 7 in a list of five fields, and
    // the maximum turns that into index 0, not used.
    box->setCurrentIndex(std::max(box->findData(chosen), 0));
}

// The choice is the competition's, so every station offers it next time. A
// choice that cannot be stored still serves the import it was made for.
void keepChoice(QWidget *parent, const StartListColumns &chosen)
{
    if (startListColumnsOf(Competition::instance().values().startListColumns) == chosen)
        return;
    const QMap<QString, int> keys = startListColumnKeys(chosen);
    // Inserting key by key replaces the values of these keys and leaves others in the map alone;
    // an empty text returned means success.
    const QString failure = Competition::instance().change([&keys](CompetitionValues &values) {
        for (auto key = keys.cbegin(); key != keys.cend(); ++key)
            values.startListColumns.insert(key.key(), key.value());
    });
    if (failure.isEmpty())
        return;
    Logger::log(QStringLiteral("Start list column choice not stored in the competition file"),
                WARNING);
    QMessageBox::warning(parent, QObject::tr("Sloupce startovní listiny"),
                         QObject::tr("Volbu sloupců se nepodařilo uložit do souboru závodu.\n\n"
                                     "%1\n\nImport proběhne se zvolenými sloupci, příště se ale "
                                     "nabídne dosavadní volba.")
                                 .arg(failure));
}

} // namespace

StartListColumnsDialog::StartListColumnsDialog(const StartList &list, QWidget *parent)
    : QDialog(parent), ui(new Ui::StartListColumnsDialog)
{
    ui->setupUi(this);
    connect(ui->importButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    fillPreview(list);

    const QStringList firstLine =
            list.entries.empty() ? QStringList() : list.entries.front().fields;
    const StartListColumns last =
            startListColumnsOf(Competition::instance().values().startListColumns);
    fillColumnBox(ui->clubColumnBox, firstLine, last.club);
    fillColumnBox(ui->categoryColumnBox, firstLine, last.category);
    fillColumnBox(ui->birthYearColumnBox, firstLine, last.birthYear);
    fillColumnBox(ui->teamColumnBox, firstLine, last.team);
    fillColumnBox(ui->sexColumnBox, firstLine, last.sex);
}

StartListColumnsDialog::~StartListColumnsDialog()
{
    delete ui;
}

StartListColumns StartListColumnsDialog::columns() const
{
    return StartListColumns { ui->clubColumnBox->currentData().toInt(),
                              ui->categoryColumnBox->currentData().toInt(),
                              ui->birthYearColumnBox->currentData().toInt(),
                              ui->teamColumnBox->currentData().toInt(),
                              ui->sexColumnBox->currentData().toInt() };
}

// False means only that the operator backed out, and columns then keeps what the caller passed in.
bool StartListColumnsDialog::chooseColumns(QWidget *parent, const QString &fileName,
                                           StartListColumns &columns)
{
    // The head of the file is all the preview shows: a large list is read
    // once, by the import, off the window's thread.
    const std::optional<StartList> list = readStartListFile(fileName, previewLines);
    // An unreadable file also counts as going ahead, with columns untouched and no dialog shown.
    if (!list)
        return true;
    StartListColumnsDialog dialog(*list, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    columns = dialog.columns();
    keepChoice(parent, columns);
    return true;
}

void StartListColumnsDialog::fillPreview(const StartList &list)
{
    const int rows = std::min(int(list.entries.size()), previewLines);
    int columns = 0;
    // Lines may differ in length, so the longest sets the width: 3, 5 and 4 fields give five
    // columns, and the shorter rows end in empty cells.
    for (int row = 0; row < rows; ++row)
        columns = std::max(columns, int(list.entries[row].fields.size()));
    // The size has to be set before the cells, since setItem does not enlarge the table.
    ui->previewTable->setRowCount(rows);
    ui->previewTable->setColumnCount(columns);
    QStringList headers;
    for (int column = 1; column <= columns; ++column)
        headers << QStringLiteral("Sloupec %1").arg(column);
    ui->previewTable->setHorizontalHeaderLabels(headers);
    for (int row = 0; row < rows; ++row) {
        const QStringList &fields = list.entries[row].fields;
        for (int column = 0; column < fields.size(); ++column)
            ui->previewTable->setItem(
                    row, column,
                    new QTableWidgetItem(cappedText(fields.at(column), maxNameLength)));
    }
    ui->previewTable->resizeColumnsToContents();
}
