/*
 * Starts the storechild program in the current directory with a copy of this process's
 * environment, preloading the quirks library only when quirks are asked for.
 */
#include "childstation.h"

#include <QDir>
#include <QProcessEnvironment>

void startChildStation(QProcess &child, const QStringList &arguments, const QStringList &quirks)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!quirks.isEmpty())
        environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(SYSTEMQUIRKS_PATH));
    // Splits at the first equals sign, so a value may contain more of them.
    for (const QString &quirk : quirks)
        environment.insert(quirk.section(QLatin1Char('='), 0, 0),
                           quirk.section(QLatin1Char('='), 1));
    child.setProcessEnvironment(environment);
    child.setWorkingDirectory(QDir::currentPath());
    child.start(QStringLiteral(STORECHILD_PATH), arguments);
}
