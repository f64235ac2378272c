#ifndef LOGGER_H
#define LOGGER_H

#include <QString>

enum LogLevel { ERROR = 0, WARNING = 1, INFO = 2, DEBUG = 3 };

// The event log "log.log" in the working directory. The state is process-wide;
// the one Logger object owned by the main window only opens and closes the file.
class Logger
{
public:
    Logger();
    ~Logger();
    Logger(const Logger &) = delete;
    Logger &operator=(const Logger &) = delete;

    static void log(const QString &message, LogLevel level);

    // One complete log line without its line end, as log() writes it.
    static QString formatLine(qint32 counter, const QString &utcTime, const QString &message,
                              LogLevel level);
};

#endif // LOGGER_H
