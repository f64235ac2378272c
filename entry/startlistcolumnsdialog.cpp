#include "startlistcolumnsdialog.h"
#include "ui_startlistcolumnsdialog.h"

#include "configfile.h"
#include "textlimits.h"

#include <QHeaderView>

#include <algorithm>

namespace {

// Enough lines to recognise the columns by their values.
constexpr int previewLines = 8;

const QString clubKey = QStringLiteral("startListClubColumn");
const QString categoryKey = QStringLiteral("startListCategoryColumn");
const QString birthYearKey = QStringLiteral("startListBirthYearColumn");
const QString teamKey = QStringLiteral("startListTeamColumn");

void fillColumnBox(QComboBox *box, const QStringList &firstLine, int chosen)
{
    box->addItem(QStringLiteral("nepoužít"), 0);
    for (int column = 1; column <= firstLine.size(); ++column) {
        const QString value = cappedText(firstLine.at(column - 1).trimmed(), maxDetailLength);
        box->addItem(value.isEmpty() ? QStringLiteral("Sloupec %1").arg(column)
                                     : QStringLiteral("Sloupec %1 – %2").arg(column).arg(value),
                     column);
    }
    box->setCurrentIndex(std::max(box->findData(chosen), 0));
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
    const ConfigFile config;
    fillColumnBox(ui->clubColumnBox, firstLine, config.value(clubKey, 0).toInt());
    fillColumnBox(ui->categoryColumnBox, firstLine, config.value(categoryKey, 0).toInt());
    fillColumnBox(ui->birthYearColumnBox, firstLine, config.value(birthYearKey, 0).toInt());
    fillColumnBox(ui->teamColumnBox, firstLine, config.value(teamKey, 0).toInt());
    connect(this, &QDialog::accepted, this, &StartListColumnsDialog::keepChoice);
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
                              ui->teamColumnBox->currentData().toInt() };
}

bool StartListColumnsDialog::chooseColumns(QWidget *parent, const QString &fileName,
                                           StartListColumns &columns)
{
    // The head of the file is all the preview shows: a large list is read
    // once, by the import, off the window's thread.
    const std::optional<StartList> list = readStartListFile(fileName, previewLines);
    if (!list)
        return true;
    StartListColumnsDialog dialog(*list, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    columns = dialog.columns();
    return true;
}

void StartListColumnsDialog::fillPreview(const StartList &list)
{
    const int rows = std::min(int(list.entries.size()), previewLines);
    int columns = 0;
    for (int row = 0; row < rows; ++row)
        columns = std::max(columns, int(list.entries[row].fields.size()));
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

void StartListColumnsDialog::keepChoice() const
{
    const StartListColumns chosen = columns();
    ConfigFile config;
    config.setValue(clubKey, chosen.club);
    config.setValue(categoryKey, chosen.category);
    config.setValue(birthYearKey, chosen.birthYear);
    config.setValue(teamKey, chosen.team);
}
