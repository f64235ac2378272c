/*
 * Checks the text and bytes the logger writes, from one formatted line up to whole runs in
 * log.log. Formatting is tested through the static Logger::formatLine with a fixed time stamp.
 * Whole runs build a Logger in an inner block and send messages through the static Logger::log;
 * the end of the block writes the shutdown line, so the file is read in full only after it. File
 * names are relative and rely on init() having entered a fresh working directory. The station name
 * is global state, set before a Logger exists and cleared afterwards.
 */
#include "logger.h"
#include "station.h"
#include "workdir.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTextCodec>
#include <QtTest>

class LoggerTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void lineFormat_data();
    void lineFormat();
    void runAppendsNumberedBlockWithStartAndShutdownLines();
    void secondRunAppendsNewBlockFromZero();
    void logIsUtf8WhateverTheLocale();
    void unopenableLogDoesNotHangStartup();
    void namedStationKeepsLogOfItsOwn_data();
    void namedStationKeepsLogOfItsOwn();
    void stationNamesAreSafeFileNameParts_data();
    void stationNamesAreSafeFileNameParts();
};

// QtTest calls this before each test function and again before each data row, so lines logged by
// one case do not count in the next.
void LoggerTest::init()
{
    enterFreshWorkingDirectory();
}

void LoggerTest::lineFormat_data()
{
    QTest::addColumn<int>("counter");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("expected");

    // lineFormat() passes the same literal to formatLine, so the two must change together.
    const QString time = QStringLiteral("2020-01-31T08:05:09Z");
    QTest::newRow("error") << 0 << 0 << "x"
                           << "00000 " + time + " <ERROR> x";
    QTest::newRow("warning") << 7 << 1 << "x"
                             << "00007 " + time + " <WARNING> x";
    QTest::newRow("info") << 42 << 2 << "x"
                          << "00042 " + time + " <INFO> x";
    QTest::newRow("debug") << 99999 << 3 << "x"
                           << "99999 " + time + " <DEBUG> x";
    QTest::newRow("six digits from 100000") << 100000 << 2 << "x"
                                            << "100000 " + time + " <INFO> x";
    // Without a tag its blank goes too: one blank stays between time and message, not two.
    QTest::newRow("level outside the table has no tag") << 3 << 7 << "x"
                                                        << "00003 " + time + " x";
    QTest::newRow("empty message") << 1 << 2 << ""
                                   << "00001 " + time + " <INFO> ";
    // 0x05 has no short escape and comes out as the four characters \x05, while the carriage
    // return becomes \r.
    QTest::newRow("carriage return written visibly")
            << 1 << 3 << "Sent to device: \x05" + QString(QChar('\r'))
            << "00001 " + time + " <DEBUG> Sent to device: \\x05\\r";
    QTest::newRow("pasted name stays on its line")
            << 1 << 2 << "Shooter added: name Novák\nJan\t"
            << "00001 " + time + " <INFO> Shooter added: name Novák\\nJan\\t";
    QTest::newRow("terminal escape is not sent raw")
            << 1 << 2 << "name \x1b[2J\x7f"
            << "00001 " + time + " <INFO> name \\x1b[2J\\x7f";
    QTest::newRow("unicode line separators")
            << 1 << 2 << QString("A") + QChar(0x2028) + "B" + QChar(0x85)
            << "00001 " + time + " <INFO> A\\u2028B\\x85";
    // Chained QString::arg() calls that insert the message early would replace the %1 and %2
    // inside it.
    QTest::newRow("percent signs are not placeholders") << 1 << 2 << "%1 %2"
                                                        << "00001 " + time + " <INFO> %1 %2";
}

void LoggerTest::lineFormat()
{
    QFETCH(int, counter);
    QFETCH(int, level);
    QFETCH(QString, message);
    QFETCH(QString, expected);
    // The column is an int because the rows also hold levels outside the tag table, such as 7.
    QCOMPARE(Logger::formatLine(counter, QStringLiteral("2020-01-31T08:05:09Z"), message,
                                static_cast<LogLevel>(level)),
             expected);
}

