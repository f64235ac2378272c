/*
 * Keeps the process's one set of competition values behind a mutex and passes edits through an
 * optional store. An edit is a pair of values, before and after. With a store, what it returns
 * becomes the new record, not the edit itself. takeValues puts the values in place and emits
 * changed() only when they differ. Readers get copies, which do not follow later changes.
 */
#include "competition.h"

CompetitionValues CompetitionValues::defaults()
{
    CompetitionValues values;
    values.info.competitionDate = QDate::currentDate();
    values.pistolSettings = defaultSettings(pistol);
    values.rifleSettings = defaultSettings(rifle);
    return values;
}

bool CompetitionValues::operator==(const CompetitionValues &other) const
{
    return info == other.info && pistolSettings == other.pistolSettings
            && rifleSettings == other.rifleSettings && categories == other.categories
            && resultsFolder == other.resultsFolder && startListColumns == other.startListColumns;
}

int competitionYear(const QDate &date)
{
    return date.isValid() ? date.year() : QDate::currentDate().year();
}

Competition &Competition::instance()
{
    static Competition competition;
    return competition;
}

Competition::Competition() : m_values(CompetitionValues::defaults()) { }

CompetitionValues Competition::values() const
{
    const QMutexLocker locker(&m_mutex);
    return m_values;
}

CompetitionInfo Competition::info() const
{
    const QMutexLocker locker(&m_mutex);
    return m_values.info;
}

CompetitionSettings Competition::settings(competitionType discipline) const
{
    const QMutexLocker locker(&m_mutex);
    return m_values.settings(discipline);
}

std::vector<Category> Competition::categories() const
{
    const QMutexLocker locker(&m_mutex);
    return m_values.categories;
}

int Competition::year() const
{
    // info() takes the lock itself. Holding m_mutex around this call would deadlock, because a
    // QMutex is not recursive by default.
    return competitionYear(info().competitionDate);
}

QString Competition::resultsFolder() const
{
    const QMutexLocker locker(&m_mutex);
    return m_values.resultsFolder;
}

void Competition::setStore(CompetitionStore *store)
{
    m_store = store;
}

QString Competition::change(const CompetitionValues &before, const CompetitionValues &after)
{
    if (before == after)
        return QString();
    if (!m_store) {
        takeValues(after);
        return QString();
    }
    QString reason;
    const std::optional<CompetitionValues> stored = m_store->store(before, after, reason);
    // On failure the record keeps its old values and changed() is not emitted.
    if (!stored)
        return reason;
    takeValues(*stored);
    return QString();
}

QString Competition::change(const std::function<void(CompetitionValues &)> &edit)
{
    const CompetitionValues before = values();
    CompetitionValues after = before;
    // The edit works on a copy with the lock released, so it may call the getters of this object.
    edit(after);
    return change(before, after);
}

void Competition::takeValues(const CompetitionValues &values)
{
    {
        const QMutexLocker locker(&m_mutex);
        if (m_values == values)
            return;
        m_values = values;
    }
    // Emitted after the block has released the lock: a directly connected slot that calls values()
    // would otherwise wait forever for a mutex its own thread holds.
    emit changed();
}
