/*
 * Turns ranked lists into the text of one CSV file in which each line has the same seventeen
 * fields. sectionTables supplies the tables, and each row goes to the builder for its kind: a
 * competitor's qualification, a final or a team. The builders leave blank what does not apply, and
 * csvLine passes their fields through csvField and joins them. No state is kept between calls.
 */
#include "resultslistcsv.h"

#include "csvfield.h"
#include "resultstables.h"

#include <QStringList>

namespace {

const QString header = QStringLiteral(
        "sekce;poradi;startovni_cislo;jmeno;oddil;rocnik;kategorie;serie1;serie2;serie3;serie4;"
        "serie5;serie6;celkem;vnitrni_desitky;pocet_ran;clenove\n");

// A decimal comma cannot split a field here, because fields are separated by semicolons.
QString number(int tenths, int scoring)
{
    return tenthsText(tenths, scoring).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString rankText(int rank)
{
    return rank > 0 ? QString::number(rank) : QString();
}

// Six fields whatever the course of fire, so every line has the header's fields.
QStringList seriesFields(const std::vector<int> &seriesTenths, int scoring)
{
    QStringList fields = seriesCells(seriesTenths, scoring, listedSeries);
    fields.replaceInStrings(QStringLiteral("."), QStringLiteral(","));
    return fields;
}

QStringList personFields(const QString &section, int rank, int startNumber, const QString &name,
                         const CompetitorDetails &details)
{
    return { section,           rankText(rank),  QString::number(startNumber), name, details.club,
             details.birthYear, details.category };
}

// An unranked competitor keeps his series and shot count, but total and inner tens stay blank.
// Inner tens are also blank under any scoring but 0.
QStringList qualificationFields(const QString &section, const QualificationRow &row, int scoring)
{
    const bool ranked = row.rank > 0;
    QStringList fields = personFields(section, row.rank, row.startNumber, row.name, row.details);
    fields << seriesFields(row.seriesTenths, scoring)
           << (ranked ? number(row.totalTenths, scoring) : QString())
           << (ranked && scoring == 0 ? QString::number(row.innerTens) : QString())
           << QString::number(row.shotCount) << QString();
    return fields;
}

// Seven person fields and six blank series put the total in the fourteenth field, under "celkem".
// It is written with scoring 1 whatever the section's scoring is.
QStringList finalFields(const QString &section, const FinalRow &row)
{
    QStringList fields = personFields(section, row.rank, row.startNumber, row.name, row.details);
    for (int series = 0; series < listedSeries; ++series)
        fields << QString();
    fields << number(row.totalTenths, 1) << QString() << QString::number(row.shotCount)
           << QString();
    return fields;
}

// An incomplete team lists all its members; a ranked one its counted members.
QStringList teamFields(const QString &section, const TeamRow &team, int scoring)
{
    QStringList members;
    // With rank 2, four members and countedMembers 3, the first three start numbers are written,
    // so the counted members must come first in the list. With rank 0 all four are.
    const int listed = team.rank > 0 ? team.countedMembers : int(team.members.size());
    for (int i = 0; i < listed; ++i)
        members << QString::number(team.members[i].startNumber);
    QStringList fields { section,   rankText(team.rank), QString(), team.team,
                         team.club, QString(),           QString() };
    fields << seriesFields(team.seriesTenths, scoring) << number(team.totalTenths, scoring)
           << (scoring == 0 ? QString::number(team.innerTens) : QString())
           << QString::number(team.shotCount) << members.join(QLatin1Char(','));
    return fields;
}

QString csvLine(const QStringList &fields)
{
    QStringList written;
    for (const QString &field : fields)
        written << csvField(field);
    return written.join(QLatin1Char(';')) + QLatin1Char('\n');
}

} // namespace

QString resultsListCsv(const ResultsLists &lists)
{
    // The mark is one character here and becomes the three bytes EF BB BF when the caller converts
    // the text to UTF-8.
    QString csv = QChar(0xFEFF) + header;
    for (const ResultsSection &section : lists.sections) {
        for (const ListTable &table : sectionTables(section)) {
            for (const ListTable::Row &row : table.rows) {
                // A row that carries none of the three results adds no line.
                if (row.qualification)
                    csv += csvLine(qualificationFields(table.csvSection, *row.qualification,
                                                       table.scoring));
                else if (row.final)
                    csv += csvLine(finalFields(table.csvSection, *row.final));
                else if (row.team)
                    csv += csvLine(teamFields(table.csvSection, *row.team, table.scoring));
            }
        }
    }
    return csv;
}
