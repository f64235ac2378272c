#include "competitionlock.h"
#include "lockrecord.h"
#include "logger.h"
#include "othercomputer.h"
#include "station.h"
#include "workdir.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTextStream>
#include <QThread>
#include <QtTest>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

// The competition lock on a network folder. The test process is one computer;
// the others are OtherComputer processes (this test started again with
// "--role") on the same folder, each with its own host name, machine id and
// boot id, and file locks of its own.

namespace {

const QString lockName = QStringLiteral("marksel.lock");

// What a station saw while it tried to take the lock again and again.
struct Taking
{
    bool entered = false;
    // Until it entered, or until its last attempt gave up.
    qint64 elapsedMs = 0;
    QString firstRefusal;
    QString lastRefusal;
    QStringList log;
};

// Tries to take the lock until it is taken or the time is over (an attempt
// started before then waits its whole time), and leaves it at once.
Taking takeLock(qint64 withinMs)
{
    Taking taking;
    LogCapture capture;
    QElapsedTimer clock;
    clock.start();
    do {
        const CompetitionLock lock;
        taking.elapsedMs = clock.elapsed();
        taking.entered = lock.isLocked();
        if (!taking.entered) {
            taking.lastRefusal = lock.refusal();
            if (taking.firstRefusal.isEmpty())
                taking.firstRefusal = taking.lastRefusal;
        }
    } while (!taking.entered && clock.elapsed() < withinMs);
    for (const LogLine &line : capture.takeLines())
        taking.log << line.message;
    return taking;
}

// The roles of the other computers; each tells what it did on standard output.
int runRole(const QStringList &arguments)
{
    // A test that fails leaves no computer behind holding the lock.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const QString role = arguments.value(0);
    QTextStream out(stdout);
    if (role == QLatin1String("hold")) {
        // Holds the lock with its only thread busy, never returning to an
        // event loop, until it is killed.
        setStationName(arguments.value(1));
        const CompetitionLock lock;
        out << (lock.isLocked() ? "locked" : "not locked") << Qt::endl;
        volatile bool busy = true;
        while (busy) { }
        return 0;
    }
    if (role == QLatin1String("take")) {
        const Taking taking = takeLock(arguments.value(1).toLongLong());
        out << (taking.entered ? "entered " : "refused ") << taking.elapsedMs << Qt::endl;
        out << "first " << taking.firstRefusal << Qt::endl;
        out << "last " << taking.lastRefusal << Qt::endl;
        for (const QString &line : taking.log)
            out << "log " << line << Qt::endl;
        out << "end" << Qt::endl;
        return 0;
    }
    if (role == QLatin1String("identity")) {
        const int descriptor = ::open(qPrintable(arguments.value(1)), O_RDWR);
        const bool granted = descriptor >= 0 && ::flock(descriptor, LOCK_EX | LOCK_NB) == 0;
        out << "host " << hostName() << Qt::endl;
        out << "machine-id " << QSysInfo::machineUniqueId() << Qt::endl;
        out << "boot-id " << QSysInfo::bootUniqueId() << Qt::endl;
        out << (granted ? "flock granted" : "flock refused") << Qt::endl;
        return 0;
    }
    return 3;
}

Taking readTaking(OtherComputer &computer)
{
    Taking taking;
    const QString result = computer.readLine(30000);
    taking.entered = result.startsWith(QLatin1String("entered "));
    taking.elapsedMs = result.section(QLatin1Char(' '), 1).toLongLong();
    for (QString line = computer.readLine(); !line.isEmpty() && line != QLatin1String("end");
         line = computer.readLine()) {
        const QString value = line.section(QLatin1Char(' '), 1);
        if (line.startsWith(QLatin1String("first ")))
            taking.firstRefusal = value;
        else if (line.startsWith(QLatin1String("last ")))
            taking.lastRefusal = value;
        else if (line.startsWith(QLatin1String("log ")))
            taking.log << value;
    }
    return taking;
}

bool startRole(OtherComputer &computer, const QStringList &arguments)
{
    return computer.start(QDir::currentPath(), QCoreApplication::applicationFilePath(),
                          QStringList { QStringLiteral("--role") } + arguments);
}

// Sets the file's time, as `touch -d` does.
bool setFileTime(const QString &path, qint64 time)
{
    return QProcess::execute(QStringLiteral("touch"),
                             { QStringLiteral("-c"), QStringLiteral("-d"),
                               QStringLiteral("@%1.%2")
                                       .arg(time / 1000)
                                       .arg(time % 1000, 3, 10, QLatin1Char('0')),
                               path })
            == 0;
}

QString systemText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString nativeLockPath()
{
    return QDir::toNativeSeparators(QDir::current().absoluteFilePath(lockName));
}

QString lines(const QStringList &log)
{
    return log.join(QLatin1Char('\n'));
}

int threadCount()
{
    return QDir(QStringLiteral("/proc/self/task"))
            .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
            .size();
}

} // namespace

