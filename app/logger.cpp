/*
 * Appends numbered, UTC-stamped lines to one process-wide file. A Logger opens that file and
 * writes the opening lines, and its destructor writes the last one and closes it. In between,
 * log() either hands a line to the calling thread's innermost LogCapture or formats and writes it
 * under the mutex. Captured lines reach the file only when someone takes them and logs them again.
 */
#include "logger.h"

#include "station.h"

#include <QDateTime>
#include <QFile>
#include <QMutex>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

QFile &logFile()
{
    static QFile file;
    return file;
}

qint32 lineCounter = 0;
QBasicMutex logMutex;
// Each thread sees its own pointer, so log() may test it without taking the mutex.
thread_local LogCapture *threadCapture = nullptr;

const char *tagOf(LogLevel level)
{
    switch (level) {
    case ERROR:
        return "<ERROR> ";
    case WARNING:
        return "<WARNING> ";
    case INFO:
        return "<INFO> ";
    case DEBUG:
        return "<DEBUG> ";
    }
    return "";
}

bool breaksLine(QChar c)
{
    return c.category() == QChar::Other_Control || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator;
}

// A message is written on one line of its own, and a terminal or viewer showing
// the log is not driven by what a name or a device sent: every control
// character is written as an escape.
QString visibleText(const QString &message)
{
    if (std::none_of(message.cbegin(), message.cend(), breaksLine))
        return message;
    QString text;
    text.reserve(message.size() + 8);
    for (const QChar c : message) {
        if (!breaksLine(c))
            text += c;
        else if (c == QLatin1Char('\n'))
            text += QLatin1String("\\n");
        else if (c == QLatin1Char('\r'))
            text += QLatin1String("\\r");
        else if (c == QLatin1Char('\t'))
            text += QLatin1String("\\t");
        else if (c.unicode() < 0x100)
            text += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            text += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    return text;
}

// A log that cannot be opened (read-only working directory, file locked by
// another program) must not keep the program from starting: try for about a
// second, then run without a log.
bool openForAppending(QFile &file)
{
    // Five attempts with four pauses of 200 ms: at most 0.8 s of sleep, during which other threads
    // that log wait for the mutex.
    const int attempts = 5;
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        if (file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
            return true;
        if (attempt < attempts)
            QThread::msleep(200);
    }
    std::fprintf(stderr, "Marksel: cannot open %s for appending (%s); running without a log\n",
                 qPrintable(file.fileName()), qPrintable(file.errorString()));
    return false;
}

} // namespace

Logger::Logger()
{
    {
        // The inner block releases the mutex before the log() calls below: log() locks it again,
        // and it is not recursive.
        const QMutexLocker lock(&logMutex);
        QFile &file = logFile();
        if (file.isOpen())
            file.close();
        // The name is read only here, so the station must be set before the Logger is built.
        file.setFileName(fileName());
        lineCounter = 0;
        openForAppending(file);
    }
    log(QStringLiteral("Program started, logging enabled"), INFO);
    const QString station = stationName();
    log(station.isEmpty() ? QStringLiteral("Host %1").arg(hostName())
                          : QStringLiteral("Host %1, station %2").arg(hostName(), station),
        INFO);
}

Logger::~Logger()
{
    log(QStringLiteral("Program shut down, logging stopped"), INFO);
    const QMutexLocker lock(&logMutex);
    logFile().close();
}

QString Logger::fileName()
{
    const QString station = stationName();
    return station.isEmpty() ? QStringLiteral("log.log")
                             : QStringLiteral("log-%1.log").arg(station);
}

QString Logger::formatLine(qint32 counter, const QString &utcTime, const QString &message,
                           LogLevel level)
{
    // Counter 42 prints as "00042"; 100000 keeps its six digits. The texts go in with one arg()
    // call, so a "%1" inside a message stays as it is.
    return QStringLiteral("%1 %2 %3%4")
            .arg(counter, 5, 10, QLatin1Char('0'))
            .arg(utcTime, QLatin1String(tagOf(level)), visibleText(message));
}

void Logger::log(const QString &message, LogLevel level)
{
    // A captured line has no number or time yet; it gets both when it is logged again.
    if (threadCapture) {
        threadCapture->m_lines.push_back({ message, level });
        return;
    }
    const QMutexLocker lock(&logMutex);
    const qint32 counter = lineCounter++;
    QFile &file = logFile();
    if (!file.isOpen())
        return;
    const QString time = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
    // UTF-8 on every system, as the competition's files.
    file.write((formatLine(counter, time, message, level) + QStringLiteral("\r\n")).toUtf8());
}

void Logger::log(const std::vector<LogLine> &lines)
{
    for (const LogLine &line : lines)
        log(line.message, line.level);
}

LogCapture::LogCapture() : m_outer(threadCapture)
{
    threadCapture = this;
}

LogCapture::~LogCapture()
{
    // Captures on one thread nest, so they must end in reverse order. Lines not taken by then are
    // dropped, not passed to the outer capture.
    threadCapture = m_outer;
}

std::vector<LogLine> LogCapture::takeLines()
{
    // Leaves the list empty, so a second call returns only newer lines.
    return std::exchange(m_lines, {});
}
