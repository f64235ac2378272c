// disagsim: a stand-in for the scoring machine, so that Marksel can be tried
// and tested without one. It opens a pseudo-terminal, prints the device path
// that goes into the "Vlastní" port of Marksel's serial settings, and plays the
// machine on it until it is stopped with Ctrl+C.

#include "shotmessages.h"
#include "simulator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

// A signal handler may do very little, and writing a flag of this type is allowed. The real
// clean-up happens in main() after run() returns.
static volatile std::sig_atomic_t stopRequested = 0;

static void requestStop(int)
{
    stopRequested = 1;
}

// Reports go to standard error, which leaves the device path on standard output easy to pick out
// for a calling program. The flush hands over each line at once.
static void reportLine(const QString &line)
{
    std::fprintf(stderr, "%s\n", qPrintable(line));
    std::fflush(stderr);
}

// Reads a whole-number option; false (with a report) when it is not one >= minimum.
static bool numberOption(const QCommandLineParser &parser, const QString &name, int minimum,
                         int *value)
{
    // An option that was not given is no error: the value keeps what the caller put there.
    if (!parser.isSet(name))
        return true;
    bool ok = false;
    // toInt() clears the flag for text, fractions and numbers too large for an int.
    const int number = parser.value(name).toInt(&ok);
    if (!ok || number < minimum) {
        reportLine(
                QStringLiteral("--%1 wants a whole number of at least %2").arg(name).arg(minimum));
        // The value is left unchanged on failure.
        return false;
    }
    *value = number;
    return true;
}

