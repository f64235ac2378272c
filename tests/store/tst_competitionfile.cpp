/*
 * Exercises soutez.ini, the file through which stations share a competition's settings, together
 * with the Competition singleton it is kept in step with. The tests write the file from outside or
 * alter the singleton through change(), and then look at the other side: values, lines or bytes of
 * the file, the changed() signal and the logged warnings. The singleton outlives a single test, so
 * openCompetitionFile() attaches a new CompetitionFile to it, and tests of reading back first
 * reset it with takeValues(). The logger has to be there before the file is opened, which init()
 * sees to.
 */
#include "categories.h"
#include "competition.h"
#include "competitionfile.h"
#include "competitionkeys.h"
#include "competitionsettingsdialog.h"
#include "configfile.h"
#include "filesizelimit.h"
#include "logandconfig.h"
#include "logger.h"
#include "mainwindow.h"
#include "modalanswer.h"
#include "workdir.h"

#include <QDir>
#include <QFileSystemWatcher>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using KeyTexts = QMap<QString, QString>;

// The competition file as the stations share it: a bad file gets its
// defaults and a WARNING naming the key, a file that cannot be read is never
// written over, and a station follows whatever another one writes.
class CompetitionFileTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void badFileGetsItsDefaultsAndWarnings_data();
    void badFileGetsItsDefaultsAndWarnings();
    void unreadableFileGetsDefaultsAndIsNeverWrittenOver();
    void fileGoneDuringTheRunIsMadeAnewWhole();
    void stationFollowsAlsoWithoutNoticesOfTheFolder();
    void fileRewrittenUnchangedIsNoChange();
    void failedWriteLeavesFileAndRecordAsTheyWere_data();
    void failedWriteLeavesFileAndRecordAsTheyWere();
    void categoriesTravelThroughTheFileWhole();
    void textsTravelThroughTheFileWhole();

private:
    void openCompetitionFile();
    QStringList warnings() const;

    // Declared before the file, so that it is destroyed after it, the same order as in cleanup().
    std::unique_ptr<Logger> logger;
    std::unique_ptr<CompetitionFile> file;
    QString folder;
};

void CompetitionFileTest::init()
{
    folder = enterFreshWorkingDirectory();
    // One test writes a station's own config file. It is removed here so that its competition name
    // cannot reach the next test.
    removeConfigFile();
    logger = std::make_unique<Logger>();
}

void CompetitionFileTest::cleanup()
{
    // Taken down in the reverse of the order they were made, so the logger outlives the
    // CompetitionFile that reports through it.
    file.reset();
    logger.reset();
}

void CompetitionFileTest::openCompetitionFile()
{
    // The assignment alone would build the new object before destroying the old one, and two would
    // be attached to the same Competition for a while. A second call within a test plays a station
    // that starts again.
    file.reset();
    file = std::make_unique<CompetitionFile>(Competition::instance(), ConfigFile());
}

QStringList CompetitionFileTest::warnings() const
{
    // The anchor picks lines that begin with the level and leaves out messages that merely quote
    // it.
    return logMessages().filter(QRegularExpression(QStringLiteral("^<WARNING> ")));
}

