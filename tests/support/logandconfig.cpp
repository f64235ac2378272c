#include "logandconfig.h"

#include "configfile.h"
#include "workdir.h"

#include <QFile>
#include <QSaveFile>

QStringList logMessages()
{
    QStringList messages;
    const QList<QByteArray> lines = readFile(QStringLiteral("log.log")).split('\n');
    for (const QByteArray &line : lines) {
        if (line.isEmpty())
            continue;
        // "00001 2020-01-31T08:05:09Z <INFO> message\r": the counter and the time
        // are followed by one blank each.
        const int afterCounter = line.indexOf(' ') + 1;
        const int afterTime = line.indexOf(' ', afterCounter) + 1;
        QByteArray message = line.mid(afterTime);
        message.chop(1);
        messages << QString::fromUtf8(message);
    }
    return messages;
}

void writeConfigFile(const QByteArray &content)
{
    QFile file(ConfigFile::path());
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content);
}

QStringList configLines()
{
    // QSettings ends the lines of an INI file as the system does: CR LF on Windows.
    const QString text = QString::fromUtf8(readFile(ConfigFile::path())).remove(QLatin1Char('\r'));
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList sortedConfigLines()
{
    QStringList lines = configLines();
    lines.sort();
    return lines;
}

QStringList linesMissingFromConfig(const QStringList &expected)
{
    const QStringList lines = configLines();
    QStringList missing;
    for (const QString &line : expected) {
        // Whole lines are compared; their order and section do not matter.
        if (!lines.contains(line))
            missing << line;
    }
    return missing;
}

void writeCompetitionIni(const QByteArray &content)
{
    QSaveFile file(QStringLiteral("soutez.ini"));
    if (file.open(QIODevice::WriteOnly) && file.write(content) == content.size())
        file.commit();
}

QStringList competitionIniLines()
{
    const QString text = QString::fromUtf8(readFile(QStringLiteral("soutez.ini")));
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
