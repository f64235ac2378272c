#include "othercomputer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QUuid>

#include <unistd.h>

namespace {

// Run by sh in the new namespaces: the identity of the other computer (the
// machine id stands in two files, and Qt reads the older one first), the
// preparation, then the program with the preload library.
const char *script = R"(set -e
hostname "$MARKSEL_HOST"
for file in /etc/machine-id /var/lib/dbus/machine-id; do
    if [ -e "$file" ]; then mount --bind "$MARKSEL_IDS/machine-id" "$file"; fi
done
mount --bind "$MARKSEL_IDS/boot_id" /proc/sys/kernel/random/boot_id
eval "$MARKSEL_PREPARATION"
cd "$FOLDER"
export LD_PRELOAD="$MARKSEL_SHIM"
exec "$@"
)";

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

OtherComputer::OtherComputer(const QString &hostName) : m_hostName(hostName)
{
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("MARKSEL_HOST"), hostName);
    environment.insert(QStringLiteral("MARKSEL_IDS"), m_ids.path());
    environment.insert(QStringLiteral("MARKSEL_SHIM"), QStringLiteral(NETSHARESHIM_PATH));
    m_process.setProcessEnvironment(environment);
    const QByteArray machineId =
            QByteArray::number(QRandomGenerator::global()->generate64(), 16).rightJustified(16, '0')
            + QByteArray::number(QRandomGenerator::global()->generate64(), 16)
                      .rightJustified(16, '0');
    writeFile(m_ids.filePath(QStringLiteral("machine-id")), machineId + '\n');
    writeFile(m_ids.filePath(QStringLiteral("boot_id")),
              QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + '\n');
}

OtherComputer::~OtherComputer()
{
    kill();
}

QString OtherComputer::unavailableReason()
{
    static const QString reason = [] {
        if (geteuid() != 0)
            return QStringLiteral("another computer needs namespaces and mounts: run as root");
        OtherComputer probe(QStringLiteral("probe"));
        if (!probe.start(QDir::tempPath(), QStringLiteral("true"), {}))
            return QStringLiteral("unshare could not be started");
        probe.m_process.waitForFinished(10000);
        if (probe.m_process.exitStatus() != QProcess::NormalExit || probe.m_process.exitCode() != 0)
            return QStringLiteral("unshare --mount --uts with its mounts failed here (exit code "
                                  "%1)")
                    .arg(probe.m_process.exitCode());
        return QString();
    }();
    return reason;
}

void OtherComputer::refuseCreating(const QString &fileName, int times)
{
    QProcessEnvironment environment = m_process.processEnvironment();
    environment.insert(QStringLiteral("MARKSEL_REFUSE_CREATE"), fileName);
    environment.insert(QStringLiteral("MARKSEL_REFUSE_TIMES"),
                       times < 0 ? QStringLiteral("all") : QString::number(times));
    m_process.setProcessEnvironment(environment);
}

bool OtherComputer::start(const QString &folder, const QString &program,
                          const QStringList &arguments)
{
    QProcessEnvironment environment = m_process.processEnvironment();
    environment.insert(QStringLiteral("FOLDER"), folder);
    environment.insert(QStringLiteral("MARKSEL_PREPARATION"), m_preparation);
    m_process.setProcessEnvironment(environment);
    m_process.start(QStringLiteral("unshare"),
                    QStringList { QStringLiteral("--mount"), QStringLiteral("--uts"),
                                  QStringLiteral("--propagation"), QStringLiteral("private"),
                                  QStringLiteral("sh"), QStringLiteral("-c"),
                                  QString::fromLatin1(script), QStringLiteral("sh"), program }
                            + arguments);
    return m_process.waitForStarted(10000);
}

QString OtherComputer::readLine(int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!m_process.canReadLine() && clock.elapsed() < timeoutMs
           && m_process.state() != QProcess::NotRunning)
        m_process.waitForReadyRead(100);
    return QString::fromUtf8(m_process.readLine()).trimmed();
}

void OtherComputer::kill()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.kill();
    m_process.waitForFinished(10000);
}
