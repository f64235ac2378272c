/*
 * Turns the identity of a lock's holder into the text of the lock file and back, and compares and
 * describes holders. recordOfThisProcess() fills a record, encodeLockRecord() writes it as "key
 * value" lines between a first and a last marker line, and decodeLockRecord() accepts only text
 * with both markers in place. Keys and markers must stay the same on both sides, or stations would
 * take each other's locks for unreadable.
 */
#include "lockrecord.h"

#include "station.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QList>
#include <QSysInfo>
#include <QUuid>

namespace {

const QByteArray firstLine = "marksel-lock 1";
const QByteArray lastLine = "end";
// Wide enough for any count of renewals, so a renewal never changes the size.
const int renewalsWidth = 10;

// Values stand on one line each.
QByteArray oneLine(const QByteArray &value)
{
    // A line break inside a value would start a new line, which the decoder would reject or read
    // as another field.
    QByteArray line = value;
    return line.replace('\n', ' ').replace('\r', ' ');
}

QString programName()
{
    if (!QCoreApplication::instance())
        return QString();
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

// A named station by its name and computer; without a name, the program by
// its computer and process.
QString describedHolder(const LockRecord &record, const QString &station, const QString &program)
{
    // Both arguments are filled in one pass, so a "%2" inside a station's name is printed as it
    // stands.
    if (!record.station.isEmpty())
        return station.arg(record.station, record.host);
    return program.arg(record.program, record.host, QString::number(record.pid));
}

} // namespace

LockRecord recordOfThisProcess()
{
    LockRecord record;
    // LockFile::renew() and release() recognise their own lock by this token alone, so each taking
    // needs a fresh record.
    record.token = QUuid::createUuid().toString(QUuid::WithoutBraces);
    record.station = stationName();
    record.host = hostName();
    // Read once: they do not change while the process runs.
    static const QByteArray machineId = QSysInfo::machineUniqueId();
    static const QByteArray bootId = QSysInfo::bootUniqueId();
    record.machineId = machineId;
    record.bootId = bootId;
    record.pid = QCoreApplication::applicationPid();
    record.program = programName();
    return record;
}

QByteArray encodeLockRecord(const LockRecord &record)
{
    const QList<QPair<QByteArray, QByteArray>> fields {
        { "token", record.token.toUtf8() },
        { "station", record.station.toUtf8() },
        { "computer", record.host.toUtf8() },
        { "machine-id", record.machineId },
        { "boot-id", record.bootId },
        { "process", QByteArray::number(record.pid) },
        { "program", record.program.toUtf8() },
        { "renewals", QByteArray::number(record.renewals).rightJustified(renewalsWidth, '0') },
    };
    QByteArray bytes = firstLine + '\n';
    for (const auto &field : fields)
        bytes += field.first + ' ' + oneLine(field.second) + '\n';
    return bytes + lastLine + '\n';
}

std::optional<LockRecord> decodeLockRecord(const QByteArray &bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    // The order matters, as each take shortens the list. The shortest text to get past this, the
    // two marker lines, splits into three parts, the last one empty after the final line break. A
    // text cut off before that break fails.
    if (lines.size() < 3 || lines.takeFirst() != firstLine || !lines.takeLast().isEmpty()
        || lines.takeLast() != lastLine)
        return std::nullopt;
    LockRecord record;
    bool pidRead = false;
    bool renewalsRead = false;
    for (const QByteArray &line : qAsConst(lines)) {
        // Only the first space divides: "station Hall 2" gives the value "Hall 2". An empty value
        // still has its space and passes; an unknown key is skipped.
        const int space = line.indexOf(' ');
        if (space < 0)
            return std::nullopt;
        const QByteArray key = line.left(space);
        const QByteArray value = line.mid(space + 1);
        if (key == "token")
            record.token = QString::fromUtf8(value);
        else if (key == "station")
            record.station = QString::fromUtf8(value);
        else if (key == "computer")
            record.host = QString::fromUtf8(value);
        else if (key == "machine-id")
            record.machineId = value;
        else if (key == "boot-id")
            record.bootId = value;
        else if (key == "process")
            record.pid = value.toLongLong(&pidRead);
        else if (key == "program")
            record.program = QString::fromUtf8(value);
        else if (key == "renewals")
            record.renewals = value.toUInt(&renewalsRead);
    }
    // A missing number leaves its flag false, just as an unreadable one does. The padded count is
    // read as decimal: "0000000007" is 7.
    if (record.token.isEmpty() || !pidRead || record.pid <= 0 || !renewalsRead)
        return std::nullopt;
    return record;
}

bool isSameComputer(const LockRecord &record, const LockRecord &other)
{
    // A machine id missing on either side proves nothing, so the computer's name alone decides
    // then.
    return record.host == other.host
            && (record.machineId.isEmpty() || other.machineId.isEmpty()
                || record.machineId == other.machineId);
}

bool isOfEarlierBoot(const LockRecord &record, const LockRecord &other)
{
    // Boot ids carry no order, they only differ: the caller has to pass the older record first. A
    // missing id gives false.
    return isSameComputer(record, other) && !record.bootId.isEmpty() && !other.bootId.isEmpty()
            && record.bootId != other.bootId;
}

QString holderText(const LockRecord &record)
{
    return describedHolder(record, QStringLiteral("stanoviště %1 (počítač %2)"),
                           QStringLiteral("program %1 (počítač %2, proces %3)"));
}

QString holderLogText(const LockRecord &record)
{
    return describedHolder(record, QStringLiteral("station %1 (computer %2)"),
                           QStringLiteral("program %1 (computer %2, process %3)"));
}
