/*
 * Makes up shooters and the files of a whole competition, the same for the same arguments. One
 * random generator per shooter feeds a routine that draws a position and works out its value from
 * the distance to the centre. The competition writer seeds each shooter with the start number and
 * turns the shots into result lines. Files are written relative to the working directory and
 * opened for appending, so a second run in the same folder adds its lines after the first's.
 */
#include "sampleshooters.h"

#include "configfile.h"
#include "formats.h"

#include <QDir>
#include <QFile>

#include <QtGlobal>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

struct Hit
{
    QString value;
    QString x;
    QString y;
};

// Pistol rings are 8 mm apart, rifle rings 2.5 mm; a pellet touching the
// ten ring still counts ten.
Hit sampleHit(competitionType discipline, std::mt19937 &random)
{
    // Standard deviation in millimetres of each coordinate.
    const double spread = discipline == rifle ? 1.8 : 12.0;
    std::normal_distribution<double> position(0.0, spread);
    // x is drawn before y; swapping the two draws would change the shots that a seed gives.
    const double x = position(random);
    const double y = position(random);
    const double distance = std::sqrt(x * x + y * y);
    const double ringWidth = discipline == rifle ? 2.5 : 8.0;
    const double edge = discipline == rifle ? 0.25 : 0.5;
    // The value falls by one per ring width from 11. A pistol hit at x 3, y 4 lies 5 mm out: 11 -
    // 5.5 / 8 = 10.3125, cut to 10.3. A dead-centre pistol hit gives 10.9375, which the upper
    // bound holds at 10.9.
    const double score = qBound(0.0, 11.0 - (distance + edge) / ringWidth, 10.9);
    // Tenths are cut off, not rounded, so a 9.98 stays 9.9.
    const double tenths = std::floor(score * 10) / 10;
    // There is no ring below one: 0.7 counts as a miss, "0.0".
    const QString value = tenths < 1.0 ? QStringLiteral("0.0") : QString::number(tenths, 'f', 1);
    return { value, QString::number(x, 'f', 2), QString::number(y, 'f', 2) };
}

} // namespace

Shooter sampleShooter(competitionType discipline, int startNumber, const QString &name,
                      int shotCount, int finalCount, unsigned seed)
{
    // Match shots are drawn first and the final goes on in the same sequence, so finalCount does
    // not alter the match shots.
    std::mt19937 random(seed);
    Shooter shooter;
    shooter.setDiscipline(discipline);
    shooter.setStartNumber(startNumber);
    shooter.setName(name);
    for (int i = 0; i < shotCount; ++i) {
        const Hit hit = sampleHit(discipline, random);
        shooter.addShot(hit.value, hit.x, hit.y);
    }
    for (int i = 0; i < finalCount; ++i) {
        const Hit hit = sampleHit(discipline, random);
        shooter.addFinalShot(hit.value, hit.x, hit.y);
    }
    return shooter;
}

namespace {

void append(const QString &path, const QString &text)
{
    // A failed open or write ends the whole program with exit code 1, so callers need no check.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append) || file.write(text.toUtf8()) < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

} // namespace

void writeSampleCompetition(int competitors, int withFinal, bool withClubs)
{
    QDir().mkpath(QStringLiteral("f"));
    QString shootersFile;
    for (int startNumber = 1; startNumber <= competitors; ++startNumber) {
        const competitionType discipline = startNumber % 2 ? pistol : rifle;
        const Shooter shooter = sampleShooter(
                discipline, startNumber, QStringLiteral("Závodník Příjmení%1").arg(startNumber), 60,
                startNumber <= withFinal ? 24 : 0, unsigned(startNumber));
        CompetitorDetails details;
        if (withClubs) {
            // Number 137 gets club 26, category 7, year 1967 and team 37. As 10 and 100 are even,
            // the remainder keeps the number's parity and thus the discipline; the 37 clubs mix
            // both.
            details = { QStringLiteral("SSK Oddíl %1").arg(startNumber % 37),
                        QStringLiteral("Kategorie %1").arg(startNumber % 10),
                        QString::number(1950 + startNumber % 60),
                        QStringLiteral("Družstvo %1").arg(startNumber % 100) };
        }
        shootersFile += shooterLine(startNumber, shooter.name(), discipline, 0, details);
        const QString file = QString::number(startNumber) + QStringLiteral(".CSV");
        QString lines;
        for (const Shot &shot : shooter.shots())
            lines += resultLine(startNumber, shot, discipline);
        append(file, lines);
        lines.clear();
        for (const Shot &shot : shooter.finalShots())
            lines += resultLine(startNumber, shot, discipline);
        // Without final shots no file is made in "f", though the folder itself exists.
        if (!lines.isEmpty())
            append(QStringLiteral("f/") + file, lines);
    }
    append(QStringLiteral("shooters.csv"), shootersFile);
}

void forgetStorePaths()
{
    ConfigFile config;
    for (const char *key : { "shooterFileName", "targetFileName", "resultsFileFolder" })
        config.remove(QLatin1String(key));
}