// A row gives the file's bytes, some of the values expected from them and the warnings. The
// expected map may name just the keys of interest, but the list of warnings must be complete,
// since the test compares its size with the log. A category's key has a backslash in the file
// (1\name) and slashes in the map (categories/1/name).
void CompetitionFileTest::badFileGetsItsDefaultsAndWarnings_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<KeyTexts>("expected"); // keys of the values read, as the file writes them
    QTest::addColumn<QStringList>("warned"); // each the end of a WARNING line

    // A bad number is replaced by the default and not moved to the nearest bound: 11 rifle shots
    // per target become 1, not 10.
    QTest::newRow("values out of range")
            << QByteArray("[General]\nteamSize=0\nrifleShotsPerTarget=11\n"
                          "pistolTargetOrientation=7\n")
            << KeyTexts { { "teamSize", "3" },
                          { "rifleShotsPerTarget", "1" },
                          { "pistolTargetOrientation", "0" } }
            << QStringList { "teamSize \"0\" is no whole number from 1 to 1000, 3 used",
                             "rifleShotsPerTarget \"11\" is no whole number from 1 to 10, 1 used",
                             "pistolTargetOrientation \"7\" is not one of correct, "
                             "ninetyDegClockwise, upsidedown, ninetyDegCounterClockwise, 0, 1, 2, "
                             "3, 0 used" };
    // What an unusable value turns into depends on the key: the date becomes an empty text,
    // meaning no date, while the column becomes 0.
    QTest::newRow("values that are no values")
            << QByteArray("[General]\nlongPDFName=maybe\ncompetitionDate=tomorrow\n"
                          "startListClubColumn=sixth\n")
            << KeyTexts { { "longPDFName", "false" },
                          { "competitionDate", "" },
                          { "startListClubColumn", "0" } }
            << QStringList { "longPDFName \"maybe\" is neither true nor false, false used",
                             "competitionDate \"tomorrow\" is no date (YYYY-MM-DD), no date used",
                             "startListClubColumn \"sixth\" is no whole number from 0 to 10000, 0 "
                             "used" };
    // Rows 1, 2 and 4 are there and row 3 is not, hence "3 of the rows" against a size of 4. Row 2
    // has no name and is dropped, so two categories remain and the file's row 4 becomes category
    // 2. Its 40 shots and its title must move with it, while row 1, which gives no number of
    // shots, gets 60.
    QTest::newRow("category table with holes")
            << QByteArray("[categories]\nsize=4\n1\\name=muži\n2\\rifleShots=40\n"
                          "4\\name=dorost\n4\\rifleShots=40\n4\\title=vleže\n")
            << KeyTexts { { "categories/size", "2" },          { "categories/1/name", "muži" },
                          { "categories/1/rifleShots", "60" }, { "categories/2/name", "dorost" },
                          { "categories/2/rifleShots", "40" }, { "categories/2/title", "vleže" } }
            << QStringList { "category 2 has no name, it is left out",
                             "categories/size is 4 but 3 of the rows are there, the table holds "
                             "those" };
    // Bad values cost a category those values but not its place in the table. Shots fall back to
    // 60, and an age or sex that cannot be used becomes empty, which means no restriction.
    QTest::newRow("category values out of range")
            << QByteArray("[categories]\nsize=1\n1\\name=žáci\n1\\rifleShots=0\n"
                          "1\\pistolShots=500\n1\\minAge=-3\n1\\maxAge=abc\n1\\sex=X\n")
            << KeyTexts { { "categories/size", "1" },           { "categories/1/rifleShots", "60" },
                          { "categories/1/pistolShots", "60" }, { "categories/1/minAge", "" },
                          { "categories/1/maxAge", "" },        { "categories/1/sex", "" } }
            << QStringList { "categories/1/rifleShots \"0\" is no whole number from 1 to 200, 60 "
                             "used",
                             "categories/1/pistolShots \"500\" is no whole number from 1 to 200, "
                             "60 used",
                             "categories/1/minAge \"-3\" is no whole number from 0 to 150, no "
                             "limit used",
                             "categories/1/maxAge \"abc\" is no whole number from 0 to 150, no "
                             "limit used",
                             "categories/1/sex \"X\" is neither M nor Z, the category is for "
                             "both" };
    // A size that is given wins over the rows: row 2 is whole but lies outside it.
    QTest::newRow("rows beyond the size")
            << QByteArray("[categories]\nsize=1\n1\\name=a\n2\\name=b\n")
            << KeyTexts { { "categories/size", "1" }, { "categories/1/name", "a" } }
            << QStringList { "category 2 lies beyond categories/size 1, it is left out" };
    // With no size to go by, the rows themselves are counted, so the same two rows that lost one
    // above are both kept.
    QTest::newRow("rows without a size")
            << QByteArray("[categories]\n1\\name=a\n2\\name=b\n")
            << KeyTexts { { "categories/size", "2" }, { "categories/2/name", "b" } }
            << QStringList { "categories/size is missing, the 2 rows listed are read" };
    QTest::newRow("empty file") << QByteArray()
                                << KeyTexts { { "teamSize", "3" }, { "pistolShotsPerTarget", "2" } }
                                << QStringList { "holds no settings: the defaults hold" };
    // Several lines are unusable, yet one warning stands for the whole file, and keys it does not
    // give keep their defaults.
    QTest::newRow("no INI file at all")
            << QByteArray("\x01\x02[[\xff\xfe]\n=\n\\=\"\n%zz=1\n", 21)
            << KeyTexts { { "teamSize", "3" }, { "rifleTarget", "3" } }
            << QStringList { "holds lines that cannot be read: the rest is used" };
    // A file typed in an editor that marks UTF-8 and ends lines the Windows
    // way, with a comma left unquoted: nothing to warn about.
    QTest::newRow("typed by hand")
            << QByteArray("\xEF\xBB\xBF[General]\r\ncompetitionName=Memoriál, Praha\r\n"
                          "rifleScoring=wholePoints\r\n")
            << KeyTexts { { "competitionName", "Memoriál, Praha" }, { "rifleScoring", "0" } }
            << QStringList();
}

