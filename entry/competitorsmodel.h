#ifndef COMPETITORSMODEL_H
#define COMPETITORSMODEL_H

#include "numberpairs.h"
#include "ranking.h"
#include "shooterentry.h"

#include <QAbstractTableModel>

#include <functional>
#include <vector>

// A text as the competitors filter compares it: without accents, case folded.
QString searchFolded(const QString &text);

// The competitors of the shooters file as a table, one row per start number
// (the line the lookup takes). Name, club, category, year and team are
// edited in place; each edit goes through the writer at once, and a failed
// write leaves the row as it was.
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

    void setCompetitors(const std::vector<ShooterEntry> &entries, const NumberPairs &pairs,
                        const DisciplineScoring &scoring);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    struct Row
    {
        Shooter shooter;
        bool knownDiscipline = false;
        QString disciplineText;
        QString targets;
        int shotCount = 0;
        int totalTenths = 0;
        QString totalText;
        QString searchKey;
    };

    static QString text(const Row &row, int column);
    static void updateSearchKey(Row &row);

    Writer m_writer;
    std::vector<Row> m_rows;
};

#endif // COMPETITORSMODEL_H
