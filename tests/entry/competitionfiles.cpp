/*
 * Prepares input for the entry tests by writing given bytes to a file and by formatting one
 * comma-separated results row.
 */
#include "competitionfiles.h"

#include <QFile>
#include <QtTest>

void writeCompetitionFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    // Without QIODevice::Text the line endings reach the disk unchanged.
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), qint64(content.size()));
}

QByteArray resultsLine(int startNumber, const QString &value, int innerTen, const QString &x,
                       const QString &y)
{
    return QString("%1,%2,pomocne1,pomocne2,pomocne3,pomocne4,pomocne5,%3,%4,%5\r\n")
            .arg(startNumber)
            .arg(value)
            .arg(innerTen)
            .arg(x, y)
            .toLatin1();
}
