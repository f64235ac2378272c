/*
 * Builds the Debian package with CPack into a temporary folder, unpacks it there and checks the
 * file list, the control fields, the desktop entry, the metainfo and the two programs. main()
 * first looks for the checking tools and ends with the skip code if one is missing. The first slot
 * then prepares the package path and the unpacked tree that the later slots read, so none of them
 * works without it. Outside programs go through one helper, which collects the exit code and both
 * output streams.
 */
#include "workdir.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QCoreApplication>
#include <QtTest>

#include <cstdio>

// Exit code that CTest reports as a skip (SKIP_RETURN_CODE).
static const int skipped = 77;

// main() looks these up before any test runs; one missing tool skips the whole program.
static const QStringList checkers { "dpkg-deb", "desktop-file-validate", "appstreamcli" };

struct Run
{
    // Stays -1 unless the program ends normally, so a check against 0 also fails when it could not
    // start, crashed or ran out of time.
    int exitCode = -1;
    QString output;
    QString errors;
};

static Run run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    // The installed program runs headless also when this test is started by hand.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    Run result;
    // Waits up to 300000 ms, that is five minutes, because building the package goes through here
    // too. The exit code is taken only after a normal exit, as it means nothing after a crash.
    if (process.waitForFinished(300000) && process.exitStatus() == QProcess::NormalExit)
        result.exitCode = process.exitCode();
    result.output = QString::fromLocal8Bit(process.readAllStandardOutput());
    result.errors = QString::fromLocal8Bit(process.readAllStandardError());
    return result;
}

// The Debian package as CPack builds it from the build tree (the programs
// are not built again), checked with the tools of the system.
class PackageTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this slot before the others and runs none of them if it fails, so they can
    // rely on deb and root.
    void initTestCase();
    void packageHoldsTheProgramsAndTheirDesktopFiles();
    void controlFieldsGiveNameVersionAndDependencies();
    void desktopEntryStartsTheProgramInTheCompetitionFolder();
    void metainfoIsValid();
    void installedProgramsAreTheProgramAndTheSimulator();

private:
    // Holds the package and the unpacked tree; both are deleted with the test object.
    QTemporaryDir folder;
    QString deb;
    QString root;
};

void PackageTest::initTestCase()
{
    QVERIFY(folder.isValid());
    // -B sends the package to the temporary folder, so the build tree does not collect it.
    const Run cpack = run(QStringLiteral(CPACK_COMMAND),
                          { "--config", QStringLiteral(CPACK_CONFIG), "-B", folder.path() });
    QVERIFY2(cpack.exitCode == 0, qPrintable(cpack.output + cpack.errors));
    const QString architecture =
            run(QStringLiteral("dpkg"), { "--print-architecture" }).output.trimmed();
    // The version is joined to the name at compile time and only %1 is filled in here. For amd64
    // the name ends in "_amd64.deb", and a package named in another way fails the next check.
    deb = folder.filePath(QStringLiteral("marksel_" MARKSEL_VERSION "_%1.deb").arg(architecture));
    QVERIFY2(QFile::exists(deb), qPrintable(cpack.output));
    root = folder.filePath(QStringLiteral("root"));
    // Unpacking with -x needs no root rights and does not install anything; it only writes the
    // files below root.
    QCOMPARE(run(QStringLiteral("dpkg-deb"), { "-x", deb, root }).exitCode, 0);
}

void PackageTest::packageHoldsTheProgramsAndTheirDesktopFiles()
{
    const Run contents = run(QStringLiteral("dpkg-deb"), { "-c", deb });
    QCOMPARE(contents.exitCode, 0);
    QStringList files;
    // A listing line holds rights, owner, size, date and path, separated by spaces. Section -1
    // takes the last piece, the path, which works as long as the path itself has no space.
    for (const QString &line : contents.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        files << line.section(QLatin1Char(' '), -1);
    const QStringList expected {
        "./usr/bin/marksel",
        "./usr/bin/marksel-simulator",
        "./usr/share/applications/marksel.desktop",
        "./usr/share/metainfo/marksel.metainfo.xml",
        "./usr/share/icons/hicolor/scalable/apps/marksel.svg",
        "./usr/share/icons/hicolor/128x128/apps/marksel.png",
        "./usr/share/doc/marksel/copyright",
        "./usr/share/doc/marksel/README.md",
        "./usr/share/doc/marksel/docs/images/mainwindow.png",
        "./usr/share/doc/marksel/docs/images/inputdialog.png",
        "./usr/share/doc/marksel/docs/images/resultsheet.png",
    };
    // The missing files are collected first, so that one failure names them all. Files beyond the
    // expected ones are accepted.
    QStringList missing;
    for (const QString &file : expected) {
        if (!files.contains(file))
            missing << file;
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(' ') + "\n" + contents.output));
    const QString copyright =
            QString::fromUtf8(readFile(root + QStringLiteral("/usr/share/doc/marksel/copyright")));
    QVERIFY(copyright.contains(QStringLiteral("License: GPL-3.0-or-later")));
    QVERIFY(copyright.contains(QStringLiteral("/usr/share/common-licenses/GPL-3")));
}