// Checks all options and the replay file before it opens the pseudo-terminal, then makes the link,
// installs the signal handlers, prints the path and hands control to the simulator until a signal
// arrives. The exit code is 2 for a wrong option or replay file, 1 when the terminal or the link
// cannot be made, and 0 after a requested stop.
int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("disagsim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
            "Simulates the DISAG scoring machine on a pseudo-terminal.\n\n"
            "Prints the device path (for example /dev/pts/3) on standard output; type it\n"
            "into the \"Vlastní\" port of Marksel's serial port settings and connect.\n"
            "After ENQ and a configuration command (SCH=...;SSC=n;...) it sends the shots\n"
            "of one strip: 1 target for LP and LGES, 5 for LG5, 10 for LG10, n shots each,\n"
            "with realistic values for the target type. After SNS=n; it reads one more\n"
            "target of n shots. Every frame is checked and answered with \"OK;\" or, for a\n"
            "bad checksum, \"ER;\" and the payload. Each message waits for its ACK.\n"
            "What it sees and does is reported on standard error. Stop it with Ctrl+C.\n\n"
            "Typed commands drive it by hand, as if a strip were fed unasked:\n"
            "  strip [CODE [SHOTS]]  read a strip (default: LG10 1)\n"
            "  target SHOTS          read one more target of SHOTS shots"));
    parser.addHelpOption();
    // Entries with a third string take a value. Split, stx and ack-enq have none and are only
    // tested with isSet().
    parser.addOptions({
            { QStringLiteral("link"),
              QStringLiteral("Also make a symbolic link <path> to the device, for a path that "
                             "stays the same from run to run."),
              QStringLiteral("path") },
            { QStringLiteral("shots-per-message"),
              QStringLiteral("Shots in one shot message (default 1)."), QStringLiteral("n") },
            { QStringLiteral("split"), QStringLiteral("Send every message in random chunks.") },
            { QStringLiteral("stx"), QStringLiteral("Send a lone STX before every message.") },
            { QStringLiteral("ack-enq"), QStringLiteral("Answer every ENQ with a lone ACK.") },
            { QStringLiteral("chunk-pause"),
              QStringLiteral("Milliseconds between two writes (default 20)."),
              QStringLiteral("ms") },
            { QStringLiteral("shot-pause"),
              QStringLiteral("Milliseconds before each shot message (default 300)."),
              QStringLiteral("ms") },
            { QStringLiteral("ack-timeout"),
              QStringLiteral("Report a message still without ACK after this many milliseconds "
                             "(default 3000); it keeps waiting."),
              QStringLiteral("ms") },
            { QStringLiteral("replay"),
              QStringLiteral("Send the shots of <file> for every strip instead of random ones: "
                             "one shot per line as value;distance;angle;mark (distance in "
                             "1/100 mm, angle in degrees, 0 up, 90 right); blank lines and "
                             "lines starting with # are skipped."),
              QStringLiteral("file") },
            { QStringLiteral("seed"),
              QStringLiteral("Seed of the random shots and chunks (default: a new one each "
                             "run)."),
              QStringLiteral("n") },
    });
    // This call ends the program itself after --help or an unknown option.
    parser.process(application);

    // Options not given keep the starting values of this struct. The help text above states the
    // defaults separately, so change both together.
    SimulatorOptions options;
    options.seed = QRandomGenerator::global()->generate();
    // Since numberOption() accepts 0 or more here, -1 can only mean that no seed was given, and
    // the random one drawn above stays.
    int seed = -1;
    // The chain stops at the first wrong option, so one report is printed per run.
    if (!numberOption(parser, QStringLiteral("shots-per-message"), 1, &options.shotsPerMessage)
        || !numberOption(parser, QStringLiteral("chunk-pause"), 0, &options.chunkPauseMs)
        || !numberOption(parser, QStringLiteral("shot-pause"), 0, &options.shotPauseMs)
        || !numberOption(parser, QStringLiteral("ack-timeout"), 1, &options.ackTimeoutMs)
        || !numberOption(parser, QStringLiteral("seed"), 0, &seed))
        return 2;
    if (seed >= 0)
        options.seed = quint32(seed);
    options.splitMessages = parser.isSet(QStringLiteral("split"));
    options.loneStx = parser.isSet(QStringLiteral("stx"));
    options.ackEnq = parser.isSet(QStringLiteral("ack-enq"));
    if (parser.isSet(QStringLiteral("replay"))) {
        QFile file(parser.value(QStringLiteral("replay")));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            reportLine(
                    QStringLiteral("cannot read %1: %2").arg(file.fileName(), file.errorString()));
            return 2;
        }
        int badLine = 0;
        // The whole file is checked now, so a calling program never gets a device path from a
        // simulator that cannot replay its shots. A wrong line is reported as file:line, counted
        // from 1.
        if (!parseShotList(QString::fromUtf8(file.readAll()), &options.replayShots, &badLine)) {
            reportLine(QStringLiteral("%1:%2: a shot line is value;distance;angle;mark")
                               .arg(file.fileName())
                               .arg(badLine));
            return 2;
        }
        options.replay = true;
    }

    int master = -1;
    int slave = -1;
    char name[256] = {};
    termios raw;
    cfmakeraw(&raw);
    // Fills in both descriptors and the slave's device path, which is linked and printed below.
    if (openpty(&master, &slave, name, &raw, nullptr) != 0) {
        std::perror("openpty");
        return 1;
    }
    // Reading the flags first keeps those already set. With O_NONBLOCK a read without data, or a
    // write to a full line, returns at once with EAGAIN.
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    // The slave end stays open here too, so the line does not hang up each
    // time Marksel disconnects; it can connect again and again.

    const QString link = parser.value(QStringLiteral("link"));
    if (!link.isEmpty()) {
        // The system calls below need the path as bytes in the file system's encoding.
        const QByteArray linkPath = QFile::encodeName(link);
        // Only a link of an earlier run is replaced; a real file named by
        // mistake stays.
        const QFileInfo existing(link);
        // The link test must come first: exists() follows links, so it is false for a link left
        // behind whose old device is gone, and symlink() would then fail because the name is
        // taken.
        if (existing.isSymLink()) {
            ::unlink(linkPath.constData());
        } else if (existing.exists()) {
            std::fprintf(stderr, "disagsim: %s exists and is not a symbolic link\n",
                         linkPath.constData());
            return 1;
        }
        // The link is made before the path is printed, so a caller that has read the path can use
        // the link too.
        if (::symlink(name, linkPath.constData()) != 0) {
            std::perror("symlink");
            return 1;
        }
    }

    // The handlers must be in place before the path is printed, because a caller may stop the
    // program as soon as it has read it. By default these signals would end the process and leave
    // the link behind. The flags are zero, without SA_RESTART, so an interrupted read returns with
    // EINTR.
    struct sigaction action = {};
    action.sa_handler = requestStop;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);

    // SimulatorProcess takes the first line of standard output as the device path, so nothing may
    // be printed there before it. Output to a pipe is buffered, and without the flush the caller
    // would wait in vain.
    std::printf("%s\n", name);
    std::fflush(stdout);
    reportLine(QStringLiteral("scoring machine ready on %1%2 (seed %3)")
                       .arg(QString::fromLocal8Bit(name),
                            link.isEmpty() ? QString() : QStringLiteral(" and ") + link)
                       .arg(options.seed));

    // The simulator gets the open master and sends its reports through reportLine(). The slave
    // stays with main(), which closes both ends after run() returns.
    Simulator simulator(master, options, reportLine);
    simulator.run(stopRequested);

    // Reached only after run() returns. A link left by a killed process is replaced at the next
    // start with the same option.
    if (!link.isEmpty())
        QFile::remove(link);
    ::close(master);
    ::close(slave);
    reportLine(QStringLiteral("stopped"));
    return 0;
}
