#include "startlist.h"

#include <QStringList>
#include <QTextStream>

namespace {

const QChar separator = QLatin1Char(';');
const int headerLines = 8;
const int competitorFields = 9;

int disciplineOf(const QString &line)
{
    if (line.contains(QLatin1String("pi"), Qt::CaseInsensitive))
        return 0;
    if (line.contains(QLatin1String("pu"), Qt::CaseInsensitive))
        return 1;
    return 2;
}

} // namespace

StartList readStartList(QTextStream &in)
{
    StartList list;
    QStringList header;
    for (int i = 0; i < headerLines; ++i)
        header << (in.atEnd() ? QString() : in.readLine());

    list.competitionName = header.at(0).split(separator).at(0);
    list.discipline = disciplineOf(header.at(2));
    const QStringList dateLine = header.at(4).split(separator);
    if (dateLine.size() >= 3)
        list.competitionDate = QDate::fromString(dateLine.at(2), QStringLiteral("d.M.yyyy"));

    while (!in.atEnd()) {
        const QStringList fields = in.readLine().split(separator);
        if (fields.size() < competitorFields)
            continue;
        StartListEntry entry;
        entry.startNumber = fields.at(2).toInt();
        entry.name = fields.at(3) + QLatin1Char(' ') + fields.at(4);
        entry.targetNumber = fields.at(8).toInt();
        entry.fields = fields;
        list.entries.push_back(entry);
    }
    return list;
}

CompetitorDetails detailsFromColumns(const QStringList &fields, const StartListColumns &columns)
{
    const auto field = [&fields](int column) {
        return column >= 1 && column <= fields.size() ? cleanedName(fields.at(column - 1))
                                                      : QString();
    };
    return CompetitorDetails { field(columns.club), field(columns.category),
                               field(columns.birthYear), field(columns.team) };
}