void CompetitionFileTest::badFileGetsItsDefaultsAndWarnings()
{
    QFETCH(QByteArray, content);
    // The alias is needed here: the comma in QMap<QString, QString> would split the macro's
    // argument in two.
    QFETCH(KeyTexts, expected);
    QFETCH(QStringList, warned);
    writeCompetitionIni(content);
    openCompetitionFile();
    // competitionKeys() gives the values in the form the file writes them, so a value typed by
    // name comes back as its number: wholePoints is expected as 0. A key the map lacks would read
    // as an empty text.
    const QVariantMap keys = competitionKeys(Competition::instance().values());
    for (auto key = expected.cbegin(); key != expected.cend(); ++key)
        QCOMPARE(keys.value(key.key()).toString(), key.value());
    const QString prefix =
            QStringLiteral("<WARNING> ") + QDir::toNativeSeparators(file->path()) + ": ";
    const QStringList logged = warnings();
    // A warning comes in one of two forms, either the path, a colon and the text, or a sentence
    // beginning "Competition file" and the path. contains() on a string list compares whole
    // entries, so the complete line has to match. The path is put into native separators, as the
    // log shows it.
    for (const QString &warning : warned)
        QVERIFY2(logged.contains(prefix + warning)
                         || logged.contains("<WARNING> Competition file "
                                            + QDir::toNativeSeparators(file->path()) + " "
                                            + warning),
                 qPrintable(warning + "\nnot in\n" + logged.join('\n')));
    // The loop finds missing warnings; this finds surplus ones, and in the row without warnings it
    // is the whole check.
    QCOMPARE(logged.size(), warned.size());
}

void CompetitionFileTest::unreadableFileGetsDefaultsAndIsNeverWrittenOver()
{
    // A folder where the file should be: no file can be read from it.
    QVERIFY(QDir().mkdir(QStringLiteral("soutez.ini")));
    // This name is there to be ignored: a shared file that exists but cannot be read leads to the
    // defaults and not to the station's own settings.
    writeConfigFile("[General]\ncompetitionName=From the station\n");
    logger.reset();
    MainWindow window;
    QCOMPARE(competitionInfo().competitionName, QString());
    QCOMPARE(competitionInfo().teamSize, 3);
    QVERIFY(!logMessages()
                     .filter(QRegularExpression("^<WARNING> Competition file .*soutez.ini "
                                                "cannot be read .*: the defaults hold$"))
                     .isEmpty());
    auto dialog = window.findChild<CompetitionSettingsDialog *>();
    dialog->show();
    dialog->findChild<QLineEdit *>(QStringLiteral("nameEdit"))->setText(QStringLiteral("New"));
    QString text;
    // Has to be set up before apply(), because a modal message box holds apply() until it is
    // answered. The text of the box is kept for the check below.
    answerNextMessageBox(QString(), nullptr, &text);
    dialog->apply();
    QVERIFY2(text.contains(QStringLiteral("nelze přečíst")), qPrintable(text));
    // The failed store must leave both sides alone: the folder is still in its place, and the
    // record has not taken over the name "New".
    QVERIFY(QFileInfo(QStringLiteral("soutez.ini")).isDir());
    QCOMPARE(competitionInfo().competitionName, QString());
}

