#include "logger.h"

#include <QDateTime>
#include <QFile>
#include <QMutex>
#include <QTextStream>
#include <QThread>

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

// A log that cannot be opened (read-only working directory, file locked by
// another program) must not keep the program from starting: try for about a
// second, then run without a log.
bool openForAppending(QFile &file)
{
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
        const QMutexLocker lock(&logMutex);
        QFile &file = logFile();
        if (file.isOpen())
            file.close();
        file.setFileName(QStringLiteral("log.log"));
        lineCounter = 0;
        openForAppending(file);
    }
    log(QStringLiteral("Program started, logging enabled"), INFO);
}

Logger::~Logger()
{
    log(QStringLiteral("Program shut down, logging stopped"), INFO);
    const QMutexLocker lock(&logMutex);
    logFile().close();
}

QString Logger::formatLine(qint32 counter, const QString &utcTime, const QString &message,
                           LogLevel level)
{
    return QStringLiteral("%1 %2 %3%4")
            .arg(counter, 5, 10, QLatin1Char('0'))
            .arg(utcTime, QLatin1String(tagOf(level)), message);
}

void Logger::log(const QString &message, LogLevel level)
{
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
    QTextStream stream(&file);
    stream << formatLine(counter, time, message, level) << "\r\n";
    stream.flush();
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
    threadCapture = m_outer;
}

std::vector<LogLine> LogCapture::takeLines()
{
    return std::exchange(m_lines, {});
}
