/*
 * Shows the competition's categories as rows of text, lets the operator edit and reorder them, and
 * stores them in one go. Showing the dialog takes a snapshot of the competition into m_shown and
 * fills the table from it; from then on the cells hold the working copy. The cells are turned back
 * into values both for moving rows and for accept, which checks them and passes the snapshot and
 * the edited values to the competition. Small text helpers convert each way, so both directions
 * have to agree on the dash and the sex texts.
 */
#include "categoriesdialog.h"
#include "ui_categoriesdialog.h"

#include "logger.h"

#include <QComboBox>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QStyledItemDelegate>

#include <set>

namespace {

// The order is shared: the header labels in the constructor and the texts in setRow are listed by
// hand in the same order, so a new column has to go into all three at the same place, before
// ColumnCount.
enum Column {
    NameColumn,
    MinAgeColumn,
    MaxAgeColumn,
    SexColumn,
    RifleColumn,
    PistolColumn,
    TitleColumn,
    ColumnCount
};

// How the table shows an age range's open end.
const QString noLimit = QStringLiteral("–");

// The sexes as the table shows them, with the letter the file keeps.
const QList<QPair<QString, QString>> sexes = {
    { QStringLiteral("obě"), QString() },
    { QStringLiteral("M"), QStringLiteral("M") },
    { QStringLiteral("Ž"), QStringLiteral("Z") },
};

// A letter missing from the list is shown as the first entry, and sexOfText then reads that cell
// back as an empty string.
QString sexText(const QString &sex)
{
    for (const auto &entry : sexes) {
        if (entry.second == sex)
            return entry.first;
    }
    return sexes.first().first;
}

QString sexOfText(const QString &text)
{
    for (const auto &entry : sexes) {
        if (entry.first == text)
            return entry.second;
    }
    return QString();
}

QString ageText(const std::optional<int> &age)
{
    return age ? QString::number(*age) : noLimit;
}

// Anything but a whole number from 1 to highestCategoryAge means no limit: the dash, a blank cell,
// 0 and a negative number all give nullopt.
std::optional<int> ageOfText(const QString &text)
{
    bool isNumber = false;
    const int age = text.trimmed().toInt(&isNumber);
    return isNumber && age > 0 && age <= highestCategoryAge ? std::optional<int>(age)
                                                            : std::nullopt;
}

// Edits the cells with what each column takes: ages and shots in spin boxes
// of their range, the sex from a list; the name and the title as text.
class CategoryDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        switch (index.column()) {
        case MinAgeColumn:
        case MaxAgeColumn: {
            auto box = new QSpinBox(parent);
            box->setRange(0, highestCategoryAge);
            // The lowest value stands for no limit.
            box->setSpecialValueText(noLimit);
            return box;
        }
        case RifleColumn:
        case PistolColumn: {
            auto box = new QSpinBox(parent);
            box->setRange(1, 200);
            return box;
        }
        case SexColumn: {
            auto box = new QComboBox(parent);
            for (const auto &entry : sexes)
                box->addItem(entry.first);
            return box;
        }
        default:
            return QStyledItemDelegate::createEditor(parent, option, index);
        }
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        const QString text = index.data().toString();
        // The dash is not a number, so toInt gives 0, which is the age box's minimum and appears
        // as the dash again; "15" gives 15.
        if (auto box = qobject_cast<QSpinBox *>(editor))
            box->setValue(text.toInt());
        else if (auto box = qobject_cast<QComboBox *>(editor))
            box->setCurrentText(text);
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override
    {
        if (auto box = qobject_cast<QSpinBox *>(editor)) {
            // Typed digits may not have reached the box's value yet; this takes them over before
            // the value is read.
            box->interpretText();
            // Only the age boxes have a special text, so an age of 0 is stored as the dash, while
            // a shot count at its minimum of 1 is stored as "1".
            model->setData(index,
                           box->value() == box->minimum() && !box->specialValueText().isEmpty()
                                   ? noLimit
                                   : QString::number(box->value()));
        } else if (auto box = qobject_cast<QComboBox *>(editor)) {
            model->setData(index, box->currentText());
        } else {
            QStyledItemDelegate::setModelData(editor, model, index);
        }
    }
};