void CompetitionFileTest::fileGoneDuringTheRunIsMadeAnewWhole()
{
    openCompetitionFile();
    // change() returns an empty text on success and the reason on failure. Name and categories are
    // stored first, so that the record holds something the file can lose.
    QCOMPARE(Competition::instance().change([](CompetitionValues &values) {
        values.info.competitionName = QStringLiteral("Zimní pohár");
        values.categories = federationCategories();
    }),
             QString());
    QVERIFY(QFile::remove(QStringLiteral("soutez.ini")));
    // The wait keeps the event loop running, so that the loss can be noticed. The values in memory
    // must outlast the file.
    QTRY_VERIFY_WITH_TIMEOUT(!warnings().filter("has gone").isEmpty(), 2000);
    QCOMPARE(competitionInfo().competitionName, QStringLiteral("Zimní pohár"));
    QCOMPARE(Competition::instance().change([](CompetitionValues &values) {
        values.info.competitionPlace = QStringLiteral("Brno");
    }),
             QString());
    // Just the place was changed after the file had gone; name and categories can come from the
    // record alone, so a change writes the whole record and not merely what differs. The 12 is the
    // number of rows in federationCategories() and has to follow that table.
    const QStringList lines = competitionIniLines();
    QVERIFY(lines.contains(QStringLiteral("competitionName=Zimní pohár")));
    QVERIFY(lines.contains(QStringLiteral("competitionPlace=Brno")));
    QVERIFY(lines.contains(QStringLiteral("size=12")));
}

void CompetitionFileTest::stationFollowsAlsoWithoutNoticesOfTheFolder()
{
    openCompetitionFile();
    // A network folder sends no notice of a change: only the look every
    // second finds it.
    for (QFileSystemWatcher *watcher : file->findChildren<QFileSystemWatcher *>())
        watcher->blockSignals(true);
    // Made after the file was opened, so that signals from the first reading are not counted.
    QSignalSpy changes(&Competition::instance(), &Competition::changed);
    writeCompetitionIni("[General]\ncompetitionName=Krajský přebor\nrifleScoring=0\n");
    // Two seconds leave room for a look that comes every second, even if the first has just
    // passed.
    QTRY_COMPARE_WITH_TIMEOUT(competitionInfo().competitionName, QStringLiteral("Krajský přebor"),
                              2000);
    QCOMPARE(Competition::instance().settings(rifle).scoring, 0);
    // Name and scoring changed together, and one signal announces both: the new values are taken
    // over as a whole.
    QCOMPARE(changes.count(), 1);
}

void CompetitionFileTest::fileRewrittenUnchangedIsNoChange()
{
    openCompetitionFile();
    const QByteArray bytes = readFile(QStringLiteral("soutez.ini"));
    QSignalSpy changes(&Competition::instance(), &Competition::changed);
    // Gives the rewritten file a later time than the first writing, so that it looks changed from
    // outside and its content has to decide.
    QTest::qWait(20);
    writeCompetitionIni(bytes);
    // Longer than the second between two looks, so at least one falls into the wait. With a
    // shorter one the check below could pass before the station had looked.
    QTest::qWait(1500);
    QCOMPARE(changes.count(), 0);
}

