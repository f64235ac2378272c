#ifndef COMPETITION_H
#define COMPETITION_H

#include "categories.h"
#include "competitionsettings.h"

#include <QMap>
#include <QMutex>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

// The age limits a category may give, from 0: no shooter is older.
constexpr int highestCategoryAge = 150;

// Everything that belongs to the competition rather than to one station: what
// the competition file holds.
struct CompetitionValues
{
    CompetitionInfo info;
    CompetitionSettings pistolSettings;
    CompetitionSettings rifleSettings;
    std::vector<Category> categories;
    // The folder of the results files as stored: relative to the competition
    // folder (the working directory), or absolute; empty is the competition
    // folder itself.
    QString resultsFolder;
    // The start list columns the last import took its details from, by their
    // keys ("startListClubColumn"); 0 is no column.
    QMap<QString, int> startListColumns;

    // What a competition holds when nothing is said: today's date, the
    // disciplines' default targets, no categories.
    static CompetitionValues defaults();

    CompetitionSettings settings(competitionType discipline) const
    {
        return discipline == pistol ? pistolSettings : rifleSettings;
    }
    CompetitionSettings &settings(competitionType discipline)
    {
        return discipline == pistol ? pistolSettings : rifleSettings;
    }
    bool operator==(const CompetitionValues &other) const;
    bool operator!=(const CompetitionValues &other) const { return !(*this == other); }
};

// The year ages are counted in: the competition's, or this year when the
// competition has no valid date.
int competitionYear(const QDate &date);

// Where the record keeps its values between runs and shares them with the
// other stations: the competition file.
class CompetitionStore
{
public:
    virtual ~CompetitionStore() = default;
    // Makes the change from 'before' to 'after' (only what differs between
    // them) to the stored values as they are at this moment, and returns what
    // is stored then, the changes of other stations included. Nothing, with
    // the operator's reason in 'reason', when the change could not be stored.
    virtual std::optional<CompetitionValues>
    store(const CompetitionValues &before, const CompetitionValues &after, QString &reason) = 0;
};

// The competition of this process: one record every reader asks (sheets,
// lists, the form, the machine's command) and every editor changes (the
// settings dialogs, the start list import). Each change goes at once to its
// store, against what the store holds at that moment; the store hands the
// record what another station changed. Without a store (a tool, a test of the
// documents) the record keeps its values for the run only.
//
// Lives for the whole process. Read from any thread; changed on the GUI thread.
class Competition : public QObject
{
    Q_OBJECT

public:
    static Competition &instance();

    CompetitionValues values() const;
    CompetitionInfo info() const;
    CompetitionSettings settings(competitionType discipline) const;
    std::vector<Category> categories() const;
    // The year ages are counted in (competitionYear of the date).
    int year() const;
    QString resultsFolder() const;

    // The store changes go to from now on; nullptr keeps them in memory.
    void setStore(CompetitionStore *store);
    CompetitionStore *store() const { return m_store; }

    // The change an editor made, from the values it showed ('before') to the
    // ones the operator left ('after'): only what differs between the two is
    // changed, so whatever another station changed meanwhile stays. Empty when
    // the change is stored (or there was none), else the operator's reason.
    QString change(const CompetitionValues &before, const CompetitionValues &after);
    // The change 'edit' makes to the values as the record holds them now.
    QString change(const std::function<void(CompetitionValues &)> &edit);

    // What the competition holds now, as its store read it.
    void takeValues(const CompetitionValues &values);

signals:
    // Anything of the competition changed, here or at another station.
    void changed();

private:
    Competition();

    mutable QMutex m_mutex;
    CompetitionValues m_values;
    CompetitionStore *m_store = nullptr;
};

#endif // COMPETITION_H
