#ifndef COMPETITIONFILES_H
#define COMPETITIONFILES_H

#include <QByteArray>
#include <QString>

// Writes a competition file (shooters, targets, results) with exactly these bytes.
void writeCompetitionFile(const QString &path, const QByteArray &content);

// One line of a results file, spelled out as the file holds it.
QByteArray resultsLine(int startNumber, const QString &value, int innerTen = 0,
                       const QString &x = "0.0", const QString &y = "0.0");

#endif // COMPETITIONFILES_H