void CompetitionFileTest::failedWriteLeavesFileAndRecordAsTheyWere_data()
{
    QTest::addColumn<int>("room"); // bytes allowed beyond the file's present size

    QTest::newRow("well short") << -100;
    // The file's new copy is cut where its old one ended: a cut copy must not
    // pass for the whole file.
    QTest::newRow("cut at the old size") << 0;
}

void CompetitionFileTest::failedWriteLeavesFileAndRecordAsTheyWere()
{
    QFETCH(int, room);
    openCompetitionFile();
    // A file larger than the lock's, so that the limit lets the lock be taken
    // and stops the file's new copy.
    QVERIFY(Competition::instance()
                    .change([](CompetitionValues &values) {
                        values.categories = federationCategories();
                    })
                    .isEmpty());
    const QByteArray before = readFile(QStringLiteral("soutez.ini"));
    // Proves the categories are in the file. Even 100 bytes below its size, the limit then leaves
    // more than 900 bytes, enough for the lock.
    QVERIFY(before.size() > 1000);
    QString failure;
    {
        FileSizeLimit limit(before.size() + room);
        VERIFY_FILE_SIZE_LIMIT(limit);
        // The added name makes the new copy longer than the old file, so it does not fit in either
        // row: with room 0 just its tail is missing. The result is kept outside the block and
        // checked once the limit has ended.
        failure = Competition::instance().change([](CompetitionValues &values) {
            values.info.competitionName = QStringLiteral("Not stored");
        });
    }
    QVERIFY2(failure.contains(QStringLiteral("Zkontrolujte místo na disku")), qPrintable(failure));
    // File and record must stay in step: the file keeps its old bytes, and the record does not
    // show a name that was not stored. The categories stored before the limit remain.
    QCOMPARE(readFile(QStringLiteral("soutez.ini")), before);
    QCOMPARE(competitionInfo().competitionName, QString());
    QCOMPARE(Competition::instance().categories().size(), federationCategories().size());
}

void CompetitionFileTest::categoriesTravelThroughTheFileWhole()
{
    openCompetitionFile();
    std::vector<Category> categories = federationCategories();
    // Two rows are changed with an untouched one between them, so a value that slips into a
    // neighbouring row shows in the comparison below.
    categories[0].rifleShots = 30;
    categories[0].title = QStringLiteral("vleže");
    categories[2].pistolShots = 40;
    QCOMPARE(Competition::instance().change(
                     [&categories](CompetitionValues &values) { values.categories = categories; }),
             QString());
    // Resets the record without touching the file. What is found after reopening can then come
    // from the disk alone and not from memory.
    Competition::instance().takeValues(CompetitionValues::defaults());
    openCompetitionFile();
    QCOMPARE(Competition::instance().categories(), categories);
    QCOMPARE(Competition::instance().categories().at(0).maxAge, std::optional<int>(12));
    // Accented text stands in the file as itself and is not escaped. Rows are numbered from 1
    // there, so index 0 is row 1.
    QVERIFY(competitionIniLines().contains(QStringLiteral("1\\title=vleže")));
    QCOMPARE(warnings(), QStringList());
}

void CompetitionFileTest::textsTravelThroughTheFileWhole()
{
    openCompetitionFile();
    // Each part of this name can upset an INI value: a character that takes two QChars, a comma
    // that can split the text into a list, quotation marks, a semicolon that can begin a comment,
    // and a space at the end that trimming would lose.
    const QString name = QStringLiteral("Pohár \U0001F3C6, \"finále\"; 2. kolo ");
    const QString place = QStringLiteral("Žďár nad Sázavou");
    QCOMPARE(Competition::instance().change([&](CompetitionValues &values) {
        values.info.competitionName = name;
        values.info.competitionPlace = place;
    }),
             QString());
    Competition::instance().takeValues(CompetitionValues::defaults());
    openCompetitionFile();
    QCOMPARE(competitionInfo().competitionName, name);
    QCOMPARE(competitionInfo().competitionPlace, place);
}

// A full application is needed, since one test builds the main window and a dialog.
QTEST_MAIN(CompetitionFileTest)
#include "tst_competitionfile.moc"
