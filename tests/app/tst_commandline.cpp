/*
 * Covers the folder option from two sides: enterCompetitionFolder is called inside the test
 * process, and the real executable at MARKSEL_PATH is started and judged by its exit code, output
 * and log. Before each test, init enters a fresh folder holding just "home" and "plain.txt", and
 * points HOME at the former. Started programs inherit that HOME, because both environment helpers
 * copy the test's own environment. Tests that open a window wait for a line in the log and then
 * kill the program, while the others let it end by itself.
 */
#include "commandline.h"
#include "workdir.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

// The program runs headless also when this test is started by hand.
static QProcessEnvironment headlessEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // An empty value replaces whatever desktop theme the session has set.
    environment.insert(QStringLiteral("QT_QPA_PLATFORMTHEME"), QString());
    return environment;
}

// No display at all, as over ssh or in a script: only what needs no GUI works.
static QProcessEnvironment displaylessEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes too: inherited from a headless test run it would let a window open
    // without any display, and the tests that rely on having none would prove nothing.
    for (const char *name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" })
        environment.remove(QLatin1String(name));
    environment.insert(QStringLiteral("QT_QPA_PLATFORMTHEME"), QString());
    return environment;
}

// The competition folder given with --folder, and the program's answer to its
// options when started for real.
class CommandLineTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void folderBecomesTheWorkingDirectory_data();
    void folderBecomesTheWorkingDirectory();
    void folderThatCannotBeCreatedIsRefused();
    void documentsNameStandsForTheUsersDocuments();
    void programAnswersItsOptions_data();
    void programAnswersItsOptions();
    void programLogsIntoTheGivenFolder();
    void qtOptionsReachTheWindow();
    void stationOptionWinsOverConfigKey_data();
    void stationOptionWinsOverConfigKey();

private:
    QString workFolder;
    // What a leading "~" must turn into.
    QString homeFolder;
    // HOME as it was before init changed it for the whole process.
    QByteArray savedHome;
};

// The fresh folder has to be entered first, since "home" and "plain.txt" are then created by
// relative names.
void CommandLineTest::init()
{
    workFolder = enterFreshWorkingDirectory();
    savedHome = qgetenv("HOME");
    // Set in the test process itself, so that it counts both for direct calls and for the programs
    // started later.
    qputenv("HOME", QFile::encodeName(workFolder + QStringLiteral("/home")));
    QVERIFY(QDir().mkpath(QStringLiteral("home")));
#ifdef Q_OS_WIN
    // Windows takes the home folder from the user's profile, never from HOME.
    homeFolder = QDir::homePath();
#else
    homeFolder = workFolder + QStringLiteral("/home");
#endif
    // A plain file where a folder is wanted: nothing can be created beneath it, whatever rights
    // the user has.
    QFile plain(QStringLiteral("plain.txt"));
    QVERIFY(plain.open(QIODevice::WriteOnly));
}

void CommandLineTest::cleanup()
{
    qputenv("HOME", savedHome);
}

// Qt Test calls this before init runs for a row, so the rows cannot contain the work folder's
// path; "@" holds its place until the test replaces it.
void CommandLineTest::folderBecomesTheWorkingDirectory_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("expected"); // relative to the test's folder, or "~" for the home
    QTest::newRow("missing, created with its parents") << "@/a/b/Závod"
                                                       << "a/b/Závod";
    QTest::newRow("existing") << "@/home"
                              << "home";
    QTest::newRow("relative") << "rel/dir"
                              << "rel/dir";
    // "rel" and ".." cancel each other out, which leaves "other" below the work folder.
    QTest::newRow("relative with dots") << "./rel/../other"
                                        << "other";
    QTest::newRow("tilde alone") << "~"
                                 << "~";
    QTest::newRow("leading tilde") << "~/Marksel"
                                   << "~/Marksel";
    QTest::newRow("tilde inside stays") << "x~/y"
                                        << "x~/y";
}

// For "~/Marksel" the expected path is homeFolder plus "/Marksel", as mid(1) drops the tilde. Any
// other row is compared with workFolder, a slash and the expected text, so "./rel/../other" has to
// end in workFolder + "/other".
void CommandLineTest::folderBecomesTheWorkingDirectory()
{
    QFETCH(QString, given);
    QFETCH(QString, expected);
    given.replace(QLatin1Char('@'), workFolder);
    // The function returns its error message, so an empty string means the folder was entered.
    QCOMPARE(enterCompetitionFolder(given), QString());
    QCOMPARE(QDir::currentPath(),
             expected.startsWith(QLatin1Char('~')) ? homeFolder + expected.mid(1)
                                                   : workFolder + QLatin1Char('/') + expected);
}