// What the operator must mend before the table can be stored, or nothing.
QString tableProblem(const std::vector<Category> &categories)
{
    // Names are compared in lower case, so "Junior" and "JUNIOR" count as the same category.
    std::set<QString> names;
    for (size_t row = 0; row < categories.size(); ++row) {
        const Category &category = categories[row];
        if (category.name.isEmpty())
            return QStringLiteral("Kategorie v řádku %1 nemá název.").arg(row + 1);
        if (!names.insert(category.name.toLower()).second)
            return QStringLiteral("Kategorie „%1“ je v tabulce dvakrát.").arg(category.name);
        // An open end cannot conflict, so both ages must be set; equal ages pass, as 15 to 15
        // still admits age 15.
        if (category.minAge && category.maxAge && *category.minAge > *category.maxAge)
            return QStringLiteral("Kategorie „%1“ má věk od %2 vyšší než věk do %3: nikdo do "
                                  "ní nepatří.")
                    .arg(category.name)
                    .arg(*category.minAge)
                    .arg(*category.maxAge);
    }
    return QString();
}

} // namespace

CategoriesDialog::CategoriesDialog(QWidget *parent) : QDialog(parent), ui(new Ui::CategoriesDialog)
{
    ui->setupUi(this);
    ui->buttonBox->button(QDialogButtonBox::Ok)->setText(tr("OK"));
    ui->buttonBox->button(QDialogButtonBox::Cancel)->setText(tr("Zrušit"));
    QTableWidget *table = ui->categoriesTable;
    table->setColumnCount(ColumnCount);
    table->setHorizontalHeaderLabels({ tr("Název"), tr("Věk od"), tr("Věk do"), tr("Pohlaví"),
                                       tr("VzPu ran"), tr("VzPi ran"), tr("Titulek") });
    table->horizontalHeader()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    table->horizontalHeader()->setSectionResizeMode(TitleColumn, QHeaderView::Stretch);
    // The table does not take ownership of a delegate set on it; as its parent it deletes this
    // one.
    table->setItemDelegate(new CategoryDelegate(table));

    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &CategoriesDialog::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &CategoriesDialog::reject);
    connect(ui->addButton, &QPushButton::clicked, this, &CategoriesDialog::addCategory);
    connect(ui->removeButton, &QPushButton::clicked, this, &CategoriesDialog::removeCategory);
    connect(ui->upButton, &QPushButton::clicked, this, &CategoriesDialog::moveUp);
    connect(ui->downButton, &QPushButton::clicked, this, &CategoriesDialog::moveDown);
    connect(ui->cssCategoriesButton, &QPushButton::clicked, this,
            &CategoriesDialog::fillFederationCategories);
}

CategoriesDialog::~CategoriesDialog()
{
    delete ui;
}

void CategoriesDialog::showEvent(QShowEvent *event)
{
    // Another station may have changed the table since the dialog was last
    // open; a window restored from the task bar keeps what is typed.
    if (!event->spontaneous()) {
        // accept needs these same values later as the state the edit started from, so snapshot and
        // table are refreshed together.
        m_shown = Competition::instance().values();
        showCategories(m_shown.categories);
    }
    QDialog::showEvent(event);
}

std::vector<Category> CategoriesDialog::categories() const
{
    const QTableWidget *table = ui->categoriesTable;
    const auto text = [table](int row, int column) {
        const QTableWidgetItem *item = table->item(row, column);
        return item ? item->text().trimmed() : QString();
    };
    std::vector<Category> categories;
    for (int row = 0; row < table->rowCount(); ++row) {
        Category category;
        category.name = text(row, NameColumn);
        category.minAge = ageOfText(text(row, MinAgeColumn));
        category.maxAge = ageOfText(text(row, MaxAgeColumn));
        category.sex = sexOfText(text(row, SexColumn));
        // Text that is not a number becomes 0 here, and validMatchShots settles which count is
        // kept.
        category.rifleShots = validMatchShots(text(row, RifleColumn).toInt());
        category.pistolShots = validMatchShots(text(row, PistolColumn).toInt());
        category.title = text(row, TitleColumn);
        categories.push_back(category);
    }
    return categories;
}