void PackageTest::controlFieldsGiveNameVersionAndDependencies()
{
    const Run fields = run(QStringLiteral("dpkg-deb"),
                           { "-f", deb, "Package", "Version", "Architecture", "Depends" });
    QCOMPARE(fields.exitCode, 0);
    QVERIFY2(fields.output.contains(QStringLiteral("Package: marksel\n")),
             qPrintable(fields.output));
    QVERIFY(fields.output.contains(QStringLiteral("Version: " MARKSEL_VERSION "\n")));
    // Takes what follows the first "Depends: ". If the field is absent this is empty, and the
    // first package looked for fails.
    const QString depends = fields.output.section(QStringLiteral("Depends: "), 1);
    // The font and Qt's translations are named by hand; the libraries come
    // from the binaries themselves.
    for (const char *package : { "fonts-urw-base35", "qttranslations5-l10n", "libqt5widgets5",
                                 "libqt5serialport5", "libqt5svg5", "libc6" })
        QVERIFY2(depends.contains(QLatin1String(package)), qPrintable(package + (": " + depends)));
}

void PackageTest::desktopEntryStartsTheProgramInTheCompetitionFolder()
{
    const QString entry = root + QStringLiteral("/usr/share/applications/marksel.desktop");
    const Run validation = run(QStringLiteral("desktop-file-validate"), { entry });
    QVERIFY2(validation.exitCode == 0, qPrintable(validation.output + validation.errors));
    // Split into lines so that contains() compares whole lines; an Exec line with a further
    // argument would not match.
    const QStringList lines = QString::fromUtf8(readFile(entry)).split(QLatin1Char('\n'));
    QVERIFY(lines.contains(QStringLiteral("Exec=marksel --folder \"~/Marksel\"")));
    QVERIFY(lines.contains(QStringLiteral("Icon=marksel")));
    // The brackets are escaped because they would otherwise form a character class and match a
    // single letter.
    QVERIFY(!lines.filter(QRegularExpression("^Name\\[cs\\]=")).isEmpty());
    QVERIFY(!lines.filter(QRegularExpression("^Comment\\[cs\\]=")).isEmpty());
}

void PackageTest::metainfoIsValid()
{
    // --no-net keeps the validator from looking up web addresses, so the result does not depend on
    // a connection.
    const Run validation =
            run(QStringLiteral("appstreamcli"),
                { "validate", "--no-net",
                  root + QStringLiteral("/usr/share/metainfo/marksel.metainfo.xml") });
    QVERIFY2(validation.exitCode == 0, qPrintable(validation.output + validation.errors));
}

void PackageTest::installedProgramsAreTheProgramAndTheSimulator()
{
    // The programs start straight from the unpacked tree. --version and --help make them print and
    // exit, so run() does not wait for its time limit.
    const Run version = run(root + QStringLiteral("/usr/bin/marksel"), { "--version" });
    QCOMPARE(version.exitCode, 0);
    QCOMPARE(version.output.trimmed(), QStringLiteral("Marksel " MARKSEL_VERSION));
    const Run help = run(root + QStringLiteral("/usr/bin/marksel-simulator"), { "--help" });
    QCOMPARE(help.exitCode, 0);
    QVERIFY2(help.output.contains(QStringLiteral("Simulates the DISAG scoring machine")),
             qPrintable(help.output));
}

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    // Done before the test object exists: a missing tool must give the skip code, not a failed
    // test.
    for (const QString &checker : checkers) {
        if (QStandardPaths::findExecutable(checker).isEmpty()) {
            std::printf("SKIPPED: %s is not installed, so the Debian package cannot be checked "
                        "(scripts/install-deps.sh installs it)\n",
                        qPrintable(checker));
            return skipped;
        }
    }
    PackageTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_package.moc"
