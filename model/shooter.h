#ifndef SHOOTER_H
#define SHOOTER_H

#include "shot.h"

#include <QString>

#include <utility>
#include <vector>

// What the registration knows of a competitor besides his name; all optional.
struct CompetitorDetails
{
    CompetitorDetails(QString club = QString(), QString category = QString(),
                      QString birthYear = QString(), QString team = QString())
        : club(std::move(club)),
          category(std::move(category)),
          birthYear(std::move(birthYear)),
          team(std::move(team))
    {
    }

    QString club; // oddíl
    QString category; // "Ženy", "Junioři"…
    QString birthYear; // ročník, as written
    QString team; // družstvo, such as "SSK Plzeň A"
    QString sex; // "M", "Z" or empty when not known
    // Details of keys this version does not know (written by a later one), in
    // their order, kept so that they are written back unchanged.
    std::vector<std::pair<QString, QString>> other;

    bool isEmpty() const
    {
        return club.isEmpty() && category.isEmpty() && birthYear.isEmpty() && team.isEmpty()
                && sex.isEmpty() && other.empty();
    }
    bool operator==(const CompetitorDetails &o) const
    {
        return club == o.club && category == o.category && birthYear == o.birthYear
                && team == o.team && sex == o.sex && other == o.other;
    }
    bool operator!=(const CompetitorDetails &o) const { return !(*this == o); }
};

// A name (or another text of a competitor) as typed or pasted: every run of
// line breaks, tabs and other control characters (with the blanks around it)
// becomes one space, and the ends are trimmed, so that it stays on its one line
// of the shooters file. Every way a name comes in takes it through here.
QString cleanedName(const QString &text);

// The two lists of a competitor's shots, each kept in a file of its own: the
// match in his results file, the final in his final-series file.
enum class Stage { Match, Final };

// One competitor with everything recorded for him. A value type copied freely.
// Copy construction copies the shot lists as they are; copy assignment rebuilds
// them through addShot and addFinalShot, so every assigned shot is validated
// again and an invalid one is left out (and logged).
class Shooter
{
public:
    Shooter() = default;
    Shooter(const Shooter &other) = default;
    Shooter &operator=(const Shooter &other);

    competitionType discipline() const { return m_discipline; }
    void setDiscipline(competitionType discipline) { m_discipline = discipline; }
    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    int scoring() const { return m_scoring; }
    void setScoring(int scoring) { m_scoring = scoring; }
    int shotsPerTarget() const { return m_shotsPerTarget; }
    void setShotsPerTarget(int shotsPerTarget) { m_shotsPerTarget = shotsPerTarget; }
    int startNumber() const { return m_startNumber; }
    void setStartNumber(int startNumber) { m_startNumber = startNumber; }
    int targetNumber() const { return m_targetNumber; }
    void setTargetNumber(int targetNumber) { m_targetNumber = targetNumber; }
    CompetitorDetails details() const { return m_details; }
    void setDetails(const CompetitorDetails &details) { m_details = details; }

    bool addShot(const QString &shotValue, const QString &xPos, const QString &yPos,
                 bool innerTen = false);
    bool addFinalShot(const QString &shotValue, const QString &xPos, const QString &yPos,
                      bool innerTen = false);
    // Shot numbers count from 1 within the list of the stage.
    bool insertShot(int n, const QString &value, Stage stage = Stage::Match);
    bool deleteShot(int n, Stage stage = Stage::Match);
    QString shotValue(int n, Stage stage = Stage::Match) const;
    // References: the table asks for the shots for every cell it paints, and a
    // hand-kept file may hold 100,000 of them. A temporary record hands out a
    // copy, so a loop over its shots has them for as long as it runs.
    const std::vector<Shot> &shots() const & { return m_shots; }
    std::vector<Shot> shots() && { return std::move(m_shots); }
    const std::vector<Shot> &finalShots() const & { return m_finalShots; }
    std::vector<Shot> finalShots() && { return std::move(m_finalShots); }
    const std::vector<Shot> &shots(Stage stage) const & { return shotList(stage); }
    std::vector<Shot> shots(Stage stage) && { return std::move(shotList(stage)); }
    void clearShots() { m_shots.clear(); }
    void clearFinalShots() { m_finalShots.clear(); }
    int nextTargetIndex(Stage stage = Stage::Match) const;
    QString resultFileName() const;

    // Defined with the result documents.
    QString getTransliteratedName() const;
    bool createPDF(const QString &folder, int orientation) const;
    bool createFinalPDF(const QString &folder, int orientation) const;

private:
    std::vector<Shot> &shotList(Stage stage)
    {
        return stage == Stage::Final ? m_finalShots : m_shots;
    }
    const std::vector<Shot> &shotList(Stage stage) const
    {
        return stage == Stage::Final ? m_finalShots : m_shots;
    }

    competitionType m_discipline = pistol;
    QString m_name;
    int m_scoring = 0;
    int m_shotsPerTarget = 2;
    std::vector<Shot> m_shots;
    std::vector<Shot> m_finalShots;
    int m_startNumber = 0;
    int m_targetNumber = 0;
    CompetitorDetails m_details;
};

#endif // SHOOTER_H
