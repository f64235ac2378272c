// A station of its own for the tests of the competition files: started in a
// folder, it does one job there through fileIO, as the program does, so that a
// test can stop it at any moment or run it with the quirks of another system
// (systemquirks).
//   storechild strips ID   stores strips of ten shots for competitor 12, the
//                          strip's ID and number in the shots' x, until it is killed
//   storechild appends     stores two strips and one shot of competitor 12, two
//                          pairs and two competitors
//   storechild twostrips   stores a strip of competitor 12, prints "stored",
//                          waits for a line on its input, stores another
//   storechild correct     deletes the first shot of competitor 12
//   storechild renames     changes the name of competitor 12 (which replaces
//                          the shooters file) again and again until it is killed
//   storechild start       builds the store and ends
// Every box the store asks for is printed as one line, "Chyba: TEXT".

#include "fileio.h"
#include "logger.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

namespace {

Shooter competitor(int startNumber, const QString &name = QString(), int targetNumber = 0)
{
    Shooter shooter;
    shooter.setStartNumber(startNumber);
    shooter.setName(name);
    shooter.setTargetNumber(targetNumber);
    return shooter;
}

std::vector<Shot> strip(const QString &xPos, int shots)
{
    std::vector<Shot> strip;
    for (int i = 0; i < shots; ++i)
        strip.push_back({ QStringLiteral("9.%1").arg(i), xPos, QStringLiteral("1.0"), Accepted });
    return strip;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const QString job = arguments.value(1);
    Logger logger;
    fileIO store;
    QObject::connect(&store, &fileIO::errorMessage, [](QString text) {
        std::printf("Chyba: %s\n",
                    qUtf8Printable(text.replace(QLatin1Char('\n'), QLatin1Char(' '))));
        std::fflush(stdout);
    });
    if (job == QLatin1String("strips")) {
        for (int number = 1;; ++number)
            store.writeShotVector(competitor(12),
                                  strip(arguments.value(2) + '-' + QString::number(number), 10));
    } else if (job == QLatin1String("appends")) {
        store.writeShotVector(competitor(12), strip(QStringLiteral("1"), 3));
        store.writeShot(competitor(12), strip(QStringLiteral("2"), 1).front());
        store.writeShotVector(competitor(12), strip(QStringLiteral("3"), 2));
        store.writeNumberPair(13, 6);
        store.writeNumberPair(14, 7);
        store.writeShooter(competitor(13, QStringLiteral("Gamma Delta"), 6));
        store.writeShooter(competitor(14, QStringLiteral("Řehoř Šťastný"), 7));
    } else if (job == QLatin1String("twostrips")) {
        store.writeShotVector(competitor(12), strip(QStringLiteral("1"), 2));
        std::printf("stored\n");
        std::fflush(stdout);
        QTextStream(stdin).readLine();
        store.writeShotVector(competitor(12), strip(QStringLiteral("2"), 2));
    } else if (job == QLatin1String("correct")) {
        Shooter shown = competitor(12);
        store.loadShots(shown);
        store.correctShots(shown, ShotCorrection::deletion(1, 1));
    } else if (job == QLatin1String("renames")) {
        for (int number = 1;; ++number) {
            Shooter renamed = competitor(12, QStringLiteral("Alpha Beta %1").arg(number));
            store.updateShooter(renamed);
        }
    } else if (job != QLatin1String("start")) {
        return 2;
    }
    return 0;
}