#define SKIP_WITHOUT_OTHER_COMPUTERS()                                                             \
    do {                                                                                           \
        const QString reason = OtherComputer::unavailableReason();                                 \
        if (!reason.isEmpty())                                                                     \
            QSKIP(qPrintable(reason));                                                             \
    } while (false)

class NetworkFolderTest : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void halfWrittenLockNamesNobody();
    void otherComputerIsAnotherComputerWithLocksOfItsOwn();
    void liveHolderKeepsLockHoweverOldItLooks();
    void deadHolderOfOtherComputerIsTakenOverByServerTime_data();
    void deadHolderOfOtherComputerIsTakenOverByServerTime();
    void leftoverLockIsTakenOverOnceTwoSecondsOld_data();
    void leftoverLockIsTakenOverOnceTwoSecondsOld();
    void failedCreateIsRetriedAndItsReasonNamed_data();
    void failedCreateIsRetriedAndItsReasonNamed();
    void heldLockIsRenewedAndItsRenewalEndsWithIt();
};

void NetworkFolderTest::init()
{
    enterFreshWorkingDirectory();
}

// Every part of a record short of the whole, as a station that died while
// writing it leaves it, names nobody; a renewal never changes its size.
void NetworkFolderTest::halfWrittenLockNamesNobody()
{
    LockRecord record = recordOfThisProcess();
    record.station = QStringLiteral("B");
    record.renewals = 7;
    const QByteArray bytes = encodeLockRecord(record);
    const std::optional<LockRecord> whole = decodeLockRecord(bytes);
    QVERIFY(whole);
    QCOMPARE(whole->token, record.token);
    QCOMPARE(whole->station, QStringLiteral("B"));
    QCOMPARE(whole->host, hostName());
    QCOMPARE(whole->pid, QCoreApplication::applicationPid());
    QCOMPARE(whole->renewals, 7u);
    for (int size = 0; size < bytes.size(); ++size)
        QVERIFY2(!decodeLockRecord(bytes.left(size)), bytes.left(size).constData());

    record.renewals = 4000000000u;
    QCOMPARE(encodeLockRecord(record).size(), bytes.size());
}

// The ground the other tests stand on: the other computer has a name, machine
// id and boot id of its own, and a file lock this process holds does not keep
// it from taking the same lock, as on a network share.
void NetworkFolderTest::otherComputerIsAnotherComputerWithLocksOfItsOwn()
{
    SKIP_WITHOUT_OTHER_COMPUTERS();
    QFile locked(QStringLiteral("locked"));
    QVERIFY(locked.open(QIODevice::ReadWrite));
    QCOMPARE(::flock(locked.handle(), LOCK_EX | LOCK_NB), 0);

    OtherComputer office(QStringLiteral("office-2"));
    QVERIFY(startRole(office, { QStringLiteral("identity"), locked.fileName() }));
    QCOMPARE(office.readLine(), QStringLiteral("host office-2"));
    const QString machineId = office.readLine().section(QLatin1Char(' '), 1);
    const QString bootId = office.readLine().section(QLatin1Char(' '), 1);
    QVERIFY(!machineId.isEmpty() && machineId != QString::fromLatin1(QSysInfo::machineUniqueId()));
    QVERIFY(!bootId.isEmpty() && bootId != QString::fromLatin1(QSysInfo::bootUniqueId()));
    QCOMPARE(office.readLine(), QStringLiteral("flock granted"));
    QVERIFY(hostName() != QStringLiteral("office-2"));
}

// Station B on office-2 holds the lock, its only thread busy; its lock keeps
// looking 40 s old to office-3 (whose clock, or the server's, is off), which
// tries to take it for 14 s: it never enters, and is told who holds it.
void NetworkFolderTest::liveHolderKeepsLockHoweverOldItLooks()
{
    SKIP_WITHOUT_OTHER_COMPUTERS();
    OtherComputer holder(QStringLiteral("office-2"));
    QVERIFY(startRole(holder, { QStringLiteral("hold"), QStringLiteral("B") }));
    QCOMPARE(holder.readLine(), QStringLiteral("locked"));

    const qint64 looksFrom = QDateTime::currentMSecsSinceEpoch() - 40000;
    OtherComputer taker(QStringLiteral("office-3"));
    QVERIFY(startRole(taker, { QStringLiteral("take"), QStringLiteral("14000") }));
    while (taker.process().state() == QProcess::Running && !taker.process().canReadLine()) {
        QVERIFY(setFileTime(lockName, looksFrom));
        taker.process().waitForReadyRead(100);
    }
    const Taking taking = readTaking(taker);
    QVERIFY2(!taking.entered, qPrintable(lines(taking.log)));
    QVERIFY2(taking.elapsedMs >= 14000, qPrintable(QString::number(taking.elapsedMs)));
    const QRegularExpression refusal(
            QStringLiteral("^Soubory závodu drží stanoviště B \\(počítač office-2\\) už (\\d+) s "
                           "\\(zámek %1\\)\\.$")
                    .arg(QRegularExpression::escape(nativeLockPath())));
    const QRegularExpressionMatch match = refusal.match(taking.lastRefusal);
    QVERIFY2(match.hasMatch(), qPrintable(taking.lastRefusal));
    QVERIFY2(match.captured(1).toInt() >= 12, qPrintable(taking.lastRefusal));

    const std::optional<LockRecord> record = decodeLockRecord(readFile(lockName));
    QVERIFY(record);
    QCOMPARE(record->host, QStringLiteral("office-2"));
    QCOMPARE(record->station, QStringLiteral("B"));
    QCOMPARE(holder.process().state(), QProcess::Running);
}

