#ifndef LOGGER_H
#define LOGGER_H

#include <QString>

#include <vector>

enum LogLevel { ERROR = 0, WARNING = 1, INFO = 2, DEBUG = 3 };

struct LogLine
{
    QString message;
    LogLevel level;
};

// The event log "log.log" in the working directory; a named station (several
// stations share one folder) writes "log-NAME.log", so each log keeps its own
// numbering. The state is process-wide; the one Logger object owned by the main
// window only opens and closes the file. The second line of a run names the
// computer and the station.
class Logger
{
public:
    Logger();
    ~Logger();
    Logger(const Logger &) = delete;
    Logger &operator=(const Logger &) = delete;

    // Safe from any thread; a thread that holds a LogCapture logs into it.
    static void log(const QString &message, LogLevel level);
    static void log(const std::vector<LogLine> &lines);
    // The log of this station, in the working directory.
    static QString fileName();

    // One complete log line without its line end, as log() writes it. Control
    // characters of the message are written visibly ("\n", "\t", "\x1b").
    static QString formatLine(qint32 counter, const QString &utcTime, const QString &message,
                              LogLevel level);
};

// Keeps the lines its thread logs while it lives instead of writing them.
// Work done on another thread hands them to the window's thread, which logs
// them when it takes the work's result, so the log reads in the order the
// operator sees things happen, whatever thread did them and when.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    std::vector<LogLine> takeLines();

private:
    friend class Logger;

    std::vector<LogLine> m_lines;
    LogCapture *m_outer;
};

#endif // LOGGER_H
