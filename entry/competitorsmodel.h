#ifndef COMPETITORSMODEL_H
#define COMPETITORSMODEL_H

#include "competitorsscan.h"
#include "numberpairs.h"
#include "ranking.h"

#include <QAbstractTableModel>
#include <QHash>

#include <functional>
#include <vector>

// A text as the competitors filter compares it: without accents, case folded.
QString searchFolded(const QString &text);

// One row of the competitors table. Made off the window's thread: folding the
// texts for the filter is the costly part of a row.
struct CompetitorRow
{
    ScannedCompetitor competitor; // his record as an edit writes it back
    // As shown and edited: cut to the limits of a name and a detail, so that
    // a text pasted into the file by mistake cannot slow the window down.
    QString name;
    CompetitorDetails details;
    QString searchKey;
};

CompetitorRow competitorRow(const ScannedCompetitor &competitor);

// The rows of the competitors, reusing the texts of an earlier row of the same
// competitor.
std::vector<CompetitorRow> competitorRows(const std::vector<ScannedCompetitor> &competitors,
                                          const std::vector<CompetitorRow> &earlier);

// The competitors of the shooters file as a table, one row per start number
// (the line the lookup takes). Name, club, category, year and team are
// edited in place, within their limits; each edit goes through the writer at
// once, and a refused or failed one leaves the row as it was.
class CompetitorsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column {
        StartNumber,
        Name,
        Discipline,
        Club,
        Category,
        BirthYear,
        Team,
        Targets,
        Shots,
        Total,
        ColumnCount
    };
    // Numbers for the number columns, texts for the others.
    static constexpr int SortRole = Qt::UserRole;
    // Start number, name, club and team, folded for the filter.
    static constexpr int SearchRole = Qt::UserRole + 1;
    static constexpr int StartNumberRole = Qt::UserRole + 2;

    using Writer = std::function<bool(const Shooter &changed)>;

    explicit CompetitorsModel(Writer writer, QObject *parent = nullptr);

    // Takes the competitors as they are now. Rows that stay keep their place
    // and tell only what changed, so the table keeps its selection and an
    // editor its text.
    void setCompetitors(std::vector<CompetitorRow> rows);
    void setPairs(const NumberPairs &pairs);
    void setScoring(const DisciplineScoring &scoring);

    // The most characters (code points) an edit of the column may have; 0 for
    // a column that is not edited.
    static int lengthLimit(int column);
    // "Nejvýše 100 znaků", as the cell and its editor say it.
    static QString lengthLimitText(int column);
    // Whether a typed text, once cleaned as it is stored, keeps the limit.
    static bool fitsLimit(int column, const QString &typed);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    QString text(const CompetitorRow &row, int column) const;
    int scoringOf(const CompetitorRow &row) const;
    void emitRowsChanged(int first, int last, int firstColumn = 0,
                         int lastColumn = ColumnCount - 1);

    Writer m_writer;
    std::vector<CompetitorRow> m_rows;
    QHash<int, QString> m_targets; // by start number
    DisciplineScoring m_scoring;
};

#endif // COMPETITORSMODEL_H