void NetworkFolderTest::deadHolderOfOtherComputerIsTakenOverByServerTime_data()
{
    QTest::addColumn<int>("behindSeconds");
    QTest::addColumn<int>("earliestMs");

    // Unrenewed for 10 s is what waits.
    QTest::newRow("40 s behind the server") << 40 << 10000;
    // 30 s behind the server's time is what waits.
    QTest::newRow("15 s behind the server") << 15 << 15000;
}

// Station B on office-2 dies holding the lock, whose time stands some seconds
// behind the file server's: this computer takes it over once it has seen it
// unrenewed for 10 s and it is 30 s behind the server's present time.
void NetworkFolderTest::deadHolderOfOtherComputerIsTakenOverByServerTime()
{
    SKIP_WITHOUT_OTHER_COMPUTERS();
    QFETCH(int, behindSeconds);
    QFETCH(int, earliestMs);
    OtherComputer office(QStringLiteral("office-2"));
    QVERIFY(startRole(office, { QStringLiteral("hold"), QStringLiteral("B") }));
    QCOMPARE(office.readLine(), QStringLiteral("locked"));
    office.kill();
    QVERIFY(setFileTime(lockName, QDateTime::currentMSecsSinceEpoch() - behindSeconds * 1000));

    const Taking taking = takeLock(30000);
    QVERIFY2(taking.entered, qPrintable(taking.lastRefusal));
    QVERIFY2(taking.elapsedMs >= earliestMs && taking.elapsedMs < earliestMs + 2000,
             qPrintable(QString::number(taking.elapsedMs)));
    QCOMPARE(taking.firstRefusal,
             QStringLiteral("Soubory závodu drží stanoviště B (počítač office-2) už 3 s (zámek "
                            "%1).")
                     .arg(nativeLockPath()));
    const QString takenOver =
            QStringLiteral("Competition lock %1 taken over: station B (computer office-2) "
                           "unrenewed for ")
                    .arg(QDir::current().absoluteFilePath(lockName));
    QVERIFY2(lines(taking.log).contains(takenOver), qPrintable(lines(taking.log)));
}

void NetworkFolderTest::leftoverLockIsTakenOverOnceTwoSecondsOld_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("ageSeconds");
    QTest::addColumn<int>("earliestMs");
    QTest::addColumn<int>("latestMs");

    LockRecord record = recordOfThisProcess();
    record.station = QStringLiteral("B");
    record.host = QStringLiteral("office-2");
    const QByteArray whole = encodeLockRecord(record);
    QTest::newRow("empty, 3 s old") << QByteArray() << 3 << 0 << 1000;
    QTest::newRow("half-written, 3 s old") << whole.left(whole.size() / 2) << 3 << 0 << 1000;
    // Its station may still be writing it: left alone until it is 2 s old.
    QTest::newRow("empty, just made") << QByteArray() << 0 << 1800 << 3000;
}

// A lock file left empty or half-written (a station killed between creating
// and writing it) is taken over once it is 2 s old by the server's clock.
void NetworkFolderTest::leftoverLockIsTakenOverOnceTwoSecondsOld()
{
    QFETCH(QByteArray, content);
    QFETCH(int, ageSeconds);
    QFETCH(int, earliestMs);
    QFETCH(int, latestMs);
    QFile leftover(lockName);
    QVERIFY(leftover.open(QIODevice::WriteOnly));
    QCOMPARE(leftover.write(content), content.size());
    leftover.close();
    if (ageSeconds > 0)
        QVERIFY(setFileTime(lockName, QDateTime::currentMSecsSinceEpoch() - ageSeconds * 1000));

    const Taking taking = takeLock(0);
    QVERIFY2(taking.entered, qPrintable(taking.lastRefusal));
    QVERIFY2(taking.elapsedMs >= earliestMs && taking.elapsedMs < latestMs,
             qPrintable(QString::number(taking.elapsedMs)));
    QVERIFY2(lines(taking.log).contains(QStringLiteral("taken over: empty or unreadable")),
             qPrintable(lines(taking.log)));
    QVERIFY(!QFile::exists(lockName));
}