void LoggerTest::runAppendsNumberedBlockWithStartAndShutdownLines()
{
    {
        // An existing log has to be kept, so the test starts with one. The end of the block closes
        // and flushes it before the logger opens the same name.
        QFile old(QStringLiteral("log.log"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("earlier line\r\n");
    }
    {
        Logger logger;
        Logger::log(QStringLiteral("two\nlines with CR\r"), DEBUG);
        // An empty message without a tag leaves number, time, one blank and CR LF, which is the
        // ending checked while the logger is still alive.
        Logger::log(QString(), static_cast<LogLevel>(9));
        // Each line is in the file as soon as the call returns.
        QVERIFY(readFile(QStringLiteral("log.log")).endsWith(" \r\n"));
    }
    const QByteArray content = readFile(QStringLiteral("log.log"));
    QVERIFY(content.startsWith("earlier line\r\n"));
    // 14 is the length of the earlier line, 12 characters plus CR LF. Splitting at LF leaves the
    // CR on each piece, hence the \r that ends the expected texts.
    const QList<QByteArray> lines = content.mid(14).split('\n');
    QCOMPARE(lines.size(), 6); // five lines and the empty rest after the last LF
    const QRegularExpression stamp(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ$"));
    // Fixed columns: 0 to 5 hold five digits and a blank, 6 to 25 the 20 characters of the time,
    // and the rest starts at 26. The time varies, so only its shape is checked.
    QCOMPARE(lines[0].left(6), QByteArray("00000 "));
    QVERIFY(stamp.match(QString::fromLatin1(lines[0].mid(6, 20))).hasMatch());
    QCOMPARE(lines[0].mid(26), QByteArray(" <INFO> Program started, logging enabled\r"));
    QCOMPARE(lines[1].left(6), QByteArray("00001 "));
    QCOMPARE(lines[1].mid(26), " <INFO> Host " + hostName().toUtf8() + "\r");
    QCOMPARE(lines[2].left(6), QByteArray("00002 "));
    QCOMPARE(lines[2].mid(26), QByteArray(" <DEBUG> two\\nlines with CR\\r\r"));
    QCOMPARE(lines[3].left(6), QByteArray("00003 "));
    QCOMPARE(lines[3].mid(26), QByteArray(" \r"));
    QCOMPARE(lines[4].left(6), QByteArray("00004 "));
    QCOMPARE(lines[4].mid(26), QByteArray(" <INFO> Program shut down, logging stopped\r"));
    QVERIFY(lines[5].isEmpty());
}

void LoggerTest::secondRunAppendsNewBlockFromZero()
{
    {
        Logger first;
        Logger::log(QStringLiteral("one"), INFO);
    }
    {
        Logger second;
    }
    const QList<QByteArray> lines = readFile(QStringLiteral("log.log")).split('\n');
    // Start, host, message and shutdown make four lines, the second run without a message makes
    // three, and the piece after the last LF is empty: 4 + 3 + 1 = 8. The second block thus begins
    // at index 4.
    QCOMPARE(lines.size(), 8);
    QVERIFY(lines[0].startsWith("00000 "));
    QVERIFY(lines[3].startsWith("00003 "));
    QVERIFY(lines[4].startsWith("00000 "));
    QVERIFY(lines[4].endsWith("Program started, logging enabled\r"));
    QVERIFY(lines[6].startsWith("00002 "));
    QVERIFY(lines[6].endsWith("Program shut down, logging stopped\r"));
}

void LoggerTest::logIsUtf8WhateverTheLocale()
{
    QTextCodec *const systemCodec = QTextCodec::codecForLocale();
    // ISO-8859-1 has no Ř, ř, Š or ť, so a log written with the locale's codec would lose them.
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("ISO-8859-1"));
    // The codec is process-wide and a failed check returns early; the guard restores it on either
    // way out.
    const auto restore = qScopeGuard([systemCodec] { QTextCodec::setCodecForLocale(systemCodec); });
    {
        Logger logger;
        Logger::log(QStringLiteral("Shooter added: name Řehoř Šťastný"), INFO);
    }
    QVERIFY(readFile(QStringLiteral("log.log"))
                    .contains(QStringLiteral(" <INFO> Shooter added: name Řehoř Šťastný\r\n")
                                      .toUtf8()));
}

void LoggerTest::namedStationKeepsLogOfItsOwn_data()
{
    QTest::addColumn<QString>("station");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("hostLine");

    QTest::newRow("no name") << QString() << "log.log"
                             << "Host " + hostName();
    QTest::newRow("named") << "Pult-2"
                           << "log-Pult-2.log"
                           << "Host " + hostName() + ", station Pult-2";
}

void LoggerTest::namedStationKeepsLogOfItsOwn()
{
    QFETCH(QString, station);
    QFETCH(QString, fileName);
    QFETCH(QString, hostLine);

    setStationName(station);
    {
        Logger logger;
    }
    // Cleared before the checks, because a failing one returns at once and would leave the name
    // set for later tests.
    setStationName(QString());
    // The list must hold this one file, so a named station may not create log.log as well.
    QCOMPARE(QDir().entryList(QDir::Files), QStringList { fileName });
    const QList<QByteArray> lines = readFile(fileName).split('\n');
    QVERIFY(lines.value(0).endsWith("<INFO> Program started, logging enabled\r"));
    QCOMPARE(lines.value(1).mid(26), " <INFO> " + hostLine.toUtf8() + "\r");
}

void LoggerTest::stationNamesAreSafeFileNameParts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");

    // Valid because an empty name means a station without one, which logs to log.log.
    QTest::newRow("empty") << QString() << true;
    QTest::newRow("letters, digits, - and _") << "Pult_2-Střed" << true;
    QTest::newRow("32 characters") << QString(32, 'a') << true;
    QTest::newRow("33 characters") << QString(33, 'a') << false;
    QTest::newRow("a path") << "../x" << false;
    QTest::newRow("a slash") << "a/b" << false;
    QTest::newRow("a blank") << "a b" << false;
    QTest::newRow("a line break") << "a\nb" << false;
}

void LoggerTest::stationNamesAreSafeFileNameParts()
{
    QFETCH(QString, name);
    QFETCH(bool, valid);
    QCOMPARE(isValidStationName(name), valid);
}

void LoggerTest::unopenableLogDoesNotHangStartup()
{
    // A folder named log.log cannot be opened as a file, not even by root.
    QVERIFY(QDir().mkdir(QStringLiteral("log.log")));
    // The clock covers constructor, one message and destructor, so waiting in any of them counts
    // towards the 5000 ms.
    QElapsedTimer clock;
    clock.start();
    {
        Logger logger;
        Logger::log(QStringLiteral("goes nowhere"), ERROR);
    }
    QVERIFY2(clock.elapsed() < 5000, "opening the log must give up within a few seconds");
    // The logger may not remove or replace the folder that stands in its way.
    QVERIFY(QFileInfo(QStringLiteral("log.log")).isDir());
}

QTEST_GUILESS_MAIN(LoggerTest)
#include "tst_logger.moc"