void CommandLineTest::folderThatCannotBeCreatedIsRefused()
{
    // Three refusals: a folder beneath a plain file, the plain file itself and an empty name.
    for (const QString &folder : { workFolder + QStringLiteral("/plain.txt/Závod"),
                                   workFolder + QStringLiteral("/plain.txt"), QString() }) {
        const QString message = enterCompetitionFolder(folder);
        QVERIFY2(!message.isEmpty(), qPrintable(folder));
        // An empty name is contained in any message, so for the third case the check above is the
        // one that counts.
        QVERIFY(message.contains(folder));
        // A refusal must leave the process where it was; otherwise later relative paths would land
        // elsewhere.
        QCOMPARE(QDir::currentPath(), workFolder);
    }
}

// The Start menu's entry on Windows passes "%DOCUMENTS%\Marksel": the user's
// Documents folder ("Dokumenty"), wherever the system keeps it.
void CommandLineTest::documentsNameStandsForTheUsersDocuments()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString folder = documents + QStringLiteral("/Marksel Závod");
    // The Documents folder can lie outside the test's own, so a leftover from an earlier run is
    // removed first. Otherwise the test could not tell whether the call creates the folder.
    QDir(folder).removeRecursively();
    // On Windows this gives the backslash form that the Start menu entry passes.
    QCOMPARE(enterCompetitionFolder(QDir::toNativeSeparators("%DOCUMENTS%/Marksel Závod")),
             QString());
    QCOMPARE(QDir::currentPath(), folder);
    // Leave the folder before removing it, as Windows does not remove a process's working folder.
    // The relative name checked next also needs workFolder as its base.
    QVERIFY(QDir::setCurrent(workFolder));
    QVERIFY(QDir(folder).removeRecursively());

    // Only a leading name stands for the folder.
    QCOMPARE(enterCompetitionFolder("x%DOCUMENTS%"), QString());
    QCOMPARE(QDir::currentPath(), workFolder + QStringLiteral("/x%DOCUMENTS%"));
}

// Exit code 0 goes with an answer on standard output, 2 with a refusal on standard error. The
// expected texts are only searched for within the streams, and an empty one matches anything, so
// each row really tests the stream it names a text for.
void CommandLineTest::programAnswersItsOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("expectedOutput");
    QTest::addColumn<QString>("expectedError");
    QTest::newRow("version") << QStringList { "--version" } << 0 << "Marksel " MARKSEL_VERSION
                             << QString();
    QTest::newRow("help") << QStringList { "--help" } << 0 << "--folder <DIR>" << QString();
    QTest::newRow("Qt's own options are let through")
            << QStringList { "-platform", "offscreen", "-style=Fusion", "--version" } << 0
            << "Marksel " MARKSEL_VERSION << QString();
    // The test's check for the word "platform" does this row's work; the expected text only shows
    // that the program's own options are listed.
    QTest::newRow("Qt's options stay out of the help")
            << QStringList { "--help" } << 0 << "--station <NAME>" << QString();
    QTest::newRow("folder cannot be created")
            << QStringList { "--folder", "plain.txt/Závod" } << 2 << QString() << "plain.txt/Závod";
    QTest::newRow("folder without its name")
            << QStringList { "--folder" } << 2 << QString() << "folder";
    QTest::newRow("unknown option") << QStringList { "--colour" } << 2 << QString() << "colour";
    QTest::newRow("station name that is a path")
            << QStringList { "--station", "../B" } << 2 << QString() << "../B";
    // A bare folder name is refused, and the message has to point to the option that was left out.
    QTest::newRow("folder without the option")
            << QStringList { "Závod" } << 2 << QString() << "--folder";
}

void CommandLineTest::programAnswersItsOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, expectedOutput);
    QFETCH(QString, expectedError);
    // Answered before any window would open, so no display is needed.
    QProcess program;
    program.setProcessEnvironment(displaylessEnvironment());
    program.setWorkingDirectory(workFolder);
    program.start(QStringLiteral(MARKSEL_PATH), arguments);
    QVERIFY(program.waitForFinished(30000));
    // Checked before the exit code, which means nothing after a crash.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), exitCode);
    // The messages can hold names such as "Závod", so the bytes are decoded with the system's
    // encoding before they are searched.
    const QString output = QString::fromLocal8Bit(program.readAllStandardOutput());
    const QString error = QString::fromLocal8Bit(program.readAllStandardError());
    QVERIFY2(output.contains(expectedOutput), qPrintable(output));
    QVERIFY2(error.contains(expectedError), qPrintable(error));
    QVERIFY2(!output.contains("platform"), qPrintable(output));
    // No window opened, so nothing was written: no log, no new folder.
    QCOMPARE(QDir(workFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList({ "home", "plain.txt" }));
}