void CategoriesDialog::accept()
{
    const std::vector<Category> edited = categories();
    const QString problem = tableProblem(edited);
    if (!problem.isEmpty()) {
        QMessageBox::warning(this, tr("Kategorie"), problem);
        return;
    }
    // Starting from the snapshot keeps the other settings equal on both sides, so the categories
    // are the only difference handed to change().
    CompetitionValues after = m_shown;
    after.categories = edited;
    const QString failure = Competition::instance().change(m_shown, after);
    if (!failure.isEmpty()) {
        QMessageBox::critical(this, tr("Chyba"),
                              tr("Kategorie se nepodařilo uložit.\n\n%1\n\nPlatí dosavadní "
                                 "kategorie.")
                                      .arg(failure));
        return;
    }
    if (edited != m_shown.categories)
        Logger::log(QStringLiteral("Categories changed: %1 categories").arg(edited.size()), INFO);
    QDialog::accept();
}

void CategoriesDialog::showCategories(const std::vector<Category> &categories, int selectedRow)
{
    QTableWidget *table = ui->categoriesTable;
    // Going through zero rows discards the old items and the selection before the new rows are
    // filled.
    table->setRowCount(0);
    table->setRowCount(int(categories.size()));
    for (int row = 0; row < int(categories.size()); ++row)
        setRow(row, categories[row]);
    if (selectedRow >= 0 && selectedRow < table->rowCount())
        table->selectRow(selectedRow);
}

void CategoriesDialog::setRow(int row, const Category &category)
{
    const QStringList texts = { category.name,
                                ageText(category.minAge),
                                ageText(category.maxAge),
                                sexText(category.sex),
                                QString::number(category.rifleShots),
                                QString::number(category.pistolShots),
                                category.title };
    for (int column = 0; column < ColumnCount; ++column)
        ui->categoriesTable->setItem(row, column, new QTableWidgetItem(texts.at(column)));
}

int CategoriesDialog::selectedRow() const
{
    // selectedRows lists only rows selected across all columns, so a single selected cell counts
    // as no row and gives -1.
    const QModelIndexList rows = ui->categoriesTable->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void CategoriesDialog::addCategory()
{
    QTableWidget *table = ui->categoriesTable;
    const int row = table->rowCount();
    table->setRowCount(row + 1);
    // The row has to exist before its items are set, and the name item before its editor can open.
    setRow(row, Category());
    table->selectRow(row);
    table->editItem(table->item(row, NameColumn));
}

void CategoriesDialog::removeCategory()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    ui->categoriesTable->removeRow(row);
    // The row that slid into the gap is selected, or else the new last one: removing row 2 of rows
    // 0 to 2 selects min(2, 1) = 1.
    ui->categoriesTable->selectRow(std::min(row, ui->categoriesTable->rowCount() - 1));
}

void CategoriesDialog::moveUp()
{
    moveSelected(-1);
}

void CategoriesDialog::moveDown()
{
    moveSelected(1);
}

void CategoriesDialog::moveSelected(int step)
{
    const int row = selectedRow();
    std::vector<Category> shown = categories();
    const int target = row + step;
    // With no selection row is -1 and a step down would give target 0, a valid row, so row needs
    // its own check. The first row moving up gives -1 and the last moving down gives the row
    // count; both leave the table alone.
    if (row < 0 || target < 0 || target >= int(shown.size()))
        return;
    std::swap(shown[row], shown[target]);
    showCategories(shown, target);
}

void CategoriesDialog::fillFederationCategories()
{
    // Only the cells change; m_shown stays as it was, so nothing is stored until accept.
    showCategories(federationCategories());
}