void NetworkFolderTest::failedCreateIsRetriedAndItsReasonNamed_data()
{
    QTest::addColumn<int>("refusedCreates");
    QTest::addColumn<QString>("preparation");
    QTest::addColumn<bool>("entered");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("log");

    const QString notWritable = QStringLiteral(
            "Do složky <folder> nelze zapisovat – je plný disk, nebo je jen pro čtení?");
    const QString notObtained = QStringLiteral("not obtained within 3000 ms: ");
    QTest::newRow("refused once")
            << 1 << QString() << true << QString()
            << QStringLiteral("obtained at attempt 2 to create it (last failure: %1)")
                       .arg(systemText(EACCES));
    QTest::newRow("refused every time")
            << -1 << QString() << false
            << QStringLiteral("Zámek <lock> nelze vytvořit: %1.").arg(systemText(EACCES))
            << notObtained + QStringLiteral("it cannot be created (%1)").arg(systemText(EACCES));
    QTest::newRow("full disk") << 0
                               << QStringLiteral(
                                          "mount -t tmpfs -o size=64k tmpfs \"$FOLDER\"\n"
                                          "cat /dev/zero > \"$FOLDER/filler\" 2>/dev/null || true")
                               << false << notWritable
                               << notObtained
                    + QStringLiteral("the folder cannot be written (%1)").arg(systemText(ENOSPC));
    QTest::newRow("read-only folder") << 0
                                      << QStringLiteral("mount --bind \"$FOLDER\" \"$FOLDER\"\n"
                                                        "mount -o remount,bind,ro \"$FOLDER\"")
                                      << false << notWritable
                                      << notObtained
                    + QStringLiteral("the folder cannot be written (%1)").arg(systemText(EROFS));
}

// The file server refuses to create the lock once, or every time, or the
// folder is full or read-only: a refusal is tried again within the 3 s, and
// what stands in the way is named.
void NetworkFolderTest::failedCreateIsRetriedAndItsReasonNamed()
{
    SKIP_WITHOUT_OTHER_COMPUTERS();
    QFETCH(int, refusedCreates);
    QFETCH(QString, preparation);
    QFETCH(bool, entered);
    QFETCH(QString, refusal);
    QFETCH(QString, log);
    OtherComputer office(QStringLiteral("office-2"));
    if (refusedCreates != 0)
        office.refuseCreating(lockName, refusedCreates);
    office.setPreparation(preparation);
    QVERIFY(startRole(office, { QStringLiteral("take"), QStringLiteral("0") }));
    const Taking taking = readTaking(office);

    QCOMPARE(taking.entered, entered);
    if (entered) {
        QVERIFY2(taking.elapsedMs < 1000, qPrintable(QString::number(taking.elapsedMs)));
    } else {
        QCOMPARE(taking.lastRefusal,
                 refusal.replace(QStringLiteral("<folder>"),
                                 QDir::toNativeSeparators(QDir::currentPath()))
                         .replace(QStringLiteral("<lock>"), nativeLockPath()));
    }
    QVERIFY2(lines(taking.log).contains(log), qPrintable(lines(taking.log)));
}

// While held, the lock is renewed from a thread of its own, though the
// holding thread never returns to an event loop: its contents and its time
// move. The renewal ends with the lock.
void NetworkFolderTest::heldLockIsRenewedAndItsRenewalEndsWithIt()
{
    const int threads = threadCount();
    QByteArray taken;
    QByteArray renewed;
    QDateTime takenTime;
    QDateTime renewedTime;
    {
        const CompetitionLock lock;
        QVERIFY(lock.isLocked());
        taken = readFile(lockName);
        takenTime = QFileInfo(lockName).lastModified();
        QThread::msleep(4500);
        renewed = readFile(lockName);
        renewedTime = QFileInfo(lockName).lastModified();
    }
    QCOMPARE(renewed.size(), taken.size());
    const std::optional<LockRecord> before = decodeLockRecord(taken);
    const std::optional<LockRecord> after = decodeLockRecord(renewed);
    QVERIFY(before && after);
    QCOMPARE(after->token, before->token);
    QCOMPARE(after->renewals, before->renewals + 2);
    QVERIFY(renewedTime > takenTime);
    QVERIFY(!QFile::exists(lockName));
    QTRY_COMPARE_WITH_TIMEOUT(threadCount(), threads, 1000);
}

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const int role = application.arguments().indexOf(QStringLiteral("--role"));
    if (role > 0)
        return runRole(application.arguments().mid(role + 1));
    NetworkFolderTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_networkfolder.moc"