// No shell stands between the test and the program, so "~" arrives unexpanded and the program
// itself has to resolve it, using the HOME set in init.
void CommandLineTest::programLogsIntoTheGivenFolder()
{
    QProcess program;
    program.setProcessEnvironment(headlessEnvironment());
    program.setWorkingDirectory(workFolder);
    program.start(QStringLiteral(MARKSEL_PATH), { "--folder", "~/Závody/2026" });
    QVERIFY(program.waitForStarted());
    const QString log = homeFolder + QStringLiteral("/Závody/2026/log.log");
    // The log appears only some time after the start, so it is read again and again until the line
    // is there or 30 seconds have passed.
    QTRY_VERIFY_WITH_TIMEOUT(readFile(log).contains("Settings file: "), 30000);
    QVERIFY(readFile(log).startsWith("00000 "));
    // With its window open the program would go on running. Should a check above fail, the
    // destructor of QProcess kills it instead.
    program.kill();
    QVERIFY(program.waitForFinished());
}

void CommandLineTest::qtOptionsReachTheWindow()
{
    // The platform comes from the option alone: without it the window could
    // not open here.
    QProcess program;
    program.setProcessEnvironment(displaylessEnvironment());
    program.setWorkingDirectory(workFolder);
    program.start(QStringLiteral(MARKSEL_PATH),
                  { "-platform", "offscreen", "--folder", "Závod", "-style", "Fusion" });
    QVERIFY(program.waitForStarted());
    // The relative name works on both sides, because the program was started in the test's own
    // current folder.
    QTRY_VERIFY_WITH_TIMEOUT(readFile(QStringLiteral("Závod/log.log")).contains("Settings file: "),
                             30000);
    // A log alone does not show that the window came up; the program must also still be running.
    QCOMPARE(program.state(), QProcess::Running);
    program.kill();
    QVERIFY(program.waitForFinished());
}

// Columns: the content of config.ini, the program's arguments, the one log file expected in the
// work folder, and the settings file expected beside the executable.
void CommandLineTest::stationOptionWinsOverConfigKey_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("log");
    QTest::addColumn<QString>("settings");

    QTest::newRow("no name") << QByteArray() << QStringList() << "log.log"
                             << "config.ini";
    QTest::newRow("config key") << QByteArray("[General]\nstation=A\n") << QStringList()
                                << "log-A.log"
                                << "config.ini";
    // A station named on the command line keeps its settings in a file of its own.
    QTest::newRow("option over key") << QByteArray("[General]\nstation=A\n")
                                     << QStringList { "--station", "B" } << "log-B.log"
                                     << "config-B.ini";
}

// Each row writes a config.ini beside the program, starts it and compares two traces: the log's
// file name and the settings path written in that log. In the last row the key says A and the
// option says B, so log-B.log has to name config-B.ini.
void CommandLineTest::stationOptionWinsOverConfigKey()
{
    QFETCH(QByteArray, config);
    QFETCH(QStringList, arguments);
    QFETCH(QString, log);
    QFETCH(QString, settings);

    // The program's config.ini lies beside it.
    const QString programFolder = QFileInfo(QStringLiteral(MARKSEL_PATH)).absolutePath();
    const QString configPath = programFolder + QStringLiteral("/config.ini");
    const QString settingsPath = programFolder + QLatin1Char('/') + settings;
    // Noted before the program starts, so that the clean-up can tell a file this run created from
    // one that was there already.
    const bool hadSettings = QFile::exists(settingsPath);
    const QByteArray savedConfig = readFile(configPath);
    const bool hadConfig = QFile::exists(configPath);
    // Put back however the test ends: the program's folder is shared by every
    // test that starts it.
    const auto restore = qScopeGuard([&] {
        // In the first two rows the settings file is config.ini itself, which is restored below
        // and must not be removed here.
        if (!hadSettings && settingsPath != configPath)
            QFile::remove(settingsPath);
        // Either the old content is written back or, if there was no config.ini before, the test's
        // own is deleted.
        QFile file(configPath);
        if (hadConfig && file.open(QIODevice::WriteOnly))
            file.write(savedConfig);
        else
            file.remove();
    });
    {
        // The inner block closes the file, so its content is written out before the program starts
        // and reads it.
        QFile file(configPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(config);
    }
    QProcess program;
    program.setProcessEnvironment(headlessEnvironment());
    program.setWorkingDirectory(workFolder);
    program.start(QStringLiteral(MARKSEL_PATH), arguments);
    QVERIFY(program.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(readFile(log).contains("Settings file: "), 30000);
    program.kill();
    QVERIFY(program.waitForFinished());
    // Exactly one log may exist: a second one would mean that the program began logging before it
    // knew its station name.
    QCOMPARE(QDir().entryList({ "log*" }), QStringList { log });
    // Under Wine the program names its folder by a drive of its own.
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    // Takes what follows the first "Settings file: " up to the end of that line; trimmed also
    // drops a carriage return.
    const QString logged = QString::fromUtf8(readFile(log))
                                   .section(QStringLiteral("Settings file: "), 1)
                                   .section(QLatin1Char('\n'), 0, 0)
                                   .trimmed();
    QCOMPARE(QString(logged).remove(drive), QString(settingsPath).remove(drive));
}

// Supplies main. The .moc file is included after it because a class with Q_OBJECT is declared in
// this .cpp rather than in a header.
QTEST_MAIN(CommandLineTest)
#include "tst_commandline.moc"
