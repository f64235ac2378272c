#ifndef LOGGER_H
#define LOGGER_H

#include <QString>

enum LogLevel { ERROR = 0, WARNING = 1, INFO = 2, DEBUG = 3 };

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

    static void log(const QString &message, LogLevel level);
    // The log of this station, in the working directory.
    static QString fileName();

    // One complete log line without its line end, as log() writes it.
    static QString formatLine(qint32 counter, const QString &utcTime, const QString &message,
                              LogLevel level);
};

#endif // LOGGER_H
